#pragma once
// Rules of the responsible party (BD8RESP, te8Resp): contact, age, the dates of generation and
// rectification, the receipt number of a rectified declaration and the inscription with its type.
// The address, telephone and e-mail validators are the common ones (Textos.h, Endereco.h,
// Telefone.h); the company name is `ValidaRazaoSocial`; the birth date is `ValidaNascimento`.

#include "validation/Geral.h"

#include <string>
#include <string_view>

namespace tevora::validacao {

// `NoResponsavelDeclaracao`: empty "3717"; filler "3100"; one word "3716"; then `ValidaNome`.
CodigoTexto ValidaNomeContato(std::string_view nome);
// `DaNascimentoRespArquivo`: the person must be at least 18 years before the base year, else "0179".
Codigo ValidaIdadeResponsavel(std::string_view nascimento, int anoBase);
// `DaRetificacao` with `InRetificacao`: 8 digits ("0040", also for an empty date); a rectifying
// declaration needs a date of the year after the base year ("0410" zeros or before it, "0412" not
// a date, "0413" after it); a first declaration takes only zeros ("0411").
Codigo ValidaRetificacao(bool retificacao, std::string_view data, int anoBase);
// `DaGeracao`: 8 digits; a date of the year after the base year: "0420" zeros or before, "0421"
// not a date, "0423" after.
Codigo ValidaDataGeracao(std::string_view data, int anoBase);
// `CoCrea`, the receipt number of the declaration a rectification replaces: refused on a first
// declaration ("3735"), required on a rectifying one ("3739" empty, "3734" zeros); then 12
// digits ("0040"), beginning with 1–9 and 9 and not one repeated digit ("3734").
Codigo ValidaCrea(std::string_view crea, bool retificacao);
// `CoCpfResponsavel` against an inscription of type "4" (CPF): they must be the same, else "0210".
Codigo ValidaCpfContraInscricao(std::string_view inscricao, std::string_view cpf, std::string_view tipo);

// The consistency run's check of `CoCgcCeiResponsavel`: classified as the kind its type expects
// (CPF for "4", CNPJ or CEI otherwise) and, failing that, as the other kind; a fault only when
// both fail, with the code of the first attempt.
Codigo ValidaInscricaoResponsavel(std::string_view inscricao, std::string_view tipo);

// What the responsible screen makes of the digits typed in `CoCgcCeiResponsavel`.
struct AvaliacaoInscricao {
    Codigo codigo;       // "0000" or the code to show
    std::string valor;   // the digits zero-filled to 14, as stored
    std::string especie; // "CNPJ", "CEI", "CPF", or empty when the kind follows the chosen type
    std::string mascara; // display mask of the kind
    // True when the fault is the type ("0131"): the user goes back to the type choice.
    bool voltaAoTipo = false;
};
inline constexpr const char* kMascaraCnpj = "99\\.999\\.999\\/9999\\-99;0;_";
inline constexpr const char* kMascaraCei = "99999\\.99999\\-99;0;_";
inline constexpr const char* kMascaraCpf = "999\\.999\\.999\\-99;0;_";
// Classifies the typed digits (as a CPF when 11 were typed), checks that the count typed fits the
// kind found ("1003" CNPJ, "1004" CEI, "3509" CPF) and, for a CPF, the chosen type ("0131").
AvaliacaoInscricao AvaliaInscricaoResponsavel(std::string_view digitado, std::string_view tipoEscolhido);

} // namespace tevora::validacao
