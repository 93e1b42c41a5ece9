#pragma once
// The small routines every rule of the declaration leans on: filling, trimming, digit and date
// tests, and the tests that answer with a message code. Texts are the store's UTF-8; the tests
// that speak of "characters" judge bytes, which is what they mean for the ASCII the declaration
// allows (any accented letter is outside the printable ASCII range and fails `TextoValido`).

#include <string>
#include <string_view>

namespace tevora::validacao {

// A message code: "0000" when the value is acceptable, else the key of a TB8MSG row; "X" for a
// digit field longer than its width.
using Codigo = std::string;

inline const Codigo kValido = "0000";

// The code of a validator that also hands back the text the screens store (trimmed).
struct CodigoTexto {
    Codigo codigo;
    std::string texto;
};

// The tiny tests below are defined here: the checks call them for nearly every field of every
// bond, and the call would cost more than their work.

// A decimal digit, "0" to "9".
inline bool Digito(char c) { return c >= '0' && c <= '9'; }

// The same characters, compared in place: the texts the rules compare are codes of a few
// characters, shorter than the call to the library's comparison.
inline bool Iguais(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Blanks and control characters removed from both ends, as a part of `texto`: for the checks
// that only read the field (no copy).
inline std::string_view Aparado(std::string_view texto) {
    size_t i = 0, f = texto.size();
    while (i < f && static_cast<unsigned char>(texto[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(texto[f - 1]) <= ' ') --f;
    return texto.substr(i, f - i);
}
// The same as a copy.
std::string Apara(std::string_view texto);
// ASCII letters to upper case; other characters unchanged.
std::string Maiusculas(std::string_view texto);
// Characters `inicio`..`inicio + n - 1`, counted from 1, as far as the text reaches.
std::string Trecho(std::string_view texto, size_t inicio, size_t n);

// Zeros in front up to `largura`, then cut to the first `largura` characters: a longer text loses
// its tail.
std::string ZerosEsquerda(std::string_view texto, int largura);
// Blanks on the right up to `largura`, then cut to `largura` characters (UTF-8 characters).
std::string BrancosDireita(std::string_view texto, int largura);
std::string Brancos(int n);
std::string Zeros(int n);
std::string TiraZerosEsquerda(std::string_view texto);
std::string TiraPontos(std::string_view texto);

// Non-empty and every character a decimal digit (no trimming).
inline bool TodosDigitos(std::string_view texto) {
    if (texto.empty()) return false;
    for (char c : texto)
        if (!Digito(c)) return false;
    return true;
}
// After trimming: non-empty and every character a decimal digit.
inline bool SoDigitos(std::string_view texto) { return TodosDigitos(Aparado(texto)); }
// Non-empty and every character "0" (no trimming).
inline bool SoZeros(std::string_view texto) {
    if (texto.empty()) return false;
    for (char c : texto)
        if (c != '0') return false;
    return true;
}
// Every character from the blank to "~", and no double quote or apostrophe; "" is valid.
bool TextoValido(std::string_view texto);
// Every character an ASCII letter.
bool SoLetras(std::string_view texto);
// Exactly 8 digits DDMMAAAA forming a calendar date.
bool DataValida(std::string_view texto);
// True for a text of zeros or one whose characters are not all equal: false for "11111111111".
bool NaoRepetido(std::string_view texto);
bool EmailValido(std::string_view email);

// Trimmed text of digits exactly `largura` long: "0000"; longer: "X"; shorter, empty or with a
// non-digit: "0040".
Codigo ValidaNumerico(std::string_view texto, int largura);
// True when `ValidaNumerico` gives "0000"; for the rules that go on with a valid field, without
// building its code.
inline bool NumericoValido(std::string_view texto, int largura) {
    std::string_view t = Aparado(texto);
    return largura > 0 && t.size() == static_cast<size_t>(largura) && TodosDigitos(t);
}
// As `ValidaNumerico`, but a number that is too short gives "3648".
Codigo ValidaNumericoCurto(std::string_view texto, int largura);
// All digits: "0000"; otherwise "0030".
Codigo TestaNumerico(std::string_view texto);
// Trimmed; not `TextoValido` "0020"; longer than 2 characters "0000"; otherwise "0010".
Codigo ValidaNome(std::string_view texto);

// Helpers the rules share.
inline bool Vazio(std::string_view texto) { return Aparado(texto).empty(); } // nothing but blanks
// Nothing but blanks, or all zeros after trimming.
inline bool VazioOuZeros(std::string_view texto) {
    std::string_view t = Aparado(texto);
    return t.empty() || SoZeros(t);
}
inline bool Presente(std::string_view texto) { return !VazioOuZeros(texto); } // not `VazioOuZeros`
long long Numero(std::string_view texto); // the digits as a number; 0 when not `SoDigitos`
bool ComecaCom(std::string_view texto, std::string_view prefixo);

} // namespace tevora::validacao
