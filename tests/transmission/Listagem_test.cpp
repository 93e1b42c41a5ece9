/*
 * Tests ListaPasta, ListaArquivo and NomeListavel on declaration files written into a temporary
 * data folder. They check the columns read from the header, establishment and closing records, and
 * the situation taken from the seal, the receipt and partitioning. They also check that an altered
 * sealed file is left out with an error dialog, that an end-of-file byte or an empty or short file
 * is tolerated, and which file names match. InteracaoRoteirizada is given the dialogs each test
 * expects.
 */
#include "transmission/Listagem.h"
#include "transmission/Recibo.h"

#include "support/ArquivosGravados.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tevora;
using namespace tevora::transmission;
using teste::Declaracao;
using teste::GravaArquivo;
using teste::Gravado;
using teste::InteracaoRoteirizada;
using teste::NomeGravado;
namespace fs = std::filesystem;

namespace {

// One receipt line with fixed inscription, counts, date and hash; only the receipt number varies.
std::string ReciboValido(const std::string& numero = "512345678") {
    LinhaRecibo c;
    c.numero = numero;
    c.inscricao = teste::kCnpjA;
    c.crcArquivo = "0000000001";
    c.estabelecimentos = "00001";
    c.vinculos = "000002";
    c.data = "15032010";
    c.hora = "1015";
    c.hash = std::string(32, 'A');
    return MontaLinhaRecibo(c);
}

void Escreve(const fs::path& p, const std::string& conteudo) {
    std::ofstream out(p, std::ios::binary);
    out << conteudo;
}

Declaracao ComVinculos() {
    Declaracao d;
    // One establishment with two bonds, so the listing should read 1 and 2.
    d.cabecalho().estabelecimento(teste::kCnpjA, "00", false).vinculo("12011122233").vinculo("10000000007");
    d.fechamento();
    return d;
}

// Overwrites one byte in place without changing the file's size.
void Altera(const fs::path& p, long deslocamento, char c) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(deslocamento);
    f.put(c);
}

} // namespace

TEST(Listagem, ColunasDoCabecalhoDoEstabelecimentoEDoFechamento) {
    teste::PastaDados pasta(true);
    auto arquivo = GravaArquivo(pasta.caminho(), ComVinculos());
    InteracaoRoteirizada ui;
    auto linhas = ListaPasta(pasta.caminho(), "2009", ui);
    ASSERT_EQ(linhas.size(), 1u);
    const auto& l = linhas[0];
    EXPECT_EQ(l.caminho, arquivo);
    EXPECT_EQ(l.situacao, Situacao::Gravada);
    EXPECT_FALSE(l.retificadora);
    EXPECT_EQ(l.legenda, "");
    EXPECT_EQ(l.crea, "");
    // The listing returns the inscription formatted with dots, slash and dash.
    EXPECT_EQ(l.inscricao, "11.222.333/0001-81");
    EXPECT_EQ(l.prefixo, "00");
    EXPECT_EQ(l.sequencial, "01");
    EXPECT_EQ(l.estabelecimentos, "1");
    EXPECT_EQ(l.vinculos, "2");
    EXPECT_EQ(l.razaoSocial, "PADARIA BOA VISTA LTDA");
}

