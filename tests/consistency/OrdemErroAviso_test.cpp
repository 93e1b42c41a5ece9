// te8ErrWa walked in (Sequencial, rid) order by merging its stretches, against SQLite's own sort.

#include "consistency/ErroAviso.h"
#include "consistency/OrdemErroAviso.h"
#include "store/Banco.h"
#include "store/Consulta.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tevora;

namespace {

// nome becomes the suffix of the test's name, so each case needs a distinct one.
struct Caso {
    const char* nome;
    std::vector<std::optional<std::string>> sequenciais; // in the order written; nullopt: null
};

// Half-open range counting up or down, zero-padded to 6 digits. faixa(999997, 1000000) gives
// 999997..999999, faixa(100, 0) gives 100 down to 1, and equal bounds give nothing.
std::vector<std::optional<std::string>> faixa(int de, int ate) {
    std::vector<std::optional<std::string>> r;
    for (int i = de; i != ate; i += de < ate ? 1 : -1) {
        std::string s = std::to_string(i);
        r.push_back(std::string(6 - s.size(), '0') + s);
    }
    return r;
}

// Concatenates the parts in the order given.
std::vector<std::optional<std::string>> junta(std::initializer_list<std::vector<std::optional<std::string>>> partes) {
    std::vector<std::optional<std::string>> r;
    for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

class OrdemErroAvisoTest : public ::testing::TestWithParam<Caso> {
protected:
    teste::PastaDados pasta;
    store::Banco banco{pasta.caminho()};

    // What each row is, as the listing reads it: its row id and its Sequencial.
    std::vector<std::string> lista(bool mesclado) {
        std::vector<std::string> r;
        auto anota = [&](const store::Consulta& q) {
            r.push_back(q.texto(0) + "/" + (q.nulo(1) ? "null" : q.texto(1)) + "/" + q.texto(2));
        };
        if (mesclado) {
            consistencia::PercorreErrosAvisosEmOrdem(banco, "rid, Sequencial, lbl", anota);
        } else if (banco.existeTabela(consistencia::kTabelaErroAviso)) {
            store::Consulta q = banco.consulta("SELECT rid, Sequencial, lbl FROM te8ErrWa ORDER BY Sequencial, rid");
            while (q.proxima()) anota(q);
        }
        return r;
    }
};

} // namespace

TEST_P(OrdemErroAvisoTest, MesmaOrdemQueAOrdenacaoDoSqlite) {
    const Caso& c = GetParam();
    banco.criaTabela(consistencia::kTabelaErroAviso);
    {
        store::Tabela t = banco.abre(consistencia::kTabelaErroAviso);
        store::Registro r = t.novo();
        store::Transacao tx(banco, {consistencia::kTabelaErroAviso});
        int i = 0;
        for (const auto& s : c.sequenciais) {
            // nullopt is written as an empty text; lista shows it as null when it is stored
            // without a value. lbl records the order the row was written in.
            r.define("Sequencial", s.value_or(""));
            r.define("lbl", std::to_string(++i));
            r.defineRid(0);
            t.insere(r);
        }
        tx.confirma();
    }
    auto esperado = lista(false);
    // Checks that the SQL side saw every row, so the comparison below cannot pass on two short
    // lists.
    ASSERT_EQ(esperado.size(), c.sequenciais.size());
    EXPECT_EQ(lista(true), esperado);
}

// "recomecaDoZero" writes 999997..999999 and then 000000..000002.
// "duasExecucoesComNumerosRepetidos" repeats 5 and 6. "nulos" puts two nulls between two ranges.
// The last case writes 100 rows in falling order.
INSTANTIATE_TEST_SUITE_P(Casos, OrdemErroAvisoTest,
                         ::testing::Values(Caso{"vazia", {}}, Caso{"emOrdem", faixa(1, 6)},
                                           Caso{"recomecaDoZero", junta({faixa(999997, 1000000), faixa(0, 3)})},
                                           Caso{"duasExecucoesComNumerosRepetidos", junta({faixa(5, 9), faixa(2, 7)})},
                                           Caso{"tresVoltas", junta({faixa(7, 10), faixa(0, 10), faixa(0, 3)})},
                                           Caso{"nulos",
                                                junta({faixa(3, 5), {std::nullopt, std::nullopt}, faixa(1, 4)})},
                                           Caso{"decrescenteAlemDoLimiteDeTrechos", faixa(100, 0)}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(OrdemErroAviso, SemTabelaNadaPercorre) {
    teste::PastaDados pasta;
    store::Banco banco{pasta.caminho()};
    int linhas = 0;
    // Without te8ErrWa the callback must never run.
    consistencia::PercorreErrosAvisosEmOrdem(banco, "rid", [&](const store::Consulta&) { ++linhas; });
    EXPECT_EQ(linhas, 0);
}
