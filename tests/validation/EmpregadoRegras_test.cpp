/*
 * Tests the rules that cross two or three fields of an employee record, plus an occupation check
 * that reads reference tables. Each rule is a free function taking its fields as text and
 * returning a four-character code. Cases run either as CasoDePar or CasoDeTrio tables through
 * ConfereCasos, or as loops that print the inputs on failure. Many cases fix that a blank,
 * all-zero or non-numeric field turns a rule off and yields "0000".
 */
#include "validation/EmpregadoRegras.h"

#include "validation/ReferenciasTeste.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso2 = tevora::teste::CasoDePar;
using Caso3 = tevora::teste::CasoDeTrio;

} // namespace

TEST(EmpregadoRegras, Admissao) {
    // An admission year after the reference year gives 0391. Any day of the reference year,
    // including 31/12, passes.
    EXPECT_EQ(ValidaAdmissaoAposAnoReferencia("01012010", 2009), "0391");
    EXPECT_EQ(ValidaAdmissaoAposAnoReferencia("01012010", 2010), "0000");
    EXPECT_EQ(ValidaAdmissaoAposAnoReferencia("31122009", 2009), "0000");
    // An admission one day after the closing gives 0394. The same day passes, and so do a zero or
    // empty admission.
    std::vector<Caso2> casos = {{"30062009", "01072009", "0394"},
                                {"30062009", "30062009", "0000"},
                                {"00000000", "01072009", "0000"},
                                {"", "01072009", "0000"},
                                {"31012010", "01122009", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaAdmissaoAposEncerramento(c.a, c.b); });
}

TEST(EmpregadoRegras, ChegadaAoPais) {
    // Nationality "10" with an arrival year gives 0190. Nationality "30" with "0000" gives 0191.
    // An empty or non-numeric year, or nationality "00", passes.
    std::vector<Caso2> nacionalidade = {{"0000", "10", "0000"}, {"1995", "10", "0190"}, {"0000", "30", "0191"},
                                        {"1995", "30", "0000"}, {"0000", "00", "0000"}, {"", "30", "0000"},
                                        {"19a5", "30", "0000"}};
    for (const auto& c : nacionalidade)
        EXPECT_EQ(ValidaChegadaNacionalidade(c.a, c.b), c.esperado) << c.a << "/" << c.b;

    // 0192 needs both nationality "30" and an arrival year after the reference year.
    EXPECT_EQ(ValidaChegadaAposAnoReferencia("2010", 2009, "30"), "0192");
    EXPECT_EQ(ValidaChegadaAposAnoReferencia("2010", 2010, "30"), "0000");
    EXPECT_EQ(ValidaChegadaAposAnoReferencia("2010", 2009, "10"), "0000");
    EXPECT_EQ(ValidaChegadaAposAnoReferencia("2010", 2009, "00"), "0000");

    // An arrival year before the birth year gives 0193, but only for nationality "30" and a
    // nonzero arrival.
    std::vector<Caso3> antesNascer = {{"1979", "15061980", "30", "0193"},
                                      {"1980", "15061980", "30", "0000"},
                                      {"1979", "15061980", "10", "0000"},
                                      {"0000", "15061980", "30", "0000"}};
    for (const auto& c : antesNascer)
        EXPECT_EQ(ValidaChegadaAntesNascimento(c.a, c.b, c.c), c.esperado) << c.a << "/" << c.b << "/" << c.c;

    // An admission year before the arrival year gives 0194. The same year, a zero on either side
    // or nationality "10" all pass.
    std::vector<Caso3> antesChegar = {{"2005", "01022004", "30", "0194"},
                                      {"2005", "01022005", "30", "0000"},
                                      {"0000", "01022004", "30", "0000"},
                                      {"2005", "00000000", "30", "0000"},
                                      {"2005", "01022004", "10", "0000"}};
    for (const auto& c : antesChegar)
        EXPECT_EQ(ValidaAdmissaoAntesChegada(c.a, c.b, c.c), c.esperado) << c.a << "/" << c.b << "/" << c.c;
}

