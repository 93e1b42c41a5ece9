#pragma once
// The printed declaration, complete or summarised, over the declaration query.

#include "base/Constantes.h"
#include "reports/ConsultaDeclaracao.h"
#include "reports/Documento.h"

#include <string>

namespace tevora::relatorios {

inline const std::string kTituloCompleto = "Relatório Completo do Estabelecimento";
inline const std::string kTituloResumido = "Relatório Resumido do Estabelecimento";

struct ParametrosDeclaracao {
    std::string versao{kVersao};
    std::string anoBase{kTextoAnoBase};
    std::string classificacao = "código PIS/PASEP"; // the order text
    std::string tipoRelatorio = kTituloCompleto;
    std::string coCrea = " "; // the receipt number of a file under consultation
};

// "RelatorioCompleto" (every field of each bond) or "RelatorioResumido" (a list of the bonds).
Documento RelatorioDeclaracao(store::Banco& banco, SelecaoDeclaracao selecao, const ParametrosDeclaracao& p,
                              bool completo);

} // namespace tevora::relatorios
