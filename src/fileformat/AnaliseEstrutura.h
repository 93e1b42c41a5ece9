#pragma once
// The one reader of declaration files. It checks a file's structure record by record (length
// and line ends, printable ranges, sequence numbers, the order of record types, establishment
// keys, the base year, the trailer's counts) while it loads the file into the work tables
// te8Resp, te8Emp and te8Vinc of a work directory. The first structural fault ends the run and
// is described, in one to three rows, in te8Stru. Field contents are the consistency run's.

#include "fileformat/Layout.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tevora {
class Interacao;
namespace store {
class Referencias;
}
} // namespace tevora

namespace tevora::fileformat {

// Results of `Analisa`. Callers test 4 first, then 1; any other value but 3 is a loaded file.
namespace resultado {
inline constexpr std::uint8_t Correta = 0;
inline constexpr std::uint8_t ErroEstrutura = 1; // te8Stru holds the fault; no work tables
// The file could not be copied or read. Bit 1 is set so that a caller that only tests the
// bits never takes it for a loaded file; te8Stru does not exist.
inline constexpr std::uint8_t FalhaCopia = 3;
inline constexpr std::uint8_t Interrompida = 4; // the user stopped it; no work tables
inline constexpr std::uint8_t Retificacao = 8;  // correct, and the header marks a rectification
} // namespace resultado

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

    // False: read with the 2009 layout; true: with the 2008 one. Set before `Analisa`.
    bool LayoutAnterior = false;

    // `anoBase` is the caller's base year: the year a 2009 file must carry, and the year of
    // every te8Stru row. In import mode a previous year's file leaves its bonds' yearly figures
    // behind. The analyser mode changes nothing in the analysis.
    std::uint8_t Analisa(const std::filesystem::path& arquivo, std::string_view anoBase, bool modoImportacao,
                         bool modoAnalisador, long& tipo1, long& tipo2,
                         const std::filesystem::path& diretorioTrabalho, Interacao& ui);

    // Asks for the running analysis to stop; the user is asked at the next record.
    void Interrompe() { interromper_ = true; }

    // The receipt number the file's header says it rectifies (positions 372–383), which the
    // next recording writes again.
    const std::string& CreaDoArquivo() const { return crea_; }

    const LayoutKivo& layout() const { return layout_; }

private:
    LayoutKivo layout_;
    const store::Referencias* referencias_ = nullptr;
    bool interromper_ = false;
    std::string crea_;
};

} // namespace tevora::fileformat
