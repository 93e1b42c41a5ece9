/*
 * Tests the address checks: CEP format, municipality code, UF and municipality name, plus the
 * cross checks of a CEP against a municipality, against a state's CEP range and against a UF. Each
 * check returns a four-character code, and the valid samples expect "0000". The fixture builds its
 * reference store from ReferenciasTeste, and every check except ValidaCep and ValidaCepFaixaEstado
 * reads it. Single-input tables go through ConfereCasos, while multi-input cases loop and print
 * their inputs when a check fails.
 */
#include "validation/Endereco.h"

#include "validation/ReferenciasTeste.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;
using tevora::teste::ReferenciasTeste;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDeTexto<>;
using Caso2 = tevora::teste::CasoDePar;

// GoogleTest builds a new fixture object for every test, so refs is rebuilt each time and no test
// can alter another's reference data.
class Endereco : public ::testing::Test {
protected:
    tevora::store::Referencias refs = ReferenciasTeste();
};

} // namespace

TEST_F(Endereco, Cep) {
    // Empty and all-zero CEPs share "0081". Seven characters give "0040" and nine give "X". The
    // hyphenated "01310-10" has eight characters yet still gets "0040", so only digits pass the
    // format step. The well-formed "00123456" has its own code, "0080".
    std::vector<Caso> casos = {{"", "0081"},        {"00000000", "0081"}, {"00123456", "0080"}, {"01310100", "0000"},
                               {"0131010", "0040"}, {"013101000", "X"},   {"01310-10", "0040"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaCep(c.entrada); });
}

TEST_F(Endereco, CodigoDoMunicipio) {
    // Empty and zero codes share "0092", a wrong length follows the same pattern as the CEP, and
    // "3550309", one digit off the accepted code, gets "0090".
    std::vector<Caso> casos = {{"", "0092"},        {"0000000", "0092"}, {"3550308", "0000"},
                               {"3550309", "0090"}, {"355030", "0040"},  {"35503080", "X"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaMunicipio(c.entrada, refs); });
    // The work-place variant keeps the accept and reject codes but treats an empty code as a
    // format error, "0040", instead of "0092".
    EXPECT_EQ(ValidaMunicipioTrabalho("3550308", refs), "0000");
    EXPECT_EQ(ValidaMunicipioTrabalho("3550309", refs), "0090");
    EXPECT_EQ(ValidaMunicipioTrabalho("", refs), "0040");
}

TEST_F(Endereco, Uf) {
    // The UF is matched without regard to case ("sp" passes), "00" counts as empty and gets
    // "0101", and an unknown UF gets "0100".
    std::vector<Caso> casos = {{"", "0101"}, {"00", "0101"}, {"SP", "0000"}, {"sp", "0000"}, {"XX", "0100"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaUf(c.entrada, refs); });
}

TEST_F(Endereco, NomeDoMunicipio) {
    // The name is trimmed before comparing, so padded "SAO PAULO" passes. The comparison itself is
    // case-sensitive: "Sao Paulo" gets the mismatch code "3666" even though ValidaUf ignores case.
    // Accented text gets "0020", a name that is too short gets "0010", and a correct name paired
    // with another or unknown code gets "3666".
    std::vector<Caso2> casos = {
        {"", "3550308", "0093"},          {"SAO PAULO", "3550308", "0000"}, {" SAO PAULO ", "3550308", "0000"},
        {"Sao Paulo", "3550308", "3666"}, {"SÃO PAULO", "3550308", "0020"}, {"SP", "3550308", "0010"},
        {"SAO PAULO", "3304557", "3666"}, {"SAO PAULO", "9999999", "3666"}};
    for (const auto& c : casos) {
        CodigoTexto r = ValidaNomeMunicipio(c.a, c.b, refs);
        EXPECT_EQ(r.codigo, c.esperado) << c.a << "/" << c.b;
        // Whatever the code, the returned text is the trimmed input, so a caller gets the cleaned
        // name even when the name fails.
        EXPECT_EQ(r.texto, Apara(c.a));
    }
}

