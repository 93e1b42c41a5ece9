#pragma once
// The union entities a declaration names: the CNPJs of the union contributions of the
// establishment and of each bond, and the centralizing CNPJ of an establishment whose union
// matters are handled by another one of the same company.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

enum class EspecieSindical { Sindical, Associativa, Assistencial, Confederativa };
enum class NivelSindical { Estabelecimento, Empregado };

// The one branch CNPJ accepted as a union ("sindical") although its order number is not 0001.
inline constexpr std::string_view kCnpjSindicalEspecial = "37115367003500";

// Union CNPJ check, in this order: in analysis mode an empty CNPJ "0030"; empty "0000" (or "3746"
// without `aceitaVazio`); `ValidaNumerico` width 14; zeros as empty; the declaring establishment's
// own inscription "3742" (establishment level) or "3743" (bond level); 00000000000191 or
// 00360305000104 "3741"; a branch (order number other than 0001) "3684" associativa, "3690"
// assistencial, "3692" confederativa, and for sindical "0059" unless `kCnpjSindicalEspecial`;
// a head office must hold its CNPJ check digits, else "0052" when it is a valid CEI and "0059"
// otherwise. An accepted CNPJ gives "0000" (valid as CNPJ, whether or not also as CEI).
Codigo ValidaCnpjSindical(std::string_view cnpj, EspecieSindical especie, NivelSindical nivel,
                          std::string_view inscricaoPropria, bool analise, bool aceitaVazio = true);

// `CoCNPJCentralizada` with the establishment's inscription: empty or zeros "0000" (or "3746"
// without `aceitaVazio`); `ValidaNumerico` width 14; the establishment itself "3742"; another
// company (first eight digits) "3740"; no valid CNPJ "0059".
Codigo ValidaCnpjCentralizador(std::string_view cnpj, std::string_view inscricao, bool aceitaVazio = true);

// An establishment-level union CNPJ that is not among the employers' unions (tbEmpreg): "3688".
// Empty, zero and the special union CNPJ pass.
Codigo ValidaSindicatoEmpregador(std::string_view cnpj, const store::Referencias& refs);
// A bond-level union CNPJ that is not among the workers' unions (tbTrab): "3689".
Codigo ValidaSindicatoTrabalhadores(std::string_view cnpj, const store::Referencias& refs);
Codigo ValidaSindicatoTrabalhadores(std::string_view cnpj, const store::TabelaReferencia& sindicatos);

// A contribution value (`VaGlobal…`): in analysis mode empty "0030"; empty "3648"; then
// `ValidaNumerico` with `largura` (9 for the establishment, 8 for a bond).
Codigo ValidaValorContribuicao(std::string_view valor, int largura, bool analise);

// A non-zero contribution value with no CNPJ (empty or zeros): "3744".
Codigo ValidaValorSemCnpj(std::string_view cnpj, std::string_view valor);

} // namespace tevora::validacao
