#pragma once
// What the establishment deletion dialog shows of the establishment, worked out from its row.

#include "store/Registro.h"

#include <string>

namespace tevora::manutencao {

struct ExibicaoEstabelecimento {
    std::string inscricao; // formatted for its kind
    std::string tipo;      // "CNPJ" or "CEI"
    std::string prefixo;
    std::string ceiVinculado; // formatted as a CEI; blank when zero
    std::string total;        // without leading zeros; blank when zero
    std::string usoEmpresa;
    std::string razaoSocial;
    std::string tipoDeclaracao; // "KIVO com empregados" / "KIVO sem empregados"
    std::string ano;            // "Declaração Ano " and the base year, or "Declaração " and a later year
};

ExibicaoEstabelecimento ExibeEstabelecimento(const store::Registro& r, int anoBase);

} // namespace tevora::manutencao
