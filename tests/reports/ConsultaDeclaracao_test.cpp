// The declaration query over a small store: scope, order, the PIS of eleven zeros matched by
// name, and bonds of another prefix or year never listed.

#include "reports/ConsultaDeclaracao.h"
#include "reports/LojaTeste.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

using namespace tevora;
using namespace tevora::relatorios;
using teste::EstabelecimentoTeste;
using teste::VinculoTeste;

namespace {

struct Linha {
    std::string inscricao, prefixo, nome;
    bool operator==(const Linha&) const = default;
};

void PrintTo(const Linha& l, std::ostream* os) { *os << l.inscricao << "/" << l.prefixo << " " << l.nome; }

class ConsultaDeclaracaoTest : public ::testing::Test {
protected:
    teste::PastaDados pasta;
    std::unique_ptr<store::Banco> banco;

    void SetUp() override {
        banco = std::make_unique<store::Banco>(pasta.caminho());
        EstabelecimentoTeste a;
        a.vinculos = {{"30000000003", "CARLOS", "01022005", "B"},
                      {"10000000001", "ZELIA", "01032006", "C"},
                      {"00000000000", "ANTONIO SEM PIS", "05052007", "A"},
                      {"00000000000", "BEATRIZ SEM PIS", "05052007", "D"},
                      {"20000000002", "MARIA", "01012009", "E"}};
        EstabelecimentoTeste a01 = a; // same inscription, another prefix
        a01.prefixo = "01";
        a01.vinculos = {{"40000000004", "OUTRO PREFIXO", "01012009", "F"}};
        EstabelecimentoTeste a2008 = a; // same key, another year
        a2008.ano = "2008";
        a2008.vinculos = {{"50000000005", "OUTRO ANO", "01012008", "G"}};
        EstabelecimentoTeste b;
        b.inscricao = "44555666000103";
        b.razao = "SEM EMPREGADOS";
        teste::GravaLoja(*banco, {a, a01, a2008, b});
    }

    std::vector<Linha> lista(SelecaoDeclaracao s) {
        ConsultaDeclaracao c(*banco, std::move(s));
        std::vector<Linha> r;
        for (int vez = 0; vez < 2; ++vez) { // read twice: the renderers count pages first
            r.clear();
            c.reinicia();
            while (c.proxima()) {
                EXPECT_EQ(c.responsavel()["NoResponsavelArquivo"], "CONTABIL EXEMPLO LTDA");
                r.push_back({c.estabelecimento()["CoCgcCeiEstabelecimento"],
                             c.estabelecimento()["NuPrefixoEstabelecimento"],
                             c.vinculo() ? (*c.vinculo())["NoEmpregado"] : "-"});
            }
        }
        return r;
    }
};

const std::string A = "11222333000181", B = "44555666000103";

} // namespace

TEST_F(ConsultaDeclaracaoTest, TotalNasTresOrdens) {
    struct Caso {
        Ordem ordem;
        std::vector<std::string> nomes;
    };
    const std::vector<Caso> casos = {
        {Ordem::Pis, {"ANTONIO SEM PIS", "BEATRIZ SEM PIS", "ZELIA", "MARIA", "CARLOS"}},
        {Ordem::Nome, {"ANTONIO SEM PIS", "BEATRIZ SEM PIS", "CARLOS", "MARIA", "ZELIA"}},
        {Ordem::Uso, {"ANTONIO SEM PIS", "CARLOS", "ZELIA", "BEATRIZ SEM PIS", "MARIA"}},
    };
    for (const auto& caso : casos) {
        SelecaoDeclaracao s;
        s.ordem = caso.ordem;
        s.estabelecimentos = {{B, "00"}, {A, "00"}};
        std::vector<Linha> esperado{{B, "00", "-"}};
        for (const auto& n : caso.nomes) esperado.push_back({A, "00", n});
        EXPECT_EQ(lista(s), esperado) << TextoOrdem(caso.ordem);
    }
}

TEST_F(ConsultaDeclaracaoTest, OutroPrefixoEOutroAnoNuncaListados) {
    SelecaoDeclaracao s;
    s.estabelecimentos = {{A, "01"}};
    EXPECT_EQ(lista(s), (std::vector<Linha>{{A, "01", "OUTRO PREFIXO"}}));
    s.anoBase = "2008";
    s.estabelecimentos = {{A, "00"}};
    EXPECT_EQ(lista(s), (std::vector<Linha>{{A, "00", "OUTRO ANO"}}));
    s.anoBase = "2009";
    s.estabelecimentos = {{A, "02"}};
    EXPECT_TRUE(lista(s).empty());
}

TEST_F(ConsultaDeclaracaoTest, ParcialPorPisDataENomeQuandoSemPis) {
    SelecaoDeclaracao s;
    s.parcial = true;
    s.ordem = Ordem::Nome;
    s.estabelecimentos = {{A, "00"}};
    s.empregados = {{"20000000002", "01012009", "MARIA"}, {"00000000000", "05052007", "BEATRIZ SEM PIS"}};
    EXPECT_EQ(lista(s), (std::vector<Linha>{{A, "00", "BEATRIZ SEM PIS"}, {A, "00", "MARIA"}}));
    // The same PIS with another admission date is another bond.
    s.empregados = {{"20000000002", "02012009", "MARIA"}};
    EXPECT_TRUE(lista(s).empty());
    // An establishment without a ticked employee's bond is not listed in "Parcial".
    s.estabelecimentos = {{B, "00"}};
    s.empregados = {{"20000000002", "01012009", "MARIA"}};
    EXPECT_TRUE(lista(s).empty());
}

TEST_F(ConsultaDeclaracaoTest, NomeLongoComparadoPelosTrintaPrimeiros) {
    EstabelecimentoTeste c;
    c.inscricao = "12345678000195";
    c.vinculos = {{"00000000000", "NOME MUITO LONGO DO EMPREGADO SEM PIS NENHUM", "01012009"},
                  {"00000000000", "NOME MUITO LONGO DA EMPREGADA SEM PIS NENHUM", "01012009"}};
    teste::GravaLoja(*banco, {c}, false);
    SelecaoDeclaracao s;
    s.parcial = true;
    s.estabelecimentos = {{c.inscricao, "00"}};
    s.empregados = {{"00000000000", "01012009", "NOME MUITO LONGO DA EMPREGADA"}};
    EXPECT_EQ(lista(s), (std::vector<Linha>{{c.inscricao, "00", "NOME MUITO LONGO DA EMPREGADA SEM PIS NENHUM"}}));
}

TEST(TextoOrdem, TextosDaClassificacao) {
    EXPECT_EQ(TextoOrdem(Ordem::Pis), "código PIS/PASEP");
    EXPECT_EQ(TextoOrdem(Ordem::Nome), "Nome do empregado");
    EXPECT_EQ(TextoOrdem(Ordem::Uso), "Para uso da empresa");
}
