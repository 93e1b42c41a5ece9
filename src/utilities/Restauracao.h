#pragma once
// "Restaurar Cópia de Segurança": an archive's tables put back into the data folder.
//
// The archive is joined from its volumes and extracted into the work folder, and what it holds
// is checked there before anything of the data folder is touched: plain names of the three
// tables only, each table file a table of the store with its key columns, its index rebuilt
// when stale, the description columns added to a store saved without them. Only then are the
// current files kept aside and the new ones moved in, as one replacement with its journal: any
// failure while moving puts the kept files back, and a kill is finished by the next run to take
// the data folder, so the store is never left partly replaced.

#include "base/Constantes.h"
#include "base/Interacao.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tevora::store {
class Banco;
}

namespace tevora::utilitarios {

struct OpcoesRestauracao {
    std::string anoBase{kTextoAnoBase};
    // The most the archive's entries may expand to (also bounded by the data folder's free space).
    std::uint64_t limiteExpansao = 16ULL << 30;
    // Moves one checked file into the data folder (a rename unless a test puts a failure in).
    std::function<void(const std::filesystem::path& de, const std::filesystem::path& para)> moveParaDados;
};

struct ResultadoRestauracao {
    enum class Situacao { Restaurada, Recusada, Cancelada, Falhou } situacao = Situacao::Falhou;
    std::string detalhe; // what went wrong, for the command line
};

// Restores `arquivo` into `pastaDados`, telling the user through `ui` (the Part's messages; the
// confirmation before starting is the caller's).
ResultadoRestauracao RestauraBackup(const std::filesystem::path& pastaDados, const std::filesystem::path& arquivo,
                                    Interacao& ui, const OpcoesRestauracao& opcoes = {});
// The same into the folder of `banco`, whose connection first lets go of the tables whose files
// are about to be replaced.
ResultadoRestauracao RestauraBackup(store::Banco& banco, const std::filesystem::path& arquivo, Interacao& ui,
                                    const OpcoesRestauracao& opcoes = {});

// Finishes a restore a killed run left half-done in the data folder, and empties the work folder
// it used. For a run that holds the folder's lock, before it looks at the tables. Gives the text
// that tells the user what was done (empty when nothing was pending); throws std::runtime_error
// with the text of the failure when the files cannot be moved.
std::string RetomaRestauracao(const std::filesystem::path& pastaDados);

// The checks and preparation of extracted table files in `pasta` (see above); empty when the
// files make a store, else what is wrong with them.
std::optional<std::string> PreparaTabelas(const std::filesystem::path& pasta, bool atualizaColunas);

} // namespace tevora::utilitarios
