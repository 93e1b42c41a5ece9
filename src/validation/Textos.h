#pragma once
// Validators of the free texts of an address and of names: street, number, complement,
// district, the employer's own text and e-mail. Those that trim hand back the trimmed text,
// which is what the screens store.

#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// Four equal consecutive characters, the first of them not a blank (typed filler such as "AAAA").
bool QuatroIguais(std::string_view texto);
// Words of the trimmed text, blanks between them; 0 for the empty text.
int ContaPalavras(std::string_view texto);

// `EdEstabelecimento`, `EdLogradouroRespArquivo`: empty "0120"; filler "3100"; then `ValidaNome`.
CodigoTexto ValidaLogradouro(std::string_view logradouro);
// `NuEnderecoEstabelecimento`, `NuLogradouroRespArquivo`, already zero-filled to 6.
Codigo ValidaNumeroEndereco(std::string_view numero);
// `TxComplemEstabelecimento`, `TxComplementoRespArquivo`: empty passes; "0020"; filler "3100".
CodigoTexto ValidaComplemento(std::string_view complemento);
// Neither a number (empty or zeros) nor a complement: "0120".
Codigo ValidaNumeroComComplemento(std::string_view numero, std::string_view complemento);
// `NoBairroEstabelecimento`, `NoBairroRespArquivo`: empty passes; otherwise `ValidaNome`.
CodigoTexto ValidaBairro(std::string_view bairro);
// `TxUsoEstabelecimento`, `TxUsoEmpregado`: "0020" for a character the file cannot carry.
Codigo ValidaTextoLivre(std::string_view texto);
// E-mail: empty passes; "0020"; not a well-formed address "3627".
CodigoTexto ValidaEmail(std::string_view email);

} // namespace tevora::validacao
