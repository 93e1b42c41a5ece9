#pragma once
// Giving every bond of an establishment the same bond type.

#include "maintenance/Manutencao.h"
#include "store/Banco.h"

#include <string>
#include <string_view>

namespace tevora::manutencao {

// The inscription of an establishment line judged for the change: "0050", "0051" or "0052"
// pass; any other code refuses it.
struct EstabelecimentoJulgado {
    Codigo codigo;
    std::string inscricao; // 14 digits
};
EstabelecimentoJulgado JulgaEstabelecimentoAlteracao(std::string_view inscricao);

// The inscription type the bond types are judged against: "1" for a CNPJ only, "3" for a CEI
// only, and the establishment's stored type for a number valid both ways.
std::string TipoParaVinculo(store::Banco& banco, const ChaveEstabelecimento& estab, const Codigo& especie);

// "1307" when the bond type is not one the establishment's inscription type may declare.
Codigo JulgaVinculoEstabelecimento(std::string_view coVinculo, std::string_view tipo);

// The company name shown for an inscription: that of the last BD8EMP row in key order with this
// inscription and a name, of any year or prefix.
std::string RazaoSocialDaInscricao(store::Banco& banco, std::string_view inscricao);

// Writes `coVinculo` into every bond of the establishment; nothing else of a bond changes.
// Refused with "1306" for a blank type, "1307" for a type the establishment may not declare
// (`tipo` as `TipoParaVinculo` gives it) and "1304" when there is no bond. Success is "1305";
// `quantidade` is the number of bonds changed.
Resultado AlteraVinculoTodos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab,
                             std::string_view tipo, std::string_view coVinculo);

} // namespace tevora::manutencao
