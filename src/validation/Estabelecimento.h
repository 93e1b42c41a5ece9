#pragma once
// Validators of the single fields of an establishment (BD8EMP, te8Emp). The shared address,
// telephone, e-mail and inscription validators live in Textos.h, Endereco.h, Telefone.h and
// Inscricoes.h; the company name in RazaoSocial.h; the union CNPJs in Sindical.h.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// `CoCgcCeiEstabelecimento`: a valid CNPJ or CEI passes; otherwise the `ClassificaInscricao`
// code ("0055", "0053", "0040", "X").
Codigo ValidaInscricaoEstabelecimento(std::string_view inscricao);
// `NuPrefixoEstabelecimento`: empty "0061"; first character not a digit or an upper-case letter
// "0060"; one character "0062"; two, the second a digit or an upper-case letter; three or more "X".
Codigo ValidaPrefixo(std::string_view prefixo);
// `CoCnae2`: empty or zeros "0360"; 7 digits; not in TB8CNAE "0361".
Codigo ValidaCnae(std::string_view cnae, const store::Referencias& refs);
// `CoNaturezaJuridica`: empty or zeros "0370"; 4 digits; not in TB8NATJU "0371".
Codigo ValidaNaturezaJuridica(std::string_view natureza, const store::Referencias& refs);
// `NuProprietEstabelecimento`: 2 digits.
Codigo ValidaProprietarios(std::string_view numero);
// `MeDataBase`: empty "0030"; 2 digits; above 12 "0071" (00 passes here).
Codigo ValidaMesDataBase(std::string_view mes);
// `InKivoNegEstabelecimento`: empty or above 1 "0140"; 1 digit.
Codigo ValidaIndicadorSemEmpregados(std::string_view indicador);
// `InPorte`: "1" to "4", else "3124".
Codigo ValidaPorte(std::string_view porte);
// `InOptanteSimples`: "1" or "2", else "3604".
Codigo ValidaOptanteSimples(std::string_view indicador);
// `InAtividadeAnoBase`: "1" or "2", else "3668".
Codigo ValidaAtividadeAnoBase(std::string_view indicador);
// `InSindicalizada`, `InSindicalizadoVinculo`: "1" or "2", else "3704".
Codigo ValidaSindicalizada(std::string_view indicador);
// `InParticipaPAT`: empty "3608"; not "1" or "2" "3602".
Codigo ValidaParticipaPat(std::string_view indicador);
// `NuVinculoPATMaior5`, `NuVinculoPATMenor5`: empty passes; 6 digits.
Codigo ValidaVinculosPat(std::string_view numero);
// The six PAT percentages (`PoServicoProprio` …): empty passes; 3 digits; above 100 "3521".
Codigo ValidaPercentualPat(std::string_view percentual);
// `CoCgcVinculado`, the CEI a CNPJ establishment declares for: empty "0431"; not beginning with
// "00" "0040"; then on "00" + characters 3–14: 14 digits, zeros pass, a valid CEI passes, else "0430".
Codigo ValidaCeiVinculado(std::string_view cgcVinculado);
// Closing of the activity (`InEncerramentoAtividade` with `DaEncerramentoAtividade`, the row's
// `AnBase`): see the rules in the implementation; "3513", "3514", "3515", "3516".
Codigo ValidaEncerramento(std::string_view indicador, std::string_view data, std::string_view anBase, bool analise);

} // namespace tevora::validacao
