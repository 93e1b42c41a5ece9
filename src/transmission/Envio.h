#pragma once
// What the stand-in transmitter does with the file it is handed: it checks the seal and the
// records' structure (in a work folder of its own, never the program's data folder, which the
// program holds while it waits), and writes beside the file the receipt the transmission screen
// reads. Nothing goes over the network.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tevora {
class Interacao;
}

namespace tevora::transmission {

// Exit codes of the transmitter.
namespace envio {
inline constexpr int Enviado = 0;
inline constexpr int EntregaInvalida = 2; // hand-over file missing or malformed
inline constexpr int ArquivoIlegivel = 3;
inline constexpr int SemSelo = 4; // not recorded with a seal, or the seal does not match
inline constexpr int ErroEstrutura = 5;
inline constexpr int ReciboNaoGravado = 6;
} // namespace envio

struct ResultadoEnvio {
    int codigo = envio::Enviado;
    std::string mensagem; // what the terminal shows
    std::filesystem::path recibo;
    std::string linha; // the receipt's line
};

// `data` ddmmaaaa and `hora` hhmm of the receipt; `anoBase` the year the file must carry.
ResultadoEnvio EnviaArquivo(const std::filesystem::path& arquivo, const std::string& anoBase, const std::string& data,
                            const std::string& hora, Interacao& ui);

// The CRC-32 of a whole file continued from the receipts' start value; nothing when unreadable.
std::optional<std::uint32_t> Crc32Arquivo(const std::filesystem::path& arquivo);

} // namespace tevora::transmission
