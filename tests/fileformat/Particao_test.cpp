/*
 * Exercises splitting a declaration into volumes, the no-split and structure-error outcomes, and
 * the exit code of the verificar-selo command before and after GravaHash. Each splitting case
 * writes a generated declaration into a temporary folder and calls ParticionaArquivo with the
 * store, a destination folder and a date. `trecho` reads raw bytes of a volume at an offset.
 * `Contagem` is a structure-analysis destination that only counts bonds and structure errors, so
 * each volume can be read again on its own.
 */
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/DestinoEstrutura.h"
#include "fileformat/Particao.h"
#include "recording/Selo.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tevora;
using teste::InteracaoRoteirizada;
using teste::PastaDados;
using teste::ProcessoCli;
namespace fs = std::filesystem;

namespace {

// Reads n bytes from a 0-based offset; a short read leaves the rest as zero bytes.
std::string trecho(const fs::path& p, long inicio, int n) {
    std::ifstream in(p, std::ios::binary);
    in.seekg(inicio);
    std::string s(static_cast<size_t>(n), '\0');
    in.read(s.data(), n);
    return s;
}

// What the structure analysis hands on, counted.
struct Contagem : fileformat::DestinoEstrutura {
    long vinculos = 0, erros = 0;
    void estabelecimento(store::Registro&) override {}
    void vinculo(store::Registro&) override { ++vinculos; }
    void responsavel(store::Registro&) override {}
    void erroEstrutura(const fileformat::LinhaEstrutura&) override { ++erros; }
};

} // namespace

TEST(ParticaoLonga, ArquivoGrandeViraVolumesMarcadosSemSelo) {
    PastaDados dados, destino(true), origem(true);
    store::TdmTevora tdm(dados.caminho());
    {
        std::ofstream out(origem / "grande.dec", std::ios::binary);
        gerador::GeradorDeclaracao gerador(&tdm.referencias());
        gerador.gera(120000, out);
    }
    InteracaoRoteirizada ui;
    auto r = fileformat::ParticionaArquivo(origem / "grande.dec", tdm, destino.caminho(), ui, "01032010");
    ASSERT_EQ(r.situacao, fileformat::ResultadoParticao::Situacao::Particionado);
    // 120000 / 49998 is about 2.4, so at least three volumes are needed.
    ASSERT_GE(r.arquivos.size(), 3u);
    long vinculos = 0;
    for (const auto& volume : r.arquivos) {
        auto tamanho = static_cast<long>(fs::file_size(volume));
        // Offset 396 holds the 397th and 398th characters of the first record, and each volume
        // must carry " P" there.
        EXPECT_EQ(trecho(volume, 396, 2), " P") << volume;
        // 34 is 32 plus the closing \r\n: the last 32 characters of the final record must be
        // blank.
        EXPECT_EQ(trecho(volume, tamanho - 34, 32), std::string(32, ' ')) << volume;
        // Records are 552 bytes with the line break; their count less two must not pass 49998.
        EXPECT_LE(tamanho / 552 - 2, 49998) << volume;
        // Read as the analyser reads it, into a count: the volume must stand on its own.
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        long t1 = 0, t2 = 0;
        InteracaoRoteirizada leitor;
        Contagem contagem;
        // Each volume is analysed alone and must come out correct with no structure error.
        EXPECT_EQ(analise.AnalisaPara(volume, "2009", false, t1, t2, contagem, leitor),
                  fileformat::ResultadoAnalise::Correta)
            << volume;
        EXPECT_EQ(contagem.vinculos, t2) << volume;
        EXPECT_EQ(contagem.erros, 0) << volume;
        vinculos += t2;
    }
    // Bonds across all volumes must add up exactly to those generated.
    EXPECT_EQ(vinculos, 120000);
}

TEST(Particao, ArquivoPequenoNaoPrecisa) {
    PastaDados dados, destino(true), origem(true);
    store::TdmTevora tdm(dados.caminho());
    {
        std::ofstream out(origem / "pequeno.dec", std::ios::binary);
        gerador::GeradorDeclaracao gerador(&tdm.referencias());
        gerador.gera(100, out);
    }
    InteracaoRoteirizada ui;
    // The exact informational message is expected, and the destination stays empty.
    ui.esperaContendo(TipoDialogo::Informacao, "Esta declaração não necessita ser particionada.");
    auto r = fileformat::ParticionaArquivo(origem / "pequeno.dec", tdm, destino.caminho(), ui, "01032010");
    EXPECT_EQ(r.situacao, fileformat::ResultadoParticao::Situacao::NaoPrecisa);
    EXPECT_TRUE(fs::is_empty(destino.caminho()));
}

TEST(VerificarSelo, CodigoDeSaidaDaLinhaDeComando) {
    PastaDados pasta(true);
    auto p = pasta / "selado.dec";
    {
        std::ofstream out(p, std::ios::binary);
        // Three records of 550 'A' with line breaks. Without a hash the command exits with 1, and
        // after GravaHash it exits with 0.
        for (int i = 0; i < 3; ++i) out << std::string(550, 'A') << "\r\n";
    }
    EXPECT_EQ(ProcessoCli::roda({"verificar-selo", p.string()}).codigo, 1);
    ASSERT_TRUE(recording::GravaHash(p));
    EXPECT_EQ(ProcessoCli::roda({"verificar-selo", p.string()}).codigo, 0);
}

TEST(Particao, ArquivoComErroDeEstruturaNuncaOuveQueNaoPrecisa) {
    PastaDados dados, destino(true), origem(true);
    store::TdmTevora tdm(dados.caminho());
    std::string bytes;
    {
        std::ostringstream out;
        gerador::GeradorDeclaracao gerador(&tdm.referencias());
        gerador.gera(100, out);
        bytes = out.str();
    }
    // A short record goes right after the first line. The file stays small, yet the outcome must
    // be a structure error rather than NaoPrecisa.
    bytes.insert(bytes.find("\r\n") + 2, "lixo\r\n"); // a short record after the header
    std::ofstream(origem / "estragado.dec", std::ios::binary) << bytes;
    InteracaoRoteirizada ui;
    auto r = fileformat::ParticionaArquivo(origem / "estragado.dec", tdm, destino.caminho(), ui, "01032010");
    EXPECT_EQ(r.situacao, fileformat::ResultadoParticao::Situacao::ErroEstrutura);
    // The te8Stru table exists afterwards, and no volume is written.
    EXPECT_TRUE(tdm.banco().existeTabela("te8Stru"));
    EXPECT_TRUE(fs::is_empty(destino.caminho()));
}
