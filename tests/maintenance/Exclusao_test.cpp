/*
 * Tests deletion in maintenance. ExcluiEstabelecimento removes an establishment together with its
 * bonds. ExcluiVinculos removes bonds one listed line at a time. entrada::RelataOpcaoAberta
 * reports and clears an interrupted-operation mark. ExibeEstabelecimento builds the display
 * fields. ExclusaoVinculos loads five bonds under prefix "00" (two sharing PIS/PASEP and
 * admission, two with a zero PIS/PASEP) and one under "01", so matching rules and prefix isolation
 * can be checked. Failure and cancel cases compare all table content before and after.
 */
#include "ManutencaoFixture.h"
#include "entry/OpcaoAberta.h"
#include "maintenance/Exclusao.h"
#include "maintenance/Exibicao.h"

namespace tevora::teste {
namespace {

using namespace manutencao;

class Exclusao : public ManutencaoFixture {};

TEST_F(Exclusao, EstabelecimentoLevaSeusVinculosEDeixaOsOutrosPrefixos) {
    struct Caso {
        int vinculos;
    };
    // Runs with zero and with three bonds. The progress maximum is the bond count plus one, so the
    // establishment row is a step too: three bonds give a maximum of 4, and the bar must reach it.
    for (Caso caso : {Caso{0}, Caso{3}}) {
        SCOPED_TRACE(caso.vinculos);
        esvazia();
        // The bond under prefix "01" shows that deletion stays within the chosen prefix of the
        // same inscription.
        std::vector<VinculoTeste> v = {{"01", pis(1), "01022009", "OUTRO PREFIXO"}};
        for (int i = 0; i < caso.vinculos; ++i)
            v.push_back({"00", pis(10 + i), "01022009", "NOME " + std::to_string(i)});
        carrega({{kCnpjA, "00"}, {kCnpjA, "01"}}, v);

        Resultado r = ExcluiEstabelecimento(banco(), ui, chave("00"));
        EXPECT_EQ(Desfecho::Concluido, r.desfecho);
        EXPECT_EQ(caso.vinculos, r.quantidade);
        EXPECT_EQ(caso.vinculos + 1, ui.ultimoMaximo);
        EXPECT_EQ(ui.ultimoMaximo, ui.ultimoProgresso);
        EXPECT_FALSE(estabelecimento(chave("00")));
        EXPECT_TRUE(nomes(chave("00")).empty());
        EXPECT_TRUE(estabelecimento(chave("01")));
        EXPECT_EQ(std::vector<std::string>{"OUTRO PREFIXO"}, nomes(chave("01")));
    }
}

class ExclusaoVinculos : public ManutencaoFixture {
protected:
    // zero is an eleven-digit PIS/PASEP of zeros, which the tests match by name as well.
    const std::string p1 = pis(1), p2 = pis(2), zero = "00000000000";
    void SetUp() override {
        ManutencaoFixture::SetUp();
        preenche();
    }
    void preenche() {
        carrega({{kCnpjA, "00"}, {kCnpjA, "01"}}, {{"00", p1, "01022009", "ANA"},
                                                   {"00", p1, "01022009", "BEATRIZ"},
                                                   {"00", p2, "05052005", "CARLOS"},
                                                   {"00", zero, "03032003", "XAVIER"},
                                                   {"00", zero, "03032003", "ZULEICA"},
                                                   {"01", p1, "01022009", "ANA"}});
    }
};

TEST_F(ExclusaoVinculos, CadaLinhaApagaUmaLinhaAPrimeiraEmOrdemDeChave) {
    struct Caso {
        std::vector<LinhaVinculo> linhas;
        long long apagados;
        std::vector<std::string> restam;
    };
    // In the first case the line names BEATRIZ, yet ANA goes. With a non-zero PIS/PASEP the name
    // is not used to pick the row, only key order is.
    const std::vector<Caso> casos = {
        // Same PIS/PASEP and admission: the first in key order (by name) goes first.
        {{{p1, "01022009", "BEATRIZ"}}, 1, {"XAVIER", "ZULEICA", "BEATRIZ", "CARLOS"}},
        {{{p1, "01022009", "ANA"}, {p1, "01022009", "BEATRIZ"}}, 2, {"XAVIER", "ZULEICA", "CARLOS"}},
        // A third line for the same two bonds finds nothing left and is not counted.
        {{{p1, "01022009", "ANA"}, {p1, "01022009", "ANA"}, {p1, "01022009", "ANA"}},
         2,
         {"XAVIER", "ZULEICA", "CARLOS"}},
        // A PIS/PASEP of zeros is found by its name as well.
        {{{zero, "03032003", "ZULEICA"}}, 1, {"XAVIER", "ANA", "BEATRIZ", "CARLOS"}},
        {{{p2, "05052005", "CARLOS"}, {pis(3), "01012001", "NINGUEM"}}, 1, {"XAVIER", "ZULEICA", "ANA", "BEATRIZ"}},
    };
    auto antes = tudo();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linhas.front().nome + " " + std::to_string(caso.linhas.size()));
        {
            // Each case starts from the same store: run it and undo it by hand.
            Resultado r = ExcluiVinculos(banco(), ui, chave("00"), caso.linhas);
            EXPECT_EQ(Desfecho::Concluido, r.desfecho);
            EXPECT_EQ(caso.apagados, r.quantidade);
            EXPECT_EQ(caso.restam, nomes(chave("00")));
            auto e = estabelecimento(chave("00"));
            ASSERT_TRUE(e);
            char n[8];
            // The count field is rewritten as six zero-padded digits of the bonds left, e.g. four
            // left give "000004". The 8-byte buffer holds six digits and the terminator.
            std::snprintf(n, sizeof n, "%06zu", caso.restam.size());
            EXPECT_EQ(n, (*e)["NuVinculosEstabelecimento"]);
            EXPECT_EQ("", (*e)["InOpcaoAberta"]);
            // The other prefix keeps its one bond whatever is deleted under "00".
            EXPECT_EQ(std::vector<std::string>{"ANA"}, nomes(chave("01")));
        }
        // Reloading and asserting equality with the first snapshot proves each case starts from
        // identical content.
        esvazia();
        preenche();
        ASSERT_EQ(antes, tudo());
    }
}

