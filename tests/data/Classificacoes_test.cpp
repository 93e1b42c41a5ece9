// Occupations, economic activities, legal natures and the small code tables.

#include "data/ReferenciasInstaladas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using tevora::store::Referencias;
using tevora::teste::referenciasInstaladas;

namespace {

std::map<size_t, int> contaPorTamanho(const Referencias& r, const char* tabela) {
    std::map<size_t, int> n;
    for (const auto* l : r.linhas(tabela)) ++n[l->valores[0].size()];
    return n;
}

} // namespace

TEST(Classificacoes, CondominiosPrediaisNoCnae) {
    const Referencias& r = referenciasInstaladas();
    EXPECT_EQ(r.descricao("TB8CNAE", "8112500"), "Condomínios prediais");
    EXPECT_TRUE(r.existe("TB8CNAE", "81")); // its division, the lookup's group line
}

TEST(Classificacoes, AdministradorESuaFamiliaNaCbo) {
    const Referencias& r = referenciasInstaladas();
    EXPECT_EQ(r.descricao("TB8CBO", "252105"), "Administrador");
    EXPECT_EQ(r.descricao("TB8CBO", "2521"), "Administradores");
    EXPECT_TRUE(r.existe("TB8CBO", "252"));
    EXPECT_TRUE(r.existe("TB8CBO", "25"));
}

TEST(Classificacoes, ContagensPorNivel) {
    const Referencias& r = referenciasInstaladas();
    auto cbo = contaPorTamanho(r, "TB8CBO");
    EXPECT_EQ(cbo[2], 49);
    EXPECT_EQ(cbo[3], 195);
    EXPECT_EQ(cbo[4], 615);
    EXPECT_EQ(cbo[6], 2592);
    EXPECT_EQ(cbo.size(), 4u);
    auto cnae = contaPorTamanho(r, "TB8CNAE");
    EXPECT_EQ(cnae[7], 1301);
    EXPECT_EQ(cnae[2], 87);
    EXPECT_EQ(cnae.size(), 2u);
    auto natju = contaPorTamanho(r, "TB8NATJU");
    EXPECT_EQ(natju[1], 5);
    EXPECT_GE(natju[4], 80);
    EXPECT_EQ(natju.size(), 2u);
}

// The lookup dialogs hang every line under the last line of the level above: every code needs
// its group lines.
TEST(Classificacoes, CadaCodigoTemOsSeusGrupos) {
    const Referencias& r = referenciasInstaladas();
    for (const auto* l : r.linhas("TB8CBO")) {
        const std::string& c = l->valores[0];
        if (c.size() == 6) {
            EXPECT_TRUE(r.existe("TB8CBO", c.substr(0, 4))) << c;
            EXPECT_TRUE(r.existe("TB8CBO", c.substr(0, 3))) << c;
            EXPECT_TRUE(r.existe("TB8CBO", c.substr(0, 2))) << c;
        }
    }
    for (const auto* l : r.linhas("TB8CNAE")) {
        const std::string& c = l->valores[0];
        if (c.size() == 7) {
            EXPECT_TRUE(r.existe("TB8CNAE", c.substr(0, 2))) << c;
        }
    }
    for (const auto* l : r.linhas("TB8NATJU")) {
        const std::string& c = l->valores[0];
        if (c.size() == 4) {
            EXPECT_TRUE(r.existe("TB8NATJU", c.substr(0, 1))) << c;
        }
    }
}

