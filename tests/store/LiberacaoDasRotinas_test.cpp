// Whatever routine of the core a screen calls, the store's connection holds no table once it
// returns: another program (the command line, the transmitter, a backup) may take the tables
// between two operations of the open program.

#include "consistency/ConsisteDeclaracao.h"
#include "entry/Contagens.h"
#include "entry/DadosEmpregado.h"
#include "entry/DadosEstabelecimento.h"
#include "entry/DadosResponsavel.h"
#include "entry/Navegacao.h"
#include "entry/OpcaoAberta.h"
#include "fileformat/Analisador.h"
#include "fileformat/AnaliseEstrutura.h"
#include "maintenance/ManutencaoFixture.h"
#include "recording/Gravacao.h"
#include "recording/Retificacao.h"
#include "recording/Selecao.h"
#include "recording/Unidades.h"
#include "reports/Catalogo.h"
#include "reports/TextoPlano.h"
#include "store/Erro.h"
#include "support/InteracaoCalada.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using consistencia::ResultadoConsistencia;
using recording::ResultadoGravacao;
using Situacao = fileformat::ResultadoAnalisador::Situacao;

// The tables of the store and the work tables the routines below read or write.
const char* const kTabelas[] = {"BD8EMP",  "BD8VINC",  "BD8RESP", "te8Emp",   "te8Vinc",
                                "te8Resp", "te8ErrWa", "te8Stru", "te8ProID", "te8ProES"};

// Fixture for checking that the store's routines let go of their tables, built on
// ManutencaoFixture's store and loaders. presas probes from a second connection. The other members
// are the output folder, the quiet interaction, the error counter and the establishment key that
// the cases pass to the routines.
class LiberacaoDasRotinas : public ManutencaoFixture {
protected:
    // The tables another program could not take for itself right now: those the store's
    // connection still holds.
    std::vector<std::string> presas() {
        std::vector<std::string> r;
        // A second connection on the same folder stands in for the other program, so it competes
        // with the fixture's connection for each table.
        store::Banco outro(pasta.caminho());
        for (const char* tabela : kTabelas) {
            // A table absent from the folder is skipped, so it never counts as held.
            if (!outro.existeTabela(tabela)) continue;
            try {
                outro.abre(tabela, store::Abertura::Exclusiva);
            } catch (const store::ErroStore& e) {
                // Only a busy error means the fixture's connection holds the table. Any other
                // store error is rethrown and fails the test instead of being reported as held.
                if (!e.ocupada()) throw;
                r.push_back(tabela);
            }
            // Releases the probe's own exclusive hold before the next table is tried, and before
            // the next routine runs.
            outro.fechaTudo();
        }
        // Names come back in kTabelas order, which is the order the expected vectors use.
        return r;
    }

    // Generated files go to this separate folder: the truncated and correct declarations, and the
    // output of gera.
    PastaDados saida{true};
    InteracaoCalada calado{true};
    // One counter is shared by the ConsisteDeclaracao and ConsisteArquivoAnalisado cases.
    consistencia::ContadorErroAviso contador;
    // Prefix "00" of year 2009, which carga gives two employees, ANA and BIA.
    const entrada::ChaveEstab estab{"2009", kCnpjA, "00"};

    // Every block of the document, as the preview and the printer read it.
    static int le(relatorios::Documento d) {
        std::ostringstream texto;
        // The text is discarded. Only the returned value matters, and the cases require it to be
        // above zero.
        return relatorios::EscreveTexto(d, texto);
    }

    recording::ResultadoGeracao gera(const std::function<recording::ResultadoGeracao(const recording::Unidades&)>& f) {
        // The routine writes into units built on the output folder, with an empty second argument,
        // so its files stay out of the store's folder.
        return f(recording::Unidades(saida.caminho(), {}));
    }
};

