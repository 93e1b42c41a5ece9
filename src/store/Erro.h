#pragma once
// Failures of the table store. They carry a numeric code whose high byte is its category,
// the way the error dialog shows them.

#include <stdexcept>
#include <string>

namespace tevora::store {

namespace codigo {
inline constexpr int ChaveDuplicada = 0x2601;      // 9729
inline constexpr int TabelaOcupada = 0x2803;       // 10243
inline constexpr int ArquivoAusente = 0x2202;      // 8706
inline constexpr int IndiceAusente = 0x2F03;       // 12035
inline constexpr int IndiceDesatualizado = 0x2F06; // 12038
inline constexpr int ErroSql = 0x3302;             // 13058
inline constexpr int ErroArquivo = 0x2101;         // 8449
inline constexpr int UsoIncorreto = 0x2A01;        // 10753
} // namespace codigo

class ErroStore : public std::runtime_error {
public:
    ErroStore(int codigo, const std::string& texto, int codigoAnterior = 0)
        : std::runtime_error(texto), codigo_(codigo), anterior_(codigoAnterior) {}

    int codigo() const { return codigo_; }
    int categoria() const { return codigo_ >> 8; }
    // The code of the error beneath this one in the engine's stack (0 when none).
    int codigoAnterior() const { return anterior_; }

    bool ocupada() const { return codigo_ == codigo::TabelaOcupada; }
    bool chaveDuplicada() const { return codigo_ == codigo::ChaveDuplicada; }

private:
    int codigo_;
    int anterior_;
};

// The engine's own texts for a code and for a category, as the fatal error dialog shows them.
std::string textoCodigo(int codigo);
std::string textoCategoria(int categoria);

} // namespace tevora::store
