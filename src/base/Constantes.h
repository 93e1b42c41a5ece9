#pragma once
// The program's base year and version, each written once. Every other spelling of them (the
// previous and the next year, their texts, file and folder names, captions) is derived here or
// from these, so moving the program to another year is one edit.

#include <string_view>

namespace tevora {

inline constexpr int kAnoBase = 2009;
inline constexpr int kAnoAnterior = kAnoBase - 1;
inline constexpr int kAnoSeguinte = kAnoBase + 1;

namespace detalhe {

// A year of four digits as a text usable in constant expressions.
struct TextoAno {
    char digitos[5];
    constexpr operator std::string_view() const { return {digitos, 4}; }
};

constexpr TextoAno textoAno(int ano) {
    return {{static_cast<char>('0' + ano / 1000 % 10), static_cast<char>('0' + ano / 100 % 10),
             static_cast<char>('0' + ano / 10 % 10), static_cast<char>('0' + ano % 10), '\0'}};
}

// The version text: the base year, then the minor and the release number of two digits each.
struct TextoVersao {
    char caracteres[11];
    constexpr operator std::string_view() const { return {caracteres, 10}; }
};

constexpr TextoVersao textoVersao(int ano, int menor, int revisao) {
    TextoAno a = textoAno(ano);
    return {{a.digitos[0], a.digitos[1], a.digitos[2], a.digitos[3], '.', static_cast<char>('0' + menor / 10 % 10),
             static_cast<char>('0' + menor % 10), '.', static_cast<char>('0' + revisao / 10 % 10),
             static_cast<char>('0' + revisao % 10), '\0'}};
}

} // namespace detalhe

inline constexpr detalhe::TextoAno kDigitosAnoBase = detalhe::textoAno(kAnoBase);
inline constexpr detalhe::TextoAno kDigitosAnoAnterior = detalhe::textoAno(kAnoAnterior);
inline constexpr detalhe::TextoAno kDigitosAnoSeguinte = detalhe::textoAno(kAnoSeguinte);
inline constexpr std::string_view kTextoAnoBase = kDigitosAnoBase;
inline constexpr std::string_view kTextoAnoAnterior = kDigitosAnoAnterior;
inline constexpr std::string_view kTextoAnoSeguinte = kDigitosAnoSeguinte;

inline constexpr int kVersaoMenor = 1;
inline constexpr int kVersaoRevisao = 0;
inline constexpr detalhe::TextoVersao kCaracteresVersao = detalhe::textoVersao(kAnoBase, kVersaoMenor, kVersaoRevisao);
inline constexpr std::string_view kVersao = kCaracteresVersao;

static_assert(kAnoBase >= 1000 && kAnoSeguinte <= 9999, "a year of four digits");

} // namespace tevora