TEST_F(ExclusaoVinculos, TodosApagadosDeixamZeroVinculos) {
    std::vector<LinhaVinculo> todas = {{p1, "01022009", "ANA"},
                                       {p1, "01022009", "BEATRIZ"},
                                       {p2, "05052005", "CARLOS"},
                                       {zero, "03032003", "XAVIER"},
                                       {zero, "03032003", "ZULEICA"}};
    Resultado r = ExcluiVinculos(banco(), ui, chave("00"), todas);
    EXPECT_EQ(5, r.quantidade);
    // Deleting every bond keeps the establishment row and sets its count to "000000".
    EXPECT_EQ("000000", (*estabelecimento(chave("00")))["NuVinculosEstabelecimento"]);
    EXPECT_TRUE(estabelecimento(chave("00")));
}

TEST_F(ExclusaoVinculos, FalhaOuCancelamentoNoMeioNaoMudaNada) {
    std::vector<LinhaVinculo> linhas;
    // Enough lines for several progress reports.
    for (int i = 0; i < 200; ++i) linhas.push_back({p1, "01022009", "ANA"});
    auto antes = tudo();
    // A throw at the second or third report of ExcluiVinculos, or at the first or second of
    // ExcluiEstabelecimento, must leave the store as before.
    for (int n : {2, 3}) {
        FalhaNoProgresso falha(n);
        EXPECT_THROW(ExcluiVinculos(banco(), falha, chave("00"), linhas), std::runtime_error);
        EXPECT_EQ(antes, tudo());
    }
    for (int n : {1, 2}) {
        FalhaNoProgresso falha(n);
        EXPECT_THROW(ExcluiEstabelecimento(banco(), falha, chave("00")), std::runtime_error);
        EXPECT_EQ(antes, tudo());
    }
    // This user reports a pending cancel and answers Yes to the question. The run returns
    // Cancelado and nothing stays deleted.
    CancelaDuranteExecucao cancela;
    EXPECT_EQ(Desfecho::Cancelado, ExcluiVinculos(banco(), cancela, chave("00"), linhas).desfecho);
    EXPECT_EQ(antes, tudo());
}

TEST_F(ExclusaoVinculos, MarcaDeOperacaoInterrompidaAvisadaEApagada) {
    {
        // Writing "4" straight into InOpcaoAberta stands for a deletion left unfinished.
        store::Tabela emp = banco().abre("BD8EMP");
        auto e = emp.busca(chave("00").chave());
        e->define("InOpcaoAberta", "4");
        emp.grava(*e);
    }
    // The informative message shows the masked inscription, the prefix and the stored name.
    ui.esperaContendo(TipoDialogo::Informacao,
                      "11.222.333/0001-81  - 00  - EMPRESA 00   \rA exclusão de empregados deste estabelecimento");
    // RelataOpcaoAberta returns true when it found a mark, showed the message and cleared it.
    EXPECT_TRUE(entrada::RelataOpcaoAberta(banco(), refs(), ui, "2009", kCnpjA, "00"));
    EXPECT_EQ("", (*estabelecimento(chave("00")))["InOpcaoAberta"]);
    // Nothing left to report the second time.
    EXPECT_FALSE(entrada::RelataOpcaoAberta(banco(), refs(), ui, "2009", kCnpjA, "00"));
}

TEST_F(Exclusao, ExibicaoDoEstabelecimento) {
    // The first row is a CNPJ without employees ("1"), linked to a CEI. The second is a CEI row
    // with employees and no link.
    carrega({{kCnpjA, "00", "1", "1", "00492605249129"}, {"00492605249129", "01", "3", "0", "00000000000000"}}, {});
    auto e = ExibeEstabelecimento(*estabelecimento(chave("00")), 2009);
    EXPECT_EQ("11.222.333/0001-81", e.inscricao);
    EXPECT_EQ("CNPJ", e.tipo);
    EXPECT_EQ("49260.52491-29", e.ceiVinculado);
    // The loaded count "000999" is shown without leading zeros. The count "000000" in the second
    // row is shown blank.
    EXPECT_EQ("999", e.total);
    EXPECT_EQ("KIVO sem empregados", e.tipoDeclaracao);
    // A base year equal to the given year gives the "Ano" form. The 2010 row shown for 2009 gives
    // "Declaração 2010".
    EXPECT_EQ("Declaração Ano 2009", e.ano);
    store::Registro r = *estabelecimento(chave("01", "00492605249129"));
    r.define("NuVinculosEstabelecimento", "000000");
    r.define("AnBase", "2010");
    e = ExibeEstabelecimento(r, 2009);
    EXPECT_EQ("49260.52491-29", e.inscricao);
    EXPECT_EQ("CEI", e.tipo);
    EXPECT_EQ("", e.ceiVinculado);
    EXPECT_EQ("", e.total);
    EXPECT_EQ("KIVO com empregados", e.tipoDeclaracao);
    EXPECT_EQ("Declaração 2010", e.ano);
}

} // namespace
} // namespace tevora::teste
