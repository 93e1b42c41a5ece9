#pragma once
// Deleting from a declaration: an establishment with all its bonds, or chosen bonds of an
// establishment followed by the recount of its bonds.

#include "maintenance/Manutencao.h"
#include "store/Banco.h"

#include <vector>

namespace tevora::manutencao {

// Deletes the establishment's BD8EMP row and every bond of (base year, inscription, prefix);
// bonds of its other prefixes stay. `quantidade` is the number of bonds deleted.
Resultado ExcluiEstabelecimento(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab);

// Deletes one bond per line, in the lines' order: the first row in key order with the line's
// PIS/PASEP and admission date (and its name too when the PIS/PASEP is all zeros). A line
// whose bond is no longer there is passed over. Then the establishment's bond count is the
// number of bonds left. `quantidade` is the number of bonds deleted.
Resultado ExcluiVinculos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab,
                         const std::vector<LinhaVinculo>& linhas);

} // namespace tevora::manutencao
