#pragma once
// Composing the records of a declaration file from store rows.

#include "fileformat/Layout.h"
#include "store/Registro.h"

#include <string>
#include <vector>

namespace tevora::recording {

// The text of a stored value as the file carries it: the store's default for an empty value
// where the layout has one, ASCII letters in upper case (accented letters as stored), in
// Windows-1252.
std::string textoDoCampo(const std::string& valor, const fileformat::TArquivo& campo);

// For each field of a record type, the position of its column among a table's columns (-1 for
// a field no column fills). Worked out once per run, not once per record.
template <class Tipo> std::vector<int> mapaColunas(const Tipo& tipo, const std::vector<store::Coluna>& colunas) {
    std::vector<int> mapa(Tipo::Count, -1);
    for (int i = 0; i < Tipo::Count; ++i) {
        const auto& campo = tipo[i];
        if (!campo.descrito() || campo.coluna.empty()) continue;
        for (size_t c = 0; c < colunas.size(); ++c)
            if (store::mesmoNome(colunas[c].nome, campo.coluna)) mapa[static_cast<size_t>(i)] = static_cast<int>(c);
    }
    return mapa;
}

// A record of 550 blanks with its fields filled from `linha` through the descriptors.
template <class Tipo>
std::string compoe(const Tipo& tipo, const store::Registro& linha, const std::vector<int>& mapa) {
    std::string r(fileformat::kTamanhoRegistro, ' ');
    if (linha.vazio()) return r;
    for (int i = 0; i < Tipo::Count; ++i) {
        int c = mapa[static_cast<size_t>(i)];
        if (c < 0) continue;
        std::string valor = linha.valor(static_cast<size_t>(c));
        if (linha.colunas()[static_cast<size_t>(c)].tipo == store::TipoColuna::Logico) valor = valor == "1" ? "1" : "2";
        fileformat::Coloca(r, tipo[i], textoDoCampo(valor, tipo[i]));
    }
    return r;
}

// Writes `valor` at 1-based `posicao`, over `tamanho` characters, blank-filled.
void poe(std::string& registro, int posicao, int tamanho, const std::string& valor);

} // namespace tevora::recording
