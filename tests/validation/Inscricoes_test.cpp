#include "validation/Inscricoes.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

// Valid both as CNPJ (order 0001) and as CEI.
const std::string kCnpjECei = "00123456000149";
const std::string kCnpj = "33000167000101";
const std::string kCei = "00492605249129";
const std::string kCpf = "21586328956";

using Caso = tevora::teste::CasoDeTexto<>;
using Caso2 = tevora::teste::CasoDePar;

} // namespace

TEST(Inscricoes, ClassificaInscricao) {
    std::vector<Caso> casos = {{"", "0055"},
                               {"   ", "0055"},
                               {kCnpjECei, "0050"},
                               {kCnpj, "0051"},
                               {"00000000000191", "0051"},
                               {kCei, "0052"},
                               {"49260524912900", "0053"}, // a CEI without its "00" in front is no CEI
                               {"12345678000004", "0053"}, // order number 0000
                               {"3300016700010", "0040"},
                               {"330001670001011", "X"},
                               {"3300016700010A", "0040"}};
    ConfereCasos(casos, [&](const auto& c) { return ClassificaInscricao(c.entrada); });
}

TEST(Inscricoes, ClassificaInscricaoQualquer) {
    struct CasoModo {
        std::string entrada;
        bool modoCpf;
        Codigo esperado;
    };
    std::vector<CasoModo> casos = {{"", false, "0055"},
                                   {"12a", false, "0040"},
                                   {"00000000000000", false, "0055"},
                                   {kCnpjECei, false, "0049"},
                                   {kCnpj, false, "0051"},
                                   {kCei, false, "0052"},
                                   {"00021586328957", false, "0054"},
                                   {"000" + kCpf, true, "0056"},
                                   {"00021586328957", true, "0054"},
                                   {"00000000000000", true, "0055"},
                                   {kCpf, true, "0056"}, // not beginning with 000: whole text
                                   {"21586328957", true, "0054"},
                                   {kCnpj, true, "0054"}};
    for (const auto& c : casos)
        EXPECT_EQ(ClassificaInscricaoQualquer(c.entrada, c.modoCpf), c.esperado) << c.entrada << " " << c.modoCpf;
}

TEST(Inscricoes, TiposDeInscricao) {
    std::vector<Caso> estab = {{"", "0132"},  {"1", "0000"}, {"3", "0000"}, {"4", "0130"},
                               {"0", "0130"}, {"a", "0040"}, {"13", "X"}};
    ConfereCasos(estab, [&](const auto& c) { return ValidaTipoInscricaoEstabelecimento(c.entrada); });
    std::vector<Caso> resp = {{"", "0128"},  {"1", "0000"}, {"3", "0000"}, {"4", "0000"},
                              {"2", "0129"}, {"x", "0040"}, {"44", "X"}};
    ConfereCasos(resp, [&](const auto& c) { return ValidaTipoInscricaoResponsavel(c.entrada); });
}

TEST(Inscricoes, InscricaoContraTipoDoEstabelecimento) {
    std::vector<Caso2> casos = {{"", "1", "0000"},    {kCnpj, "", "0000"},  {kCnpj, "0", "0000"},
                                {kCnpj, "1", "0000"}, {kCei, "1", "0134"},  {"00000000000000", "1", "0134"},
                                {kCei, "3", "0000"},  {kCnpj, "3", "0135"}, {"00000000000000", "3", "0135"},
                                {kCnpj, "4", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaInscricaoTipoEstabelecimento(c.a, c.b), c.esperado) << c.a << "/" << c.b;
}

TEST(Inscricoes, InscricaoContraTipoDoResponsavel) {
    std::vector<Caso2> casos = {{"", "1", "0000"},
                                {"00000000000000", "1", "0000"},
                                {kCnpj, "", "0000"},
                                {kCnpj, "00", "0000"},
                                {kCnpj, "1", "0000"},
                                {kCei, "1", "0131"},
                                {kCei, "3", "0000"},
                                {kCnpj, "3", "0131"},
                                {kCpf, "4", "0000"},
                                {"000" + kCpf, "4", "0000"},
                                {"21586328957", "4", "0131"},
                                {kCpf, "1", "0131"}, // a CPF typed while the type says CNPJ
                                {kCnpj, "9", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaInscricaoTipoResponsavel(c.a, c.b); });
}

TEST(Inscricoes, PisDoEmpregado) {
    std::vector<Caso> casos = {{"21827733073", "0000"},
                               {" 21827733073 ", "0000"},
                               {"00000000000", "0150"},
                               {"0", "0150"},
                               {"", "0153"},
                               {"11111111116", "0150"}, // digits compute; a number known to be invalid
                               {"10000000202", "0150"},
                               {"10000000016", "0150"},
                               {"2182773307", "0040"},
                               {"218277330731", "X"},
                               {"2182773307A", "0040"},
                               {"21827733074", "0150"},
                               {"15736661440", "0150"},  // weighted remainder 1
                               {"31827733073", "0150"}}; // first digit 3
    ConfereCasos(casos, [&](const auto& c) { return ValidaPisEmpregado(c.entrada); });
}

TEST(Inscricoes, CpfDoEmpregadoEDoResponsavel) {
    struct CasoCpf {
        std::string cpf;
        Codigo empregado, responsavel;
    };
    std::vector<CasoCpf> casos = {{"", "0000", "3718"},
                                  {kCpf, "0000", "0000"},
                                  {"00000000000", "0000", "0210"},
                                  {"11111111111", "0210", "0210"},
                                  {"99999999999", "0210", "0210"},
                                  {"21586328957", "0210", "0210"},
                                  {"2158632895", "0040", "0040"},
                                  {"215863289560", "X", "X"}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaCpfEmpregado(c.cpf), c.empregado) << c.cpf;
        EXPECT_EQ(ValidaCpfResponsavel(c.cpf), c.responsavel) << c.cpf;
    }
}
