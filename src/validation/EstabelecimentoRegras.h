#pragma once
// Rules that tie two or more fields of an establishment together. Each returns "0000" or the
// code of its fault; values that their own field validators refuse are left to those.

#include "validation/Geral.h"

#include <array>
#include <string_view>

namespace tevora::validacao {

// `MeDataBase` 00 in a declaration with employees (`InKivoNegEstabelecimento` "0"): "0070".
Codigo ValidaMesDataBaseComEmpregados(std::string_view mes, std::string_view indicadorSemEmpregados);
// A declaration without employees ("1") from a CEI, or from a CNPJ declaring for a linked CEI
// (characters 3–14 of `CoCgcVinculado` present and not zeros): "0133".
Codigo ValidaDeclaracaoSemEmpregados(std::string_view indicadorSemEmpregados, std::string_view tipoInscricao,
                                     std::string_view ceiVinculado);
// A CEI establishment (type "3") declaring for a linked CEI: "0350".
Codigo ValidaCeiVinculadoDeCei(std::string_view tipoInscricao, std::string_view ceiVinculado);
// Size "3" with a Simples option other than "2": "3125".
Codigo ValidaPorteSimples(std::string_view optanteSimples, std::string_view porte);
// Condominiums and buildings need activity 8112500 ("0362"); municipal governments ("PREFEITURA",
// "PREF", "PREF.") an activity of division 84 ("0363").
Codigo ValidaAtividadePorNome(std::string_view cnae, std::string_view razaoSocial);
// Municipal governments need legal nature 1031: "0372".
Codigo ValidaNaturezaPorNome(std::string_view natureza, std::string_view razaoSocial);
// `InParticipaPAT` "2" with workers counted "3525"; "1" with none counted "3626". Empty counts as zero.
Codigo ValidaContagemPat(std::string_view participa, std::string_view menor5, std::string_view maior5);
// Percentages declared (non-zero sum) without taking part in PAT: "3526".
Codigo ValidaPercentuaisPat(std::string_view participa, const std::array<std::string_view, 6>& percentuais);
// Union CNPJ and centralizing CNPJ both given (in analysis mode: both non-empty and non-zero): "3706".
Codigo ValidaSindicalECentralizada(std::string_view cnpjSindical, std::string_view cnpjCentralizada, bool analise);
// Centralization: a CEI centralized elsewhere "3719"; `InCentralizada` "1" without a centralizing
// CNPJ, or another indicator with one, "3725". In analysis mode "with one" means non-zero and
// "without" all zeros; outside it, non-empty and empty.
Codigo ValidaCentralizacao(std::string_view tipoInscricao, std::string_view cnpjCentralizada,
                           std::string_view inCentralizada, bool analise);
// No union information at all for an establishment with employees: "3687", except for public
// bodies and non-profit entities (legal nature 1… or 3…) opting for Simples. Applies only when the
// centralizing CNPJ is empty or zeros.
Codigo ValidaSemInformacaoSindical(std::string_view cnpjSindical, std::string_view cnpjCentralizada,
                                   std::string_view indicadorSemEmpregados, bool analise,
                                   std::string_view optanteSimples, std::string_view natureza);
// `InSindicalizada` "1" without an associative CNPJ: "3713".
Codigo ValidaAssociativaSindicalizada(std::string_view cnpjAssociativa, std::string_view inSindicalizada);
// The centralization question against the centralizing CNPJ (empty or zeros count as none): "1"
// without one "3707", "2" with one "3719", no answer "3720".
Codigo ValidaCentralizadaComCnpj(std::string_view inCentralizada, std::string_view cnpjCentralizada);
// The affiliation question against the associative CNPJ: "1" without one "3713", "2" with one
// "3756", no answer "3721".
Codigo ValidaSindicalizadaComCnpj(std::string_view inSindicalizada, std::string_view cnpjAssociativa);

} // namespace tevora::validacao
