#pragma once
// Exit codes of tevora-cli beyond each command's own results (0 to 11): the sysexits.h codes
// of faults that are not the declaration's; and, in one place, what the declaration's own
// results become.

#include "consistency/ConsisteDeclaracao.h"
#include "fileformat/AnaliseEstrutura.h"

namespace tevora::cli::saida {

inline constexpr int Uso = 2;                  // wrong arguments, or an input file that cannot be read
inline constexpr int DestinoIndisponivel = 73; // the destination cannot be written (EX_CANTCREAT)
inline constexpr int ErroEntradaSaida = 74;    // the store failed in the middle of the run (EX_IOERR)
inline constexpr int PastaEmUso = 75;          // another run holds the data folder (EX_TEMPFAIL)
inline constexpr int Instalacao = 78;          // the data folder is missing or damaged (EX_CONFIG)

inline constexpr int ErroEstrutura = 11; // analisar, gravar: the file's structure is wrong

} // namespace tevora::cli::saida

namespace tevora::cli {

// 0 no fault, 1 warnings, 2 errors, 3 errors and warnings, 4 interrupted.
int CodigoSaida(consistencia::ResultadoConsistencia r);
// 0 correct, 1 structural fault, 2 unreadable, 4 interrupted, 8 correct and rectifying.
int CodigoSaida(fileformat::ResultadoAnalise r);

} // namespace tevora::cli
