#pragma once
// Handing files to the transmitter and printing receipts, row by row, with the messages the
// transmission screen gives. Starting the transmitter and printing are the caller's: the screen
// waits for the process without freezing, the tests run it directly.

#include "base/Constantes.h"
#include "base/Interacao.h"
#include "transmission/Listagem.h"
#include "transmission/Recibo.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tevora::transmission {

// Where the transmitter and its hand-over file live: the root is the parent of the program's
// folder; the transmitter is Tramix<ano>/Tramix<ano> under it and reads <root>/Tramix.ini.
struct LocalTransmissor {
    std::filesystem::path raiz;
    std::string anoBase{kTextoAnoBase};
    std::filesystem::path programa() const;       // <raiz>/Tramix<ano>/Tramix<ano>
    std::filesystem::path arquivoEntrega() const; // <raiz>/Tramix.ini
};
LocalTransmissor LocalDoPrograma(const std::filesystem::path& pastaPrograma, const std::string& anoBase);

// True when the last 32 characters of the path begin with "Kivo" and the base year and end
// with ".dec".
bool NomeNoPadrao(const std::filesystem::path& arquivo, const std::string& anoBase);

// The hand-over line: the file's full path, then "1" with certification or "2" without.
std::string LinhaEntrega(const std::filesystem::path& arquivo, bool certificacao);
// Writes the hand-over file anew with that one line; false on an input/output error.
bool GravaArquivoEntrega(const std::filesystem::path& entrega, const std::filesystem::path& arquivo, bool certificacao);
// The file and the certification digit of a hand-over file; nothing when it is missing or its
// line does not end in "1" or "2".
struct Entrega {
    std::filesystem::path arquivo;
    bool certificacao = false;
};
std::optional<Entrega> LeArquivoEntrega(const std::filesystem::path& entrega);

// How the transmitter's run ended: whether it started at all (the caller said why not), and the
// last line it wrote, which says why a declaration was not delivered.
struct FimTransmissor {
    bool iniciou = true;
    std::string ultimaLinha;
};

// Starts the transmitter and returns when its process has ended.
using ExecutaTransmissor = std::function<FimTransmissor(const std::filesystem::path& programa)>;

// What the user is told when the transmitter has ended: the receipt's number and where it was
// written, or that no receipt came, with the transmitter's last line.
struct AvisoTransmissao {
    TipoDialogo tipo;
    std::string texto;
};
AvisoTransmissao AvisoDoFim(const std::filesystem::path& arquivo, const FimTransmissor& fim);

// "&Transmitir" over the selected rows, in list order, each ending with its notice. True when the
// transmitter ran at least once, so that the caller lists the folder again.
bool Transmite(const std::vector<ArquivoListado>& selecionados, bool certificacao, const LocalTransmissor& local,
               Interacao& ui, const ExecutaTransmissor& executa);

// Prints one receipt's values.
using ImprimeRecibo = std::function<void(const ValoresRecibo& valores)>;

// "&Imprime" over the selected rows: a row without a valid receipt gets its message, the others
// are printed.
void ImprimeRecibos(const std::vector<ArquivoListado>& selecionados, Interacao& ui, const ImprimeRecibo& imprime);

// The receipt of a declaration file, checked; nothing when missing or invalid.
std::optional<LinhaRecibo> LeRecibo(const std::filesystem::path& arquivoRec);

} // namespace tevora::transmission
