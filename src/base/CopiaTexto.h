#pragma once
// Copies a text into a string that already holds a value, the way rows read one after another
// reuse their strings.

#include <cstring>
#include <string>
#include <string_view>

namespace tevora {

// Most fields keep their length from one row to the next (fixed-width fields): their bytes are
// copied over, without the general assignment's work. `texto` may lie inside `destino`.
inline void CopiaTexto(std::string& destino, std::string_view texto) {
    if (texto.size() == destino.size()) {
        if (!texto.empty()) std::memmove(destino.data(), texto.data(), texto.size());
    } else {
        destino.assign(texto.data(), texto.size());
    }
}

} // namespace tevora
