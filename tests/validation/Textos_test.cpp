#include "validation/Textos.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

namespace {

using Caso = tevora::teste::CasoDeTexto<>;

void verifica(CodigoTexto (*f)(std::string_view), const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        CodigoTexto r = f(c.entrada);
        EXPECT_EQ(r.codigo, c.esperado) << "\"" << c.entrada << "\"";
        EXPECT_EQ(r.texto, Apara(c.entrada));
    }
}

} // namespace

TEST(Textos, QuatroIguaisIgnoraBrancos) {
    EXPECT_TRUE(QuatroIguais("AAAA"));
    EXPECT_TRUE(QuatroIguais("RUA XXXX"));
    EXPECT_FALSE(QuatroIguais("RUA    A")); // four blanks in a row
    EXPECT_FALSE(QuatroIguais("AAA"));
    EXPECT_FALSE(QuatroIguais("AAABAAA"));
    EXPECT_TRUE(QuatroIguais("1111"));
}

TEST(Textos, ContaPalavras) {
    EXPECT_EQ(ContaPalavras(""), 0);
    EXPECT_EQ(ContaPalavras("   "), 0);
    EXPECT_EQ(ContaPalavras("JOSE"), 1);
    EXPECT_EQ(ContaPalavras(" JOSE  DA   SILVA "), 3);
}

TEST(Textos, Logradouro) {
    verifica(ValidaLogradouro, {{"", "0120"},
                                {"   ", "0120"},
                                {"AAAA DAS FLORES", "3100"},
                                {"RUA    DAS FLORES", "0000"},
                                {"  RUA DAS FLORES  ", "0000"},
                                {"RU", "0010"},
                                {"RUA D'AJUDA", "0020"}});
}

TEST(Textos, NumeroEComplemento) {
    EXPECT_EQ(ValidaNumeroEndereco("000123"), "0000");
    EXPECT_EQ(ValidaNumeroEndereco("12A"), "0040");
    EXPECT_EQ(ValidaNumeroEndereco("1234567"), "X");
    verifica(ValidaComplemento,
             {{"", "0000"}, {" APTO 12 ", "0000"}, {"BLOCO \"A\"", "0020"}, {"----", "3100"}, {"    X", "0000"}});
    struct Caso2 {
        std::string numero, complemento;
        Codigo esperado;
    };
    std::vector<Caso2> casos = {{"", "", "0120"},
                                {"000000", "", "0120"},
                                {"000000", " ", "0120"},
                                {"000000", "KM 3", "0000"},
                                {"000010", "", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaNumeroComComplemento(c.numero, c.complemento), c.esperado) << c.numero << "/" << c.complemento;
}

TEST(Textos, BairroTextoLivreEmail) {
    verifica(ValidaBairro, {{"", "0000"}, {"CENTRO", "0000"}, {"JD", "0010"}, {"SÃO JOSÉ", "0020"}});
    EXPECT_EQ(ValidaTextoLivre(""), "0000");
    EXPECT_EQ(ValidaTextoLivre("SETOR 12"), "0000");
    EXPECT_EQ(ValidaTextoLivre("SETOR \"A\""), "0020");
    verifica(ValidaEmail, {{"", "0000"},
                           {" rh@empresa.com.br ", "0000"},
                           {"o'neil@empresa.com", "0020"},
                           {"rh@empresa", "3627"},
                           {"rh@@empresa.com", "3627"}});
}
