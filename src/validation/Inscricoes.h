#pragma once
// Which kind of identifier a digit text is, and the validators of inscriptions, PIS/PASEP and
// CPF shared by establishments, bonds and the responsible party.

#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// A 14-character inscription: empty "0055"; not 14 digits: the `ValidaNumerico` code ("0040",
// "X"); valid as CNPJ and as CEI "0050", CNPJ only "0051", CEI only "0052", neither "0053".
Codigo ClassificaInscricao(std::string_view inscricao);

// An inscription of any type (the responsible party's). In CPF mode a text beginning with "000"
// is judged on its characters 4–14: "0056" valid CPF, "0054" not, "0055" zeros. Outside it:
// "0049" CNPJ and CEI, "0051" CNPJ, "0052" CEI, "0054" neither, "0055" zeros. Empty "0055",
// non-digits "0040".
Codigo ClassificaInscricaoQualquer(std::string_view inscricao, bool modoCpf);

// `InInscrEstabelecimento`: empty "0132"; one digit; "1" or "3"; other "0130".
Codigo ValidaTipoInscricaoEstabelecimento(std::string_view tipo);
// `InInscrResponsavel`: empty "0128"; one digit; "1", "3" or "4"; other "0129".
Codigo ValidaTipoInscricaoResponsavel(std::string_view tipo);

// An establishment's inscription against its type: "0134" for a type "1" that is no CNPJ, "0135"
// for a type "3" that is no CEI; empty values and other types pass.
Codigo ValidaInscricaoTipoEstabelecimento(std::string_view inscricao, std::string_view tipo);
// The responsible party's inscription against its type: "1" needs a CNPJ, "3" a CEI, "4" a CPF
// (given as 11 digits, or as the 14-character stored form "000" + CPF); "0131" otherwise.
Codigo ValidaInscricaoTipoResponsavel(std::string_view inscricao, std::string_view tipo);

// `CoPisPasepEmpregado`: zeros "0150"; empty "0153"; one of the numbers known to be invalid
// "0150"; 11 digits (`ValidaNumerico` code); check digit "0150".
Codigo ValidaPisEmpregado(std::string_view pis);
// `CoCpfEmpregado`: empty or zeros pass; 11 digits; check digits and no repeated digit, else "0210".
Codigo ValidaCpfEmpregado(std::string_view cpf);
// `CoCpfResponsavel`: empty "3718"; 11 digits; zeros, a repeated digit or bad check digits "0210".
Codigo ValidaCpfResponsavel(std::string_view cpf);

} // namespace tevora::validacao
