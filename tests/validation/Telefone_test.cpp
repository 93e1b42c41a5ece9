#include "validation/Telefone.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDePar;

} // namespace

TEST(Telefone, Ddd) {
    std::vector<Caso> casos = {{"", "", "3674"}, {"00", "", "3674"}, {"11", "", "0000"}, {"1a", "", "3674"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaDdd(c.a); });
}

TEST(Telefone, Numero) {
    std::vector<Caso> casos = {{"", "", "3674"},         {"1234567", "", "3101"},  {"123456789", "", "3101"},
                               {"00000000", "", "3674"}, {"3214567A", "", "3674"}, {"32145678", "", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaTelefone(c.a); });
}

TEST(Telefone, DddComTelefone) {
    std::vector<Caso> casos = {{"11", "32145678", "0000"}, {"11", "", "3101"},         {"", "32145678", "3101"},
                               {"00", "32145678", "3101"}, {"11", "00000000", "3101"}, {"", "", "3102"},
                               {"00", "00000000", "3102"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaDddTelefone(c.a, c.b); });
}

TEST(Telefone, DddContraEstado) {
    std::vector<Caso> casos = {
        {"61", "52", "0000"}, {"61", "53", "0000"}, {"61", "35", "0402"}, {"11", "35", "0000"},
        {"19", "35", "0000"}, {"20", "35", "0402"}, {"36", "31", "0402"}, {"38", "31", "0000"},
        {"52", "43", "0402"}, {"55", "43", "0000"}, {"99", "99", "0000"}, // state outside the table
        {"", "35", "0000"},   {"00", "35", "0000"}, {"6a", "35", "0000"}, {"61", "", "0000"},
        {"61", "00", "0000"}, {"61", "3x", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaDddUf(c.a, c.b); });
}
