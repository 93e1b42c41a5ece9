// `analisar` and `gravar` keep the bond rows aside while the file is loaded; the run of checks and
// the recording take them by row id. The rows must be those a walk reads back, the records and
// files those the recording makes from the rows read back, also for names with accents or small
// letters and bonds that do not come in key order.

#include "consistency/ErroAviso.h"
#include "fileformat/Analisador.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Cp1252.h"
#include "recording/Registros.h"
#include "store/LinhasGuardadas.h"
#include "store/Tabela.h"
#include "support/Conteudo.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace tevora;
using teste::InteracaoRoteirizada;
using teste::PastaDados;
namespace fs = std::filesystem;
using D = fileformat::TArquivoKivoTipoDois;

namespace {

// A generated file whose first establishment's bonds come in the reverse order (each keeping its
// record number), with names and the company's own field in small letters; `acentos` puts
// accented letters in them too (which the checks refuse in a bond).
void escreveArquivo(const fs::path& arquivo, const store::Referencias& refs, bool acentos) {
    std::ostringstream out;
    gerador::GeradorDeclaracao(&refs, 5).gera(60, out);
    std::string t = out.str();
    fileformat::LayoutKivo layout;
    fileformat::CarregaLayoutAtual(layout);
    std::vector<std::string> linhas;
    // Each record is 550 characters followed by \r\n, so records start every 552 bytes; the break
    // is dropped here and written again at the end.
    for (size_t p = 0; p < t.size(); p += 552) linhas.push_back(t.substr(p, 550));
    size_t inicio = 0;
    while (fileformat::TipoRegistro(linhas[inicio]) != '2') ++inicio;
    size_t fim = inicio;
    while (fim < linhas.size() && fileformat::TipoRegistro(linhas[fim]) == '2') ++fim;
    // An ASSERT in a void helper returns from this helper only, before anything is written, and
    // the calling test goes on.
    ASSERT_GE(fim - inicio, 3u) << "the first establishment needs bonds";
    const auto& seq = layout.dois[D::Sequencial];
    // Record numbers are taken before the run is reversed and put back line by line afterwards.
    // The numbers still climb down the file, but the bonds behind them come in reverse order.
    std::vector<std::string> numeros;
    for (size_t i = inicio; i < fim; ++i) numeros.emplace_back(fileformat::Extrai(linhas[i], seq));
    std::reverse(linhas.begin() + static_cast<long>(inicio), linhas.begin() + static_cast<long>(fim));
    for (size_t i = inicio; i < fim; ++i) fileformat::Coloca(linhas[i], seq, numeros[i - inicio]);
    // Only the first three lines of the run change, which the check above makes sure exist. With
    // `acentos` the accented bytes land on two different records: the usage of the first and the
    // name of the third.
    const char* nomes[] = {"jose da silva", "maria aparecida", acentos ? "ant\xF4nio \xC1vila" : "antonio avila"};
    const char* usos[] = {acentos ? "SE\xC7\xC3O 12" : "secao 12", "gerencia", "area 3"};
    for (size_t i = 0; i < 3; ++i) {
        fileformat::Coloca(linhas[inicio + i], layout.dois[D::NoEmpregado], nomes[i]);
        fileformat::Coloca(linhas[inicio + i], layout.dois[D::TxUsoEmpregado], usos[i]);
    }
    // Binary mode keeps \r\n as two bytes, matching the 552-byte stride.
    std::ofstream f(arquivo, std::ios::binary);
    for (const auto& l : linhas) f << l << "\r\n";
}

} // namespace

TEST(LinhasGuardadas, CadaRegistroIgualAoDaLinhaRelida) {
    PastaDados pasta;
    store::TdmTevora tdm(pasta.caminho());
    escreveArquivo(pasta / "K.DEC", tdm.referencias(), true);
    store::LinhasGuardadas linhas(pasta.caminho());
    fileformat::TAnaliseEstrutura analise(tdm.referencias());
    // Each bond row the analysis produces is stored aside as it goes.
    analise.AoGuardarVinculo = [&](const store::Registro& v) { linhas.guarda(v); };
    long t1 = 0, t2 = 0;
    InteracaoRoteirizada ui;
    ASSERT_EQ(analise.Analisa(pasta / "K.DEC", "2009", false, true, t1, t2, tdm.banco(), ui),
              fileformat::ResultadoAnalise::Correta);

    fileformat::LayoutKivo layout;
    fileformat::CarregaLayoutAtual(layout);
    store::Tabela vinc = tdm.banco().abre("te8Vinc");
    // The stored rows must line up with the table's row count before any of them can be read.
    ASSERT_TRUE(linhas.prontas(vinc.conta()));
    std::vector<int> mapa;
    long lidos = 0, comAcento = 0;
    std::string r;
    // One record from the table is reused for every read, so it carries the table's columns.
    store::Registro guardada = vinc.novo();
    for (auto c = vinc.percorre(); c.proximo(); ++lidos) {
        const store::Registro& v = c.registro();
        ASSERT_TRUE(linhas.le(v.rid(), guardada)) << v.rid();
        EXPECT_EQ(guardada.rid(), v.rid());
        for (size_t i = 0; i < v.tamanho(); ++i) EXPECT_EQ(guardada.valor(i), v.valor(i)) << v.colunas()[i].nome;
        // The column map is built once, from the first row's columns, and serves every later row.
        if (mapa.empty()) mapa = recording::mapaColunas(layout.dois, v.colunas());
        r = recording::compoe(layout.dois, guardada, mapa);
        EXPECT_EQ(r, recording::compoe(layout.dois, v, mapa)) << v.rid();
        // The search is in capitals, so the composition must have raised the small letters. Only
        // the two records given accents match, hence the count of 2 below.
        if (r.find("SE\xC7\xC3O 12") != std::string::npos || r.find("ANT\xF4NIO \xC1VILA") != std::string::npos)
            ++comAcento;
    }
    EXPECT_EQ(lidos, t2);
    EXPECT_EQ(comAcento, 2);
    // No stored row lies past the last one read.
    EXPECT_FALSE(linhas.le(t2 + 1, guardada));
}

