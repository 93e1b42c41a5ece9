#pragma once
// Validators of the money fields of a bond other than the monthly remunerations: the 13th
// salary, the rescission values with their month counts and the employee's union contributions.
// The monthly rules are in RemuneracaoMensal.h; the union CNPJ check in Sindical.h
// (`ValidaCnpjSindical` at bond level, `ValidaSindicatoTrabalhadores`, `ValidaValorContribuicao`
// with width 8).

#include "validation/Geral.h"
#include "validation/Sindical.h"

#include <array>
#include <string_view>

namespace tevora::validacao {

// `HoTrabalhadas…`: digits, else "0030".
Codigo ValidaHorasTrabalhadas(std::string_view horas);
// `Me13AdiantamentoEmpregado`: empty "0322"; 2 digits; 00 or 01–12, else "0322".
Codigo ValidaMes13Adiantamento(std::string_view mes);
// `Me13ParcelaFinalEmpregado`: as the advance, 99 also accepted.
Codigo ValidaMes13ParcelaFinal(std::string_view mes);
// `Va13AdiantamentoEmpregado`: empty "0333"; 9 digits.
Codigo ValidaValor13Adiantamento(std::string_view valor);
// `Va13ParcelaFinalEmpregado`: empty "0334"; 9 digits.
Codigo ValidaValor13ParcelaFinal(std::string_view valor);
// `VaGlobalFerias`, `VaGlobalMultas`, `VaGlobalBcoHoras`, `VaGlobalDissidio`, `VaGlobalGratificacoes`:
// 8 digits, any fault "3648".
Codigo ValidaValorRescisao(std::string_view valor);
// `QtCompBcoHoras`, `QtCompDissidio`, `QtCompGratificacoes`: 2 digits, any fault "3648".
Codigo ValidaMesesRescisao(std::string_view meses);

// A rescission value for a bond without dismissal cause (empty or "00"): "3675".
Codigo ValidaRescisaoSemDesligamento(std::string_view causa, std::string_view valor);
enum class ValorComMeses { BancoHoras, Dissidio, Gratificacoes };
// A value and its month count: months without value "3681" (bank of hours), "3682" (collective
// agreement), "3683" (bonuses); a value without months "3680".
Codigo ValidaValorMeses(std::string_view valor, std::string_view meses, ValorComMeses especie);
// The five rescission values all zero: "3758" (the run decides when it applies).
Codigo ValidaRescisaoZerada(const std::array<std::string_view, 5>& valores);

// A 13th-salary month before the admission month (admission in the reference year): "0320".
Codigo Valida13AntesAdmissao(std::string_view mes, std::string_view admissao, int anoReferencia);
// A 13th-salary month after the dismissal month: "0321"; the final installment's 99 is exempt.
Codigo Valida13AposDesligamento(std::string_view mes, std::string_view desligamento, bool parcelaFinal);
// Month and value of an installment: a value without month "0324"/"0325", a month without value
// "0330"/"0331" (advance/final); 150 minimum wages of the month or more "0332".
Codigo Valida13MesValor(std::string_view mes, std::string_view valor, bool parcelaFinal);
// The final installment in or before the advance's month "0323"; final 99 with an advance "0326".
Codigo Valida13Ordem(std::string_view mesAdiantamento, std::string_view mesParcelaFinal);

// A contribution value without its union CNPJ "3744"; for the union tax ("sindical") no CNPJ for a
// bond outside the public-servant bonds "3687" (a warning).
Codigo ValidaContribuicaoSemCnpj(std::string_view cnpj, std::string_view valor, EspecieSindical especie,
                                 std::string_view vinculo);
// `InSindicalizadoVinculo` "1" without the first associative CNPJ "3702"; "2" with one "3757".
Codigo ValidaAssociadoSemCnpj(std::string_view primeiraAssociativa, std::string_view inSindicalizado);
// `InSindicalizadoVinculo` "2" with a second associative CNPJ: "3757".
Codigo ValidaSegundaAssociativa(std::string_view segundaAssociativa, std::string_view inSindicalizado);
// The same associative CNPJ twice: "3745".
Codigo ValidaAssociativasIguais(std::string_view primeira, std::string_view segunda);

} // namespace tevora::validacao
