// tevora-cli estrutura, run as a process over the fixture files and a copy of the data folder.

#include "support/PastaDados.h"
#include "support/ProcessoCli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tevora::teste::PastaDados;
using tevora::teste::ProcessoCli;
using tevora::teste::ResultadoCli;
using Args = std::vector<std::string>;

namespace {

// Builds a path under the estrutura folder of the fixture directory given by TEVORA_FIXTURES, e.g.
// fixture("limpa.dec") gives TEVORA_FIXTURES + "/estrutura/limpa.dec".
std::string fixture(const char* nome) { return std::string(TEVORA_FIXTURES) + "/estrutura/" + nome; }

class CliEstruturaTest : public ::testing::Test {
protected:
    PastaDados dados;
    // Puts "estrutura" before the test's own arguments and "--dados <folder copy>" after them, so
    // {"a.dec"} becomes {"estrutura", "a.dec", "--dados", folder}.
    Args comDados(Args resto) {
        resto.insert(resto.begin(), "estrutura");
        resto.insert(resto.end(), {"--dados", dados.caminho().string()});
        return resto;
    }
};

} // namespace

TEST_F(CliEstruturaTest, ArquivoCorretoSoMostraAsContagens) {
    ResultadoCli s = ProcessoCli::roda(comDados({fixture("com-vinculos.dec")}));
    EXPECT_EQ(s.codigo, 0);
    // A file without errors prints only the count line, and the run leaves te8Vinc.db behind in
    // the data folder.
    EXPECT_EQ(s.saida, "tipo1=2 tipo2=2\n");
    EXPECT_TRUE(std::filesystem::exists(dados / "te8Vinc.db"));
}

TEST_F(CliEstruturaTest, ErroListadoComAsColunasSeparadasPorTab) {
    ResultadoCli s = ProcessoCli::roda(comDados({fixture("estabelecimento-repetido.dec")}));
    EXPECT_EQ(s.codigo, 1);
    const std::string texto = "\tEstabelecimento repetido no arquivo (mesma inscrição e prefixo).\n";
    // Each error is one tab-separated line ending in the message text; the repeated establishment
    // is reported once for record 000002 and once for 000004, and the count line comes last.
    EXPECT_EQ(s.saida, "1910\t000002\t1122233300018100\t1\t\t1" + texto + "1910\t000004\t1122233300018100\t1\t\t1" +
                           texto + "tipo1=2 tipo2=0\n");
}

TEST_F(CliEstruturaTest, CodigoDeSaidaEOResultadoDaAnalise) {
    // The exit code follows the file: 8 for this one, 1 for a 2008 file read as the base year, 0
    // for the same file once --anterior is given.
    EXPECT_EQ(ProcessoCli::roda(comDados({fixture("retificacao.dec")})).codigo, 8);
    EXPECT_EQ(ProcessoCli::roda(comDados({fixture("ano-2008.dec")})).codigo, 1);
    EXPECT_EQ(ProcessoCli::roda(comDados({fixture("ano-2008.dec"), "--anterior"})).codigo, 0);
    ResultadoCli s = ProcessoCli::roda(comDados({fixture("fim-de-linha-misto.dec")}));
    EXPECT_EQ(s.codigo, 1);
    // The mixed line end is shown as its bytes in hexadecimal in the fifth column, and the count
    // line still follows.
    EXPECT_EQ(s.saida, "1900\t000003\t1122233300018100\t5\t551\t0A0D(hexadecimal)\tFim de linha diferente do "
                       "primeiro registro. Todos os registros devem terminar da mesma forma (CR LF).\n"
                       "tipo1=1 tipo2=0\n");
}

TEST_F(CliEstruturaTest, UsoErradoOuArquivoIlegivelSai2SemPastaDeDados78) {
    // Exit 2 covers no file, an unknown option, two files, a missing file and a folder given as
    // the file.
    EXPECT_EQ(ProcessoCli::roda({"estrutura"}).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({"--sem-sentido", fixture("limpa.dec")})).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({fixture("limpa.dec"), fixture("limpa.dec")})).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({(dados / "nao-existe.dec").string()})).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({dados.caminho().string()})).codigo, 2); // a folder is not a file
    // A data folder that does not exist is an installation fault, not a usage error.
    EXPECT_EQ(ProcessoCli::roda({"estrutura", fixture("limpa.dec"), "--dados", (dados / "nenhuma").string()}).codigo,
              78);
}
