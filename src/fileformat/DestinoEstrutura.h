#pragma once
// Where the structure analysis hands what it reads: every record it accepts, as the row of its
// work table, and the rows that describe the first structural fault. The analysis itself keeps
// nothing, so the same reading loads the work tables of a store or, for checks that need no
// store at all, a few vectors in memory.

#include "store/Registro.h"

#include <memory>
#include <string>
#include <vector>

namespace tevora::fileformat {

// A row of te8Stru, already rendered (the base year is the caller's).
struct LinhaEstrutura {
    std::string coMsg, sequencia, inscricaoPrefixo, tipoCampo, posicaoInicial, conteudo;
    bool operator==(const LinhaEstrutura&) const = default;
};

// The columns of the work tables te8Resp, te8Emp and te8Vinc as the store creates them: the
// rows the analysis hands on are laid out in this order.
std::shared_ptr<const store::ColunasTabela> ColunasDeTrabalho(const char* tabela);

class DestinoEstrutura {
public:
    virtual ~DestinoEstrutura() = default;

    // An establishment, once its bonds are all read (its counts are filled in then).
    virtual void estabelecimento(store::Registro& linha) = 0;
    // A bond, as soon as it is read; its establishment comes after it.
    virtual void vinculo(store::Registro& linha) = 0;
    // The header's row, completed by the trailer: handed on when the trailer is accepted.
    virtual void responsavel(store::Registro& linha) = 0;
    // The rows of the first structural fault, in order, once the reading has stopped. Whatever
    // was handed on before belongs to a file that will not be loaded.
    virtual void erroEstrutura(const LinhaEstrutura& linha) = 0;
};

// Keeps everything it is handed, copied: for checks of the reading that need no store.
class DestinoMemoria : public DestinoEstrutura {
public:
    std::vector<store::Registro> estabelecimentos, vinculos, responsaveis;
    std::vector<LinhaEstrutura> erros;

    void estabelecimento(store::Registro& linha) override { estabelecimentos.push_back(linha); }
    void vinculo(store::Registro& linha) override { vinculos.push_back(linha); }
    void responsavel(store::Registro& linha) override { responsaveis.push_back(linha); }
    void erroEstrutura(const LinhaEstrutura& linha) override { erros.push_back(linha); }
};

} // namespace tevora::fileformat