TEST_F(Endereco, CepContraMunicipio) {
    struct CasoCep {
        std::string cep, municipio;
        bool tolerante;
        Codigo esperado;
    };
    // An empty or all-zero CEP or municipality is not judged. Ranges are inclusive at both ends. A
    // CEP outside a municipality's own ranges falls back to its state's range, which comes from
    // the first two digits of the municipality code. The tolerante flag changes the result only
    // for a municipality with no CEP registered.
    std::vector<CasoCep> casos = {
        {"", "3550308", false, "0000"},
        {"00000000", "3550308", false, "0000"},
        {"01310100", "", false, "0000"},
        {"01310100", "0000000", false, "0000"},
        {"01310100", "3550308", false, "0000"}, // first range
        {"08100000", "3550308", false, "0000"}, // second range
        {"05999999", "3550308", false, "0000"}, // range end, inclusive
        {"20040000", "3550308", false, "0082"}, // a Rio CEP in São Paulo
        {"13010000", "3550308", false, "0000"}, // outside the ranges, inside the state's fallback 11300–19300
        {"09000000", "3550308", false, "0000"}, // the single listed prefix of state 35
        {"09001000", "3550308", false, "0082"},
        {"58124000", "2507507", false, "0000"}, // state 25 fallback 58124–58978
        {"58979000", "2507507", false, "0082"},
        {"58124000", "1200401", false, "0082"}, // the same CEP with a municipality of state 12
        {"01310100", "3509502", false, "0082"}, // InFaixa 1 with no TB8FXCEP row
        {"17800000", "3500105", false, "0000"}, // single CEP
        {"69945000", "1200013", false, "0000"},
        {"69946000", "1200013", false, "0082"},
        {"69946000", "1200054", true, "0000"},  // no CEP registered: tolerated in the run
        {"69946000", "1200054", false, "0082"}, // ... and judged by the state fallback otherwise
        {"70640000", "5300108", false, "0000"},
        {"72900000", "5300108", false, "0000"}, // not in Brasília's ranges, in state 53's fallback
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCepMunicipio(c.cep, c.municipio, c.tolerante, refs), c.esperado)
            << c.cep << "/" << c.municipio << "/" << c.tolerante;
}

// This check takes no reference store. The bounds are inclusive: for 2900108, "48895999" passes
// and "48896000" fails. A non-numeric CEP such as "abc" is not judged, and a municipality code
// whose state has no range, "99", is rejected.
TEST_F(Endereco, FaixaDoEstado) {
    std::vector<Caso2> casos = {
        {"78939000", "1100015", "0000"}, {"78940000", "1100015", "0082"}, {"77785000", "1700251", "0000"},
        {"44270000", "2900108", "0000"}, {"48895999", "2900108", "0000"}, {"48896000", "2900108", "0082"},
        {"70640000", "5300108", "0000"}, {"73499000", "5300108", "0000"}, {"73500000", "5300108", "0082"},
        {"abc", "3550308", "0000"},      {"13010000", "99", "0082"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaCepFaixaEstado(c.a, c.b); });
}

TEST_F(Endereco, MunicipioContraUf) {
    // An empty, zero or unknown municipality, or an empty UF, is not judged. The UF comparison
    // ignores case, and a mismatch gets "0091".
    std::vector<Caso2> casos = {{"", "SP", "0000"},        {"0000000", "SP", "0000"}, {"3550308", "", "0000"},
                                {"3550308", "SP", "0000"}, {"3550308", "sp", "0000"}, {"3550308", "RJ", "0091"},
                                {"9999999", "SP", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaMunicipioUf(c.a, c.b, refs); });
}

TEST_F(Endereco, CepContraUf) {
    // A CEP that is empty, zero or not all digits, or a state code that is empty or "00", is not
    // judged. "72900000" fails here for state 53 although the municipality check above accepted it
    // through the state fallback, so this check uses a different range for that state.
    std::vector<Caso2> casos = {{"", "35", "0000"},         {"00000000", "35", "0000"}, {"0131010A", "35", "0000"},
                                {"01310100", "", "0000"},   {"01310100", "00", "0000"}, {"01310100", "35", "0000"},
                                {"19999999", "35", "0000"}, {"20040000", "35", "0083"}, {"73000000", "53", "0000"},
                                {"72900000", "53", "0083"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaCepUf(c.a, c.b, refs); });
}
