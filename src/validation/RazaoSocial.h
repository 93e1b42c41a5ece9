#pragma once
// The company name of an establishment or of the responsible party, with the protected roots:
// large banks, public bodies and a few companies whose CNPJ root may only be declared under the
// beginning of their own name.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string>
#include <string_view>
#include <vector>

namespace tevora::validacao {

// One row of the protected root list: the first eight digits of a CNPJ and the upper-case
// beginning (15 characters, 14 in a few rows) its company name must have.
struct RaizProtegida {
    std::string raiz;
    std::string inicioRazao;
};
using RaizesProtegidas = std::vector<RaizProtegida>;

// The list as delivered with the reference data (TB8RAIZ: root, name beginning). Empty when the
// table is not loaded.
RaizesProtegidas CarregaRaizesProtegidas(const store::Referencias& refs, std::string_view tabela = "TB8RAIZ");

// `NoRazaoEstabelecimento`, `NoResponsavelArquivo`: empty "0110"; `ValidaNome`; "MATRIZ" or
// "FILIAL" (any case) "0111"; an inscription with a protected root and a name that does not begin
// with the listed text (upper-cased) "3727". Without an inscription the roots never apply.
CodigoTexto ValidaRazaoSocial(std::string_view nome, std::string_view inscricao, const RaizesProtegidas& raizes);

} // namespace tevora::validacao
