#pragma once
// The interrupted-operation marker `InOpcaoAberta` of an establishment: set by an operation
// that changes the establishment and its bonds, cleared when it ends. A marker still set when
// the establishment is picked again tells the user which operation did not finish.

#include "base/Interacao.h"
#include "store/Banco.h"
#include "store/Referencias.h"

#include <string_view>

namespace tevora::entrada {

// When the establishment's row carries a marker with a notice (0500..0504), shows the notice
// for the establishment, empties the marker and posts the row. True when a notice was shown.
bool RelataOpcaoAberta(store::Banco& banco, const store::Referencias& refs, Interacao& ui, std::string_view anBase,
                       std::string_view inscricao, std::string_view prefixo);

} // namespace tevora::entrada
