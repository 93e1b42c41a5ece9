#include "validation/Remuneracao.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDeTexto<>;
using Caso2 = tevora::teste::CasoDePar;

} // namespace

TEST(Remuneracao, CamposSimples) {
    ConfereCasos(ValidaHorasTrabalhadas, {{"000", "0000"}, {"101", "0000"}, {"", "0030"}, {"1a", "0030"}});
    ConfereCasos(ValidaMes13Adiantamento,
                 {{"", "0322"}, {"00", "0000"}, {"11", "0000"}, {"13", "0322"}, {"99", "0322"}, {"1", "0040"}});
    ConfereCasos(ValidaMes13ParcelaFinal, {{"", "0322"}, {"12", "0000"}, {"99", "0000"}, {"98", "0322"}});
    ConfereCasos(ValidaValor13Adiantamento, {{"", "0333"}, {"000023250", "0000"}, {"23250", "0040"}});
    ConfereCasos(ValidaValor13ParcelaFinal, {{"", "0334"}, {"000023250", "0000"}, {"0000232500", "X"}});
    ConfereCasos(ValidaValorRescisao, {{"00046500", "0000"}, {"", "3648"}, {"4650", "3648"}, {"000465000", "3648"}});
    ConfereCasos(ValidaMesesRescisao, {{"03", "0000"}, {"3", "3648"}, {"", "3648"}});
}

TEST(Remuneracao, ValoresDeRescisao) {
    std::vector<Caso2> semCausa = {{"", "00046500", "3675"},   {"00", "00046500", "3675"}, {"11", "00046500", "0000"},
                                   {"00", "00000000", "0000"}, {"00", "0,00", "0000"},     {"00", "0", "0000"},
                                   {"00", "", "0000"}};
    ConfereCasos(semCausa, [&](const auto& c) { return ValidaRescisaoSemDesligamento(c.a, c.b); });

    struct CasoMeses {
        std::string valor, meses;
        ValorComMeses especie;
        Codigo esperado;
    };
    std::vector<CasoMeses> meses = {{"00000000", "00", ValorComMeses::BancoHoras, "0000"},
                                    {"00000000", "02", ValorComMeses::BancoHoras, "3681"},
                                    {"00000000", "02", ValorComMeses::Dissidio, "3682"},
                                    {"00000000", "02", ValorComMeses::Gratificacoes, "3683"},
                                    {"00010000", "00", ValorComMeses::Dissidio, "3680"},
                                    {"00010000", "02", ValorComMeses::Gratificacoes, "0000"}};
    for (const auto& c : meses)
        EXPECT_EQ(ValidaValorMeses(c.valor, c.meses, c.especie), c.esperado) << c.valor << c.meses;

    EXPECT_EQ(ValidaRescisaoZerada({"00000000", "00000000", "", "00000000", "00000000"}), "3758");
    EXPECT_EQ(ValidaRescisaoZerada({"00000000", "00000000", "", "00000001", "00000000"}), "0000");
}

