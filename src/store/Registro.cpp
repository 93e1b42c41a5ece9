#include "store/Registro.h"

#include "store/Erro.h"

namespace tevora::store {

Registro::Registro(std::shared_ptr<const std::vector<Coluna>> colunas)
    : colunas_(std::move(colunas)), valores_(colunas_->size()) {}

size_t Registro::indice(std::string_view coluna) const {
    if (colunas_)
        for (size_t i = 0; i < colunas_->size(); ++i)
            if (mesmoNome((*colunas_)[i].nome, coluna)) return i;
    throw ErroStore(codigo::UsoIncorreto, "Campo inexistente: " + std::string(coluna));
}

const std::string& Registro::operator[](std::string_view coluna) const { return valores_[indice(coluna)]; }

void Registro::define(std::string_view coluna, std::string valor) { valores_[indice(coluna)] = std::move(valor); }

std::string normalizaTexto(std::string_view valor, int largura) {
    size_t fim = valor.find_last_not_of(' ');
    valor = fim == std::string_view::npos ? std::string_view{} : valor.substr(0, fim + 1);
    if (largura <= 0) return std::string(valor);
    // Cut after `largura` characters, never inside a UTF-8 sequence.
    int caracteres = 0;
    for (size_t i = 0; i < valor.size(); ++i) {
        if ((static_cast<unsigned char>(valor[i]) & 0xC0) != 0x80) {
            if (caracteres == largura) return normalizaTexto(valor.substr(0, i), 0);
            ++caracteres;
        }
    }
    return std::string(valor);
}

} // namespace tevora::store
