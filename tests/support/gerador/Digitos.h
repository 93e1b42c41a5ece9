#pragma once
// Check digits of CNPJ, CPF and PIS/PASEP numbers, computed as the validators check them, for
// the generated declarations.

#include <string>

namespace tevora::gerador {

inline char digitoMod11(const std::string& s, const int* pesos, int n) {
    int soma = 0;
    for (int i = 0; i < n; ++i) soma += (s[static_cast<size_t>(i)] - '0') * pesos[i];
    int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

inline std::string comDigitosCnpj(const std::string& doze) {
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string s = doze;
    s += digitoMod11(s, p1, 12);
    s += digitoMod11(s, p2, 13);
    return s;
}

inline std::string comDigitosCpf(const std::string& nove) {
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2}, p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string s = nove;
    s += digitoMod11(s, p1, 9);
    s += digitoMod11(s, p2, 10);
    return s;
}

// Empty when the ten digits have no valid check digit (a remainder of 1).
inline std::string comDigitoPis(const std::string& dez) {
    static const int p[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += (dez[static_cast<size_t>(i)] - '0') * p[i];
    int r = soma % 11;
    if (r == 1) return {};
    return dez + static_cast<char>('0' + (r == 0 ? 0 : 11 - r));
}

} // namespace tevora::gerador
