/*
 * Tests the single-field checks of an establishment: inscription, prefix, CNAE and legal nature
 * against the test reference store, the numeric fields and indicators, the linked CEI, and the
 * closing date against a base year. Most validators are handed to ConfereCasos directly with an
 * inline list of input and expected code. The reference-based checks go through lambdas that add
 * refs, and the closing check loops over a local struct because it needs four inputs.
 */
#include "validation/Estabelecimento.h"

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

} // namespace

TEST(Estabelecimento, Inscricao) {
    // Fourteen characters are required: thirteen give "0040", fifteen give "X" and empty gives
    // "0055". A CEI padded with "00" to fourteen digits also passes.
    ConfereCasos(ValidaInscricaoEstabelecimento, {{"00123456000149", "0000"},
                                                  {"33000167000101", "0000"},
                                                  {"00492605249129", "0000"},
                                                  {"12345678000004", "0053"}, // order number 0000
                                                  {"", "0055"},
                                                  {"3300016700010", "0040"},
                                                  {"330001670001010", "X"}});
}

TEST(Estabelecimento, Prefixo) {
    // Two characters, each a digit or an uppercase letter. Lowercase, a blank or "-" give "0060",
    // one character gives "0062", empty gives "0061" and three characters give "X".
    ConfereCasos(ValidaPrefixo, {{"00", "0000"},
                                 {"0A", "0000"},
                                 {"Z9", "0000"},
                                 {"a1", "0060"},
                                 {"0a", "0060"},
                                 {" 1", "0060"},
                                 {"7", "0062"},
                                 {"", "0061"},
                                 {"123", "X"},
                                 {"-1", "0060"}});
}

TEST(Estabelecimento, CnaeENatureza) {
    // A plain TEST has no fixture, so the reference store is built locally and captured by both
    // lambdas.
    auto refs = ReferenciasTeste();
    // The CNAE needs seven digits. Empty and zeros give "0360", a well-formed code the store
    // rejects gives "0361", short gives "0040" and long gives "X". The legal nature below follows
    // the same pattern with four digits.
    std::vector<Caso> cnae = {{"", "0360"},        {"0000000", "0360"}, {"8112500", "0000"},
                              {"8112501", "0361"}, {"811250", "0040"},  {"81125000", "X"}};
    ConfereCasos(cnae, [&](const auto& c) { return ValidaCnae(c.entrada, refs); });
    std::vector<Caso> nat = {{"", "0370"}, {"0000", "0370"}, {"1031", "0000"}, {"1032", "0371"}, {"103", "0040"}};
    ConfereCasos(nat, [&](const auto& c) { return ValidaNaturezaJuridica(c.entrada, refs); });
}

TEST(Estabelecimento, CamposNumericosEIndicadores) {
    ConfereCasos(ValidaProprietarios, {{"02", "0000"}, {"2", "0040"}, {"123", "X"}});
    // The base month accepts "00" through "12"; "13" gives "0071", empty gives "0030" and one
    // digit gives "0040".
    ConfereCasos(ValidaMesDataBase, {{"", "0030"}, {"00", "0000"}, {"12", "0000"}, {"13", "0071"}, {"1", "0040"}});
    // Only "0" and "1" are accepted. Empty and "2" share "0140", and a letter is a format error.
    ConfereCasos(ValidaIndicadorSemEmpregados,
                 {{"", "0140"}, {"0", "0000"}, {"1", "0000"}, {"2", "0140"}, {"a", "0040"}});
    ConfereCasos(ValidaPorte, {{"1", "0000"}, {"4", "0000"}, {"5", "3124"}, {"", "3124"}, {"0", "3124"}});
    ConfereCasos(ValidaOptanteSimples, {{"1", "0000"}, {"2", "0000"}, {"3", "3604"}, {"", "3604"}});
    ConfereCasos(ValidaAtividadeAnoBase, {{"2", "0000"}, {"0", "3668"}});
    ConfereCasos(ValidaSindicalizada, {{"1", "0000"}, {"9", "3704"}});
    ConfereCasos(ValidaParticipaPat, {{"", "3608"}, {"1", "0000"}, {"2", "0000"}, {"3", "3602"}});
    // The PAT count must be empty or six digits. Shorter text gives "0040" and seven characters
    // give "X".
    ConfereCasos(ValidaVinculosPat, {{"", "0000"}, {"000012", "0000"}, {"12", "0040"}, {"1234567", "X"}});
    // Percentages are three digits up to "100", so "101" gives "3521", while "50" fails the width
    // with "0040".
    ConfereCasos(ValidaPercentualPat,
                 {{"", "0000"}, {"100", "0000"}, {"101", "3521"}, {"050", "0000"}, {"50", "0040"}, {"1000", "X"}});
}

TEST(Estabelecimento, CeiVinculado) {
    // Fourteen characters beginning with "00" are required. All zeros pass, and changing the last
    // digit of the valid sample gives "0430". Empty or just "00" gives "0431", and a wrong length
    // or a letter gives "0040".
    ConfereCasos(ValidaCeiVinculado, {{"00000000000000", "0000"},
                                      {"00492605249129", "0000"},
                                      {"00492605249128", "0430"},
                                      {"11492605249129", "0040"}, // must begin with "00"
                                      {"", "0431"},
                                      {"00", "0431"},
                                      {"004926052491", "0040"},
                                      {"0049260524912A", "0040"}});
}

TEST(Estabelecimento, Encerramento) {
    struct CasoEnc {
        std::string indicador, data;
        bool analise;
        Codigo esperado;
    };
    // With base year "2009", indicador "1" accepts dates from 01012009 through 31122010, and
    // anything outside gets "3516". A missing or zero date gets "3513", an impossible date gets
    // "3514" and seven characters give "0040". A date under indicador "2" or empty gets "3515". An
    // empty date under "2" passes only without analise, while zero dates pass in both modes.
    std::vector<CasoEnc> casos = {
        {"1", "31122010", false, "0000"}, // 31 December of the following year
        {"1", "01012011", false, "3516"}, // 1 January two years after
        {"1", "01012009", false, "0000"}, {"1", "31122008", false, "3516"}, {"1", "", false, "3513"},
        {"1", "00000000", false, "3513"}, {"1", "3112201", false, "0040"},  {"1", "31022009", false, "3514"},
        {"2", "", false, "0000"},         {"2", "", true, "3514"},          {"2", "0000", true, "0000"},
        {"2", "00000000", true, "0000"},  {"2", "31122009", false, "3515"}, {"", "31122009", false, "3515"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaEncerramento(c.indicador, c.data, "2009", c.analise), c.esperado)
            << c.indicador << "/" << c.data << "/" << c.analise;
}
