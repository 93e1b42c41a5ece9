#include "recording/Registros.h"

#include "fileformat/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tevora::recording {

std::string textoDoCampo(const std::string& valor, const fileformat::TArquivo& campo) {
    std::string r;
    textoDoCampo(valor, campo, r);
    return r;
}

void textoDoCampo(std::string_view valor, const fileformat::TArquivo& campo, std::string& destino) {
    size_t fim = valor.find_last_not_of(' ');
    valor = fim == std::string_view::npos ? std::string_view{} : valor.substr(0, fim + 1);
    if (valor.empty() && !campo.seVazio.empty()) valor = campo.seVazio;
    auto maiusculas = [](std::string& v) {
        for (char& c : v)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    };
    // Upper case first: letters the code page lacks become unaccented ones, and those stay as
    // they come out of the conversion.
    if (std::all_of(valor.begin(), valor.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        destino.assign(valor.data(), valor.size());
        maiusculas(destino);
        return;
    }
    std::string v(valor);
    maiusculas(v);
    destino.clear();
    fileformat::utf8ParaCp1252(v, destino);
}

namespace {

// Copies the leading bytes of `origem` in upper case, eight at a time while all eight are ASCII;
// returns how many were copied (a multiple of eight, short of the first non-ASCII group).
size_t maiusculasAscii(const char* origem, char* destino, size_t n) {
    constexpr std::uint64_t altos = 0x8080808080808080ull, um = 0x0101010101010101ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, origem + i, 8);
        if (x & altos) break;
        // Per byte, bit 7 set when the byte is at least 'a' and when it is past 'z'.
        const std::uint64_t aPartirDeA = x + um * (0x80 - 'a');
        const std::uint64_t depoisDeZ = x + um * (0x80 - 'z' - 1);
        const std::uint64_t minuscula = aPartirDeA & ~depoisDeZ & altos;
        x ^= minuscula >> 2; // 0x80 >> 2 is the case bit
        std::memcpy(destino + i, &x, 8);
    }
    return i;
}

} // namespace

void colocaValor(std::string& registro, const fileformat::TArquivo& campo, std::string_view valor,
                 std::string& rascunho) {
    if (!campo.descrito()) return;
    size_t fim = valor.find_last_not_of(' ');
    valor = fim == std::string_view::npos ? std::string_view{} : valor.substr(0, fim + 1);
    if (valor.empty() && !campo.seVazio.empty()) valor = campo.seVazio;
    auto inicio = static_cast<size_t>(campo.posicao - 1);
    auto tamanho = static_cast<size_t>(campo.tamanho);
    if (inicio + tamanho > registro.size()) registro.resize(inicio + tamanho, ' ');
    const size_t n = std::min(valor.size(), tamanho);
    char* destino = registro.data() + inicio;
    size_t i = maiusculasAscii(valor.data(), destino, n);
    for (; i < n; ++i) {
        char c = valor[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The text may be cut only after its conversion: bytes and characters differ.
            textoDoCampo(valor, campo, rascunho);
            fileformat::Coloca(registro, campo, rascunho);
            return;
        }
        destino[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Bytes past the cut are never looked at: an accented letter there does not change the field.
    std::fill(destino + n, destino + tamanho, ' ');
}

std::string MarcaVersao(std::string_view versao) {
    if (versao.size() < 10) return "V";
    return "V" + std::string(versao.substr(5, 2)) + std::string(versao.substr(8, 2));
}

} // namespace tevora::recording
