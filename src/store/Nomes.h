#pragma once
// Names the store builds for its own SQL: quoted identifiers, file stems, index table names.
// Internal to the store.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tevora::store::nomes {

inline std::string minusculo(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

inline std::string maiusculo(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::toupper(c); });
    return r;
}

// An identifier in double quotes, inner quotes doubled.
inline std::string aspas(std::string_view id) {
    std::string r = "\"";
    for (char c : id) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// "BD8VINC.DB" -> "BD8VINC"
inline std::string baseDe(std::string_view arquivo) { return std::string(arquivo.substr(0, arquivo.rfind('.'))); }

// The table inside an index file: "BD8VINC.DB" and "PX" -> "BD8VINC_PX".
inline std::string tabelaIndice(std::string_view arquivoTabela, std::string_view extensao) {
    return baseDe(arquivoTabela) + "_" + maiusculo(extensao);
}

} // namespace tevora::store::nomes
