#pragma once
// Composing the records of a declaration file from store rows.

#include "fileformat/Layout.h"
#include "store/Registro.h"

#include <string>
#include <string_view>
#include <vector>

namespace tevora::recording {

// The text of a stored value as the file carries it: the store's default for an empty value
// where the layout has one, ASCII letters in upper case (accented letters as stored), in
// Windows-1252.
std::string textoDoCampo(const std::string& valor, const fileformat::TArquivo& campo);
// The same into `destino`, whose buffer is reused (a recording composes every field of every bond).
void textoDoCampo(std::string_view valor, const fileformat::TArquivo& campo, std::string& destino);

// Puts the file's text of a stored value (as `textoDoCampo` makes it) into its field of
// `registro`, as `Coloca` does. An ASCII value, nearly every one, goes straight into the record;
// `rascunho` holds the conversion of the others.
void colocaValor(std::string& registro, const fileformat::TArquivo& campo, std::string_view valor,
                 std::string& rascunho);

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

// A record of 550 blanks with its fixed texts, and its fields filled from `linha` (which may be
// empty, with an empty `mapa`) through the descriptors.
template <class Tipo> std::string compoe(const Tipo& tipo, const store::Registro& linha, const std::vector<int>& mapa) {
    std::string r;
    // Room for the line break the record ends with when it is written.
    r.reserve(fileformat::kTamanhoRegistro + 2);
    r.assign(fileformat::kTamanhoRegistro, ' ');
    std::string rascunho;
    for (int i = 0; i < Tipo::Count; ++i) {
        if (!tipo[i].fixo.empty()) {
            fileformat::Coloca(r, tipo[i], tipo[i].fixo);
            continue;
        }
        int c = linha.vazio() || mapa.empty() ? -1 : mapa[static_cast<size_t>(i)];
        if (c < 0) continue;
        std::string_view valor = linha.valor(static_cast<size_t>(c));
        if (linha.colunas()[static_cast<size_t>(c)].tipo == store::TipoColuna::Logico) valor = valor == "1" ? "1" : "2";
        colocaValor(r, tipo[i], valor, rascunho);
    }
    return r;
}

// The header's version mark: "V" and the two digits of the minor and of the release number of
// the version text (version 01.00 of any year gives "V0100").
std::string MarcaVersao(std::string_view versao);

} // namespace tevora::recording
