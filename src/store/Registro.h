#pragma once
// One row of a table, as the screens and runs edit it: values by column, in the table's
// column order. An empty text stands for a null column, as the store keeps it.

#include "base/CopiaTexto.h"
#include "store/Definicoes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::store {

// A table's columns and their positions by name, worked out once per table: a run reads a
// hundred columns by name for every row, so a name costs one hash and one comparison.
class ColunasTabela {
public:
    explicit ColunasTabela(std::vector<Coluna> colunas);

    const std::vector<Coluna>& lista() const { return colunas_; }
    static constexpr size_t npos = static_cast<size_t>(-1);
    // The position of the column named `nome` in any case; npos when there is none.
    size_t posicao(std::string_view nome) const;

private:
    std::vector<Coluna> colunas_;
    std::vector<std::uint32_t> vagas_; // open addressing on the name's hash: position + 1, 0 when free
};

class Registro {
public:
    Registro() = default;
    explicit Registro(std::shared_ptr<const ColunasTabela> colunas);
    // A row of columns of one's own (tables hand out rows that share the table's map).
    explicit Registro(const std::shared_ptr<const std::vector<Coluna>>& colunas);

    const std::vector<Coluna>& colunas() const { return colunas_->lista(); }
    bool vazio() const { return !colunas_; }

    // Throws ErroStore(UsoIncorreto) for a column the table does not have.
    const std::string& operator[](std::string_view coluna) const;
    // The position of a column, for loops that read it by position (`valor`); throws as above.
    size_t posicao(std::string_view coluna) const { return indice(coluna); }
    void define(std::string_view coluna, std::string valor);
    bool logico(std::string_view coluna) const { return (*this)[coluna] == "1"; }
    void defineLogico(std::string_view coluna, bool v) { define(coluna, v ? "1" : "0"); }

    const std::string& valor(size_t i) const { return valores_[i]; }
    void defineValor(size_t i, std::string v) { valores_[i] = std::move(v); }
    // Copies into the buffer the column already holds (rows read in a walk reuse their strings).
    void copiaValor(size_t i, std::string_view v) { CopiaTexto(valores_[i], v); }
    // The column's own buffer, for a caller that composes the value in place.
    std::string& bufferDoValor(size_t i) { return valores_[i]; }
    size_t tamanho() const { return valores_.size(); }

    // Engine row id; 0 for a row not yet appended.
    std::int64_t rid() const { return rid_; }
    void defineRid(std::int64_t r) { rid_ = r; }

private:
    size_t indice(std::string_view coluna) const;

    std::shared_ptr<const ColunasTabela> colunas_;
    std::vector<std::string> valores_;
    std::int64_t rid_ = 0;
};

// The form a text takes in the store: trailing blanks removed and cut to the column's width
// (in characters, UTF-8).
std::string normalizaTexto(std::string_view valor, int largura);
// `textoNormalizado` for a value with trailing blanks or longer than its width.
std::string_view textoNormalizadoLongo(std::string_view valor, int largura);
// The same as `normalizaTexto`, as a part of `valor` (no copy).
inline std::string_view textoNormalizado(std::string_view valor, int largura) {
    // Most values reach the table already trimmed and within their width: they are returned as
    // they are without a call.
    if (!valor.empty() && valor.back() != ' ' && (largura <= 0 || valor.size() <= static_cast<size_t>(largura)))
        return valor;
    return textoNormalizadoLongo(valor, largura);
}
// Whether a value written to a Boolean column stores true.
bool LogicoVerdadeiro(std::string_view valor);
// What a walk reads back from a column a row was written to with `valor`: the normalised text;
// for a Boolean column "1" or "0"; nothing for an empty value.
std::string_view TextoGuardado(const Coluna& coluna, std::string_view valor);

} // namespace tevora::store
