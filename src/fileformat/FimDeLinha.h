#pragma once
// How a declaration file's records end, as the first record shows it: whatever follows its 550
// characters (CR LF, LF CR, CR, LF or nothing) must follow every record. Every reader of a
// declaration file steps through its records by this one rule.

#include <cstddef>
#include <string_view>

namespace tevora::fileformat {

struct FimDeLinha {
    int padrao = 0;          // 0 none, 1 CR LF, 2 LF CR, 3 CR, 4 LF
    std::size_t largura = 0; // its characters: 0, 1 or 2
};

// From the first bytes of the file (at least one record and two characters, else no line end).
FimDeLinha FimDeLinhaDoArquivo(std::string_view inicio);

} // namespace tevora::fileformat
