#pragma once
// How a row of a work table (te8Emp, te8Vinc) becomes a row of the store (BD8EMP, BD8VINC) in
// an import: every column by name, with the exceptions of the establishment and bond copies.
// Internal to the import.

#include "store/Definicoes.h"
#include "store/Registro.h"

#include <string>
#include <vector>

namespace tevora::fileformat::detalhe {

class CopiaLinha {
public:
    // `destino` names the kind of row (an establishment for BD8EMP, a bond otherwise).
    CopiaLinha(const store::DefinicaoTabela& origem, const store::DefinicaoTabela& destino, std::string anoBase,
               bool anterior);

    // Fills `destino` (a row buffer of the destination table) from `origem`, under `prefixo`.
    void copia(const store::Registro& origem, store::Registro& destino, const std::string& prefixo) const;

    // A bond of last year's file goes on into the new year only when it was not dismissed.
    bool continua(const store::Registro& vinculo) const;

    // Positions in the source row of the columns the duplicate test reads.
    size_t pis() const { return pis_; }
    size_t admissao() const { return admissao_; }
    size_t nome() const { return nome_; }

private:
    enum class Regra { Copia, Fixo, VazioSeZeros, ValorSeVazio };
    struct Passo {
        size_t destino;
        int origem; // -1: no such column in the source
        Regra regra;
        std::string valor; // Fixo: the value; ValorSeVazio: the value when the source is empty
    };

    std::vector<Passo> passos_;
    size_t prefixo_ = 0;
    size_t pis_ = 0, admissao_ = 0, nome_ = 0, causa_ = 0;
};

} // namespace tevora::fileformat::detalhe
