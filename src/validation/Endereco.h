#pragma once
// Validators of the postal address: CEP, municipality, state, and how they must agree. They read
// the municipalities (TB8MUNIC), their CEP ranges (TB8FXCEP), the states (TBUF) and the states'
// CEP ranges (TBUFCEP) from the reference tables held in memory.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// CEP: empty or zeros "0081"; 8 digits (`ValidaNumerico`); beginning "00" "0080".
Codigo ValidaCep(std::string_view cep);
// Municipality code: empty or zeros "0092"; 7 digits; not in TB8MUNIC "0090".
Codigo ValidaMunicipio(std::string_view coMunicipio, const store::Referencias& refs);
// Municipality of work (`CoMunicipioTrabalho`): 7 digits; not in TB8MUNIC "0090". Emptiness is
// the caller's to judge.
Codigo ValidaMunicipioTrabalho(std::string_view coMunicipio, const store::Referencias& refs);
Codigo ValidaMunicipioTrabalho(std::string_view coMunicipio, const store::TabelaReferencia& municipios);
// UF abbreviation: empty or zeros "0101"; no TBUF row with it (any case) "0100".
Codigo ValidaUf(std::string_view sgUf, const store::Referencias& refs);

// Municipality name against the TB8MUNIC row of `coMunicipio`: empty "0093"; `ValidaNome`; not
// exactly the registered name "3666" (also when the code has no row).
CodigoTexto ValidaNomeMunicipio(std::string_view nome, std::string_view coMunicipio, const store::Referencias& refs);

// CEP against the municipality's own CEP or CEP ranges, with the state fallback list; "0082".
// Empty or zero values pass. With `tolerante` (the consistency run) a municipality without a
// registered CEP accepts any CEP.
Codigo ValidaCepMunicipio(std::string_view cep, std::string_view coMunicipio, bool tolerante,
                          const store::Referencias& refs);
// The state fallback: CEP prefixes of border and newly created areas accepted for a state whose
// municipality ranges do not list them. Non-digit values pass.
Codigo ValidaCepFaixaEstado(std::string_view cep, std::string_view coMunicipio);
// Municipality against UF: the state of the municipality's first two digits has another
// abbreviation "0091"; empty values and unknown states pass.
Codigo ValidaMunicipioUf(std::string_view coMunicipio, std::string_view sgUf, const store::Referencias& refs);
// CEP against the ranges of state `coUf` (TBUFCEP): outside all of them "0083"; empty, zero or
// non-digit values pass.
Codigo ValidaCepUf(std::string_view cep, std::string_view coUf, const store::Referencias& refs);

} // namespace tevora::validacao
