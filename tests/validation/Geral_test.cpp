/*
 * Tests the general string helpers the validators build on: padding and cutting, digit, zero and
 * letter predicates, printable-text and e-mail syntax, date and repeated-digit checks, the
 * fixed-width numeric validators, name checking, trimming, slicing, equality and the digit reader
 * Numero. Predicates go through ConfereCasos with a list of input and expected bool, and the rest
 * compare results directly.
 */
#include "validation/Geral.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using CasoTexto = tevora::teste::CasoDeTexto<bool>;

} // namespace

// A longer text keeps its leftmost characters, so "1234567" cut to 6 is "123456", not "234567".
TEST(Geral, ZerosEsquerdaPreencheECortaOExcesso) {
    EXPECT_EQ(ZerosEsquerda("123", 6), "000123");
    EXPECT_EQ(ZerosEsquerda("1234567", 6), "123456");
    EXPECT_EQ(ZerosEsquerda("123456", 6), "123456");
    EXPECT_EQ(ZerosEsquerda("", 3), "000");
}

// Widths count UTF-8 characters: "SÃO" is three characters and gets two blanks to reach 5, and
// cutting "AÇÃO" to 2 keeps the whole two-byte "Ç".
TEST(Geral, BrancosDireitaContaCaracteresNaoBytes) {
    EXPECT_EQ(BrancosDireita("AB", 4), "AB  ");
    EXPECT_EQ(BrancosDireita("ABCDE", 4), "ABCD");
    EXPECT_EQ(BrancosDireita("SÃO", 5), "SÃO  ");
    EXPECT_EQ(BrancosDireita("AÇÃO", 2), "AÇ");
}

TEST(Geral, Construtores) {
    EXPECT_EQ(Brancos(3), "   ");
    EXPECT_EQ(Zeros(4), "0000");
    EXPECT_EQ(Zeros(0), "");
    EXPECT_EQ(TiraZerosEsquerda("000120"), "120");
    // All zeros strip to an empty string, and TiraPontos below removes only points, keeping the
    // decimal comma.
    EXPECT_EQ(TiraZerosEsquerda("0000"), "");
    EXPECT_EQ(TiraPontos("1.234.567,89"), "1234567,89");
}

TEST(Geral, SoDigitosAparaAntes) {
    // The input is trimmed first, so " 42 " passes. An all-blank text trims to empty and fails,
    // and an inner blank or a sign fails.
    ConfereCasos(
        SoDigitos,
        {{"0123", true}, {" 42 ", true}, {"", false}, {"   ", false}, {"12a", false}, {"1 2", false}, {"-1", false}});
}

TEST(Geral, SoZerosNaoApara) {
    // No trimming here: a leading blank fails, and empty text is not all zeros.
    ConfereCasos(SoZeros, {{"0", true}, {"0000", true}, {"", false}, {" 00", false}, {"0010", false}});
}

TEST(Geral, TextoValidoSoAsciiImprimivelSemAspas) {
    // Empty text passes. Apostrophe, double quote, tab, DEL and any non-ASCII byte fail, while
    // "~", the last printable ASCII character, passes.
    ConfereCasos(TextoValido, {{"", true},
                               {"RUA DAS FLORES, 10 - AP/3 ~#", true},
                               {"D'AVILA", false},
                               {"O \"BOM\"", false},
                               {"SÃO PAULO", false},
                               {"TAB\tAQUI", false},
                               {"~", true},
                               {"\x7f", false}});
}

TEST(Geral, SoLetras) { ConfereCasos(SoLetras, {{"abcXYZ", true}, {"ab1", false}, {"a b", false}, {"Ç", false}}); }

TEST(Geral, DataValida) {
    // Dates are exactly eight digits, DDMMYYYY, with Gregorian leap years: 1900 is not a leap
    // year, 2000 is. Year 0000 and day or month zero fail.
    ConfereCasos(DataValida, {{"29022008", true},
                              {"29022009", false},
                              {"29021900", false},
                              {"29022000", true},
                              {"31042009", false},
                              {"30042009", true},
                              {"00012009", false},
                              {"01132009", false},
                              {"01010000", false},
                              {"1012009", false},
                              {"010120091", false},
                              {"01-12009", false}});
}

