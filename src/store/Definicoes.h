#pragma once
// Every table of the system, described once as data: the declaration tables, the reference
// tables and the work tables are all created from these descriptions.

#include <string>
#include <string_view>
#include <vector>

namespace tevora::store {

enum class TipoColuna { Texto, Logico };

struct Coluna {
    std::string nome;
    int largura = 0; // in characters; 0 for Boolean columns
    TipoColuna tipo = TipoColuna::Texto;
};

enum class TipoIndice { Primario, SecundarioSemCaixa };

struct Indice {
    std::string extensao;            // "PX" or "XG0"
    std::string nome;                // "Main", "ISgUf"
    std::vector<std::string> campos; // key columns in key order
    TipoIndice tipo = TipoIndice::Primario;

    bool primario() const { return tipo == TipoIndice::Primario; }
};

struct DefinicaoTabela {
    std::string nome;    // as the system spells it: "BD8VINC", "tbDefi", "te8ErrWa"
    std::string arquivo; // file name in the data folder: "BD8VINC.DB", "tbDefi.DB"
    std::vector<Coluna> colunas;
    std::vector<Indice> indices;
    bool referencia = false; // delivered with the installation; the program only reads it

    int posicao(std::string_view coluna) const; // -1 when absent (case-insensitive)
    const Coluna* coluna(std::string_view nome) const;
    const Indice* indicePrimario() const;
    const Indice* indicePorExtensao(std::string_view ext) const;
    std::string arquivoIndice(const Indice& i) const; // "BD8VINC.PX"
};

// Case-insensitive lookup among all tables of the system; nullptr when unknown.
const DefinicaoTabela* definicao(std::string_view nome);
const std::vector<DefinicaoTabela>& todasDefinicoes();

// A work table with the columns (and, when asked, the keys) of another table.
DefinicaoTabela definicaoComo(const DefinicaoTabela& modelo, std::string_view novoNome, bool comIndices);

bool mesmoNome(std::string_view a, std::string_view b); // ASCII case-insensitive

} // namespace tevora::store
