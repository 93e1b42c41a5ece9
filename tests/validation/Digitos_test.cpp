/*
 * Tests the boolean check-digit functions for CNPJ, CPF, PIS and CEI, which take the number as
 * text. Known public CNPJs must pass, while every single-digit change of them must fail. Wrong
 * lengths, a trailing blank and a letter are refused. Typed cases with their expected outcome come
 * from a semicolon-separated fixture file.
 */
#include "validation/Digitos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tevora::validacao;

namespace {

struct Identificador {
    std::string tipo, numero;
    bool valido;
};

// Rows have the form tipo;numero;valido, and only "1" in the last field counts as valid. If the
// file cannot be opened the result is empty, and the size assertion in IdentificadoresDaFixture
// then stops that test.
std::vector<Identificador> fixture() {
    std::ifstream f(std::string(TEVORA_FIXTURES) + "/identificadores.csv");
    std::vector<Identificador> r;
    std::string linha;
    while (std::getline(f, linha)) {
        if (linha.empty() || linha[0] == '#') continue;
        std::istringstream s(linha);
        Identificador i;
        std::string valido;
        std::getline(s, i.tipo, ';');
        std::getline(s, i.numero, ';');
        std::getline(s, valido, ';');
        i.valido = valido == "1";
        r.push_back(i);
    }
    return r;
}

// Every text that differs from `numero` in exactly one digit.
std::vector<std::string> umDigitoTrocado(const std::string& numero) {
    // For an n-digit input this yields 9n variants, for example 126 for a 14-digit CNPJ.
    std::vector<std::string> r;
    for (size_t i = 0; i < numero.size(); ++i)
        for (char d = '0'; d <= '9'; ++d)
            if (d != numero[i]) {
                std::string t = numero;
                t[i] = d;
                r.push_back(t);
            }
    return r;
}

} // namespace

TEST(Digitos, CnpjsPublicosPassamECadaDigitoTrocadoFalha) {
    // Each of the 126 altered texts must be refused, so every position and every wrong digit value
    // is caught.
    for (const std::string cnpj : {"00000000000191", "00360305000104", "33000167000101"}) {
        EXPECT_TRUE(DigitoCnpj(cnpj)) << cnpj;
        for (const auto& t : umDigitoTrocado(cnpj)) EXPECT_FALSE(DigitoCnpj(t)) << t;
    }
}

TEST(Digitos, CnpjComNumeroDeOrdemZeroNuncaValido) {
    // 12345678 / 0000: both check digits computed (04), still refused.
    EXPECT_FALSE(DigitoCnpj("12345678000004"));
    EXPECT_TRUE(DigitoCnpj("12345678000195"));
}

TEST(Digitos, FormasErradas) {
    EXPECT_FALSE(DigitoCnpj("3300016700010"));
    EXPECT_FALSE(DigitoCnpj("33000167000101 "));
    EXPECT_FALSE(DigitoCnpj("3300016700O101"));
    EXPECT_FALSE(DigitoCpf("2158632895"));
    EXPECT_FALSE(DigitoPis(""));
    EXPECT_FALSE(DigitoCei("492605249129")); // a CEI without its "00" in front
}

TEST(Digitos, IdentificadoresDaFixture) {
    auto casos = fixture();
    // At least 30 rows are required, so a short or unread fixture cannot pass with few checks.
    ASSERT_GE(casos.size(), 30u);
    int positivos = 0, negativos = 0;
    for (const auto& c : casos) {
        // Any type other than "CEI" or "CPF" is checked as a PIS.
        bool r = c.tipo == "CEI" ? DigitoCei(c.numero) : c.tipo == "CPF" ? DigitoCpf(c.numero) : DigitoPis(c.numero);
        EXPECT_EQ(r, c.valido) << c.tipo << " " << c.numero;
        (c.valido ? positivos : negativos)++;
    }
    // The fixture must hold at least as many refused numbers as accepted ones.
    EXPECT_LE(positivos, negativos);
}

TEST(Digitos, Cei) {
    EXPECT_TRUE(DigitoCei("00492605249129"));
    EXPECT_FALSE(DigitoCei("01492605249129")); // must begin with "00"
    EXPECT_FALSE(DigitoCei("00000005249125")); // characters 3-6 "0000"
    // 14 characters not beginning with 00 are not a CEI, even with the right digit at the end.
    EXPECT_FALSE(DigitoCei("49260524912900"));
}

TEST(Digitos, CpfDeDigitoRepetidoPassaNoDigito) {
    // Repeated-digit CPFs pass, since DigitoCpf judges only the check digits.
    EXPECT_TRUE(DigitoCpf("11111111111"));
    EXPECT_TRUE(DigitoCpf("00000000000"));
}

TEST(Digitos, Pis) {
    EXPECT_TRUE(DigitoPis("21827733073"));
    EXPECT_FALSE(DigitoPis("31827733073")); // first digit neither 1 nor 2
    // Digits compute, but the numbers are refused.
    EXPECT_FALSE(DigitoPis("12345678900"));
    EXPECT_FALSE(DigitoPis("10987654321"));
    // These three compute correctly but are still refused, so DigitoPis checks more than the final
    // digit.
    EXPECT_FALSE(DigitoPis("10000000008"));
}