TEST(Listagem, SituacoesRetificadoraEParticionado) {
    teste::PastaDados pasta(true);
    GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, NomeGravado("01"));
    auto transmitido = GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, NomeGravado("02"));
    // A valid receipt beside file 02 makes it Transmitida, and the expected crea ends with this
    // receipt number.
    Escreve(CaminhoRecibo(transmitido), ReciboValido("312345678") + "\r\n");
    Declaracao retificadora = Declaracao::limpa();
    // Setting header column 223 to "1" is what the listing reads as retificadora, as the
    // expectation below shows.
    retificadora.poe(0, 223, "1");
    GravaArquivo(pasta.caminho(), retificadora, Gravado::Selado, NomeGravado("03", "R"));
    GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Particionado, NomeGravado("04"));
    // Outside the search pattern: never listed.
    GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, "Kivo2008_x.dec");
    GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, "Kivo2009_x.txt");

    InteracaoRoteirizada ui;
    auto linhas = ListaPasta(pasta.caminho(), "2009", ui);
    // Four files are listed, because the two names with the wrong year or extension are skipped.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].situacao, Situacao::Gravada);
    EXPECT_EQ(linhas[1].situacao, Situacao::Transmitida);
    EXPECT_EQ(linhas[1].crea, "390312345678");
    EXPECT_EQ(linhas[2].situacao, Situacao::Gravada);
    EXPECT_TRUE(linhas[2].retificadora);
    EXPECT_EQ(linhas[2].sequencial, "03");
    // A partitioned file is listed without a seal test, captioned "p" and not yet analysed.
    EXPECT_EQ(linhas[3].situacao, Situacao::NaoAnalisada);
    EXPECT_EQ(linhas[3].legenda, "p");
    EXPECT_STREQ(NomeSituacao(linhas[3].situacao), "Não-Analisada");
}

TEST(Listagem, ArquivoSeladoAlteradoRecusadoComErroDeEstrutura) {
    teste::PastaDados pasta(true);
    auto alterado = GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, NomeGravado("01"));
    GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, NomeGravado("02"));
    Altera(alterado, 552 + 30, 'X'); // one byte of the establishment's name
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Erro,
              "O arquivo \"" + NomeGravado("01") + "\" possui erro de estrutura.\nDelete o arquivo e gere novamente.");
    auto linhas = ListaPasta(pasta.caminho(), "2009", ui);
    ASSERT_EQ(linhas.size(), 1u);
    // The altered file is left out of the list and only the intact one remains.
    EXPECT_EQ(linhas[0].caminho.filename(), NomeGravado("02"));
}

TEST(Listagem, FechamentoLidoDoFimMesmoComRestoDeFimDeArquivo) {
    teste::PastaDados pasta(true);
    auto arquivo = GravaArquivo(pasta.caminho(), ComVinculos(), Gravado::Particionado);
    { std::ofstream(arquivo, std::ios::binary | std::ios::app) << '\x1a'; }
    InteracaoRoteirizada ui;
    ArquivoListado l;
    ASSERT_TRUE(ListaArquivo(arquivo, l, ui));
    EXPECT_EQ(l.vinculos, "2");
    EXPECT_EQ(l.estabelecimentos, "1");
}

TEST(Listagem, ArquivoVazioOuCurtoNaoDerruba) {
    teste::PastaDados pasta(true);
    // Three broken files: one empty, one of six bytes and one of 397 bytes. Only the third raises
    // an error dialog, and one is still listed as not analysed with zero bonds.
    Escreve(pasta / NomeGravado("01"), "");
    Escreve(pasta / NomeGravado("02"), "000001");
    Escreve(pasta / NomeGravado("03"), std::string(396, ' ') + "A");
    InteracaoRoteirizada ui;
    ui.esperaContendo(TipoDialogo::Erro, NomeGravado("03") + "\" possui erro de estrutura");
    auto linhas = ListaPasta(pasta.caminho(), "2009", ui);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, Situacao::NaoAnalisada);
    EXPECT_EQ(linhas[0].vinculos, "0");
}

TEST(Listagem, NomesDaPesquisa) {
    // Case is ignored, the year must follow the prefix and the name must end in .dec.
    EXPECT_TRUE(NomeListavel("Kivo2009_1122233300018100 01G.dec", "2009"));
    EXPECT_TRUE(NomeListavel("KIVO2009x.DEC", "2009"));
    EXPECT_FALSE(NomeListavel("Kivo2008_x.dec", "2009"));
    EXPECT_FALSE(NomeListavel("Kivo2009.dec.bak", "2009"));
    EXPECT_FALSE(NomeListavel("Kivo2009", "2009"));
}
