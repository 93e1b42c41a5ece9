#pragma once
// Terms the bond rules share: the sets of bond types, the reference year of a bond and the
// minimum wage of each month of the base year.

#include "base/Constantes.h"

#include <string_view>

namespace tevora::validacao {

// Public servants: 30, 31, 35, 95, 96, 97.
bool VinculoServidorPublico(std::string_view vinculo);
// Public administration: 30, 31, 35, 96, 97.
bool VinculoAdministracaoPublica(std::string_view vinculo);
// Bonds a CNPJ establishment may declare: 10, 20, 30, 31, 35, 40, 50, 55, 60, 70, 80, 90, 95, 96, 97.
bool VinculoDeCnpj(std::string_view vinculo);
// Bonds a CEI establishment may declare: 15, 25, 55, 65, 75.
bool VinculoDeCei(std::string_view vinculo);
// Bonds whose employee needs a CPF: 10, 15, 30, 31, 35, 40, 50, 60, 65, 80, 90, 95, 96, 97.
bool VinculoExigeCpf(std::string_view vinculo);
inline bool VinculoAprendiz(std::string_view vinculo) { return vinculo == "55"; }

// The year a bond is judged against: the base year, or the next one when the establishment
// closed (`InEncerramentoAtividade` "1") on a date of another year.
int AnoReferencia(int anoBase, std::string_view inEncerramento, std::string_view daEncerramento);

// Minimum wage of month 1–12 of the base year, in cents: R$ 415,00 in January, R$ 465,00 from
// February on (also for the 13th salary's month 99).
long long SalarioMinimo(int mes);

} // namespace tevora::validacao
