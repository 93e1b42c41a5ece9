#pragma once
// Terms the maintenance operations share: the establishment they work on, the bond a list line
// stands for, what an operation reports back, and the progress of a run over many bonds.
// Each operation runs in one transaction: a failure or a cancel leaves the store as it was.

#include "base/Interacao.h"
#include "validation/Geral.h"

#include <string>
#include <vector>

namespace tevora::manutencao {

// An establishment of a declaration: base year, 14-digit inscription, prefix.
using validacao::Codigo;

struct ChaveEstabelecimento {
    std::string anBase, inscricao, prefixo;
    std::vector<std::string> chave() const { return {anBase, inscricao, prefixo}; }
};

// The bond a list line stands for: PIS/PASEP (11 digits), admission date (DDMMAAAA), full name.
struct LinhaVinculo {
    std::string pis, admissao, nome;
    bool operator==(const LinhaVinculo&) const = default;
};

enum class Desfecho {
    Concluido, // the store was changed
    Recusado,  // a rule refused the operation (`codigo`); nothing changed
    Cancelado, // the user interrupted it; nothing changed
};

struct Resultado {
    Desfecho desfecho = Desfecho::Concluido;
    validacao::Codigo codigo = validacao::kValido; // the message to show the user
    long long quantidade = 0;                      // bonds deleted, moved or changed
};

// Progress of a run over `maximo` steps. Every few steps it reports progress, lets pending
// events run and, when the user asked to stop and answers Yes to "Deseja interromper?", throws
// `Interrompida`, so that the transaction guard undoes what was done.
class Andamento {
public:
    struct Interrompida {};

    Andamento(Interacao& ui, long maximo);
    void avanca(long atual);
    void termina();

private:
    Interacao& ui_;
    long maximo_;
};

} // namespace tevora::manutencao
