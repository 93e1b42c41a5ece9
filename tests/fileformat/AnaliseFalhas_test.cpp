// Every structural fault, one small file each, with the te8Stru rows it must leave.

#include "fileformat/AnaliseFixture.h"

#include <functional>

using namespace tevora;
using namespace tevora::teste;

namespace {

// One fault scenario: a printable name, a generator for the file bytes, and the exact te8Stru rows
// the run must leave.
struct Caso {
    const char* nome;
    std::function<std::string()> arquivo;
    std::vector<LinhaErro> linhas;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

// Starts a file with only the header, for cases that build the rest by hand.
Declaracao cab() {
    Declaracao d;
    d.cabecalho();
    return d;
}

// The clean file with one character changed.
std::string limpaCom(size_t registro, int posicao, const std::string& valor) {
    Declaracao d = Declaracao::limpa();
    d.poe(registro, posicao, valor);
    return d.bytes();
}

// Key of the third inscription with prefix "00", in the same form as kA00 and kB00.
const std::string kC00 = std::string(kCnpjC) + "00";

// Each entry is named after the fault it provokes, and the expected rows are listed in the order
// erros() returns them.
const Caso kCasos[] = {
    {"NaoImprimivelNoCabecalho",
     [] { return limpaCom(0, 275, "\x01"); },
     {{"1901", "000001", kA00, "5", "275", "01(hexadecimal)"}}},
    {"LetraAcentuadaNoEstabelecimento",
     [] { return limpaCom(1, 230, "\xC9"); },
     {{"1901", "000002", kA00, "5", "230", "É"}}},
    {"NaoImprimivelNoFechamento",
     [] { return limpaCom(2, 100, "\x7F"); },
     {{"1901", "000003", kA00, "5", "100", "7F(hexadecimal)"}}},
    {"SequenciaForaDeOrdem",
     [] { return limpaCom(1, 1, "000005"); },
     {{"1902", "000001", kA00, "0", "", "000001"}, {"1902", "000002", kA00, "0", "", "000005"}}},
    {"PrimeiraSequenciaErrada", [] { return limpaCom(0, 1, "000002"); }, {{"1902", "000001", kA00, "0", "", "000002"}}},
    {"CtrlZSeguidoDeMaisQueUmRegistro",
     [] { return Declaracao::limpa().bytes() + "\x1A" + std::string(552, ' '); },
     {{"1903", "000003", kA00, "1", "", "9"}, {"1903", "000004", "", "5", "1", "1A(hexadecimal)"}}},
    {"UltimoRegistroIncompleto",
     [] {
         // Four records; cutting 100 bytes leaves the trailer with 452 of its 552 bytes.
         Declaracao d;
         d.cabecalho().estabelecimento(kCnpjA, "00", false).vinculo().fechamento();
         std::string b = d.bytes();
         return b.substr(0, b.size() - 100);
     },
     {{"1904", "000004", kA00, "9", "", "552"}, {"1904", "000004", kA00, "A", "", "452"}}},
    {"SemFechamento",
     [] { return cab().estabelecimento().estabelecimento(kCnpjB).bytes(); },
     {{"1905", "000003", kB00, "1", "", "1"}}},
    {"CabecalhoForaDoLugar",
     [] { return cab().cabecalho().estabelecimento().fechamento().bytes(); },
     {{"1906", "000002", kA00, "1", "", "0"}}},
    {"PrimeiroRegistroNaoECabecalho",
     [] { return Declaracao().estabelecimento().estabelecimento(kCnpjB).fechamento().bytes(); },
     {{"1907", "000001", kA00, "1", "", "1"}}},
    {"PrimeiroEstabelecimentoDiferenteDoCabecalho",
     [] { return cab().estabelecimento(kCnpjB).fechamento().bytes(); },
     {{"1908", "000001", kA00, "1", "", "0"}, {"1908", "000002", kB00, "1", "", "1"}}},
    {"EstabelecimentoComEmpregadosSemNenhum",
     [] { return cab().estabelecimento(kCnpjA, "00", false).estabelecimento(kCnpjB).fechamento().bytes(); },
     {{"1909", "000002", kA00, "1", "", "1"},
      {"1909", "000002", kA00, "2", "", "0"},
      {"1909", "000003", kB00, "1", "", "1"}}},
    {"EstabelecimentoRepetidoAdjacente",
     [] { return cab().estabelecimento().estabelecimento().fechamento().bytes(); },
     {{"1910", "000002", kA00, "1", "", "1"}, {"1910", "000003", kA00, "1", "", "1"}}},
    {"AnoBaseErrado", [] { return limpaCom(1, 295, "2010"); }, {{"1911", "000002", kA00, "5", "295", "2010"}}},
    {"AnoBaseIlegivel",
     [] {
         // A control byte inside the year makes it unreadable, so the row carries an empty value.
         return limpaCom(1, 295,
                         "20\x01"
                         "9");
     },
     {{"1911", "000002", kA00, "5", "295", ""}}},
    {"Posicao280ForaDeZeroEUm", [] { return limpaCom(1, 280, "2"); }, {{"1912", "000002", kA00, "2", "", "2"}}},
    {"VinculoDepoisDoCabecalho",
     [] { return cab().vinculo().fechamento().bytes(); },
     {{"1913", "000002", kA00, "1", "", "2"}}},
    {"VinculoDeOutroDepoisDeEstabelecimentoSemEmpregados",
     [] {
         // Overwrites the employee record's inscription, so it belongs to an establishment that
         // never appeared.
         Declaracao d = cab();
         d.estabelecimento().vinculo().fechamento();
         d.poe(2, 7, kCnpjB);
         return d.bytes();
     },
     {{"1913", "000003", kB00, "1", "", "2"}}},
    {"VinculoDeEstabelecimentoSemEmpregados",
     [] { return cab().estabelecimento().vinculo().fechamento().bytes(); },
     {{"1914", "000002", kA00, "1", "", "1"},
      {"1914", "000002", kA00, "2", "", "1"},
      {"1914", "000003", kA00, "1", "", "2"}}},
    {"VinculoDeOutroDepoisDeEstabelecimentoComEmpregados",
     [] {
         // Changing the employee's prefix at position 21 to 01 gives it the key kCnpjA + "01",
         // which differs from its establishment.
         Declaracao d = cab();
         d.estabelecimento(kCnpjA, "00", false).vinculo().fechamento();
         d.poe(2, 21, "01");
         return d.bytes();
     },
     {{"1915", "000002", kA00, "1", "", "1"},
      {"1915", "000002", kA00, "2", "", "0"},
      {"1915", "000003", std::string(kCnpjA) + "01", "1", "", "2"}}},
    {"VinculoDeOutroDepoisDeVinculo",
     [] {
         // Only the second employee (index 3) is moved to another inscription, so both employees
         // are named in the rows.
         Declaracao d = cab();
         d.estabelecimento(kCnpjA, "00", false).vinculo().vinculo().fechamento();
         d.poe(3, 7, kCnpjB);
         return d.bytes();
     },
     {{"1916", "000003", kA00, "1", "", "2"}, {"1916", "000004", kB00, "1", "", "2"}}},
    {"FechamentoDepoisDoCabecalho",
     [] { return cab().fechamento().estabelecimento().bytes(); },
     {{"1917", "000001", kA00, "1", "", "0"}, {"1917", "000002", kA00, "1", "", "9"}}},
    {"FechamentoComOutraChave",
     [] {
         // The trailer's inscription no longer matches the header's, and the fault reports both
         // keys.
         Declaracao d = Declaracao::limpa();
         d.poe(2, 7, kCnpjC);
         return d.bytes();
     },
     {{"1918", "000002", kA00, "1", "", "1"}, {"1918", "000003", kC00, "1", "", "9"}}},
    {"ContagemDeEstabelecimentosIlegivel",
     [] { return limpaCom(2, 24, "0000X1"); },
     {{"1919", "000003", kA00, "1", "", "9"},
      {"1919", "000003", kA00, "3", "", "0000X1"},
      {"1919", "000003", kA00, "6", "", "1"}}},
    {"TipoDeRegistroDesconhecido", [] { return limpaCom(1, 23, "5"); }, {{"1921", "000002", kA00, "1", "", "5"}}},
    {"SequenciaComLetra", [] { return limpaCom(1, 1, "00000X"); }, {{"1922", "000002", kA00, "0", "6", "00000X"}}},
    {"SequenciaComControle",
     [] {
         // A control byte in the sequence is reported at its own position (2) and in hex, not as
         // the whole field.
         return limpaCom(1, 1,
                         "0\x02"
                         "0002");
     },
     {{"1922", "000002", kA00, "0", "2", "02(hexadecimal)"}}},
    {"InscricaoComLetra",
     [] { return limpaCom(1, 10, "A"); },
     {{"1922", "000002",
       "112A2333000181"
       "00",
       "8", "10", "112A2333000181"}}},
    {"TipoDeRegistroNaoDigito", [] { return limpaCom(1, 23, "A"); }, {{"1922", "000002", kA00, "1", "23", "A"}}},
    {"Posicao280NaoDigito", [] { return limpaCom(1, 280, "A"); }, {{"1922", "000002", kA00, "2", "280", "A"}}},
    {"QuebraDentroDoRegistro",
     [] { return limpaCom(1, 100, "\r"); },
     {{"1923", "000002", kA00, "5", "100", "0D(hexadecimal)"}}},
    {"FimDeLinhaDeUmCaractereDiferente",
     [] {
         // The first record sets a one-byte LF ending, so the "X" after the second record is read
         // as a wrong ending at position 551.
         Declaracao d = Declaracao::limpa();
         return d.registros[0] + "\n" + d.registros[1] + "X" + d.registros[2] + "\n";
     },
     {{"1900", "000002", kA00, "5", "551", "X"}}},
};

class AnaliseFalhasTest : public AnaliseFixture, public ::testing::TestWithParam<Caso> {};

// Every case must fail with ErroEstrutura, leave exactly its rows, and drop the work tables.
TEST_P(AnaliseFalhasTest, DeixaAsLinhasDoErroESemTabelasDeTrabalho) {
    EXPECT_EQ(analisa(GetParam().arquivo()), fileformat::ResultadoAnalise::ErroEstrutura);
    EXPECT_EQ(erros(), GetParam().linhas);
    esperaSemTabelasDeTrabalho();
}

// Test names come from Caso::nome, so names must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Casos, AnaliseFalhasTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
