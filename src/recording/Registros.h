#pragma once
// Composing the records of a declaration file from store rows.

#include "fileformat/Layout.h"
#include "store/Registro.h"

#include <string>

namespace tevora::recording {

// The text of a stored value as the file carries it: the store's default for an empty value
// where the layout has one, ASCII letters in upper case (accented letters as stored), in
// Windows-1252.
std::string textoDoCampo(const std::string& valor, const fileformat::TArquivo& campo);

// A record of 550 blanks with its fields filled from `linha` through the descriptors.
template <class Tipo> std::string compoe(const Tipo& tipo, const store::Registro& linha) {
    std::string r(fileformat::kTamanhoRegistro, ' ');
    if (linha.vazio()) return r;
    for (int i = 0; i < Tipo::Count; ++i) {
        const auto& campo = tipo[i];
        if (!campo.descrito() || campo.coluna.empty()) continue;
        std::string valor;
        for (size_t c = 0; c < linha.colunas().size(); ++c)
            if (store::mesmoNome(linha.colunas()[c].nome, campo.coluna)) {
                valor = linha.valor(c);
                if (linha.colunas()[c].tipo == store::TipoColuna::Logico) valor = valor == "1" ? "1" : "2";
                break;
            }
        fileformat::Coloca(r, campo, textoDoCampo(valor, campo));
    }
    return r;
}

// Writes `valor` at 1-based `posicao`, over `tamanho` characters, blank-filled.
void poe(std::string& registro, int posicao, int tamanho, const std::string& valor);

} // namespace tevora::recording
