#pragma once
// The amount boxes of the entry screens: a decimal amount in the Brazilian notation ("." for
// thousands, "," for decimals, two decimals) that the row keeps as digits of cents, left-filled
// with "0" to the column's width.

#include "validation/Geral.h"

#include <string>
#include <string_view>

namespace tevora::entrada {

// Stored cents (any width; empty or zeros give zero) as the box shows them: "###,##0.00".
std::string ExibeValor(std::string_view centavos);

// The text a box holds while it is being keyed: the thousands dots removed.
std::string ValorEmEdicao(std::string_view texto);

struct ValorConvertido {
    validacao::Codigo codigo; // "0000"; "0040" not an amount; "0315" more digits than the width
    std::string centavos;     // `largura` digits when accepted
};

// A box's text to stored cents: blank is zero; the text without its dots must read as an amount
// of at most two decimals, else "0040"; more than `largura` digits of cents "0315".
ValorConvertido ConverteValor(std::string_view texto, int largura);

} // namespace tevora::entrada
