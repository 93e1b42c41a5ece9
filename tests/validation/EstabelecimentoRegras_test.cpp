/*
 * Tests the cross-field rules for an establishment record. Each rule is a function of field texts,
 * sometimes with an analysis flag, that returns a result code and needs no reference store.
 * Two-input rules go through ConfereCasos. Rules with more inputs loop over a local struct, and
 * some loops run two related rules on the same inputs so both are checked against one case.
 */
#include "validation/EstabelecimentoRegras.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso2 = tevora::teste::CasoDePar;

// A fourteen-zero CNPJ field. With the analise flag off, the rules below count it as a filled
// CNPJ; with the flag on, they count it as absent, like an empty field.
const std::string kZeros14 = "00000000000000";

} // namespace

TEST(EstabelecimentoRegras, MesDataBaseComEmpregados) {
    // A month of "00" is rejected with "0070" only when the second input is "0". With "1", or with
    // a real month such as "05", the rule passes.
    std::vector<Caso2> casos = {{"00", "0", "0070"}, {"00", "1", "0000"}, {"05", "0", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaMesDataBaseComEmpregados(c.a, c.b); });
}

TEST(EstabelecimentoRegras, SemEmpregadosECeiVinculado) {
    struct Caso {
        std::string indicador, tipo, cei;
        Codigo semEmpregados, ceiDeCei;
    };
    // ValidaDeclaracaoSemEmpregados gives "0133" under indicador "1" when tipo is "3", or when
    // tipo is "1" and the CEI is non-zero; an empty or zero CEI passes. ValidaCeiVinculadoDeCei
    // gives "0350" only when tipo "3" comes with a non-zero CEI.
    std::vector<Caso> casos = {{"1", "3", "000000000000", "0133", "0000"}, {"1", "1", "000000000000", "0000", "0000"},
                               {"1", "1", "492605249129", "0133", "0000"}, {"1", "1", "", "0000", "0000"},
                               {"0", "3", "492605249129", "0000", "0350"}, {"0", "1", "492605249129", "0000", "0000"}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaDeclaracaoSemEmpregados(c.indicador, c.tipo, c.cei), c.semEmpregados) << c.tipo << c.cei;
        EXPECT_EQ(ValidaCeiVinculadoDeCei(c.tipo, c.cei), c.ceiDeCei) << c.tipo << c.cei;
    }
}

TEST(EstabelecimentoRegras, PorteSimples) {
    // Only a second input of "3" with a first input of "1" or empty gets "3125"; the other pairs
    // pass.
    std::vector<Caso2> casos = {{"1", "3", "3125"}, {"2", "3", "0000"}, {"1", "2", "0000"}, {"", "3", "3125"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaPorteSimples(c.a, c.b); });
}

TEST(EstabelecimentoRegras, AtividadeENaturezaPeloNome) {
    struct Caso {
        std::string nome, cnae, natureza;
        Codigo atividade, naturezaEsperada;
    };
    // Name matching ignores case. "CONDOMINIO" and "EDIFICIO" names need CNAE 8112500, otherwise
    // "0362", and "CONDOMINIOS" matches through its first ten letters; these names pass the nature
    // rule here. "PREFEITURA…" and exactly "PREF"/"PREF." need CNAE 8411600, otherwise "0363", and
    // nature 1031, otherwise "0372". Longer text such as "PREF. MUNICIPAL" triggers neither rule.
    std::vector<Caso> casos = {{"CONDOMINIO EDIFICIO SOL", "8112500", "3999", "0000", "0000"},
                               {"Condominio Solar", "4711302", "3999", "0362", "0000"},
                               {"EDIFICIO ALVORADA", "4711302", "3999", "0362", "0000"},
                               {"CONDOMINIOS UNIDOS", "4711302", "2062", "0362", "0000"}, // first ten "CONDOMINIO"
                               {"PREFEITURA MUNICIPAL DE X", "8411600", "1031", "0000", "0000"},
                               {"PREFEITURA MUNICIPAL DE X", "4711302", "1015", "0363", "0372"},
                               {"PREF", "4711302", "1031", "0363", "0000"},
                               {"pref.", "8411600", "2062", "0000", "0372"},
                               {"PREF. MUNICIPAL", "4711302", "2062", "0000", "0000"}, // only the exact text
                               {"MERCADO BOM", "4711302", "2062", "0000", "0000"}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaAtividadePorNome(c.cnae, c.nome), c.atividade) << c.nome;
        EXPECT_EQ(ValidaNaturezaPorNome(c.natureza, c.nome), c.naturezaEsperada) << c.nome;
    }
}