TEST(EmpregadoRegras, Ctps) {
    // A seven-digit number gives 0040. An empty or all-zero number is not checked.
    EXPECT_EQ(ValidaCtpsComVinculo("", "10"), "0000");
    EXPECT_EQ(ValidaCtpsComVinculo("00000000", "10"), "0000");
    EXPECT_EQ(ValidaCtpsComVinculo("1234567", "10"), "0040");
    EXPECT_EQ(ValidaCtpsComVinculo("12345678", "10"), "0000");

    // A six-character series gives 0215. A filled number with a zero or empty series gives 0214. A
    // series without a number gives 3723. Both zero pass.
    std::vector<Caso2> serie = {{"12345678", "123456", "0215"}, {"12345678", "000000", "0214"},
                                {"00000000", "12345", "3723"},  {"", "12345", "3723"},
                                {"12345678", "", "0214"},       {"12345678", "00000", "0214"},
                                {"12345678", "00123", "0000"},  {"00000000", "00000", "0000"}};
    ConfereCasos(serie, [&](const auto& c) { return ValidaCtpsComSerie(c.a, c.b); });

    // For bonds "10" and "20" a series of digits of any length passes, but a letter gives 0213.
    // For bond "30", a letter plus four digits or five digits pass, while four characters or two
    // letters give 0213. A zero CTPS or zero series skips the check.
    std::vector<Caso3> forma = {
        {"00123", "10", "12345678", "0000"}, {"123", "20", "12345678", "0000"},   {"0012A", "10", "12345678", "0213"},
        {"A1234", "30", "12345678", "0000"}, {"11234", "30", "12345678", "0000"}, {"1234", "30", "12345678", "0213"},
        {"AB234", "30", "12345678", "0213"}, {"AB234", "30", "00000000", "0000"}, {"00000", "30", "12345678", "0000"}};
    for (const auto& c : forma)
        EXPECT_EQ(ValidaFormaSerieCtps(c.a, c.b, c.c), c.esperado) << c.a << "/" << c.b << "/" << c.c;
}

