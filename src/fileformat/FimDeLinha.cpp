/*
 * Classifies the line end by the one or two bytes right after the first record and returns its
 * pattern code and width, or the zero default when the file is too short or neither byte is CR or
 * LF.
 */
#include "fileformat/FimDeLinha.h"

#include "fileformat/Layout.h"

namespace tevora::fileformat {

FimDeLinha FimDeLinhaDoArquivo(std::string_view inicio) {
    constexpr char CR = '\r', LF = '\n';
    constexpr auto n = static_cast<std::size_t>(kTamanhoRegistro);
    if (inicio.size() < n + 1) return {};
    char c551 = inicio[n];
    // A file that ends one byte after the first record gets '\0' here, so a lone CR or LF there
    // reads as pattern 3 or 4.
    char c552 = inicio.size() > n + 1 ? inicio[n + 1] : '\0';
    if (c551 == CR && c552 == LF) return {1, 2};
    if (c551 == LF && c552 == CR) return {2, 2};
    if (c551 == CR) return {3, 1};
    if (c551 == LF) return {4, 1};
    return {};
}

} // namespace tevora::fileformat
