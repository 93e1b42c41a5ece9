#pragma once
// An open table: seeks and ordered walks over its indexes, and row-at-a-time writes.

#include "store/Banco.h"
#include "store/Consulta.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tevora::store {

// A walk over rows; `proximo` fills the current row (the same buffer each time).
class Cursor {
public:
    Cursor(std::shared_ptr<Consulta> q, std::shared_ptr<const ColunasTabela> colunas,
           const std::vector<std::string>& chaves);
    ~Cursor();
    Cursor(Cursor&& o) noexcept = default;
    Cursor& operator=(Cursor&&) = delete;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool proximo();
    const Registro& registro() const { return atual_; }

private:
    std::shared_ptr<Consulta> q_;
    Registro atual_;
};

class Tabela {
public:
    ~Tabela();
    Tabela(Tabela&& o) noexcept;
    Tabela& operator=(Tabela&&) = delete;
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    const DefinicaoTabela& definicao() const;
    const std::string& nome() const;
    bool aberta() const { return anexo_ != nullptr; }
    void fecha();

    // An empty row buffer with the table's columns (append fills it, post writes it).
    Registro novo() const;

    // The first row, in key order, whose leading key columns equal `chave` (the whole key or a
    // part of it). `indice` names a secondary index ("ISgUf"); empty means the primary one.
    std::optional<Registro> busca(const std::vector<std::string>& chave, std::string_view indice = {});
    // Rows whose leading key columns equal `prefixo`, in key order (all rows when empty).
    Cursor percorre(const std::vector<std::string>& prefixo = {}, std::string_view indice = {});
    // Rows whose key is at or after `chave`, in key order.
    Cursor percorreAPartirDe(const std::vector<std::string>& chave, std::string_view indice = {});
    // Rows in the order they were appended (tables without a key).
    Cursor percorreNatural();
    // The row ids of the rows `percorre(prefixo)` walks, in the same order, read from the primary
    // index alone; `f` returns false to stop.
    void percorreRids(const std::vector<std::string>& prefixo, const std::function<bool(std::int64_t)>& f);

    // Appends the row; returns its row id (also set in `r`). A duplicate key throws
    // ErroStore(ChaveDuplicada) and writes nothing.
    std::int64_t insere(Registro& r);
    // Appends the rows, several to a statement, for loads whose row ids nobody reads (the rows'
    // own are left as they are). A duplicate key throws ErroStore(ChaveDuplicada); the rows
    // written before it stay in the caller's transaction.
    void insereVarias(std::span<const Registro> linhas);
    // The rows `insereVarias` hands to one statement. A caller that passes the same rows (the
    // same objects) in groups of this size, over and over, has their unchanged texts bound once.
    size_t linhasPorInsercao() const;
    // For a load of many rows into this table, empty and opened exclusively, inside the caller's
    // transaction: its indexes are filled from the table once, when the transaction commits,
    // instead of row by row. Until then the table cannot be sought or walked in key order. A
    // table that already holds rows keeps its indexes up to date row by row.
    void adiaIndices();
    // Posts an edited row (found through `busca` or a walk).
    void grava(const Registro& r);
    void apaga(const Registro& r);
    std::int64_t conta();
    // Rows whose leading key columns equal `prefixo`, counted on the index (no table scan).
    std::int64_t conta(const std::vector<std::string>& prefixo, std::string_view indice = {});

private:
    friend class Banco;
    Tabela(Banco& banco, Banco::Anexo& anexo, Abertura modo);

    const Indice& indice(std::string_view nome) const;
    size_t ordemIndice(std::string_view nome) const;
    std::string selecao() const;
    std::string origemChave(size_t ordem) const;
    std::string sqlComCondicao(size_t ordem, size_t campos, bool aPartirDe, bool soRid = false) const;
    Cursor percorreComCondicao(const std::vector<std::string>& chave, std::string_view indice, bool aPartirDe);
    std::shared_ptr<Consulta> consultaPercurso(size_t ordem, size_t campos, int tipo);
    std::string sqlInsercao(size_t linhas) const;
    Consulta& insercao();
    // Runs an insertion statement of `linhas.size()` rows with their values.
    void executaInsercao(Consulta& q, std::span<const Registro> linhas);
    void ligaValores(Consulta& q, const Registro& r, int primeiro = 1);
    template <class F> void escreve(F&& f);

    Banco* banco_;
    Banco::Anexo* anexo_;
    Abertura modo_;
    std::unique_ptr<Consulta> insercao_, atualizacao_, remocao_, contagem_;
    // `insereVarias`' statement, for `linhasPorInsercao` rows at once.
    std::unique_ptr<Consulta> insercaoLote_;
    // Seeks run often (one per bond in a run): their statements are prepared once.
    std::map<std::pair<size_t, size_t>, std::unique_ptr<Consulta>> buscas_;
    std::map<std::pair<size_t, size_t>, std::unique_ptr<Consulta>> contagens_;
    // Walks too (one per establishment in a run): by index, key columns given and kind of walk
    // (0 from a key, 1 at or after one, 2 in appending order, 3 row ids from a key).
    // A statement a live cursor still holds is not shared: a second walk gets one of its own.
    std::map<std::tuple<size_t, size_t, int>, std::shared_ptr<Consulta>> percursos_;
};

} // namespace tevora::store
