#pragma once
// "Cópia de Segurança (Gravar)": the three declaration tables, their index files and whatever
// else bears their names, saved into one archive titled "Kivo" and the base year.
//
// The copy is taken from one consistent moment: the store's files are read under one read
// transaction of the engine that spans them all (shared locks on every file, taken together
// and given back to a writer that got in first), and copied through the engine's backup API
// into the work folder. Writers wait only for that copy, not for the compression.

#include "base/Constantes.h"
#include "base/Interacao.h"
#include "store/Banco.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tevora::utilitarios {

struct OpcoesBackup {
    std::string anoBase{kTextoAnoBase};
    // Upper bound of a volume (below the free space of the target).
    std::uint64_t volumeMaximo = 2000000000;
    std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> espacoLivre;
    // The longest wait for another program that is committing to the store's files.
    std::chrono::milliseconds esperaOcupado{store::kEsperaOcupadoMs};
};

struct ResultadoBackup {
    enum class Situacao { Gravada, Cancelada, Falhou } situacao = Situacao::Falhou;
    std::vector<std::filesystem::path> volumes; // the files written, first one first
    std::string detalhe;                        // what went wrong, for the command line
};

// Writes the archive `arquivo` (and NAME.b02, ... when the target cannot hold it in one piece),
// telling the user through `ui`: the volume prompts, the space warnings, the error and the
// success message. A cancelled or failed backup leaves no part of the archive behind.
ResultadoBackup GravaBackup(const std::filesystem::path& pastaDados, const std::filesystem::path& arquivo,
                            Interacao& ui, const OpcoesBackup& opcoes = {});

// How the consistent copy waits while another program commits to the store's files: short
// pauses up to `limite` in all, `aguardando` called before each (false from it stops the copy
// with CopiaInterrompida). Files still busy at the end fail the copy with a text that says so.
struct EsperaDaCopia {
    std::chrono::milliseconds limite{store::kEsperaOcupadoMs};
    std::function<bool()> aguardando;
};

// The consistent copy alone: the files of the three tables as of one moment, into `destino`
// under the names the archive gives them. Returns the files written.
std::vector<std::filesystem::path> CopiaConsistente(const std::filesystem::path& pastaDados,
                                                    const std::filesystem::path& destino,
                                                    const EsperaDaCopia& espera = {});

// The user stopped a copy that was waiting for another program.
class CopiaInterrompida : public std::exception {
public:
    const char* what() const noexcept override { return "cópia interrompida"; }
};

} // namespace tevora::utilitarios