// The two occupation flags, by the rule written down in README.md.
TEST(Classificacoes, FlagsDaCboConformeARegra) {
    struct Caso {
        const char* cbo;
        const char* criticaAna; // cannot be held by someone who cannot read
        const char* criticaCbo; // needs higher education
    };
    const Caso casos[] = {
        {"252105", "1", "1"}, // administrador
        {"225125", "1", "1"}, // médico clínico
        {"231105", "1", "1"}, // professor de nível superior
        {"141205", "1", "0"}, // gerente
        {"351305", "1", "0"}, // técnico de nível médio
        {"411005", "1", "0"}, // auxiliar de escritório
        {"262505", "0", "0"}, // ator
        {"377105", "0", "0"}, // atleta
        {"517330", "0", "0"}, // vigilante
        {"715210", "0", "0"}, // pedreiro
        {"2521", "0", "0"},   // a family is no occupation
    };
    const Referencias& r = referenciasInstaladas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cbo);
        ASSERT_TRUE(r.existe("TB8CBO", c.cbo));
        EXPECT_EQ(r.campo("TB8CBO", c.cbo, "InCriticaAna"), c.criticaAna);
        EXPECT_EQ(r.campo("TB8CBO", c.cbo, "InCriticaCbo"), c.criticaCbo);
    }
}

// Every code that a rule of the declaration names as valid has its row, so that a correct
// declaration never fails on a missing code.
namespace {

struct CodigoValido {
    std::string tabela;
    std::string codigo;
};

std::vector<CodigoValido> codigosNomeadosPelasRegras() {
    std::vector<CodigoValido> v;
    auto junta = [&](const char* tabela, std::initializer_list<const char*> codigos) {
        for (const char* c : codigos) v.push_back({tabela, c});
    };
    // Bond types of the CNPJ, CEI, public-servant and CPF sets and the apprentice.
    junta("TB8VINC", {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75", "80", "90",
                      "95", "96", "97"});
    // Dismissal causes the rules single out: notice pay, retirement without rescission,
    // no-remuneration exemptions, termination page.
    junta("TB8DESL",
          {"11", "21", "22", "30", "31", "40", "50", "60", "70", "71", "72", "73", "74", "75", "76", "78", "79", "80"});
    junta("TB8AFAST", {"10", "20", "30", "40", "50", "60", "70"});
    junta("TB8INSTR", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"});
    junta("tbDefi", {"0", "1", "2", "3", "4", "5", "6"});
    junta("TB8NACIO", {"10", "20"});
    junta("TB8RACA", {"9"}); // written for an empty race
    junta("TB8TPSAL", {"1"});
    junta("TB8BASE", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    // Legal natures of the prefecture rule, the protected natures and the exceptions of the
    // high-remuneration rule.
    junta("TB8NATJU", {"1031", "1015", "1040", "1074", "1104", "1139", "1163", "2011", "2038"});
    junta("TB8CNAE", {"8112500"});
    return v;
}

} // namespace

TEST(Classificacoes, CodigosNomeadosPelasRegrasTemLinhaComDescricao) {
    const Referencias& r = referenciasInstaladas();
    for (const CodigoValido& c : codigosNomeadosPelasRegras()) {
        EXPECT_TRUE(r.existe(c.tabela, c.codigo)) << c.tabela << " " << c.codigo;
        EXPECT_FALSE(r.descricao(c.tabela, c.codigo).empty()) << c.tabela << " " << c.codigo;
    }
}

TEST(Classificacoes, TabelasPequenasSemCodigosAlemDosConhecidos) {
    // The validators accept whatever the tables hold; a stray row would let a wrong code pass.
    const Referencias& r = referenciasInstaladas();
    EXPECT_EQ(r.quantidade("TB8INSTR"), 11u);
    EXPECT_EQ(r.quantidade("tbDefi"), 7u);
    EXPECT_EQ(r.quantidade("TB8AFAST"), 7u);
    EXPECT_EQ(r.quantidade("TB8VINC"), 19u);
    EXPECT_EQ(r.quantidade("TB8BASE"), 12u);
    EXPECT_FALSE(r.existe("TB8NATJU", "0000"));
    EXPECT_FALSE(r.existe("TB8NATJU", "8885"));
}

TEST(Classificacoes, TabelasSemFontePublicaVaziasSemQuebrarACarga) {
    const Referencias& r = referenciasInstaladas();
    for (const char* t : {"tbEmpreg", "tbTrab", "tbSindic", "PISINDEV"}) EXPECT_EQ(r.quantidade(t), 0u) << t;
}
