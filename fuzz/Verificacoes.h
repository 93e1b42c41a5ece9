#pragma once
// What the fuzz targets check beside the sanitizers: a property that fails stops the run at once
// (libFuzzer keeps the input that broke it).

#include <cstdlib>
#include <string_view>

namespace tevora::fuzz {

inline void Confere(bool condicao) {
    if (!condicao) std::abort();
}

inline bool Utf8Valido(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

// Characters of a valid UTF-8 text.
inline size_t Caracteres(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace tevora::fuzz