TEST(Remuneracao, DecimoTerceiro) {
    EXPECT_EQ(Valida13AntesAdmissao("03", "15042009", 2009), "0320");
    EXPECT_EQ(Valida13AntesAdmissao("04", "15042009", 2009), "0000");
    EXPECT_EQ(Valida13AntesAdmissao("00", "15042009", 2009), "0000");
    EXPECT_EQ(Valida13AntesAdmissao("03", "15042008", 2009), "0000");

    EXPECT_EQ(Valida13AposDesligamento("11", "1510", false), "0321");
    EXPECT_EQ(Valida13AposDesligamento("10", "1510", false), "0000");
    EXPECT_EQ(Valida13AposDesligamento("11", "0000", false), "0000");
    EXPECT_EQ(Valida13AposDesligamento("12", "1510", true), "0321");
    EXPECT_EQ(Valida13AposDesligamento("99", "1510", true), "0000"); // final installment in month 99

    struct CasoMesValor {
        std::string mes, valor;
        bool final_;
        Codigo esperado;
    };
    std::vector<CasoMesValor> casos = {{"00", "000023250", false, "0324"}, {"00", "000023250", true, "0325"},
                                       {"11", "000000000", false, "0330"}, {"12", "000000000", true, "0331"},
                                       {"11", "000023250", false, "0000"}, {"00", "000000000", true, "0000"},
                                       {"11", "006975000", false, "0332"}, {"11", "006974999", false, "0000"},
                                       {"01", "006225000", false, "0332"}, {"99", "006975000", true, "0332"}};
    for (const auto& c : casos) EXPECT_EQ(Valida13MesValor(c.mes, c.valor, c.final_), c.esperado) << c.mes << c.valor;

    std::vector<Caso2> ordem = {{"06", "12", "0000"}, {"06", "06", "0323"}, {"11", "10", "0323"},
                                {"06", "99", "0326"}, {"00", "99", "0000"}, {"06", "00", "0000"}};
    ConfereCasos(ordem, [&](const auto& c) { return Valida13Ordem(c.a, c.b); });
}

TEST(Remuneracao, Contribuicoes) {
    const std::string cnpj = "11222333000181";
    EXPECT_EQ(ValidaContribuicaoSemCnpj("", "00001500", EspecieSindical::Assistencial, "10"), "3744");
    EXPECT_EQ(ValidaContribuicaoSemCnpj("00000000000000", "00001500", EspecieSindical::Sindical, "10"), "3744");
    EXPECT_EQ(ValidaContribuicaoSemCnpj("", "00000000", EspecieSindical::Sindical, "10"), "3687");
    EXPECT_EQ(ValidaContribuicaoSemCnpj("", "00000000", EspecieSindical::Sindical, "30"), "0000");
    EXPECT_EQ(ValidaContribuicaoSemCnpj("", "00000000", EspecieSindical::Assistencial, "10"), "0000");
    EXPECT_EQ(ValidaContribuicaoSemCnpj(cnpj, "00001500", EspecieSindical::Sindical, "10"), "0000");

    EXPECT_EQ(ValidaAssociadoSemCnpj("", "1"), "3702");
    EXPECT_EQ(ValidaAssociadoSemCnpj("00000000000000", "1"), "3702");
    EXPECT_EQ(ValidaAssociadoSemCnpj(cnpj, "1"), "0000");
    EXPECT_EQ(ValidaAssociadoSemCnpj(cnpj, "2"), "3757");
    EXPECT_EQ(ValidaAssociadoSemCnpj("", "2"), "0000");
    EXPECT_EQ(ValidaSegundaAssociativa(cnpj, "2"), "3757");
    EXPECT_EQ(ValidaSegundaAssociativa(cnpj, "1"), "0000");
    EXPECT_EQ(ValidaAssociativasIguais(cnpj, cnpj), "3745");
    EXPECT_EQ(ValidaAssociativasIguais(cnpj, "33000167000101"), "0000");
    EXPECT_EQ(ValidaAssociativasIguais("00000000000000", "00000000000000"), "0000");
}

TEST(Remuneracao, CnpjSindicalNoVinculo) {
    auto c = [](std::string_view cnpj, EspecieSindical e, bool analise) {
        return ValidaCnpjSindical(cnpj, e, NivelSindical::Empregado, "33000167000101", analise);
    };
    EXPECT_EQ(c("", EspecieSindical::Sindical, true), "0030");
    EXPECT_EQ(c("33000167000101", EspecieSindical::Associativa, false), "3743");
    EXPECT_EQ(c("11222333000262", EspecieSindical::Associativa, false), "3684");
    EXPECT_EQ(c("11222333000181", EspecieSindical::Confederativa, false), "0000");
    EXPECT_EQ(ValidaValorContribuicao("", 8, false), "3648");
    EXPECT_EQ(ValidaValorContribuicao("00001500", 8, false), "0000");
}
