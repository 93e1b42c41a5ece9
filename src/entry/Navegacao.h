#pragma once
// What the establishment and employee browsers list: the rows of BD8EMP of one year and the
// bonds of one establishment, filtered by a typed number, a typed name or a letter button, read
// through the primary index a window at a time. Only the rows a window asks for are read and
// held, so a list of 100,000 bonds opens and filters as fast as a list of ten.

#include "store/Banco.h"
#include "store/Registro.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::entrada {

// The browsers' filter: a typed number (digits), else a typed name, else the letters of a button
// ("VW": names starting with V or W; empty: "Todos").
struct FiltroLista {
    std::string numero;
    std::string nome;
    std::string letras;
};

// Names starting with the typed text, or (without one) with any of the button's letters.
bool NomeAtendeFiltro(std::string_view nome, const FiltroLista& filtro);

// Where a list stands between two windows: the key of the last row each stretch of an index
// handed out, or a position in a list read by position.
struct MarcaJanela {
    std::vector<std::vector<std::string>> chaves;
    std::size_t posicao = 0;
};

// Rows handed out a window at a time, in the order of a list: what a browser's grid reads as
// the view scrolls.
class FonteJanelas {
public:
    virtual ~FonteJanelas() = default;
    // Up to `n` rows after the last one read.
    virtual std::vector<store::Registro> proximas(int n) = 0;
    virtual bool fim() const = 0;
    // Where the next window begins, so that it can be read again after others (`volta`). A list
    // that cannot go back gives nothing, and whoever reads it keeps what it has read.
    virtual std::optional<MarcaJanela> marca() const { return std::nullopt; }
    virtual void volta(const MarcaJanela& marca) { (void)marca; }
};

// A stretch of a table's primary index: the rows whose leading key columns equal `fixos` and
// whose next key column begins with `comeco`, those that `aceita` lets through.
struct Faixa {
    std::vector<std::string> fixos;
    std::string comeco;
    std::function<bool(const store::Registro&)> aceita;
};

// Rows of one or more stretches of a table's primary index, merged in key order and read a
// window at a time: each window seeks right after the last row handed out.
class ListaPorIndice : public FonteJanelas {
public:
    ListaPorIndice(store::Banco& banco, std::string tabela, std::vector<Faixa> faixas);

    std::vector<store::Registro> proximas(int n) override;
    bool fim() const override;
    std::optional<MarcaJanela> marca() const override;
    void volta(const MarcaJanela& marca) override;
    void reinicia();

private:
    struct Estado {
        Faixa faixa;
        std::vector<std::string> ultima;   // key of the last row read from the index
        std::vector<std::string> entregue; // key of the last row handed out
        std::vector<store::Registro> pendentes;
        size_t proxima = 0; // first of `pendentes` not handed out
        bool esgotada = false;
    };
    void completa(Estado& e, int n);
    std::vector<std::string> chave(const store::Registro& r) const;

    store::Banco& banco_;
    std::string tabela_;
    std::vector<std::string> campos_; // key columns
    std::vector<Estado> estados_;
};

// The establishments of year `anBase`. A typed number matches the inscription's first digits, and
// for a CEI (type "3", stored with "00" in front) the digits after those two zeros.
ListaPorIndice ListaEstabelecimentos(store::Banco& banco, const std::string& anBase, const FiltroLista& filtro);
// The bonds of the establishment `estab` (a BD8EMP row): its year, inscription and prefix, with
// its linked CEI and inscription type; a typed number matches the PIS/PASEP's first digits.
ListaPorIndice ListaEmpregados(store::Banco& banco, const store::Registro& estab, const FiltroLista& filtro);

// The year the establishment browser lists: the year after the base year when it is asked for
// and holds establishments, else the base year when it holds any; nothing when both are empty.
std::optional<std::string> AnoListado(store::Banco& banco, const std::string& anBase, bool anoSeguinte);

// A bond of the establishment stored without a PIS/PASEP (one the browser offers for deletion).
std::optional<store::Registro> VinculoSemPis(store::Banco& banco, const store::Registro& estab);
// Deletes that bond and stores the establishment's new bond count, in one transaction.
void ExcluiVinculoSemPis(store::Banco& banco, const store::Registro& estab);

// What opening an establishment from the browser requires of its stored row.
struct AberturaEstabelecimento {
    std::string codigo = "0000"; // "1002" the number is neither CNPJ nor CEI; "1052" bad prefix
    // The type to store when the stored one contradicts the number: "1", "3", or "?" when the
    // number is valid both ways and the user must say which.
    std::string tipoReparado;
};
AberturaEstabelecimento JulgaAberturaEstabelecimento(const store::Registro& estab);
// Stores the repaired inscription type in the establishment's row.
void ReparaTipoInscricao(store::Banco& banco, store::Registro& estab, const std::string& tipo);

} // namespace tevora::entrada
