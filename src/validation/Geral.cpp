#include "validation/Geral.h"

#include <algorithm>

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
    long long n = 0;
    if (t.size() <= 18) { // every field of the declaration: no overflow possible
        for (char c : t) {
            if (!Digito(c)) return 0;
            n = n * 10 + (c - '0');
        }
        return n;
    }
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
