#pragma once
// Files of the data folder replaced by others as one step, even across a kill or a power cut.
//
// Before the first rename a journal of the whole replacement is written into the data folder:
// which files go aside, which come in. While it is there the replacement is not over, and the
// next run to take the folder's lock finishes it before it looks at anything: forward (the
// old files aside, the new ones in) when the replacement was under way, back (the new files
// out, the old ones in again) when it had failed and was being undone. Every step finds out
// from the files themselves whether it was already done, so a run killed while finishing is
// finished by the next one.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tevora::store {

inline constexpr const char* kDiarioTroca = "TROCA.JNL";

struct PlanoTroca {
    // Folders inside the data folder, by their names there: where the new files are, and where
    // the old ones are kept until the replacement is over.
    std::string origem, aparte;
    // Names in the data folder that go aside.
    std::vector<std::string> guardados;
    // Names in `origem` and the names they take in the data folder.
    std::vector<std::pair<std::string, std::string>> colocados;
};

// The old files could not all be put back; the journal stays, so the next run tries again.
struct FalhaAoDevolver : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Renomeia = std::function<void(const std::filesystem::path& de, const std::filesystem::path& para)>;

// Replaces as the plan says. On a failure the old files are put back and the failure is thrown
// again (`FalhaAoDevolver` when even that failed). `moveParaDados` moves one new file in (a rename
// unless a test puts a failure in). On success the kept files are deleted.
void TrocaArquivos(const std::filesystem::path& pasta, const PlanoTroca& plano, const Renomeia& moveParaDados = {});

enum class Retomada { Nenhuma, Concluida, Desfeita };

// Finishes the replacement a killed run left in `pasta` (only for a run that holds the folder's
// lock). Throws std::runtime_error, with the system's reason, when the files cannot be moved.
Retomada RetomaTroca(const std::filesystem::path& pasta);

} // namespace tevora::store
