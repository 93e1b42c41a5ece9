#include "validation/Vinculo.h"

#include <gtest/gtest.h>

using namespace tevora::validacao;

TEST(Vinculo, Conjuntos) {
    EXPECT_TRUE(VinculoServidorPublico("95"));
    EXPECT_FALSE(VinculoAdministracaoPublica("95"));
    EXPECT_TRUE(VinculoAdministracaoPublica("30"));
    EXPECT_TRUE(VinculoDeCnpj("55"));
    EXPECT_FALSE(VinculoDeCnpj("15"));
    EXPECT_TRUE(VinculoDeCei("15"));
    EXPECT_FALSE(VinculoDeCei("10"));
    EXPECT_TRUE(VinculoExigeCpf("65"));
    EXPECT_FALSE(VinculoExigeCpf("55"));
    EXPECT_FALSE(VinculoExigeCpf(""));
}

TEST(Vinculo, AnoDeReferencia) {
    EXPECT_EQ(AnoReferencia(2009, "2", "15032010"), 2009);
    EXPECT_EQ(AnoReferencia(2009, "1", "15062009"), 2009);
    EXPECT_EQ(AnoReferencia(2009, "1", "15032010"), 2010);
    EXPECT_EQ(AnoReferencia(2009, "1", ""), 2009);
    EXPECT_EQ(AnoReferencia(2009, "1", "00000000"), 2009);
}

TEST(Vinculo, SalarioMinimoDoMes) {
    EXPECT_EQ(SalarioMinimo(1), 41500);
    EXPECT_EQ(SalarioMinimo(2), 46500);
    EXPECT_EQ(SalarioMinimo(12), 46500);
}
