#include "validation/Sindical.h"

#include "validation/ReferenciasTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

namespace {

const std::string kPropria = "33000167000101";
const std::string kMatriz = "11222333000181"; // head office, valid CNPJ
const std::string kFilial = "11222333000262"; // branch 0002, valid CNPJ
const std::string kCnpjECei = "00123456000149";
const std::string kSoCei = "00100000000105"; // order number 0001, valid only as CEI

} // namespace

TEST(Sindical, CnpjSindical) {
    using E = EspecieSindical;
    using N = NivelSindical;
    struct Caso {
        std::string cnpj;
        E especie;
        N nivel;
        bool analise;
        Codigo esperado;
    };
    std::vector<Caso> casos = {
        {"", E::Sindical, N::Estabelecimento, false, "0000"},
        {"", E::Sindical, N::Estabelecimento, true, "0030"},
        {"00000000000000", E::Sindical, N::Estabelecimento, true, "0000"},
        {"1122233300018", E::Sindical, N::Estabelecimento, false, "0040"},
        {"112223330001811", E::Sindical, N::Estabelecimento, false, "X"},
        {kPropria, E::Sindical, N::Estabelecimento, false, "3742"},
        {kPropria, E::Associativa, N::Empregado, false, "3743"},
        {"00000000000191", E::Sindical, N::Estabelecimento, false, "3741"},
        {"00360305000104", E::Confederativa, N::Empregado, false, "3741"},
        {kFilial, E::Associativa, N::Estabelecimento, false, "3684"},
        {kFilial, E::Assistencial, N::Estabelecimento, false, "3690"},
        {kFilial, E::Confederativa, N::Empregado, false, "3692"},
        {kFilial, E::Sindical, N::Estabelecimento, false, "0059"}, // a branch as the union
        {"37115367003500", E::Sindical, N::Estabelecimento, false, "0000"},
        {"37115367003500", E::Associativa, N::Estabelecimento, false, "3684"},
        {kMatriz, E::Sindical, N::Estabelecimento, false, "0000"},
        {kCnpjECei, E::Sindical, N::Estabelecimento, false, "0000"},
        {kSoCei, E::Sindical, N::Estabelecimento, false, "0052"},
        {"11222333000182", E::Sindical, N::Empregado, false, "0059"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCnpjSindical(c.cnpj, c.especie, c.nivel, kPropria, c.analise), c.esperado) << c.cnpj;
    EXPECT_EQ(ValidaCnpjSindical("", E::Sindical, N::Estabelecimento, kPropria, false, false), "3746");
    EXPECT_EQ(ValidaCnpjSindical("00000000000000", E::Sindical, N::Estabelecimento, kPropria, false, false), "3746");
}

TEST(Sindical, CnpjCentralizador) {
    struct Caso {
        std::string cnpj;
        Codigo esperado;
    };
    const std::string inscricao = "11222333000262";
    std::vector<Caso> casos = {{"", "0000"},
                               {"00000000000000", "0000"},
                               {"1122233300018", "0040"},
                               {inscricao, "3742"},
                               {"33000167000101", "3740"}, // another company
                               {"11222333000181", "0000"},
                               {"11222333000182", "0059"},
                               {"11222333000000", "0059"}};
    for (const auto& c : casos) EXPECT_EQ(ValidaCnpjCentralizador(c.cnpj, inscricao), c.esperado) << c.cnpj;
}

TEST(Sindical, EntidadesRegistradas) {
    auto refs = tevora::teste::ReferenciasTeste();
    EXPECT_EQ(ValidaSindicatoEmpregador(kMatriz, refs), "0000");
    EXPECT_EQ(ValidaSindicatoEmpregador("33000167000101", refs), "3688");
    EXPECT_EQ(ValidaSindicatoEmpregador("37115367003500", refs), "0000");
    EXPECT_EQ(ValidaSindicatoEmpregador("", refs), "0000");
    EXPECT_EQ(ValidaSindicatoEmpregador("00000000000000", refs), "0000");
    EXPECT_EQ(ValidaSindicatoTrabalhadores(kMatriz, refs), "0000");
    EXPECT_EQ(ValidaSindicatoTrabalhadores("33000167000101", refs), "3689");
    EXPECT_EQ(ValidaSindicatoTrabalhadores("37115367003500", refs), "0000");
}

TEST(Sindical, ValoresDeContribuicao) {
    struct Caso {
        std::string valor;
        int largura;
        bool analise;
        Codigo esperado;
    };
    std::vector<Caso> casos = {{"", 9, true, "0030"},           {"", 9, false, "3648"},
                               {"000001500", 9, false, "0000"}, {"00001500", 9, false, "0040"},
                               {"0000015000", 9, false, "X"},   {"00001500", 8, false, "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaValorContribuicao(c.valor, c.largura, c.analise), c.esperado) << c.valor << "/" << c.largura;

    EXPECT_EQ(ValidaValorSemCnpj("00000000000000", "000001500"), "3744");
    EXPECT_EQ(ValidaValorSemCnpj("", "000001500"), "3744");
    EXPECT_EQ(ValidaValorSemCnpj(kMatriz, "000001500"), "0000");
    EXPECT_EQ(ValidaValorSemCnpj("", "000000000"), "0000");
}
