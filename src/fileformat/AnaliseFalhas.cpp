// The rows of te8Stru that describe the first structural fault of a file.

#include "fileformat/AnaliseExecucao.h"

#include "fileformat/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tevora::fileformat::detalhe {

namespace {

std::string seisDigitos(long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06ld", n);
    return buf;
}

std::string hexadecimal(unsigned char c) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", c);
    return buf;
}

bool visivel(unsigned char c) { return imprimivel(static_cast<char>(c)) || letraCp1252(c); }

} // namespace

bool digito(char c) { return c >= '0' && c <= '9'; }

bool imprimivel(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 126;
}

std::string caractereVisivel(unsigned char c) {
    if (visivel(c)) return cp1252ParaUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
    return hexadecimal(c) + "(hexadecimal)";
}

// The line end that differs from the first record's: the character at 551, and for two-character
// line ends the one at 552. The first carries "(hexadecimal)" only when the second is shown as
// itself, which keeps both within the 20 characters of the column.
std::string Execucao::conteudo1900(std::string_view efetivo) const {
    auto c551 = static_cast<unsigned char>(efetivo[550]);
    if (tipoFimDeLinha_ < 2) return caractereVisivel(c551);
    auto c552 = static_cast<unsigned char>(efetivo[551]);
    std::string r = visivel(c551) ? caractereVisivel(c551) : hexadecimal(c551) + (visivel(c552) ? "(hexadecimal)" : "");
    return r + caractereVisivel(c552);
}

std::string Execucao::sequenciaDe(int codigo, const Parte& parte) const {
    if (codigo == 1902) return seisDigitos(parte.atual ? sequenciaAnterior_ + 1 : sequenciaAnterior_);
    std::string_view s = parte.registro.substr(0, std::min<size_t>(6, parte.registro.size()));
    if (s.size() == 6 && std::all_of(s.begin(), s.end(), digito)) {
        long n = 0;
        std::from_chars(s.data(), s.data() + 6, n);
        if (parte.atual && n != sequenciaAnterior_ + 1) return seisDigitos(sequenciaAnterior_ + 1);
        return std::string(s);
    }
    return seisDigitos(parte.atual ? sequenciaAnterior_ + 1 : sequenciaAnterior_);
}

void Execucao::falha(int codigo, std::initializer_list<Parte> partes) {
    if (!linhasErro_.empty()) return; // one fault per analysis
    for (const Parte& p : partes) {
        LinhaEstrutura l;
        l.coMsg = std::to_string(codigo);
        l.sequencia = sequenciaDe(codigo, p);
        if (p.registro.size() >= 22) {
            std::string_view ip = p.registro.substr(6, 16);
            if (std::all_of(ip.begin(), ip.end(), imprimivel)) l.inscricaoPrefixo = std::string(ip);
        }
        l.tipoCampo = p.tipoCampo;
        l.posicaoInicial = p.posicao;
        l.conteudo = p.conteudo;
        linhasErro_.push_back(std::move(l));
    }
}

} // namespace tevora::fileformat::detalhe
