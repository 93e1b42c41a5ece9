// tevora-cli estrutura, run as a process over the fixture files and a copy of the data folder.

#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using tevora::teste::PastaDados;

namespace {

struct Saida {
    int codigo;
    std::string texto;
};

Saida executa(const std::string& argumentos) {
    std::string comando = std::string(TEVORA_BIN_DIR) + "/tevora-cli " + argumentos + " 2>/dev/null";
    Saida s{-1, {}};
    FILE* p = ::popen(comando.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        s.texto.append(buf, n);
    int estado = ::pclose(p);
    s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

std::string fixture(const char* nome) {
    return std::string(TEVORA_FIXTURES) + "/estrutura/" + nome;
}

class CliEstruturaTest : public ::testing::Test {
  protected:
    PastaDados dados;
    std::string comDados(const std::string& resto) {
        return "estrutura " + resto + " --dados " + dados.caminho().string();
    }
};

} // namespace

TEST_F(CliEstruturaTest, ArquivoCorretoSoMostraAsContagens) {
    Saida s = executa(comDados(fixture("com-vinculos.dec")));
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.texto, "tipo1=2 tipo2=2\n");
    EXPECT_TRUE(std::filesystem::exists(dados / "te8Vinc.db"));
}

TEST_F(CliEstruturaTest, ErroListadoComAsColunasSeparadasPorTab) {
    Saida s = executa(comDados(fixture("estabelecimento-repetido.dec")));
    EXPECT_EQ(s.codigo, 1);
    const std::string texto = "\tEstabelecimento repetido no arquivo (mesma inscrição e prefixo).\n";
    EXPECT_EQ(s.texto, "1910\t000002\t1122233300018100\t1\t\t1" + texto +
                           "1910\t000004\t1122233300018100\t1\t\t1" + texto + "tipo1=2 tipo2=0\n");
}

TEST_F(CliEstruturaTest, CodigoDeSaidaEOResultadoDaAnalise) {
    EXPECT_EQ(executa(comDados(fixture("retificacao.dec"))).codigo, 8);
    EXPECT_EQ(executa(comDados(fixture("ano-2008.dec"))).codigo, 1);
    EXPECT_EQ(executa(comDados(fixture("ano-2008.dec") + " --anterior")).codigo, 0);
    Saida s = executa(comDados(fixture("fim-de-linha-misto.dec")));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.texto, "1900\t000003\t1122233300018100\t5\t551\t0A0D(hexadecimal)\tFim de linha diferente do "
                       "primeiro registro. Todos os registros devem terminar da mesma forma (CR LF).\n"
                       "tipo1=1 tipo2=0\n");
}

TEST_F(CliEstruturaTest, UsoErradoOuArquivoIlegivelSai2SemPastaDeDados78) {
    EXPECT_EQ(executa("estrutura").codigo, 2);
    EXPECT_EQ(executa(comDados("--sem-sentido " + fixture("limpa.dec"))).codigo, 2);
    EXPECT_EQ(executa(comDados(fixture("limpa.dec") + " " + fixture("limpa.dec"))).codigo, 2);
    EXPECT_EQ(executa(comDados((dados / "nao-existe.dec").string())).codigo, 2);
    EXPECT_EQ(executa(comDados(dados.caminho().string())).codigo, 2); // a folder is not a file
    // A data folder that does not exist is an installation fault, not a usage error.
    EXPECT_EQ(
        executa("estrutura " + fixture("limpa.dec") + " --dados " + (dados / "nenhuma").string()).codigo, 78);
}
