/*
 * Tests the display formatting: month names, money values with Brazilian separators padded on the
 * left, and the masks for inscriptions, PIS, dates and phones. Expected padded strings are built
 * with std::string(n, ' '), so each case shows its number of leading blanks directly.
 */
#include "validation/Formatos.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDeTexto<std::string>;

} // namespace

TEST(Formatos, NomeMes) {
    // One or two digits name a month, and "99" names the total. "00", empty or letters give an
    // empty result.
    std::vector<Caso> casos = {{"07", "Julho"}, {"1", "Janeiro"},      {"12", "Dezembro"}, {"03", "Março"},
                               {"00", ""},      {"99", "Totalização"}, {"", ""},           {"ab", ""}};
    ConfereCasos(casos, [&](const auto& c) { return NomeMes(c.entrada); });
    // Any other number leaves the caller's value as it was.
    EXPECT_EQ(NomeMes("13", "Maio"), "Maio");
    // Without the second argument, an out-of-range number gives an empty string, the default kept
    // value.
    EXPECT_EQ(NomeMes("50"), "");
}

TEST(Formatos, FormataValorAlinhaPeloTamanho) {
    // The number of leading blanks depends on the formatted length: 4 characters get 14 blanks, 5
    // get 12, 8 get 7, 10 get 3, and 12, or the 7-character negative, get none. The input is
    // trimmed, may already carry thousand points, gains ",00" when it has no cents and is rounded
    // to two decimals ("2,345" to "2,35"). Empty, letters or two commas give "Erro".
    std::vector<Caso> casos = {
        {"0", std::string(14, ' ') + "0,00"},
        {"1,5", std::string(14, ' ') + "1,50"},
        {"12,34", std::string(12, ' ') + "12,34"},
        {"123,4", std::string(11, ' ') + "123,40"},
        {"1234", std::string(7, ' ') + "1.234,00"},
        {"1.234,00", std::string(7, ' ') + "1.234,00"},
        {"12345,67", std::string(5, ' ') + "12.345,67"},
        {"-123,45", "-123,45"}, // 7 characters get no blanks
        {"100.000,45", std::string(3, ' ') + "100.000,45"},
        {"1.000.000,00", "1.000.000,00"},
        {"  2,345 ", std::string(14, ' ') + "2,35"},
        {"abc", "Erro"},
        {"", "Erro"},
        {"1,2,3", "Erro"},
    };
    ConfereCasos(casos, [&](const auto& c) { return FormataValor(c.entrada); });
}

TEST(Formatos, FormataValorDeCampoEmCentavos) {
    // These read a fixed-width field holding centavos: "010000045" is 100000,45 and so prints
    // "100.000,45". A field with a non-digit comes back unchanged. The centavos variant reads any
    // length, and empty text reads as zero.
    EXPECT_EQ(FormataValorNove("000000000"), std::string(14, ' ') + "0,00");
    EXPECT_EQ(FormataValorNove("010000045"), std::string(3, ' ') + "100.000,45");
    EXPECT_EQ(FormataValorNove("00041500A"), "00041500A");
    EXPECT_EQ(FormataValorOito("00041500"), std::string(11, ' ') + "415,00");
    EXPECT_EQ(FormataValorOito("1234567X"), "1234567X");
    EXPECT_EQ(FormataValorCentavos(""), std::string(14, ' ') + "0,00");
    EXPECT_EQ(FormataValorCentavos("000"), std::string(14, ' ') + "0,00");
    EXPECT_EQ(FormataValorCentavos("46500"), std::string(11, ' ') + "465,00");
}

TEST(Formatos, FormataValorEstreito) {
    // The narrow form uses fewer blanks for the same lengths: 4 characters get 8, 8 get 4 and 10
    // get 2.
    std::vector<Caso> casos = {{"0", std::string(8, ' ') + "0,00"},
                               {"12,34", std::string(7, ' ') + "12,34"},
                               {"123,4", std::string(6, ' ') + "123,40"},
                               {"1234", std::string(4, ' ') + "1.234,00"},
                               {"12345,67", std::string(3, ' ') + "12.345,67"},
                               {"123456", std::string(2, ' ') + "123.456,00"},
                               {"x", "Erro"}};
    ConfereCasos(casos, [&](const auto& c) { return FormataValorEstreito(c.entrada); });
}

TEST(Formatos, FormataInscricao) {
    struct CasoInscricao {
        std::string inscricao, tipo, esperado, cnpjCei;
    };
    // Tipo "1" gets the CNPJ mask, tipo "3" the CEI mask after padding to fourteen, and tipo "4"
    // the CPF mask after padding. FormataInscricaoCnpjCei leaves tipo "4" unmasked, and an unknown
    // tipo returns the input.
    std::vector<CasoInscricao> casos = {
        {"33000167000101", "1", "33.000.167/0001-01", "33.000.167/0001-01"},
        {"492605249129", "3", "49260.52491-29", "49260.52491-29"}, // 12 digits: "00" first
        {"00492605249129", "3", "49260.52491-29", "49260.52491-29"},
        {"21586328956", "4", "215.863.289-56", "21586328956"}, // 11 digits: "000" first
        {"00021586328956", "4", "215.863.289-56", "00021586328956"},
        {"123", "9", "123", "123"}};
    for (const auto& c : casos) {
        EXPECT_EQ(FormataInscricao(c.inscricao, c.tipo), c.esperado) << c.inscricao;
        EXPECT_EQ(FormataInscricaoCnpjCei(c.inscricao, c.tipo), c.cnpjCei) << c.inscricao;
    }
}

TEST(Formatos, PisDataTelefone) {
    EXPECT_EQ(FormataPis("12345678901"), "123.45678.90.1");
    EXPECT_EQ(FormataData("31122009"), "31/12/2009");
    // Leading zeros are dropped and a hyphen goes before the last four digits. Four digits or
    // fewer get no hyphen, and an all-zero phone becomes empty.
    std::vector<Caso> telefones = {
        {"00332211", "33-2211"}, {"32145678", "3214-5678"}, {"00001234", "1234"}, {"00000000", ""}};
    ConfereCasos(telefones, [&](const auto& c) { return FormataTelefone(c.entrada); });
}
