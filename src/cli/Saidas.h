#pragma once
// Exit codes of tevora-cli beyond each command's own results (0 to 11): the sysexits.h codes
// of faults that are not the declaration's.

namespace tevora::cli::saida {

inline constexpr int Uso = 2;                  // wrong arguments, or an input file that cannot be read
inline constexpr int DestinoIndisponivel = 73; // the destination cannot be written (EX_CANTCREAT)
inline constexpr int ErroEntradaSaida = 74;    // the store failed in the middle of the run (EX_IOERR)
inline constexpr int PastaEmUso = 75;          // another run holds the data folder (EX_TEMPFAIL)
inline constexpr int Instalacao = 78;          // the data folder is missing or damaged (EX_CONFIG)

} // namespace tevora::cli::saida