TEST(Geral, NaoRepetido) {
    // A run of one repeated digit fails, except all zeros, which passes; empty text fails.
    ConfereCasos(
        NaoRepetido,
        {{"00000000000", true}, {"11111111111", false}, {"99999999999", false}, {"11111111112", true}, {"", false}});
}

TEST(Geral, EmailValido) {
    // These cases allow only ASCII letters, digits and ".", "_", "-", with exactly one "@" and a
    // "." in the domain. No part may start or end with ".", "_" or "-", and no two points may be
    // adjacent. In the domain, "_" is rejected and "-" passes only before its first ".".
    ConfereCasos(EmailValido, {{"joao.silva@empresa.com.br", true},
                               {"JOAO_1@EMPRESA.COM", true},
                               {"a@b.c", true},
                               {"joao silva@empresa.com", false}, // blank
                               {"joao+x@empresa.com", false},     // outside the allowed characters
                               {"joão@empresa.com", false},
                               {".joao@empresa.com", false},
                               {"_joao@empresa.com", false},
                               {"-joao@empresa.com", false},
                               {"joao@empresa.com.", false},
                               {"joao@", false},
                               {"@empresa.com", false},
                               {"joaoempresa.com", false},
                               {"jo..ao@empresa.com", false},
                               {"joao@empresa..com", false},
                               {"joao@emp@resa.com", false},
                               {"joao@empresacom", false},
                               {"joao.@empresa.com", false},
                               {"joao_@empresa.com", false},
                               {"joao-@empresa.com", false},
                               {"joao@_empresa.com", false},
                               {"joao@-empresa.com", false},
                               {"joao@empresa.com_br", false},
                               {"joao@empresa.co-m.br", false},
                               {"joao@minha-empresa.com", true}, // "-" before the first "." of the domain
                               {"jo-ao_x@empresa.com", true}});
}

TEST(Geral, ValidaNumerico) {
    struct Caso {
        std::string texto;
        int largura;
        Codigo normal, curto;
    };
    // Both validators trim blanks, tab and CR, then require exactly the given width: shorter gives
    // "0040" and longer gives "X". The only difference is that ValidaNumericoCurto reports a short
    // all-digit value as "3648". Width 0 accepts nothing: empty gives "0040" and "1" gives "X".
    std::vector<Caso> casos = {{"123456", 6, "0000", "0000"}, {" 123456 ", 6, "0000", "0000"},
                               {"12345", 6, "0040", "3648"},  {"1234567", 6, "X", "X"},
                               {"", 6, "0040", "0040"},       {"12a456", 6, "0040", "0040"},
                               {"000000", 6, "0000", "0000"}, {"   ", 2, "0040", "0040"},
                               {"", 0, "0040", "0040"},       {"1", 0, "X", "X"},
                               {"\t7\r", 1, "0000", "0000"},  {"-1", 2, "0040", "0040"}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaNumerico(c.texto, c.largura), c.normal) << c.texto;
        EXPECT_EQ(ValidaNumericoCurto(c.texto, c.largura), c.curto) << c.texto;
        // NumericoValido must be true exactly when ValidaNumerico returns "0000", for every case.
        EXPECT_EQ(NumericoValido(c.texto, c.largura), c.normal == "0000") << c.texto;
    }
}

TEST(Geral, TestaNumerico) {
    EXPECT_EQ(TestaNumerico("0123"), "0000");
    // With no width, only a blank, an empty text or a non-digit gives "0030".
    EXPECT_EQ(TestaNumerico("01 3"), "0030");
    EXPECT_EQ(TestaNumerico(""), "0030");
}

TEST(Geral, ValidaNome) {
    struct Caso {
        std::string nome;
        Codigo esperado;
    };
    // The name is trimmed, and fewer than three characters give "0010". An apostrophe or an
    // accented letter gives "0020", matching the printable-ASCII rule of TextoValido.
    std::vector<Caso> casos = {{"JOSE", "0000"},    {"AB", "0010"},  {"  AB  ", "0010"}, {"", "0010"},
                               {"D'AVILA", "0020"}, {"ABC", "0000"}, {"JOSÉ", "0020"}};
    for (const auto& c : casos) EXPECT_EQ(ValidaNome(c.nome), c.esperado) << c.nome;
}