TEST(EmpregadoRegras, CtpsOuCpfECpfObrigatorio) {
    struct Caso {
        std::string ctps, cpf, vinculo, desligamento;
        Codigo esperado;
    };
    // With a numeric bond, a zero or empty CTPS and CPF together give 0340. A CTPS without a CPF
    // gives 3759 only when a termination date is filled.
    std::vector<Caso> casos = {{"00000000", "00000000000", "10", "0000", "0340"},
                               {"", "", "10", "", "0340"},
                               {"00000000", "00000000000", "", "0000", "0000"}, // bond not numeric
                               {"12345678", "", "10", "1503", "3759"},
                               {"12345678", "", "10", "0000", "0000"},
                               {"12345678", "21586328956", "10", "1503", "0000"},
                               {"00000000", "21586328956", "10", "0000", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCtpsOuCpf(c.ctps, c.cpf, c.vinculo, c.desligamento), c.esperado) << c.ctps << "/" << c.cpf;

    struct CasoCpf {
        std::string cpf, vinculo, desligamento, alvara;
        Codigo esperado;
    };
    // 3722 needs an empty or zero CPF, bond "10", no termination date and indicator "2". Changing
    // any of these passes.
    std::vector<CasoCpf> cpf = {{"", "10", "0000", "2", "3722"}, {"00000000000", "10", "", "2", "3722"},
                                {"", "10", "0000", "1", "0000"}, {"", "10", "1503", "2", "0000"},
                                {"", "55", "0000", "2", "0000"}, {"21586328956", "10", "0000", "2", "0000"}};
    for (const auto& c : cpf)
        EXPECT_EQ(ValidaCpfObrigatorio(c.cpf, c.vinculo, c.desligamento, c.alvara), c.esperado)
            << c.cpf << "/" << c.vinculo << "/" << c.desligamento << "/" << c.alvara;
}

TEST(EmpregadoRegras, OcupacaoEInstrucao) {
    auto refs = tevora::teste::ReferenciasTeste();
    // Occupation 214205 with schooling "08" gives 3501, while "09" and up pass. 782510 with "01"
    // gives 3635. Schooling "00", and occupations 000000 and 999999, pass.
    std::vector<Caso2> casos = {{"08", "214205", "3501"}, {"09", "214205", "0000"}, {"11", "214205", "0000"},
                                {"01", "782510", "3635"}, {"02", "782510", "0000"}, {"01", "411005", "0000"},
                                {"00", "214205", "0000"}, {"08", "000000", "0000"}, {"08", "999999", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaOcupacaoInstrucao(c.a, c.b, refs); });
    // The same answers from the table and its columns found once, as a run over many bonds reads them.
    const TabelaOcupacoes ocupacoes(refs);
    ConfereCasos(casos, [&](const auto& c) { return ValidaOcupacaoInstrucao(c.a, c.b, ocupacoes); });
    // Without the occupation table nothing is refused.
    const tevora::store::Referencias semTabelas;
    // With empty Referencias the table holds -1 in criticaInstrucao and refuses nothing.
    const TabelaOcupacoes nenhuma(semTabelas);
    EXPECT_EQ(nenhuma.criticaInstrucao, -1);
    EXPECT_EQ(ValidaOcupacaoInstrucao("08", "214205", nenhuma), "0000");
}

TEST(EmpregadoRegras, SalarioTipoEVinculo) {
    // With type "1" and bond "10", a zero salary gives 0232, 000046499 gives 0230 and 006975000
    // gives 0231. So 000046500 to 006974999 pass. Type "5", bonds "30", "95" and "00", an empty
    // salary and a letter skip the limits.
    std::vector<Caso3> casos = {
        {"000000000", "1", "10", "0232"}, {"000000000", "1", "30", "0000"}, {"000046499", "1", "10", "0230"},
        {"000046500", "1", "10", "0000"}, {"006974999", "1", "10", "0000"}, {"006975000", "1", "10", "0231"},
        {"006975000", "5", "10", "0000"}, {"000010000", "1", "95", "0000"}, {"", "1", "10", "0000"},
        {"000010000", "1", "00", "0000"}, {"0000A0000", "1", "10", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaSalarioTipoVinculo(c.a, c.b, c.c), c.esperado) << c.a << "/" << c.b << "/" << c.c;
    // A zero salary gives 0232 for bonds "10" and "55" but not for "30". The short text "0"
    // passes.
    std::vector<Caso2> zero = {{"10", "000000000", "0232"},
                               {"30", "000000000", "0000"},
                               {"55", "000000000", "0232"},
                               {"10", "000000001", "0000"},
                               {"10", "0", "0000"}};
    ConfereCasos(zero, [&](const auto& c) { return ValidaSalarioZero(c.a, c.b); });
}

TEST(EmpregadoRegras, VinculoComPisETipoDeInscricao) {
    // With bond "10", PIS numbers starting 110, 119, 167 and 268 give 0272, while 108, 120 and 269
    // pass. Bonds "80" and "35" are not checked.
    std::vector<Caso2> pis = {
        {"10", "11012345678", "0272"}, {"80", "11012345678", "0000"}, {"35", "10912345678", "0000"},
        {"10", "10812345678", "0000"}, {"10", "11912345678", "0272"}, {"10", "12012345678", "0000"},
        {"10", "16712345678", "0272"}, {"10", "26812345678", "0272"}, {"10", "26912345678", "0000"}};
    ConfereCasos(pis, [&](const auto& c) { return ValidaVinculoPis(c.a, c.b); });
    // Bond "10" with type "3" and bond "15" with type "1" give 0271. Bonds "55" and "00", and an
    // empty or "0" type, pass.
    std::vector<Caso2> tipo = {{"10", "1", "0000"}, {"15", "1", "0271"}, {"15", "3", "0000"}, {"10", "3", "0271"},
                               {"55", "3", "0000"}, {"00", "3", "0000"}, {"10", "", "0000"},  {"10", "0", "0000"}};
    ConfereCasos(tipo, [&](const auto& c) { return ValidaVinculoTipoEstabelecimento(c.a, c.b); });
}

TEST(EmpregadoRegras, AdministracaoPublica) {
    // Activity 8411600 gives 3507 for bonds "10" and "95" but not "30". Legal nature 1031 gives
    // 3519 for bond "10" but not "97".
    EXPECT_EQ(ValidaAdmPublicaPorAtividade("10", "8411600"), "3507");
    EXPECT_EQ(ValidaAdmPublicaPorAtividade("30", "8411600"), "0000");
    EXPECT_EQ(ValidaAdmPublicaPorAtividade("95", "8411600"), "3507");
    EXPECT_EQ(ValidaAdmPublicaPorAtividade("10", "4711302"), "0000");
    EXPECT_EQ(ValidaAdmPublicaPorNatureza("10", "1031"), "3519");
    EXPECT_EQ(ValidaAdmPublicaPorNatureza("97", "1031"), "0000");
    EXPECT_EQ(ValidaAdmPublicaPorNatureza("10", "2062"), "0000");
}
