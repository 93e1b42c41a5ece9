/*
 * Tests the bond-type change in maintenance in two layers: the pure rule
 * JulgaVinculoEstabelecimento, which accepts or refuses a bond code for an inscription type, and
 * AlteraVinculoTodos, run against a store that SetUp fills before each test. The vinculos helper
 * reads one column of BD8VINC for a single establishment key, in key order. Refusals and progress
 * failures are checked by comparing the whole content of both tables before and after, so any
 * partial write would show.
 */
#include "ManutencaoFixture.h"
#include "maintenance/AlteracaoVinculo.h"

namespace tevora::teste {
namespace {

using namespace manutencao;

TEST(AlteracaoVinculoRegra, TipoForaDoConjuntoDaInscricaoDa1307) {
    struct Caso {
        const char* vinculo;
        const char* tipo;
        const char* codigo;
    };
    // With type "1", codes 10, 97 and 55 pass ("0000") while 15 and 75 give "1307". With type "3"
    // it is the reverse: 15 and 75 pass, 10 and 20 give "1307".
    for (Caso c : {Caso{"10", "1", "0000"}, Caso{"97", "1", "0000"}, Caso{"55", "1", "0000"}, Caso{"15", "1", "1307"},
                   Caso{"75", "1", "1307"}, Caso{"15", "3", "0000"}, Caso{"75", "3", "0000"}, Caso{"10", "3", "1307"},
                   Caso{"20", "3", "1307"}}) {
        SCOPED_TRACE(std::string(c.vinculo) + "/" + c.tipo);
        EXPECT_EQ(c.codigo, JulgaVinculoEstabelecimento(c.vinculo, c.tipo));
    }
}

class AlteracaoVinculo : public ManutencaoFixture {
protected:
    void SetUp() override {
        ManutencaoFixture::SetUp();
        // Prefix "00" holds three bonds with different codes (10, 20, 35) to show that each one is
        // overwritten whatever its old value. The single bond under prefix "01" must stay as it
        // was.
        carrega({{kCnpjA, "00"}, {kCnpjA, "01"}, {kCnpjB, "00"}}, {{"00", pis(1), "01022009", "ANA", "10"},
                                                                   {"00", pis(2), "01022009", "BIA", "20"},
                                                                   {"00", pis(3), "01022009", "CAIO", "35"},
                                                                   {"01", pis(4), "01022009", "DINA", "10"}});
    }
    std::vector<std::string> vinculos(const ChaveEstabelecimento& k, const char* coluna = "CoVinculo") {
        std::vector<std::string> r;
        store::Tabela t = banco().abre("BD8VINC");
        auto c = t.percorre(k.chave());
        while (c.proximo()) r.push_back(c.registro()[coluna]);
        return r;
    }
};

TEST_F(AlteracaoVinculo, TodosRecebemONovoTipoQualquerQueFosseOAntigo) {
    Resultado r = AlteraVinculoTodos(banco(), ui, chave("00"), "1", "60");
    EXPECT_EQ(Desfecho::Concluido, r.desfecho);
    EXPECT_EQ("1305", r.codigo);
    EXPECT_EQ(3, r.quantidade);
    EXPECT_EQ((std::vector<std::string>{"60", "60", "60"}), vinculos(chave("00")));
    // TxtVinculo keeps its earlier "TEXTO nn" values, so only CoVinculo is rewritten.
    EXPECT_EQ((std::vector<std::string>{"TEXTO 10", "TEXTO 20", "TEXTO 35"}), vinculos(chave("00"), "TxtVinculo"));
    EXPECT_EQ(std::vector<std::string>{"10"}, vinculos(chave("01")));
    EXPECT_EQ("", (*estabelecimento(chave("00")))["InOpcaoAberta"]);
}

TEST_F(AlteracaoVinculo, RecusasNaoMudamNada) {
    auto antes = tudo();
    struct Caso {
        ChaveEstabelecimento estab;
        const char* tipo;
        const char* vinculo;
        const char* codigo;
    };
    // The cases are a blank code ("1306"), a code outside the type's set ("1307"), and kCnpjB/00,
    // which has no bonds loaded ("1304").
    for (const Caso& c : {Caso{chave("00"), "1", " ", "1306"}, Caso{chave("00"), "1", "75", "1307"},
                          Caso{chave("00"), "3", "10", "1307"}, Caso{chave("00", kCnpjB), "1", "10", "1304"}}) {
        SCOPED_TRACE(c.codigo);
        Resultado r = AlteraVinculoTodos(banco(), ui, c.estab, c.tipo, c.vinculo);
        EXPECT_EQ(Desfecho::Recusado, r.desfecho);
        EXPECT_EQ(c.codigo, r.codigo);
        EXPECT_EQ(antes, tudo());
    }
    // A throw at the first or at the second progress report must leave both tables untouched, so
    // the whole change is undone together.
    for (int n : {1, 2}) {
        FalhaNoProgresso falha(n);
        EXPECT_THROW(AlteraVinculoTodos(banco(), falha, chave("00"), "1", "60"), std::runtime_error);
        EXPECT_EQ(antes, tudo());
    }
}

TEST_F(AlteracaoVinculo, TipoDaInscricaoValidaParaOsDoisEhODoEstabelecimento) {
    const std::string ambos = kCnpjECei;
    // The row valid both as CNPJ and as CEI is stored with type "3". Only the "0050"
    // classification takes that stored type; "0051" and "0052" give "1" and "3" whatever is
    // stored.
    carrega({{ambos, "00", "3"}}, {});
    EXPECT_EQ("1", TipoParaVinculo(banco(), chave("00", ambos), "0051"));
    EXPECT_EQ("3", TipoParaVinculo(banco(), chave("00"), "0052"));
    EXPECT_EQ("3", TipoParaVinculo(banco(), chave("00", ambos), "0050"));
    EXPECT_EQ("0050", JulgaEstabelecimentoAlteracao(ambos).codigo);
    // The mask is stripped and the number padded to 14 digits, so "49260.52491-29" becomes
    // "00492605249129".
    EXPECT_EQ("00492605249129", JulgaEstabelecimentoAlteracao("49260.52491-29").inscricao);
    EXPECT_EQ("0053", JulgaEstabelecimentoAlteracao("11.222.333/0001-82").codigo);
    EXPECT_EQ("EMPRESA 01", RazaoSocialDaInscricao(banco(), kCnpjA));
}

} // namespace
} // namespace tevora::teste
