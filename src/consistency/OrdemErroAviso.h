#pragma once
// te8ErrWa read in the order its lists show it: by Sequencial, then by row. The run writes its
// rows numbered upwards, so the table is made of a few stretches of rising numbers (a new
// stretch where the six-digit number starts over, or where another run's numbering begins); the
// walk merges those stretches as it reads them, with no sort and no memory that grows with the
// rows.

#include "store/Banco.h"
#include "store/Consulta.h"

#include <functional>
#include <string_view>

namespace tevora::consistencia {

// Calls `linha` for every row of te8ErrWa in (Sequencial, rid) order; `colunas` is the select
// list (columns of te8ErrWa, read by position from 0 in the statement handed over). Nothing when
// the table does not exist.
void PercorreErrosAvisosEmOrdem(store::Banco& banco, std::string_view colunas,
                                const std::function<void(const store::Consulta&)>& linha);

} // namespace tevora::consistencia
