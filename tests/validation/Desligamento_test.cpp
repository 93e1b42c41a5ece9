/*
 * Tests the rules on termination and leave dates, causes and motives. Each rule is a free function
 * that takes text fields, sometimes with a reference year, and returns a four-character code.
 * Dates appear as DDMM or DDMMYYYY, and causes and motives as two digits. Table cases go through
 * ConfereCasos, with a lambda that maps the pair fields a and b onto the call. The cases fix which
 * combinations yield a code and which yield "0000", including empty and all-zero fields.
 */
#include "validation/Desligamento.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso2 = tevora::teste::CasoDePar;

} // namespace

TEST(Desligamento, CausaNoEncerramento) {
    // 0281 comes only when the first field is "1", the year text equals the reference year 2009
    // and the cause is empty or "00". Changing any one of the three gives "0000".
    EXPECT_EQ(ValidaCausaEncerramento("1", "2009", "", 2009), "0281");
    EXPECT_EQ(ValidaCausaEncerramento("1", "2009", "00", 2009), "0281");
    EXPECT_EQ(ValidaCausaEncerramento("1", "2009", "11", 2009), "0000");
    EXPECT_EQ(ValidaCausaEncerramento("2", "2009", "", 2009), "0000");
    EXPECT_EQ(ValidaCausaEncerramento("1", "2008", "", 2009), "0000");
}

TEST(Desligamento, DataECausa) {
    // A date "1503" with cause "71" or "80" gives 3512, and with cause "00" gives 0293. A zero
    // date with cause "11" gives 0291. An empty date or an empty cause turns the check off.
    std::vector<Caso2> casos = {{"0000", "71", "0000"}, {"1503", "71", "3512"}, {"1503", "80", "3512"},
                                {"1503", "11", "0000"}, {"0000", "11", "0291"}, {"1503", "00", "0293"},
                                {"0000", "00", "0000"}, {"", "11", "0000"},     {"1503", "", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaDataCausaDesligamento(c.a, c.b); });
}

TEST(Desligamento, EncerramentoEmAnoPosterior) {
    // 0294 only when the closing year 2010 is after the reference year 2009 and no termination
    // date is given. A filled date or equal years both pass.
    EXPECT_EQ(ValidaDesligamentoAposEncerramentoPosterior(2010, "0000", 2009), "0294");
    EXPECT_EQ(ValidaDesligamentoAposEncerramentoPosterior(2010, "1503", 2009), "0000");
    EXPECT_EQ(ValidaDesligamentoAposEncerramentoPosterior(2009, "0000", 2009), "0000");
}

TEST(Desligamento, AntesDaAdmissaoEDepoisDoEncerramento) {
    // Termination dates are read in the admission's year. 1403 against 15/03/2009 gives 0290, and
    // the same day passes. An admission in 2008 passes because its year is not the reference year
    // 2009.
    std::vector<Caso2> antes = {{"1403", "15032009", "0290"},
                                {"1503", "15032009", "0000"},
                                {"3101", "01022009", "0290"},
                                {"3101", "01022008", "0000"},
                                {"0000", "15032009", "0000"}};
    ConfereCasos(antes, [&](const auto& c) { return ValidaDesligamentoAntesAdmissao(c.a, c.b, 2009); });
    // A termination after the closing date, in the reference year, gives 3603. The same day, an
    // empty closing and a zero termination all pass. The 2010 closing passes here with reference
    // 2009, but gives 3603 once the reference is 2010.
    std::vector<Caso2> depois = {{"1607", "15072009", "3603"}, {"1507", "15072009", "0000"},
                                 {"0108", "31072009", "3603"}, {"1607", "15072010", "0000"},
                                 {"1607", "", "0000"},         {"0000", "15072009", "0000"}};
    for (const auto& c : depois)
        EXPECT_EQ(ValidaDesligamentoAposEncerramento(c.a, c.b, 2009), c.esperado) << c.a << c.b;
    EXPECT_EQ(ValidaDesligamentoAposEncerramento("1607", "15072010", 2010), "3603");
}

