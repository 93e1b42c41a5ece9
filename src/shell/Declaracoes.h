#pragma once
// What the main window asks of the store. Each releases the tables it used before returning.

#include "store/Banco.h"

#include <string>

namespace tevora::shell {

// True when the store holds an establishment of the base year or of the next one.
bool ExisteDeclaracao(store::Banco& banco, const std::string& anoBase);

// The user's choices not to see a notice again (`InDicas`, `InDicasSemEmpregados` of BD8RESP).
// An empty value counts as false.
bool LePreferencia(store::Banco& banco, const std::string& coluna);
// Saves the choice in the responsible row, creating the row when the table is empty.
void GravaPreferencia(store::Banco& banco, const std::string& coluna, bool valor);

} // namespace tevora::shell
