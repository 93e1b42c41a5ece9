#pragma once
// Tables of cases for the checks: the rows a check is tried on, and one loop that runs it over
// them, a failure naming the row's inputs.

#include "validation/Geral.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tevora::teste {

// One text and what the check must give for it.
template <class Esperado = validacao::Codigo> struct CasoDeTexto {
    std::string entrada;
    Esperado esperado;
};
// Two texts checked together.
struct CasoDePar {
    std::string a, b;
    validacao::Codigo esperado;
};
// Three texts checked together.
struct CasoDeTrio {
    std::string a, b, c;
    validacao::Codigo esperado;
};

template <class E> std::string Descreve(const CasoDeTexto<E>& c) { return "\"" + c.entrada + "\""; }
inline std::string Descreve(const CasoDePar& c) { return "\"" + c.a + "\" / \"" + c.b + "\""; }
inline std::string Descreve(const CasoDeTrio& c) { return "\"" + c.a + "\" / \"" + c.b + "\" / \"" + c.c + "\""; }

// `aplica` gives what the check gave for a row; it must equal the row's `esperado`.
template <class Caso, class Aplica> void ConfereCasos(const std::vector<Caso>& casos, Aplica&& aplica) {
    for (const auto& c : casos) EXPECT_EQ(aplica(c), c.esperado) << Descreve(c);
}

// A check of one text, over its rows.
template <class Resultado>
void ConfereCasos(Resultado (*verifica)(std::string_view),
                  const std::type_identity_t<std::vector<CasoDeTexto<Resultado>>>& casos) {
    ConfereCasos(casos, [&](const CasoDeTexto<Resultado>& c) { return verifica(c.entrada); });
}

} // namespace tevora::teste
