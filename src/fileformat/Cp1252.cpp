#include "fileformat/Cp1252.h"

#include "base/CopiaTexto.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tevora::fileformat {

namespace {

// Bytes 0x80–0x9F; 0 marks the five the code page does not define.
constexpr std::array<std::uint16_t, 32> kFaixa80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t pontoDe(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        std::uint16_t p = kFaixa80[b - 0x80];
        return p ? p : b;
    }
    return b;
}

// The end of the run of ASCII bytes that starts at `i`: most fields are all ASCII, so eight bytes
// are tested at once.
size_t fimAscii(std::string_view bytes, size_t i) {
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t oito;
        std::memcpy(&oito, bytes.data() + i, sizeof oito);
        if (oito & 0x8080808080808080ULL) break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

void anexaUtf8(std::string& r, std::uint32_t p) {
    if (p < 0x80) {
        r += static_cast<char>(p);
    } else if (p < 0x800) {
        r += static_cast<char>(0xC0 | (p >> 6));
        r += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        r += static_cast<char>(0xE0 | (p >> 12));
        r += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (p >> 18));
        r += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (p & 0x3F));
    }
}

// Latin Extended-A (U+0100–U+017F) without its accents, for the characters the code page
// lacks; the few it has (Œ, Š, Ÿ, Ž and their small forms) are found before this table.
constexpr char kLatimEstendido[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNn"
                                   "nNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

int byteDe(std::uint32_t p) {
    if (p < 0x80 || (p >= 0xA0 && p <= 0xFF)) return static_cast<int>(p);
    for (size_t i = 0; i < kFaixa80.size(); ++i)
        if (kFaixa80[i] == p) return static_cast<int>(0x80 + i);
    if (p >= 0x80 && p <= 0x9F) return static_cast<int>(p); // the undefined five, read back
    if (p >= 0x100 && p < 0x100 + sizeof(kLatimEstendido) - 1) return kLatimEstendido[p - 0x100];
    return '?';
}

} // namespace

void cp1252ParaUtf8(std::string_view bytes, std::string& destino) {
    // A run of ASCII is the same bytes in both encodings.
    size_t i = fimAscii(bytes, 0);
    CopiaTexto(destino, bytes.substr(0, i));
    if (i == bytes.size()) return;
    destino.reserve(bytes.size() + bytes.size() / 2);
    while (i < bytes.size()) {
        anexaUtf8(destino, pontoDe(static_cast<unsigned char>(bytes[i])));
        size_t fim = fimAscii(bytes, i + 1);
        destino.append(bytes.data() + i + 1, fim - i - 1);
        i = fim;
    }
}

std::string cp1252ParaUtf8(std::string_view bytes) {
    std::string r;
    cp1252ParaUtf8(bytes, r);
    return r;
}

std::string utf8ParaCp1252(std::string_view texto) {
    std::string r;
    utf8ParaCp1252(texto, r);
    return r;
}

void utf8ParaCp1252(std::string_view texto, std::string& r) {
    r.reserve(r.size() + texto.size());
    for (size_t i = 0; i < texto.size();) {
        // A run of ASCII is the same bytes in both encodings.
        size_t fim = fimAscii(texto, i);
        r.append(texto.data() + i, fim - i);
        i = fim;
        if (i == texto.size()) break;
        auto b = static_cast<unsigned char>(texto[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > texto.size()) {
            r += '?';
            ++i;
            continue;
        }
        std::uint32_t p = n == 1 ? b : b & (0xFF >> (n + 1));
        bool valido = true;
        for (int k = 1; k < n; ++k) {
            auto c = static_cast<unsigned char>(texto[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) valido = false;
            p = (p << 6) | (c & 0x3F);
        }
        if (!valido) {
            r += '?';
            ++i;
            continue;
        }
        r += static_cast<char>(byteDe(p));
        i += static_cast<size_t>(n);
    }
}

bool letraCp1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA: return true;
    default: return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

} // namespace tevora::fileformat
