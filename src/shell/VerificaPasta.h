#pragma once
// A data folder checked as start-up checks it, and further: every table present, each a
// readable database holding its table, the reference tables that are never empty not empty,
// every index valid (rebuilt when its file is missing or out of step). A folder that fails is
// an installation fault, named by its file, and never the declaration's.

#include "base/Interacao.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tevora::shell {

struct FalhaInstalacao {
    std::string arquivo; // "TB8MUNIC.DB"
    std::string motivo;  // "ausente", "danificado: …", "vazio", …
    std::string mensagem(const std::filesystem::path& pasta) const;
};

// The first fault of the folder; empty when it serves. May rebuild indexes (warnings through `ui`).
// The tables named in `substituidas` ("BD8VINC") are left out: the run is about to replace their
// files, which is how a damaged one is repaired.
std::optional<FalhaInstalacao> DiagnosticaPastaDados(const std::filesystem::path& pasta, Interacao& ui,
                                                     const std::vector<std::string>& substituidas = {});

// Removes what killed runs left in the folder (work copies); only for a run holding its lock.
void RemoveRestosDeExecucoes(const std::filesystem::path& pasta);

} // namespace tevora::shell