TEST(LinhasGuardadas, LinhasForaDeSequenciaNaoServem) {
    PastaDados pasta;
    store::TdmTevora tdm(pasta.caminho());
    tdm.banco().criaTabela("te8Vinc");
    store::Tabela vinc = tdm.banco().abre("te8Vinc");
    store::LinhasGuardadas linhas(pasta.caminho());
    store::Registro v = vinc.novo();
    v.define("NoEmpregado", "ANA");
    // Rows 7 and 8 follow each other, so two rows are ready.
    for (std::int64_t rid : {7, 8}) {
        v.defineRid(rid);
        linhas.guarda(v);
    }
    ASSERT_TRUE(linhas.prontas(2));
    // Skipping 9 breaks the sequence: with three rows stored none counts as ready, and even row 7
    // can no longer be read.
    v.defineRid(10);
    linhas.guarda(v);
    EXPECT_FALSE(linhas.prontas(3));
    EXPECT_FALSE(linhas.le(7, v));
}

TEST(LinhasGuardadas, GravarDaOsMesmosArquivosQueARelidaDasLinhas) {
    PastaDados a, b, destinoA(true), destinoB(true);
    std::vector<std::string> arquivosA, arquivosB;
    {
        store::TdmTevora tdm(a.caminho());
        escreveArquivo(a / "K.DEC", tdm.referencias(), false);
        InteracaoRoteirizada ui;
        consistencia::ContadorErroAviso contador;
        fileformat::OpcoesGravacaoAnalisador o;
        o.destino = destinoA.caminho();
        // The same date and time are used in both runs, so the two recorded files can be compared
        // byte for byte.
        o.data = "15032010";
        o.hora = "101500";
        // Analysis and recording in one call.
        auto r = fileformat::AnalisaEGrava(a / "K.DEC", tdm, ui, contador, o);
        ASSERT_EQ(r.situacao, fileformat::ResultadoAnalisador::Situacao::Gravada);
        for (const auto& p : r.arquivos) arquivosA.push_back(teste::ConteudoDe(p));
    }
    {
        // The same file, recorded from the rows read back.
        store::TdmTevora tdm(b.caminho());
        fs::copy_file(a / "K.DEC", b / "K.DEC");
        InteracaoRoteirizada ui;
        consistencia::ContadorErroAviso contador;
        // Analysis only; the recording below works from the rows left in the store.
        auto r = fileformat::AnalisaArquivo(b / "K.DEC", tdm, ui, contador);
        ASSERT_EQ(r.situacao, fileformat::ResultadoAnalisador::Situacao::Consistida);
        fileformat::GravacaoAnalisado g;
        g.data = "15032010";
        g.hora = "101500";
        recording::Unidades unidades(destinoB.caminho(), {});
        auto res = fileformat::GravaArquivoAnalisado(tdm.banco(), unidades, ui, g);
        ASSERT_EQ(res.codigo, recording::ResultadoGravacao::Sucesso);
        for (const auto& p : res.arquivos) arquivosB.push_back(teste::ConteudoDe(p));
    }
    ASSERT_EQ(arquivosA.size(), 1u);
    ASSERT_EQ(arquivosB.size(), 1u);
    // Both paths must give one file each, with the same bytes.
    EXPECT_EQ(arquivosA[0], arquivosB[0]);
    // Small letters in the input come out as capitals in the recorded file.
    EXPECT_NE(arquivosA[0].find("GERENCIA"), std::string::npos);
    EXPECT_NE(arquivosA[0].find("ANTONIO AVILA"), std::string::npos);
}
