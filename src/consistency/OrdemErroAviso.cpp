/*
 * Yields the rows of the error and warning table in (Sequencial, rid) order without a sorting
 * statement. A first pass reads only rid and Sequencial in rid order and cuts the table into
 * stretches where that key keeps rising, counting the rows of each. Each stretch then gets its own
 * statement that starts at the stretch's first rid, and a merge hands `linha` whichever statement
 * holds the smallest current key. With more than kMaxTrechos stretches it falls back to one
 * statement ordered by SQLite.
 */
#include "consistency/OrdemErroAviso.h"

#include "consistency/ErroAviso.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tevora::consistencia {

namespace {

// Past this many stretches the table was not written by runs in order: SQLite sorts it.
constexpr size_t kMaxTrechos = 64;

// A null Sequencial sorts before any number, as in SQL.
struct Chave {
    bool presente = false;
    std::string sequencial;
    std::int64_t rid = 0;
    bool operator<(const Chave& o) const {
        // When only one side has a value, the one without it is smaller, so rows with a null
        // Sequencial come out before every numbered row.
        if (presente != o.presente) return !presente;
        if (sequencial != o.sequencial) return sequencial < o.sequencial;
        return rid < o.rid;
    }
};

struct Trecho {
    std::int64_t inicio = 0; // first rid
    std::int64_t linhas = 0;
    std::unique_ptr<store::Consulta> q;
    Chave atual;
    int colunaRid = 0;

    bool avanca() {
        // The statement reads on past its own stretch into the following rows, so the row count
        // taken in the first pass is what stops it at the stretch's end.
        if (linhas == 0 || !q->proxima()) return false;
        --linhas;
        atual.rid = q->inteiro(colunaRid);
        // rid and Sequencial are appended after the caller's columns, so they sit at colunaRid and
        // colunaRid + 1.
        atual.presente = !q->nulo(colunaRid + 1);
        atual.sequencial = q->texto(colunaRid + 1);
        return true;
    }
};

} // namespace

void PercorreErrosAvisosEmOrdem(store::Banco& banco, std::string_view colunas,
                                const std::function<void(const store::Consulta&)>& linha) {
    if (!banco.existeTabela(kTabelaErroAviso)) return;
    const std::string tabela = kTabelaErroAviso;

    // Where each stretch of rising (Sequencial, rid) begins.
    std::vector<Trecho> trechos;
    bool emOrdem = true;
    {
        store::Consulta q = banco.consulta("SELECT rid, Sequencial FROM " + tabela + " ORDER BY rid");
        Chave anterior;
        while (q.proxima()) {
            Chave c{!q.nulo(1), q.texto(1), q.inteiro(0)};
            // A stretch starts at the first row and wherever the key falls below the previous
            // row's. For example, Sequencial 000001 to 000005 on rids 1 to 5 followed by 000001 on
            // rid 6 makes rid 6 start a second stretch of its own.
            if (trechos.empty() || c < anterior) {
                // The first row that would open a 65th stretch ends the scan.
                if (trechos.size() == kMaxTrechos) {
                    emOrdem = false;
                    break;
                }
                trechos.push_back({c.rid, 0, nullptr, {}, 0});
            }
            ++trechos.back().linhas;
            anterior = std::move(c);
        }
    }
    if (!emOrdem) {
        store::Consulta todas =
            banco.consulta("SELECT " + std::string(colunas) + " FROM " + tabela + " ORDER BY Sequencial, rid");
        while (todas.proxima()) linha(todas);
        return;
    }

    // `trechos` does not grow after this point, so pointers into it stay valid for the whole
    // merge.
    std::vector<Trecho*> vivos;
    for (auto& t : trechos) {
        t.q = std::make_unique<store::Consulta>(banco.consulta(
            "SELECT " + std::string(colunas) + ", rid, Sequencial FROM " + tabela + " WHERE rid >= ?1 ORDER BY rid"));
        t.q->liga(1, store::Valor(t.inicio));
        // The last two columns of the statement are rid and Sequencial, whatever `colunas` holds.
        t.colunaRid = t.q->colunas() - 2;
        if (t.avanca()) vivos.push_back(&t);
    }
    while (!vivos.empty()) {
        // A linear search over at most 64 stretches finds the row to hand out next; rid breaks any
        // tie between equal Sequencial values.
        size_t menor = 0;
        for (size_t i = 1; i < vivos.size(); ++i)
            if (vivos[i]->atual < vivos[menor]->atual) menor = i;
        linha(*vivos[menor]->q);
        // A stretch that has run out is dropped, and the loop ends when none is left.
        if (!vivos[menor]->avanca()) vivos.erase(vivos.begin() + static_cast<std::ptrdiff_t>(menor));
    }
}

} // namespace tevora::consistencia
