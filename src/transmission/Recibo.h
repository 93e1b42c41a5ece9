#pragma once
// The receipt the transmitter leaves beside a file it has sent: a .rec of the same name whose
// first line carries, by position, the receipt number, the declaration's inscription, counts,
// date, time and hash, and in positions 91-100 a check value of positions 1-90. Only a line
// whose fields are digits (the hash hexadecimal digits) and whose check value matches is taken
// for a receipt.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tevora::transmission {

inline constexpr std::size_t kTamanhoLinhaRecibo = 100;
inline constexpr std::size_t kTamanhoConferido = 90;
inline constexpr const char* kReciboInvalido = "Arquivo .rec inválido";

// The one start value of every receipt check: the transmitter and this program must agree on it.
inline constexpr std::uint32_t kInicioVerificacao = 0x4B49564Fu;

// zlib's CRC-32 of `dados` continued from `kInicioVerificacao`.
std::uint32_t Crc32(std::string_view dados, std::uint32_t inicio = kInicioVerificacao);
// A check value as receipts write it: 10 digits with leading zeros.
std::string DezDigitos(std::uint32_t valor);

// The first line of a receipt, field by field, as written (digits with their zeros).
struct LinhaRecibo {
    std::string numero;           // 1-9, first character "5", "3" or "9"
    std::string inscricao;        // 10-23
    std::string crcArquivo;       // 24-33, check value of the declaration file
    std::string estabelecimentos; // 34-38
    std::string vinculos;         // 39-44
    std::string data;             // 45-52, ddmmaaaa
    std::string hora;             // 53-56, hhmm
    std::string hash;             // 59-90
    std::string crcRecibo;        // 91-100
};

// The fields of a receipt line; nothing when the line is short, a numeric field holds anything
// but digits, the receipt number starts with another character, or positions 91-100 are not the
// check value of positions 1-90. A line end after position 100 is allowed.
std::optional<LinhaRecibo> LeLinhaRecibo(std::string_view linha);

// The line the transmitter writes for these fields (`crcRecibo` is computed, not taken).
std::string MontaLinhaRecibo(const LinhaRecibo& campos);

// The .rec beside a declaration file.
std::filesystem::path CaminhoRecibo(const std::filesystem::path& arquivoDec);
// The first line of a file (without its line end); nothing when it cannot be read.
std::optional<std::string> PrimeiraLinha(const std::filesystem::path& arquivo);

// The values the receipt report shows.
struct ValoresRecibo {
    std::string crea;    // receipt number as shown: "590", "390" or "990" and positions 1-9
    std::string cnpj;    // inscription in the CNPJ mask when it is a CNPJ, the CEI mask otherwise
    std::string qtdVinc; // without leading zeros, "." before the last three digits
    std::string qtdEstab;
    std::string crcArqKivo; // as read
    std::string data;       // "dd/mm/aaaa às "
    std::string hora;       // "hh:mm"
    std::string hash;       // eight groups of four characters joined by "."
    std::string crcRecibo;  // as read
};
ValoresRecibo ValoresDoRecibo(const LinhaRecibo& linha);

// A count without leading zeros, with "." before its last three digits when it has 4 to 6.
std::string QuantidadeComPonto(std::string_view digitos);
// The 32 characters of a hash as eight groups of four joined by ".".
std::string HashEmGrupos(std::string_view hash);

} // namespace tevora::transmission
