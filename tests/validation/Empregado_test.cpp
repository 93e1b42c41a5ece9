/*
 * Tests the single-field checks of an employee record and those needing reference tables. The
 * Empregado fixture holds references from ReferenciasTeste and a helper, verifica. verifica feeds
 * CasoDeTexto entries, each an input text and an expected code, through ConfereCasos. Inputs too
 * short for their field mostly give 0040, and inputs one character too long expect "X". Blank and
 * all-zero inputs are checked case by case, since some rules refuse them and others let them pass.
 */
#include "validation/Empregado.h"

#include "validation/ReferenciasTeste.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDeTexto<>;

class Empregado : public ::testing::Test {
protected:
    // Each test gets its own copy built by ReferenciasTeste.
    tevora::store::Referencias refs = tevora::teste::ReferenciasTeste();

    // f can be a function pointer or a lambda; ConfereCasos hands it only the entrada text of each
    // case.
    template <class F> void verifica(F f, const std::vector<Caso>& casos) {
        tevora::teste::ConfereCasos(casos, [&](const Caso& c) { return f(c.entrada); });
    }
};

} // namespace

TEST_F(Empregado, Nome) {
    // This PIS is tied to a fixed name, so the full name passes in any case while the shortened
    // "JOAO BATISTA" gives 3647.
    const PisNomesFixos fixos = {{"15122486798", "JOAO BATISTA PEREIRA"}};
    struct CasoNome {
        std::string nome, pis;
        Codigo esperado;
    };
    // Empty gives 0160, a filler name 3100, a single word 0161 and an apostrophe 0020. Inner and
    // outer blanks are accepted.
    std::vector<CasoNome> casos = {
        {"", "28048257575", "0160"},
        {"AAAA SILVA", "28048257575", "3100"},
        {"JOSE    SILVA", "28048257575", "0000"}, // blanks are no filler
        {"JOSE", "28048257575", "0161"},
        {"JOSE D'AVILA", "28048257575", "0020"},
        {"  JOSE DA SILVA ", "28048257575", "0000"},
        {"MARIA DAS GRACAS SOUZA", "21827733073", "0000"}, // same first word as PISINDEV
        {"maria souza", "21827733073", "0000"},
        {"ANA DAS GRACAS", "21827733073", "3647"},
        {"JOAO BATISTA PEREIRA", "15122486798", "0000"},
        {"Joao Batista Pereira", "15122486798", "0000"}, // compared upper-cased
        {"JOAO BATISTA", "15122486798", "3647"},
    };
    for (const auto& c : casos) {
        CodigoTexto r = ValidaNomeEmpregado(c.nome, c.pis, refs, fixos);
        EXPECT_EQ(r.codigo, c.esperado) << c.nome << "/" << c.pis;
        // The returned text is the trimmed input, whatever the code.
        EXPECT_EQ(r.texto, Apara(c.nome));
    }
}

TEST_F(Empregado, DatasDeNascimentoEAdmissao) {
    // 31/12/1900 gives 0175 while 01/01/1901 passes. The impossible 30/02 also gives 0175, and
    // seven characters give 0040.
    verifica(ValidaNascimento, {{"", "0170"},
                                {"00000000", "0170"},
                                {"15061980", "0000"},
                                {"31121900", "0175"},
                                {"01011901", "0000"},
                                {"30021980", "0175"},
                                {"1506198", "0040"},
                                {"150619801", "X"}});
    // 31/12/1910 gives 0390 while 01/01/1911 passes. Day 32 also gives 0390.
    verifica(ValidaAdmissao, {{"", "0392"},
                              {"00000000", "0392"},
                              {"01022009", "0000"},
                              {"31121910", "0390"},
                              {"01011911", "0000"},
                              {"32012009", "0390"},
                              {"0102200", "0040"}});
}

TEST_F(Empregado, CodigosDeTabela) {
    // Turns a two-parameter rule into a one-argument callable for verifica. It captures this, so
    // refs is read when each case runs.
    auto comRefs = [&](Codigo (*f)(std::string_view, const tevora::store::Referencias&)) {
        return [this, f](std::string_view v) { return f(v, refs); };
    };
    verifica(comRefs(ValidaNacionalidade),
             {{"", "0180"}, {"00", "0180"}, {"10", "0000"}, {"11", "0181"}, {"1", "0040"}});
    verifica(comRefs(ValidaRaca), {{"", "0480"}, {"2", "0000"}, {"3", "0481"}});
    verifica(comRefs(ValidaInstrucao), {{"", "0200"}, {"00", "0200"}, {"09", "0000"}, {"12", "0201"}, {"9", "0040"}});
    verifica(comRefs(ValidaTipoAdmissao), {{"", "0221"}, {"0", "0221"}, {"2", "0000"}, {"9", "0220"}, {"22", "X"}});
    verifica(comRefs(ValidaTipoSalario), {{"", "0241"}, {"0", "0241"}, {"1", "0000"}, {"8", "0240"}});
    verifica(comRefs(ValidaVinculo), {{"", "0273"}, {"00", "0273"}, {"10", "0000"}, {"11", "0270"}, {"1", "0040"}});
    verifica(
        comRefs(ValidaCausaDesligamento),
        {{"", "0280"}, {"00", "0000"}, {"11", "0000"}, {"13", "0280"}, {"1", "3648"}, {"1a", "0040"}, {"111", "X"}});
}

