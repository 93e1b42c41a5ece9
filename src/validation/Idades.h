#pragma once
// Age rules of a bond: the employee's age at admission and in the reference year, the
// apprentice's age, and minors admitted with or without a judicial authorisation.

#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// Age in completed years at admission: below 10 "0173", 10 to 13 "0171".
Codigo ValidaIdadeNaAdmissao(std::string_view nascimento, std::string_view admissao);
// Born after the reference year "0174"; younger than 10 in it "0172"; 10 to 14 "0176".
Codigo ValidaIdadeNoAnoReferencia(std::string_view nascimento, int anoReferencia);
// An apprentice (bond 55) not disabled must be from 14 to 24 in the base year and, when admitted
// in it, admitted between the 14th and the 24th birthdays: else "3502".
Codigo ValidaIdadeAprendiz(std::string_view vinculo, std::string_view nascimento, std::string_view admissao,
                           std::string_view inDeficiente, int anoBase);
// Minors and judicial authorisation (`InAlvaraEmpregado` "1"): "3133" for a minor admitted without
// one where it is needed, "3531" for an authorisation where none applies.
Codigo ValidaMenorAlvara(std::string_view alvara, std::string_view nascimento, std::string_view vinculo,
                         std::string_view admissao, int anoBase);

} // namespace tevora::validacao
