// The validators over the reference tables the installation delivers.

#include "data/ReferenciasInstaladas.h"
#include "validation/CriticaKivo.h"
#include "validation/Empregado.h"
#include "validation/Endereco.h"
#include "validation/Estabelecimento.h"
#include "validation/RazaoSocial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;
using tevora::teste::referenciasInstaladas;

TEST(ValidacaoInstalada, CriticaKivoComMunicipiosReais) {
    TCriticaKivo critica(referenciasInstaladas());
    using S = TCriticaKivo::Status;
    struct Caso {
        std::string municipio, cep;
        TCriticaKivo::Status status;
        Codigo codigo;
        std::string nome, uf;
    };
    std::vector<Caso> casos = {
        {"3550308", "01310100", S::Valido, "0000", "SAO PAULO", "SP"},
        {"2507507", "58124000", S::Valido, "0000", "JOAO PESSOA", "PB"}, // accepted through the state fallback
        {"3550309", "01310100", S::MunicipioRecusado, "0090", "", ""},
        {"", "01310100", S::MunicipioRecusado, "0092", "", ""},
        {"3550308", "09100000", S::CepForaDoMunicipio, "0082", "SAO PAULO", "SP"}, // a CEP of Santo André, in the state
        {"3550308", "20040020", S::CepForaDoEstado, "0083", "SAO PAULO", "SP"},    // a CEP of Rio de Janeiro
        {"1200401", "58124000", S::CepForaDoEstado, "0083", "RIO BRANCO", "AC"},
    };
    for (const auto& c : casos) {
        TCriticaKivo::Resultado r = critica.Avalia(c.municipio, c.cep);
        EXPECT_EQ(r.status, c.status) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.codigo, c.codigo) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.municipio, c.nome) << c.municipio;
        EXPECT_EQ(r.uf, c.uf) << c.municipio;
    }
}

TEST(ValidacaoInstalada, CodigosDasTabelas) {
    const auto& refs = referenciasInstaladas();
    EXPECT_EQ(ValidaCnae("8112500", refs), "0000");
    EXPECT_EQ(ValidaCbo("252105", refs), "0000");
    EXPECT_EQ(ValidaCbo("2521", refs), "0030"); // a family is no occupation
    EXPECT_EQ(ValidaNomeMunicipio("SAO PAULO", "3550308", refs).codigo, "0000");
    EXPECT_EQ(ValidaUf("sp", refs), "0000");
    EXPECT_EQ(ValidaMunicipioUf("3550308", "RJ", refs), "0091");
    EXPECT_EQ(ValidaCepMunicipio("01310100", "3304557", false, refs), "0082");
    EXPECT_EQ(ValidaCepMunicipio("20040020", "3304557", false, refs), "0000");
    for (const char* v : {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75", "80",
                          "90", "95", "96", "97"})
        EXPECT_EQ(ValidaVinculo(v, refs), "0000") << v;
}

TEST(ValidacaoInstalada, RaizesProtegidasEntregues) {
    RaizesProtegidas raizes = CarregaRaizesProtegidas(referenciasInstaladas());
    ASSERT_FALSE(raizes.empty());
    EXPECT_EQ(ValidaRazaoSocial("BANCO DO BRASIL SA", "00000000000191", raizes).codigo, "0000");
    EXPECT_EQ(ValidaRazaoSocial("OUTRO BANCO SA", "00000000000191", raizes).codigo, "3727");
}
