#include "validation/Digitos.h"

#include "validation/Geral.h"

namespace tevora::validacao {

namespace {

int d(std::string_view s, size_t posicao) { return s[posicao - 1] - '0'; } // posicao counted from 1

// Modulo-11 digit with weights rising from 2 at the right-most of the first `n` characters
// and starting again at 2 after `teto`.
int moduloOnze(std::string_view s, size_t n, int teto) {
    int soma = 0, peso = 2;
    for (size_t i = n; i >= 1; --i) {
        soma += d(s, i) * peso;
        peso = peso == teto ? 2 : peso + 1;
    }
    int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool DigitoCnpj(std::string_view s) {
    if (s.size() != 14 || !TodosDigitos(s)) return false;
    if (s.substr(8, 4) == "0000") return false;
    return moduloOnze(s, 12, 9) == d(s, 13) && moduloOnze(s, 13, 9) == d(s, 14);
}

bool DigitoCei(std::string_view s) {
    if (s.size() != 14 || !TodosDigitos(s)) return false;
    if (s.substr(0, 2) != "00" || s.substr(2, 4) == "0000") return false;
    static const int pesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (size_t i = 0; i < 11; ++i) soma += d(s, i + 3) * pesos[i];
    int ultimosDois = soma % 100;
    int u = (ultimosDois / 10 + ultimosDois % 10) % 10;
    return (10 - u) % 10 == d(s, 14);
}

bool DigitoCpf(std::string_view s) {
    if (s.size() != 11 || !TodosDigitos(s)) return false;
    return moduloOnze(s, 9, 11) == d(s, 10) && moduloOnze(s, 10, 11) == d(s, 11);
}

bool DigitoPis(std::string_view s) {
    if (s.size() != 11 || !TodosDigitos(s)) return false;
    if (s[0] != '1' && s[0] != '2') return false;
    if (s == "12345678900" || s == "10987654321" || s == "10000000008") return false;
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (size_t i = 0; i < 10; ++i) soma += d(s, i + 1) * pesos[i];
    int r = soma % 11;
    if (r == 1) return false;
    return (r == 0 ? 0 : 11 - r) == d(s, 11);
}

} // namespace tevora::validacao
