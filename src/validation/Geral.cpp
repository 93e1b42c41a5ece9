#include "validation/Geral.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tevora::validacao {

namespace {

bool letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Number of UTF-8 characters, and the byte length of the first `n` of them.
size_t caracteres(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
size_t bytesDosPrimeiros(std::string_view s, size_t n) {
    size_t i = 0, contados = 0;
    while (i < s.size()) {
        if ((s[i] & 0xC0) != 0x80) {
            if (contados == n) break;
            ++contados;
        }
        ++i;
    }
    return i;
}

bool bissexto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// Eight characters at `p` read at once: true and their number in `n` when all are digits. Money
// fields and dates are eight digits or more, read once per bond and month.
bool oitoDigitos(const char* p, std::uint64_t& n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        // Each byte 0x30–0x39: high half 3, and the low half plus 6 still below 16.
        if (((v & 0xF0F0F0F0F0F0F0F0ULL) | (((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
            0x3333333333333333ULL)
            return false;
        // Pairs, then fours, then all eight: the first character is the lowest byte.
        v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
        v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
        n = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
        return true;
    } else {
        n = 0;
        for (int i = 0; i < 8; ++i) {
            if (!Digito(p[i])) return false;
            n = n * 10 + static_cast<std::uint64_t>(p[i] - '0');
        }
        return true;
    }
}

} // namespace

std::string Apara(std::string_view texto) { return std::string(Aparado(texto)); }

std::string Maiusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string Trecho(std::string_view texto, size_t inicio, size_t n) {
    if (inicio < 1 || inicio > texto.size()) return {};
    return std::string(texto.substr(inicio - 1, n));
}

std::string ZerosEsquerda(std::string_view texto, int largura) {
    if (largura <= 0) return {};
    size_t w = static_cast<size_t>(largura);
    size_t n = caracteres(texto);
    std::string r = n < w ? std::string(w - n, '0') + std::string(texto) : std::string(texto);
    return r.substr(0, bytesDosPrimeiros(r, w));
}

std::string BrancosDireita(std::string_view texto, int largura) {
    if (largura <= 0) return {};
    size_t w = static_cast<size_t>(largura);
    size_t n = caracteres(texto);
    std::string r = n < w ? std::string(texto) + std::string(w - n, ' ') : std::string(texto);
    return r.substr(0, bytesDosPrimeiros(r, w));
}

std::string Brancos(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }
std::string Zeros(int n) { return n > 0 ? std::string(static_cast<size_t>(n), '0') : std::string(); }

std::string TiraZerosEsquerda(std::string_view texto) {
    size_t i = 0;
    while (i < texto.size() && texto[i] == '0') ++i;
    return std::string(texto.substr(i));
}

std::string TiraPontos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c != '.') r += c;
    return r;
}

bool TextoValido(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u >= 32 && u <= 126 && c != '"' && c != '\'';
    });
}

bool SoLetras(std::string_view texto) { return std::all_of(texto.begin(), texto.end(), letra); }

bool DataValida(std::string_view texto) {
    if (texto.size() != 8 || !TodosDigitos(texto)) return false;
    auto d = [&](size_t i) { return texto[i] - '0'; };
    int dia = d(0) * 10 + d(1), mes = d(2) * 10 + d(3), ano = ((d(4) * 10 + d(5)) * 10 + d(6)) * 10 + d(7);
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return false;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int limite = dias[mes - 1] + (mes == 2 && bissexto(ano) ? 1 : 0);
    return dia <= limite;
}

bool NaoRepetido(std::string_view texto) {
    if (SoZeros(texto)) return true;
    return std::any_of(texto.begin(), texto.end(), [&](char c) { return c != texto.front(); });
}

bool EmailValido(std::string_view e) {
    auto permitido = [](char c) {
        return c == '-' || c == '.' || Digito(c) || (c >= '@' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
    };
    if (e.empty() || !std::all_of(e.begin(), e.end(), permitido)) return false;
    if (e.front() == '.' || e.front() == '_' || e.front() == '-') return false;
    if (e.back() == '.' || e.back() == '@') return false;
    size_t arroba = e.find('@');
    if (arroba == std::string_view::npos || arroba == 0) return false;
    if (e.find("..") != std::string_view::npos) return false;
    if (e.find('@', arroba + 1) != std::string_view::npos) return false;
    std::string_view dominio = e.substr(arroba + 1);
    if (dominio.size() < 2 || dominio.find('.', 1) == std::string_view::npos) return false;
    char antes = e[arroba - 1];
    if (antes == '.' || antes == '_' || antes == '-') return false;
    if (dominio.front() == '_' || dominio.front() == '-') return false;
    size_t ponto = dominio.find('.');
    if (dominio.find_first_of("_-", ponto) != std::string_view::npos) return false;
    return true;
}

Codigo ValidaNumerico(std::string_view texto, int largura) {
    std::string_view t = Aparado(texto);
    if (!TodosDigitos(t)) return "0040";
    size_t w = largura > 0 ? static_cast<size_t>(largura) : 0;
    if (t.size() == w) return kValido;
    return t.size() > w ? "X" : "0040";
}

Codigo ValidaNumericoCurto(std::string_view texto, int largura) {
    std::string_view t = Aparado(texto);
    Codigo c = ValidaNumerico(t, largura);
    if (c == "0040" && TodosDigitos(t)) return "3648";
    return c;
}

Codigo TestaNumerico(std::string_view texto) { return SoDigitos(texto) ? kValido : "0030"; }

Codigo ValidaNome(std::string_view texto) {
    std::string_view t = Aparado(texto);
    if (!TextoValido(t)) return "0020";
    return t.size() > 2 ? kValido : "0010";
}

long long Numero(std::string_view texto) {
    // One pass over the trimmed text: the checks call this for nearly every numeric field.
    std::string_view t = Aparado(texto);
    if (t.size() <= 18) { // every field of the declaration: no overflow possible
        std::uint64_t n = 0, oito = 0;
        size_t i = 0;
        for (; i + 8 <= t.size(); i += 8) {
            if (!oitoDigitos(t.data() + i, oito)) return 0;
            n = n * 100000000 + oito;
        }
        for (; i < t.size(); ++i) {
            if (!Digito(t[i])) return 0;
            n = n * 10 + static_cast<std::uint64_t>(t[i] - '0');
        }
        return static_cast<long long>(n);
    }
    long long n = 0;
    size_t i = 0;
    for (; i < t.size(); ++i) {
        if (!Digito(t[i])) return 0;
        if (n > 99999999999999999LL) break; // far beyond any field of the declaration
        n = n * 10 + (t[i] - '0');
    }
    for (; i < t.size(); ++i)
        if (!Digito(t[i])) return 0;
    return n;
}

bool ComecaCom(std::string_view texto, std::string_view prefixo) { return texto.substr(0, prefixo.size()) == prefixo; }

} // namespace tevora::validacao