TEST(Desligamento, AvisoPrevio) {
    // A nonzero notice amount passes with cause "11" or "21". With "12" or an empty cause it gives
    // 0335. A zero amount passes.
    std::vector<Caso2> casos = {{"000046500", "11", "0000"},
                                {"000046500", "21", "0000"},
                                {"000046500", "12", "0335"},
                                {"000046500", "", "0335"},
                                {"000000000", "12", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaAvisoPrevioCausa(c.a, c.b); });
}

TEST(Desligamento, Afastamentos) {
    // A zero date with motive "10" gives 3638 or 3643, depending on the flag. A filled date with
    // motive "00" gives 3646.
    EXPECT_EQ(ValidaAfastamentoMotivo("0000", "10", true), "3638");
    EXPECT_EQ(ValidaAfastamentoMotivo("0000", "10", false), "3643");
    EXPECT_EQ(ValidaAfastamentoMotivo("1503", "00", true), "3646");
    EXPECT_EQ(ValidaAfastamentoMotivo("1503", "10", true), "0000");
    EXPECT_EQ(ValidaAfastamentoMotivo("0000", "00", false), "0000");

    // As with termination, a leave before admission (1402 against 15/02) gives 3632 only when the
    // admission year is the reference year.
    EXPECT_EQ(ValidaAfastamentoAntesAdmissao("1402", "15022009", 2009), "3632");
    EXPECT_EQ(ValidaAfastamentoAntesAdmissao("1502", "15022009", 2009), "0000");
    EXPECT_EQ(ValidaAfastamentoAntesAdmissao("1402", "15022008", 2009), "0000");

    EXPECT_EQ(ValidaAfastamentoAposDesligamento("1604", "1504"), "3631");
    EXPECT_EQ(ValidaAfastamentoAposDesligamento("1504", "1504"), "0000");
    EXPECT_EQ(ValidaAfastamentoAposDesligamento("1604", "0000"), "0000");

    // The comparison crosses no year: an end of 0101 against a start of 3112 still gives 3633. A
    // zero end passes.
    EXPECT_EQ(ValidaAfastamentoFimAntesInicio("1504", "1404"), "3633");
    EXPECT_EQ(ValidaAfastamentoFimAntesInicio("1504", "1504"), "0000");
    EXPECT_EQ(ValidaAfastamentoFimAntesInicio("3112", "0101"), "3633");
    EXPECT_EQ(ValidaAfastamentoFimAntesInicio("1504", "0000"), "0000");
}

TEST(Desligamento, MotivosEDias) {
    struct Caso {
        std::string m1, m2, m3;
        Codigo esperado;
    };
    // A "00" before a later filled motive gives 3749. A lone middle motive after "00" gives 3748.
    // Trailing "00"s and all-empty motives pass.
    std::vector<Caso> ordem = {{"10", "20", "30", "0000"}, {"10", "00", "30", "3749"}, {"00", "20", "30", "3749"},
                               {"00", "20", "00", "3748"}, {"10", "20", "00", "0000"}, {"", "", "", "0000"}};
    for (const auto& c : ordem) EXPECT_EQ(ValidaMotivosEmOrdem(c.m1, c.m2, c.m3), c.esperado) << c.m1 << c.m2 << c.m3;
    // Any filled motive with days "000" or empty gives 3644. All motives "00" pass whatever the
    // days.
    EXPECT_EQ(ValidaMotivoSemDias("10", "00", "00", "000"), "3644");
    EXPECT_EQ(ValidaMotivoSemDias("00", "00", "30", ""), "3644");
    EXPECT_EQ(ValidaMotivoSemDias("10", "00", "00", "015"), "0000");
    EXPECT_EQ(ValidaMotivoSemDias("00", "00", "00", "000"), "0000");
}