TEST_F(LiberacaoDasRotinas, NenhumaTabelaFicaAnexadaDepoisDeCadaRotina) {
    // Prefix 00 gets ANA and BIA and prefix 01 gets only CIA. So the counts below are 2 for prefix
    // 00, and 0 for prefix 01 once CIA is excluded.
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}},
            {{"00", pis(1), "01022009", "ANA"}, {"00", pis(2), "01022009", "BIA"}, {"01", pis(3), "01022009", "CIA"}});
    // These rows are read before any case runs. Each case works on its own copy, so changing one
    // never rereads the store inside the case.
    const store::Registro emp = *estabelecimento(chave());
    const store::Registro ana = *banco().abre("BD8VINC").busca({"2009", kCnpjA, "00", pis(1)});
    const store::Registro cia = *banco().abre("BD8VINC").busca({"2009", kCnpjA, "01", pis(3)});
    const fs::path correto = saida / "correto.txt";
    Declaracao::limpa().grava(correto);
    const fs::path truncado = saida / "truncado.txt";
    // Only the first 1000 bytes of a valid declaration, so the structural analysis below must end
    // in ErroEstrutura.
    std::ofstream(truncado, std::ios::binary) << Declaracao::limpa().bytes().substr(0, 1000);

    struct Caso {
        const char* rotina;
        std::function<void()> executa;
    };
    // The cases run in this order on one shared store, and later ones depend on earlier ones.
    // LeResponsavel reads back the FULANO written by GravaResponsavel. ExcluiVinculo empties
    // prefix 01 before ExcluiEstabelecimentoNovo removes it.
    const std::vector<Caso> casos = {
        {"LeEstabelecimento", [&] { EXPECT_TRUE(entrada::LeEstabelecimento(banco(), estab)); }},
        {"QuantosVinculos", [&] { EXPECT_EQ(entrada::QuantosVinculos(banco(), estab), 2); }},
        {"HaEstabelecimentos", [&] { EXPECT_TRUE(entrada::HaEstabelecimentos(banco())); }},
        {"MarcaOpcaoAberta", [&] { EXPECT_TRUE(entrada::MarcaOpcaoAberta(banco(), estab, "")); }},
        {"RelataOpcaoAberta",
         [&] { EXPECT_FALSE(entrada::RelataOpcaoAberta(banco(), refs(), calado, "2009", kCnpjA, "00")); }},
        {"AvisosEntrePrefixos",
         [&] {
             EXPECT_EQ(entrada::AvisosEntrePrefixos(banco(), estab, "1", "00000000000000", "EMPRESA 00", "", "").size(),
                       1u);
         }},
        {"GravaEstabelecimento",
         [&] {
             store::Registro r = emp;
             entrada::GravaEstabelecimento(banco(), r, {false, r["CoCgcVinculado"]});
             // The routine writes the establishment's employee count into the row as six
             // zero-padded digits: 2 becomes "000002".
             EXPECT_EQ(r["NuVinculosEstabelecimento"], "000002");
         }},
        {"ReparaTipoInscricao",
         [&] {
             store::Registro r = emp;
             entrada::ReparaTipoInscricao(banco(), r, "1");
             EXPECT_EQ(r["InInscrEstabelecimento"], "1");
         }},
        {"LeVinculo", [&] { EXPECT_TRUE(entrada::LeVinculo(banco(), ana)); }},
        {"NovoVinculo", [&] { EXPECT_EQ(entrada::NovoVinculo(banco(), emp)["CoCgcCeiEstabelecimento"], kCnpjA); }},
        {"VinculoDoPis", [&] { EXPECT_TRUE(entrada::VinculoDoPis(banco(), "2009", pis(1))); }},
        {"OutraPessoaComPis",
         [&] { EXPECT_TRUE(entrada::OutraPessoaComPis(banco(), "2009", pis(1), "OUTRA", "", "", 0)); }},
        {"VinculoDuplicado", [&] { EXPECT_TRUE(entrada::VinculoDuplicado(banco(), ana, 0)); }},
        {"ContaVinculos", [&] { EXPECT_EQ(entrada::ContaVinculos(banco(), "2009", kCnpjA, "00").vinculos, 2); }},
        {"GravaVinculo",
         [&] {
             store::Registro v = ana, e = emp;
             v.define("CoNacionalidade", "20");
             // ANA's own row, changed only in nationality, is written back as an update.
             EXPECT_EQ(entrada::GravaVinculo(banco(), v, e), entrada::Gravacao::Gravado);
         }},
        {"GravaVinculo de chave repetida",
         [&] {
             store::Registro v = ana, e = emp;
             // With its rid set to 0, the copy offers ANA's key again and must be refused as a
             // duplicate.
             v.defineRid(0);
             EXPECT_EQ(entrada::GravaVinculo(banco(), v, e), entrada::Gravacao::ChaveDuplicada);
         }},
        {"GravaResponsavel",
         [&] {
             store::Registro r = entrada::LeResponsavel(banco());
             r.define("NoResponsavelArquivo", "FULANO");
             entrada::GravaResponsavel(banco(), r);
         }},
        {"LeResponsavel", [&] { EXPECT_EQ(entrada::LeResponsavel(banco())["NoResponsavelArquivo"], "FULANO"); }},
        {"EstabelecimentosDoAno", [&] { EXPECT_EQ(recording::EstabelecimentosDoAno(banco(), "2009").size(), 2u); }},
        {"ConsisteDeclaracao",
         [&] {
             consistencia::ParametrosConsistencia p;
             p.anoBase = "2009";
             EXPECT_TRUE(
                 consistencia::TemErros(consistencia::ConsisteDeclaracao(banco(), refs(), calado, contador, p)));
         }},
        {"RelatorioErros",
         [&] {
             // The document stays alive until the end of this lambda, so te8ErrWa is still held
             // here. After the lambda returns, the loop expects nothing held.
             relatorios::Documento d = relatorios::RelatorioErros(banco(), refs(), false, {});
             EXPECT_GT(le(d), 0);
             // The document reads the store whenever it is shown again: it holds its table until it goes.
             EXPECT_EQ(presas(), std::vector<std::string>{"te8ErrWa"});
         }},
        {"GeraArquivoDeclaracao",
         [&] {
             recording::ParametrosGeracao p;
             p.selecao = {{"2009", kCnpjA, "00"}};
             p.data = "15032010";
             p.hora = "101010";
             auto r = gera([&](const auto& u) { return recording::GeraArquivoDeclaracao(banco(), u, calado, p); });
             // On failure, the routine's reason is printed next to the code.
             EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso) << r.motivo;
         }},
        {"RelatorioProtocolo", [&] { EXPECT_GT(le(relatorios::RelatorioProtocolo(banco(), {})), 0); }},
        {"RelatorioEtiqueta", [&] { EXPECT_GT(le(relatorios::RelatorioEtiqueta(banco(), {})), 0); }},
        {"PreencheCopiasTrabalho",
         [&] {
             // A failed ASSERT returns only from this lambda. The loop still runs the hold check
             // and the remaining cases.
             ASSERT_TRUE(recording::CriaCopiasTrabalho(banco()));
             EXPECT_EQ(recording::PreencheCopiasTrabalho(banco(), {{{"2009", kCnpjA, "00"}, true, {}}}), "0000");
         }},
        {"TAnaliseEstrutura::Analisa",
         [&] {
             fileformat::TAnaliseEstrutura analise(refs());
             // Output counters that Analisa requires; the test does not read them afterwards.
             long tipo1 = 0, tipo2 = 0;
             EXPECT_EQ(analise.Analisa(truncado, "2009", false, false, tipo1, tipo2, banco(), calado),
                       fileformat::ResultadoAnalise::ErroEstrutura);
         }},
        {"RelatorioErrosEstrutura",
         [&] { EXPECT_GT(le(relatorios::RelatorioErrosEstrutura(banco(), refs(), {})), 0); }},
        {"AnalisaEstruturaArquivo",
         [&] {
             EXPECT_EQ(fileformat::AnalisaEstruturaArquivo(correto, *dados, calado).situacao, Situacao::Consistida);
         }},
        {"ConsisteArquivoAnalisado",
         [&] {
             // Consistency errors in the analysed file are allowed. Only an interrupted run fails.
             EXPECT_NE(fileformat::ConsisteArquivoAnalisado(*dados, calado, contador),
                       ResultadoConsistencia::Interrompida);
         }},
        {"GravaArquivoAnalisado",
         [&] {
             fileformat::GravacaoAnalisado g;
             g.data = "15032010";
             g.hora = "101010";
             auto r = gera([&](const auto& u) { return fileformat::GravaArquivoAnalisado(banco(), u, calado, g); });
             EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso) << r.motivo;
         }},
        {"ExcluiVinculo",
         [&] {
             store::Registro e = *estabelecimento(chave("01"));
             // CIA is the only employee of prefix 01, so removing her leaves 0.
             EXPECT_EQ(entrada::ExcluiVinculo(banco(), cia, e).vinculos, 0);
         }},
        {"ExcluiEstabelecimentoNovo",
         [&] {
             entrada::ExcluiEstabelecimentoNovo(banco(), {"2009", kCnpjA, "01"});
             EXPECT_FALSE(entrada::LeEstabelecimento(banco(), {"2009", kCnpjA, "01"}));
         }},
    };
    // A table read and left attached is seen held.
    banco().fechaTudo();
    // conta opens BD8EMP and counts the two establishments loaded above, leaving the table
    // attached.
    EXPECT_EQ(banco().abre("BD8EMP").conta(), 2);
    // Shows the probe detects a held table, so an empty result inside the loop means something.
    EXPECT_EQ(presas(), std::vector<std::string>{"BD8EMP"});
    for (const auto& caso : casos) {
        // What the test itself read beforehand is not the routine's.
        banco().fechaTudo();
        caso.executa();
        // The routine's name goes into the failure message, so a leftover hold points to the case
        // that caused it.
        EXPECT_EQ(presas(), std::vector<std::string>{}) << caso.rotina;
    }
}

} // namespace
} // namespace tevora::teste