TEST(EstabelecimentoRegras, Pat) {
    struct Caso {
        std::string participa, menor, maior;
        Codigo esperado;
    };
    // Under "2", any non-zero count gets "3525". Under "1", counts that are all zero or empty get
    // "3626", and a single non-zero count passes.
    std::vector<Caso> casos = {{"2", "000000", "000000", "0000"},
                               {"2", "000001", "000000", "3525"},
                               {"2", "000000", "000010", "3525"},
                               {"1", "000000", "000000", "3626"},
                               {"1", "", "", "3626"},
                               {"1", "000003", "000000", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaContagemPat(c.participa, c.menor, c.maior), c.esperado) << c.participa << c.menor << c.maior;

    // The six percentages follow the same rule: under "2" or empty, any non-zero percentage,
    // including the sixth "001", gets "3526", while under "1" filled percentages pass.
    EXPECT_EQ(ValidaPercentuaisPat("2", {"000", "000", "000", "000", "000", ""}), "0000");
    EXPECT_EQ(ValidaPercentuaisPat("2", {"000", "010", "000", "000", "000", ""}), "3526");
    EXPECT_EQ(ValidaPercentuaisPat("", {"", "", "", "", "", "001"}), "3526");
    EXPECT_EQ(ValidaPercentuaisPat("1", {"100", "010", "000", "000", "000", ""}), "0000");
}

TEST(EstabelecimentoRegras, SindicalECentralizada) {
    struct Caso {
        std::string sindical, centralizada;
        bool analise;
        Codigo esperado;
    };
    // A filled sindical CNPJ together with a centralizing CNPJ gets "3706" in both modes. The
    // fourteen-zero sindical field conflicts only when analise is off, because the analysis mode
    // counts it as absent.
    std::vector<Caso> casos = {{"11222333000181", "33000167000202", false, "3706"},
                               {"", "33000167000202", false, "0000"},
                               {kZeros14, "33000167000202", false, "3706"},
                               {kZeros14, "33000167000202", true, "0000"},
                               {"11222333000181", "33000167000202", true, "3706"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaSindicalECentralizada(c.sindical, c.centralizada, c.analise), c.esperado)
            << c.sindical << "/" << c.centralizada << "/" << c.analise;
}

TEST(EstabelecimentoRegras, Centralizacao) {
    struct Caso {
        std::string tipo, centralizada, indicador;
        bool analise;
        Codigo esperado;
    };
    const std::string cnpj = "33000167000202";
    // Tipo "3" with any centralizing CNPJ gets "3719". Under tipo "1", indicador "1" requires a
    // centralizing CNPJ and indicador "2" forbids one, otherwise "3725". The zero field counts as
    // filled without analise and as absent with it, so {"1", kZeros14, "1"} passes only when
    // analise is false.
    std::vector<Caso> casos = {
        {"3", cnpj, "1", true, "3719"},      {"3", kZeros14, "2", true, "0000"},  {"1", kZeros14, "1", true, "3725"},
        {"1", cnpj, "1", true, "0000"},      {"1", cnpj, "2", true, "3725"},      {"1", kZeros14, "2", true, "0000"},
        {"3", cnpj, "1", false, "3719"},     {"3", "", "2", false, "0000"},       {"1", "", "1", false, "3725"},
        {"1", kZeros14, "1", false, "0000"}, {"1", kZeros14, "2", false, "3725"}, {"1", "", "2", false, "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCentralizacao(c.tipo, c.centralizada, c.indicador, c.analise), c.esperado)
            << c.tipo << "/" << c.centralizada << "/" << c.indicador << "/" << c.analise;
}

TEST(EstabelecimentoRegras, SemInformacaoSindical) {
    struct Caso {
        std::string sindical, centralizada, indicador;
        bool analise;
        std::string optante, natureza;
        Codigo esperado;
    };
    // "3687" appears only when the sindical CNPJ is absent, no other CNPJ centralizes, and
    // indicador is "0". Of these cases, only optante "1" with nature 1031 or 3999 escapes it;
    // optante "2" with 3999 and optante "1" with 2062 do not. In the analysis cases the zero
    // sindical field is again counted as absent.
    std::vector<Caso> casos = {
        {"", "", "0", false, "2", "2062", "3687"},
        {"", kZeros14, "0", false, "2", "2062", "3687"},
        {"", "33000167000202", "0", false, "2", "2062", "0000"}, // centralized elsewhere
        {"", "", "1", false, "2", "2062", "0000"},               // no employees
        {"", "", "0", false, "1", "1031", "0000"},
        {"", "", "0", false, "1", "3999", "0000"},
        {"", "", "0", false, "2", "3999", "3687"},
        {"", "", "0", false, "1", "2062", "3687"},
        {"11222333000181", "", "0", false, "2", "2062", "0000"},
        {kZeros14, "", "0", true, "2", "2062", "3687"},
        {"11222333000181", kZeros14, "0", true, "2", "2062", "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            ValidaSemInformacaoSindical(c.sindical, c.centralizada, c.indicador, c.analise, c.optante, c.natureza),
            c.esperado)
            << c.sindical << "/" << c.centralizada << "/" << c.indicador << "/" << c.optante << "/" << c.natureza;
}

TEST(EstabelecimentoRegras, AssociativaDeSindicalizada) {
    // With "1", an empty or all-zero CNPJ gets "3713" and a filled one passes. With "2", even an
    // empty CNPJ passes.
    std::vector<Caso2> casos = {
        {"", "1", "3713"}, {kZeros14, "1", "3713"}, {"11222333000181", "1", "0000"}, {"", "2", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaAssociativaSindicalizada(c.a, c.b); });
}

TEST(EstabelecimentoRegras, PerguntasSindicaisComSeuCnpj) {
    struct Caso {
        // Each answer and CNPJ pair runs both rules. Answer "1" requires a filled CNPJ, otherwise
        // "3707"/"3713". Answer "2" rejects a filled one with "3719"/"3756". An empty answer gets
        // "3720"/"3721" whatever the CNPJ.
        const char *resposta, *cnpj, *centralizada, *sindicalizada;
    } casos[] = {
        {"1", "", "3707", "3713"},
        {"1", "00000000000000", "3707", "3713"},
        {"1", "11222333000181", "0000", "0000"},
        {"2", "", "0000", "0000"},
        {"2", "11222333000181", "3719", "3756"},
        {"", "", "3720", "3721"},
        {"", "11222333000181", "3720", "3721"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaCentralizadaComCnpj(c.resposta, c.cnpj), c.centralizada) << c.resposta << "/" << c.cnpj;
        EXPECT_EQ(ValidaSindicalizadaComCnpj(c.resposta, c.cnpj), c.sindicalizada) << c.resposta << "/" << c.cnpj;
    }
}
