#pragma once
// The store's own workings: what an attachment holds and the SQL pieces its files are built
// from. Internal to the store: only src/store/ includes this header; callers use Tabela,
// Consulta and Transacao.

#include "store/Banco.h"
#include "store/Registro.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::store {

struct Banco::Anexo {
    std::string nome; // table name as in its file
    std::string esquema;
    std::filesystem::path arquivo;
    Trava::IdArquivo idArquivo;
    std::vector<std::string> esquemasIndices;
    std::vector<Trava::IdArquivo> idsIndices;
    std::vector<std::string> gatilhos;
    Trava trava;
    int abertos = 0; // Tabela objects that hold it open
    int usos = 0;    // statements and transactions pinning it
    Abertura modo = Abertura::Compartilhada;
    std::uint64_t ultimoUso = 0;
    std::vector<std::filesystem::path> arquivosIndices;
    bool alterada = false;
    bool indicesAdiados = false; // filled at the commit (Banco::adiaIndices)
    // The table's rows once its deferred indexes were filled in this transaction (-1: unknown).
    std::int64_t linhasApuradas = -1;
    std::shared_ptr<DefinicaoTabela> def;
    std::shared_ptr<const ColunasTabela> colunas;

    bool ocioso() const { return usos == 0 && abertos == 0; }
};

namespace interno {

// The mark of `arquivo`, attached to `db` as `esquema`; empty when it cannot be read.
std::optional<MarcaArquivo> marcaDe(const std::filesystem::path& arquivo, sqlite3* db, const std::string& esquema);

// SQLite allows this many attached files per connection.
constexpr int kMaxAnexos = 10;

// A schema name made of a table name (letters, digits, '_'), never of outside input.
std::string nomeSeguro(std::string_view s);
// A read-only, read-write or create URI for a file ("ro", "rw", "rwc").
std::string uriDe(const std::filesystem::path& p, std::string_view modo);
// The width in a declared column type: "CHARACTER(52)" -> 52.
int larguraDeclarada(std::string_view tipo);
// "BD8VINC.PX" -> "PX"
std::string extensaoDe(std::string_view arquivo);
// Removes a database file and the rollback journal beside it.
void removeComDiario(const std::filesystem::path& p);

// "a", "b" or, with coalesce, "COALESCE(a, '')", "COALESCE(b, '')", each with the prefix.
std::string listaChaves(const std::vector<std::string>& campos, std::string_view prefixo, bool coalesce);
// The identifiers an SQL text names, in order, outside string literals and comments.
std::vector<std::string> identificadores(std::string_view sql);

} // namespace interno
} // namespace tevora::store
