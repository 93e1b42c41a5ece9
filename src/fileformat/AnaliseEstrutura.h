#pragma once
// The one reader of declaration files. It checks a file's structure record by record (length
// and line ends, printable ranges, sequence numbers, the order of record types, establishment
// keys, the base year, the trailer's counts) and hands each accepted record, as the row of its
// work table, to a `DestinoEstrutura`. `Analisa` loads them into the work tables te8Resp, te8Emp
// and te8Vinc of a work directory; the first structural fault ends the run and is described,
// in one to three rows, in te8Stru. Field contents are the consistency run's.

#include "fileformat/DestinoEstrutura.h"
#include "fileformat/Layout.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tevora {
class Interacao;
namespace store {
class Banco;
class Referencias;
} // namespace store
} // namespace tevora

namespace tevora::fileformat {

// Results of `Analisa`.
enum class ResultadoAnalise {
    Correta,
    ErroEstrutura, // te8Stru holds the fault; no work tables
    FalhaCopia,    // the file could not be copied or read; no work tables, no te8Stru
    Interrompida,  // the user stopped it; no work tables
    Retificacao,   // correct, and the header marks a rectification
};

// True when the work tables hold the file.
inline bool ArquivoCarregado(ResultadoAnalise r) {
    return r == ResultadoAnalise::Correta || r == ResultadoAnalise::Retificacao;
}

// The work copy in the work directory is "R01TXZZZ-" + six characters unique to the run +
// ".$$$", so that two analyses never share one; it is removed at the end of every analysis.
inline constexpr const char* kCopiaDeTrabalho = "R01TXZZZ.$$$";
bool EhCopiaDeTrabalho(std::string_view nomeArquivo);
// Removes the work copies killed runs left in `pasta`; only for a run that holds the folder's
// lock. Returns how many were removed.
int RemoveCopiasAbandonadas(const std::filesystem::path& pasta);

class TAnaliseEstrutura {
public:
    // Descriptions of codes come from `referencias`, which must outlive the instance; without
    // them, from the reference tables of the work directory when it holds them.
    TAnaliseEstrutura();
    explicit TAnaliseEstrutura(const store::Referencias& referencias);

    // False: read with the current layout; true: with the previous year's. Set before `Analisa`.
    bool LayoutAnterior = false;
    // Called with every bond row `Analisa` appends to the work table, its row id set.
    std::function<void(const store::Registro&)> AoGuardarVinculo;

    // A data folder that cannot take the work copy (no room, read-only) throws store::ErroStore
    // with the system's reason: the fault is the folder's, not the file's.
    // `anoBase` is the caller's base year: the year a file of the current layout must carry, and the year of
    // every te8Stru row. In import mode a previous year's file leaves its bonds' yearly figures
    // behind. The analyser mode changes nothing in the analysis.
    ResultadoAnalise Analisa(const std::filesystem::path& arquivo, std::string_view anoBase, bool modoImportacao,
                             bool modoAnalisador, long& tipo1, long& tipo2,
                             const std::filesystem::path& diretorioTrabalho, Interacao& ui);
    // The same in the folder of `banco`. The run replaces the work tables' files through a
    // connection of its own, so the connection of `banco` lets go of its tables before it, and of
    // whatever it attached meanwhile after it.
    ResultadoAnalise Analisa(const std::filesystem::path& arquivo, std::string_view anoBase, bool modoImportacao,
                             bool modoAnalisador, long& tipo1, long& tipo2, store::Banco& banco, Interacao& ui);

    // The same reading of `arquivo` in place, with no work copy and no store: what it accepts,
    // and a fault's rows, go to `destino`. FalhaCopia when the file cannot be read (nothing is
    // shown then). Descriptions come from the references given at construction, or none.
    ResultadoAnalise AnalisaPara(const std::filesystem::path& arquivo, std::string_view anoBase, bool modoImportacao,
                                 long& tipo1, long& tipo2, DestinoEstrutura& destino, Interacao& ui);

    // Asks for the running analysis to stop; the user is asked at the next record.
    void Interrompe() { interromper_ = true; }

    // The receipt number the file's header says it rectifies (positions 372–383), which the
    // next recording writes again.
    const std::string& CreaDoArquivo() const { return crea_; }

    const LayoutKivo& layout() const { return layout_; }

private:
    ResultadoAnalise le(const std::filesystem::path& arquivo, const store::Referencias& referencias,
                        std::string_view anoBase, bool modoImportacao, long& tipo1, long& tipo2,
                        DestinoEstrutura& destino, Interacao& ui);

    LayoutKivo layout_;
    bool layoutAnteriorCarregado_ = false; // which of the two `layout_` holds
    const store::Referencias* referencias_ = nullptr;
    bool interromper_ = false;
    std::string crea_;
};

} // namespace tevora::fileformat
