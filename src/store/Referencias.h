#pragma once
// The reference tables held in memory for the program's life: keyed lookups for the
// validators, the consistency run and the lookup dialogs, without touching the files again.

#include "store/Banco.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tevora::store {

// One row of a reference table: its values in the table's column order.
struct LinhaReferencia {
    std::vector<std::string> valores;
    const std::string& operator[](size_t i) const { return valores[i]; }
};

struct FaixaCep {
    std::string coUf, idUf;
    long inicial = 0, final_ = 0;
};

// One reference table in memory. A run over many records finds it once (`Referencias::tabela`)
// and its columns once (`posicao`), then reads rows by key without naming the table again.
class TabelaReferencia {
public:
    TabelaReferencia() = default;
    TabelaReferencia(const TabelaReferencia& o);
    TabelaReferencia& operator=(const TabelaReferencia& o);
    TabelaReferencia(TabelaReferencia&&) noexcept = default;
    TabelaReferencia& operator=(TabelaReferencia&&) noexcept = default;

    // As `Referencias::busca`, in this table.
    const LinhaReferencia* busca(std::string_view chave) const;
    const LinhaReferencia* busca(const std::vector<std::string>& chave) const;
    bool existe(std::string_view chave) const { return busca(chave) != nullptr; }
    // The position of a column, ignoring case; -1 when the table has no such column.
    int posicao(std::string_view coluna) const;

private:
    friend class Referencias;
    std::vector<std::string> colunas_;
    std::vector<size_t> chave_; // positions of the key columns
    // The order of `std::string`, byte by byte: keys are short codes, and a lookup compares one
    // at every level of the tree, so the bytes are compared here rather than in a library call.
    struct MenorChave {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept {
            const size_t n = a.size() < b.size() ? a.size() : b.size();
            for (size_t i = 0; i < n; ++i)
                if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
            return a.size() < b.size();
        }
    };
    std::map<std::string, LinhaReferencia, MenorChave> porChave_;
    // The rows of porChave_ by whole key, for the lookups of every bond: in the tree, a lookup
    // touches a node at every level, each somewhere else in memory, and a run over many bonds
    // waited on them. The keys are porChave_'s own (its nodes do not move).
    std::unordered_map<std::string_view, const LinhaReferencia*> porChaveInteira_;
    std::vector<LinhaReferencia> semChave_;

    void guarda(std::string chave, std::vector<std::string> valores);
    void esvazia();
};

class Referencias {
public:
    Referencias() = default;

    // Reads every reference table of the data folder.
    void carrega(Banco& banco);
    // Adds a row by hand (tests, small fixtures); values in the table's column order.
    void adiciona(std::string_view tabela, std::vector<std::string> valores);

    // The row whose key equals `chave`, or for tables keyed on several columns the first row
    // whose leading key columns equal it; nullptr when none.
    const LinhaReferencia* busca(std::string_view tabela, std::string_view chave) const;
    const LinhaReferencia* busca(std::string_view tabela, const std::vector<std::string>& chave) const;
    bool existe(std::string_view tabela, std::string_view chave) const { return busca(tabela, chave) != nullptr; }
    // The second column of the row (the description the screens show); empty when not found.
    std::string descricao(std::string_view tabela, std::string_view chave) const;
    // A column of the row, by name; empty when the row or the column does not exist.
    std::string campo(std::string_view tabela, std::string_view chave, std::string_view coluna) const;
    // The table itself; an empty one when this set has no table of that name.
    const TabelaReferencia& tabela(std::string_view nome) const;

    // TBUF by state abbreviation, ignoring case (the ISgUf index).
    const LinhaReferencia* ufPorSigla(std::string_view sgUf) const;
    // The CEP ranges of a state (qryUfCep: "select * from tbUfCep where CoUf = :xCoUf").
    std::vector<FaixaCep> qryUfCep(std::string_view coUf) const;
    // True when the first five digits of `cep` fall in a range of state `coUf`.
    bool cepNaUf(std::string_view coUf, std::string_view cep) const;

    // All rows of a table in key order (for the lookup dialogs).
    std::vector<const LinhaReferencia*> linhas(std::string_view tabela) const;
    size_t quantidade(std::string_view tabela) const;

private:
    TabelaReferencia& prepara(std::string_view tabela);
    static void guarda(TabelaReferencia& t, std::vector<std::string> valores);
    const TabelaReferencia* procura(std::string_view tabela) const;

    std::map<std::string, TabelaReferencia, std::less<>> tabelas_; // by lower-case name
};

// The reference data module: connects the data folder and holds the reference tables.
class TdmTevora {
public:
    explicit TdmTevora(std::filesystem::path pasta);
    Banco& banco() { return banco_; }
    const Referencias& referencias() const { return referencias_; }

private:
    Banco banco_;
    Referencias referencias_;
};

} // namespace tevora::store
