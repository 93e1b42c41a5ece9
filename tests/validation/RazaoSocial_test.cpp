#include "validation/RazaoSocial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

namespace {

const RaizesProtegidas kRaizes = {
    {"00000000", "BANCO DO BRASIL"}, {"00360305", "CAIXA ECONOMICA"}, {"11222333", "PREFEITURA MUN"}};

} // namespace

TEST(RazaoSocial, Regras) {
    struct Caso {
        std::string nome, inscricao;
        Codigo esperado;
    };
    std::vector<Caso> casos = {
        {"", "33000167000101", "0110"},
        {"   ", "33000167000101", "0110"},
        {"AB", "33000167000101", "0010"},
        {"D'ORO LTDA", "33000167000101", "0020"},
        {"Filial", "33000167000101", "0111"},
        {" MATRIZ ", "33000167000101", "0111"},
        {"MATRIZ E FILIAL LTDA", "33000167000101", "0000"},
        {"BANCO DO BRASIL SA", "00000000000191", "0000"},
        {"Banco do Brasil S.A. - agencia", "00000000000191", "0000"}, // differs only in case
        {"BANCO DO BRAZIL SA", "00000000000191", "3727"},
        {"BANCO DO BRASI", "00000000000191", "3727"}, // shorter than the listed text
        {"CAIXA ECONOMICA FEDERAL", "00360305000104", "0000"},
        {"CAIXA", "00360305000104", "3727"},
        {"PREFEITURA MUNICIPAL", "11222333000181", "0000"}, // a 14-character row
        {"PREFEITURA DE X", "11222333000181", "3727"},
        {"QUALQUER NOME", "33000167000101", "0000"},
        {"QUALQUER NOME", "", "0000"}, // the responsible party in the run
    };
    for (const auto& c : casos) {
        CodigoTexto r = ValidaRazaoSocial(c.nome, c.inscricao, kRaizes);
        EXPECT_EQ(r.codigo, c.esperado) << c.nome << "/" << c.inscricao;
        EXPECT_EQ(r.texto, Apara(c.nome));
    }
}

TEST(RazaoSocial, ListaCarregadaDasReferencias) {
    tevora::store::Referencias refs;
    EXPECT_TRUE(CarregaRaizesProtegidas(refs).empty()); // nothing loaded: no root protected
    EXPECT_EQ(ValidaRazaoSocial("BANCO DO BRAZIL SA", "00000000000191", {}).codigo, "0000");
    refs.adiciona("TB8RAIZ", {"00000000", "BANCO DO BRASIL"});
    refs.adiciona("TB8RAIZ", {"11222333", "PREFEITURA MUN"});
    RaizesProtegidas raizes = CarregaRaizesProtegidas(refs);
    ASSERT_EQ(raizes.size(), 2u);
    EXPECT_EQ(ValidaRazaoSocial("BANCO DO BRAZIL SA", "00000000000191", raizes).codigo, "3727");
    EXPECT_EQ(ValidaRazaoSocial("PREFEITURA MUNICIPAL", "11222333000181", raizes).codigo, "0000");
}