TEST(Geral, AjudantesDePresenca) {
    EXPECT_TRUE(VazioOuZeros(""));
    // The helpers trim: " 000 " counts as zeros. Numero gives 0 for any non-digit. Trecho takes a
    // 1-based start, clips the length at the end and gives empty text past it.
    EXPECT_TRUE(VazioOuZeros(" 000 "));
    EXPECT_FALSE(VazioOuZeros("010"));
    EXPECT_EQ(Numero("0042"), 42);
    EXPECT_EQ(Numero("4x"), 0);
    EXPECT_EQ(Trecho("ABCDEF", 3, 2), "CD");
    EXPECT_EQ(Trecho("ABC", 3, 5), "C");
    EXPECT_EQ(Trecho("ABC", 4, 1), "");
    EXPECT_EQ(Apara(" \t x y \r\n"), "x y");
}

TEST(Geral, IguaisComparaOsCaracteres) {
    struct Caso {
        std::string_view a, b;
        bool iguais;
    };
    // The cases include differing lengths, trailing blanks and a two-byte UTF-8 letter. The second
    // check requires Iguais to agree with operator== in each case.
    const std::vector<Caso> casos = {
        {"30", "30", true},  {"", "", true},       {"30", "31", false},
        {"30", "03", false}, {"3", "30", false},   {"30", "3", false},
        {"", "0", false},    {"30 ", "30", false}, {"\xC3\x81", "\xC3\x81", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Iguais(c.a, c.b), c.iguais) << '[' << c.a << "] [" << c.b << ']';
        EXPECT_EQ(Iguais(c.a, c.b), c.a == c.b) << '[' << c.a << "] [" << c.b << ']';
    }
}

TEST(Geral, NumeroLeOitoDigitosDeUmaVez) {
    // Eight characters are tested and read at once: a character just outside the digits, at any
    // place of a field of any width up to 18, makes the whole text no number.
    for (size_t largura : {1, 7, 8, 9, 15, 16, 17, 18}) {
        std::string digitos;
        // The pattern (i*7+3)%10 varies the digits. For width 8 it gives "30741852", so each
        // position holds a different digit from its neighbours.
        for (size_t i = 0; i < largura; ++i) digitos += static_cast<char>('0' + (i * 7 + 3) % 10);
        EXPECT_EQ(Numero(digitos), std::stoll(digitos)) << digitos;
        // Eighteen nines, the largest value of the widest field, still fits in long long and must
        // be read exactly.
        EXPECT_EQ(Numero(std::string(largura, '9')), std::stoll(std::string(largura, '9'))) << largura;
        for (size_t pos = 0; pos < largura; ++pos) {
            // "/" and ":" are the characters just below "0" and just above "9". 0xB0 and 0xB9
            // differ from "0" and "9" only in the top bit, and 0x7F is DEL. A check that ignored
            // the top bit or tested a loose range would accept them.
            for (char fora : {'/', ':', 'x', '\xB0', '\xB9', '\x7F'}) {
                std::string texto = digitos;
                texto[pos] = fora;
                EXPECT_EQ(Numero(texto), 0) << largura << ' ' << pos << ' ' << static_cast<int>(fora);
            }
        }
    }
}

TEST(Geral, NumeroLeOsDigitosAparados) {
    struct Caso {
        std::string texto;
        long long esperado;
    };
    // The text is trimmed and read as up to eighteen digits. A nineteen-digit text yields its
    // first eighteen, and twenty nines yield eighteen nines. A non-digit anywhere, even past the
    // eighteenth place, still gives 0.
    std::vector<Caso> casos = {
        {"0042", 42},
        {" 42 ", 42},
        {"\t7\r\n", 7},
        {"4 2", 0},
        {"", 0},
        {"   ", 0},
        {"-1", 0},
        {"123456789012345678", 123456789012345678LL},
        {"12345678901234567x", 0},
        // Past any field's width the reading stops, but the whole text must still be digits.
        {"1234567890123456789", 123456789012345678LL},
        {"99999999999999999999", 999999999999999999LL},
        {"99999999999999999999x", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Numero(c.texto), c.esperado) << '[' << c.texto << ']';
}
