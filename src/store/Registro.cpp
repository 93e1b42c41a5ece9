#include "store/Registro.h"

#include "store/Erro.h"

#include <cstring>

namespace tevora::store {

namespace {

inline char minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A few characters and the length, in lower case, so that any spelling of a name lands on its
// slot; a full comparison confirms the match.
inline __attribute__((always_inline)) std::uint32_t hashNome(std::string_view nome) {
    if (nome.empty()) return 0;
    auto c = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(minuscula(nome[i]))); };
    size_t n = nome.size();
    return static_cast<std::uint32_t>(n) * 2654435761u ^ (c(0) * 31u + c(n - 1)) * 40503u ^ c(n / 2) * 97u ^
           c((n * 3) / 4) * 7919u;
}

} // namespace

ColunasTabela::ColunasTabela(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {
    size_t tamanho = 16;
    while (tamanho < colunas_.size() * 4) tamanho *= 2;
    vagas_.assign(tamanho, 0);
    for (size_t i = 0; i < colunas_.size(); ++i) {
        if (posicao(colunas_[i].nome) != npos) continue; // the first of two equal names wins, as a scan would
        size_t v = hashNome(colunas_[i].nome) & (tamanho - 1);
        while (vagas_[v] != 0) v = (v + 1) & (tamanho - 1);
        vagas_[v] = static_cast<std::uint32_t>(i + 1);
    }
}

size_t ColunasTabela::posicao(std::string_view nome) const {
    if (vagas_.empty()) return npos;
    size_t mascara = vagas_.size() - 1;
    for (size_t v = hashNome(nome) & mascara; vagas_[v] != 0; v = (v + 1) & mascara) {
        size_t i = vagas_[v] - 1;
        const std::string& n = colunas_[i].nome;
        if (n.size() == nome.size() && (std::memcmp(n.data(), nome.data(), n.size()) == 0 || mesmoNome(n, nome)))
            return i;
    }
    return npos;
}

Registro::Registro(std::shared_ptr<const ColunasTabela> colunas)
    : colunas_(std::move(colunas)), valores_(colunas_->lista().size()) {}

Registro::Registro(const std::shared_ptr<const std::vector<Coluna>>& colunas)
    : Registro(std::make_shared<const ColunasTabela>(colunas ? *colunas : std::vector<Coluna>{})) {}

size_t Registro::indice(std::string_view coluna) const {
    if (colunas_) {
        size_t i = colunas_->posicao(coluna);
        if (i != ColunasTabela::npos) return i;
    }
    throw ErroStore(codigo::UsoIncorreto, "Campo inexistente: " + std::string(coluna));
}

const std::string& Registro::operator[](std::string_view coluna) const { return valores_[indice(coluna)]; }

void Registro::define(std::string_view coluna, std::string valor) { valores_[indice(coluna)] = std::move(valor); }

std::string_view textoNormalizadoLongo(std::string_view valor, int largura) {
    size_t fim = valor.find_last_not_of(' ');
    valor = fim == std::string_view::npos ? std::string_view{} : valor.substr(0, fim + 1);
    if (largura <= 0 || valor.size() <= static_cast<size_t>(largura)) return valor;
    // Cut after `largura` characters, never inside a UTF-8 sequence.
    int caracteres = 0;
    for (size_t i = 0; i < valor.size(); ++i) {
        if ((static_cast<unsigned char>(valor[i]) & 0xC0) != 0x80) {
            if (caracteres == largura) return textoNormalizado(valor.substr(0, i), 0);
            ++caracteres;
        }
    }
    return valor;
}

bool LogicoVerdadeiro(std::string_view valor) { return valor == "1" || valor == "T" || valor == "true"; }

std::string_view TextoGuardado(const Coluna& coluna, std::string_view valor) {
    if (valor.empty()) return {};
    if (coluna.tipo == TipoColuna::Logico) return LogicoVerdadeiro(valor) ? "1" : "0";
    return textoNormalizado(valor, coluna.largura);
}

std::string normalizaTexto(std::string_view valor, int largura) {
    return std::string(textoNormalizado(valor, largura));
}

} // namespace tevora::store