TEST_F(Empregado, IndicadoresEDocumentos) {
    verifica(ValidaAnoChegada, {{"1999", "0000"}, {"0000", "0000"}, {"999", "0040"}});
    // Unlike the length-checked fields, an empty sex gives 3524, not 0040.
    verifica(ValidaSexo, {{"1", "0000"}, {"2", "0000"}, {"3", "3524"}, {"", "3524"}});
    verifica(ValidaIndicadorUmDois, {{"1", "0000"}, {"2", "0000"}, {"0", "0001"}, {"", "0001"}});
    verifica(ValidaNumeroCtps, {{"01234567", "0000"}, {"", "0212"}, {"0123A567", "0212"}});
    verifica(ValidaSerieCtps, {{"", "0000"}, {"A1234", "0000"}, {"A'123", "0020"}});
    verifica(ValidaSalarioContratual, {{"000046500", "0000"}, {"46500", "0040"}, {"0000465000", "X"}});
    verifica(ValidaAvisoPrevio, {{"", "0335"}, {"000046500", "0000"}, {"4650", "0040"}});
}

TEST_F(Empregado, HorasSemanais) {
    // Above 44 hours gives 0250. Zero or empty gives 0251.
    verifica(ValidaHorasSemanais, {{"44", "0000"}, {"45", "0250"}, {"00", "0251"}, {"", "0251"}, {"4", "0040"}});
}

TEST_F(Empregado, Deficiencia) {
    struct CasoDef {
        std::string codigo, indicador;
        bool analise;
        Codigo esperado;
    };
    // With analysis on, code "1" or "6" with indicator "1", and "0" with "2", pass. With analysis
    // off, an empty code with "2" and code "3" with "1" also pass. Code "7" fails either way.
    std::vector<CasoDef> casos = {
        {"1", "1", true, "0000"}, {"", "2", true, "3701"},   {"A", "1", true, "3701"},  {"7", "1", true, "3701"},
        {"0", "1", true, "3701"}, {"1", "2", true, "3701"},  {"0", "2", true, "0000"},  {"6", "1", true, "0000"},
        {"1", "", false, "3701"}, {"", "1", false, "3701"},  {"2", "2", false, "3701"}, {"0", "2", false, "0000"},
        {"", "2", false, "0000"}, {"7", "1", false, "3701"}, {"3", "1", false, "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaDeficiencia(c.codigo, c.indicador, c.analise, refs), c.esperado)
            << c.codigo << "/" << c.indicador << "/" << c.analise;
}

TEST_F(Empregado, Cbo) {
    // 111105 and 111255 give 3645, and 514210 and 842305 give 3747. Five or seven characters give
    // 0030, a letter 0040 and an empty or zero code 0261. An unknown code gives 0260.
    verifica([this](std::string_view v) { return ValidaCbo(v, refs); }, {{"111105", "3645"},
                                                                         {"111255", "3645"},
                                                                         {"514210", "3747"},
                                                                         {"842305", "3747"},
                                                                         {"", "0261"},
                                                                         {"41100", "0030"},
                                                                         {"4110050", "0030"},
                                                                         {"41100A", "0040"},
                                                                         {"000000", "0261"},
                                                                         {"411005", "0000"},
                                                                         {"411006", "0260"}});
}

TEST_F(Empregado, DesligamentoEAfastamentos) {
    // 2902 gives 0292 because 2009 has no 29 February. "0000" passes while an empty date gives
    // 0292.
    auto desligamento = [](std::string_view v) { return ValidaDataDesligamento(v, 2009); };
    verifica(desligamento,
             {{"", "0292"}, {"0000", "0000"}, {"3002", "0292"}, {"2802", "0000"}, {"2902", "0292"}, {"312", "0040"}});
    auto afastamento = [](std::string_view v) { return ValidaDataAfastamento(v, 2009); };
    // 3104 is an impossible day and gives 3630. An empty date gives 0040, and five characters give
    // "X".
    verifica(afastamento, {{"0000", "0000"}, {"3112", "0000"}, {"3104", "3630"}, {"", "0040"}, {"01011", "X"}});
    verifica(ValidaMotivoAfastamento,
             {{"00", "0000"}, {"10", "0000"}, {"70", "0000"}, {"80", "3629"}, {"15", "3629"}, {"", "0040"}});
    struct CasoDias {
        std::string dias, motivo;
        Codigo esperado;
    };
    // More than 365 days gives 3640. Days with an empty or "00" motive give 3753. Two characters
    // give 0040.
    std::vector<CasoDias> dias = {{"000", "", "0000"}, {"365", "10", "0000"}, {"366", "10", "3640"},
                                  {"030", "", "3753"}, {"030", "00", "3753"}, {"30", "10", "0040"}};
    for (const auto& c : dias) EXPECT_EQ(ValidaDiasAfastamento(c.dias, c.motivo), c.esperado) << c.dias;
}

TEST_F(Empregado, MunicipioDeTrabalho) {
    struct CasoMun {
        std::string codigo;
        bool analise;
        Codigo esperado;
    };
    // An empty code gives 0030 only under analysis. A zero code passes, an unknown code gives 0090
    // and six characters give 0040.
    std::vector<CasoMun> casos = {{"", true, "0030"},         {"", false, "0000"},        {"0000000", true, "0000"},
                                  {"3550308", false, "0000"}, {"3550309", false, "0090"}, {"355030", false, "0040"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaMunicipioTrabalhoEmpregado(c.codigo, c.analise, refs), c.esperado) << c.codigo;
}
