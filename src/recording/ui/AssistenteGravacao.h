#pragma once
// The recording wizard and, entering the same chain with its own first pages, the
// rectification wizard. Recording: `TfmGravaDecl00` (welcome), `TfmGravaDecl02` (establishments),
// `TfmGravaDecl01` (responsible party, then the consistency run), `TfmGravaDecl03` (result, date,
// drive, generation), `TfmGravaDecl04` (completion: summary, label, PDF, transmission).
// Rectification: `TfmRetifDecl01` (welcome, work copies created) and `TfmRetifDecl02`
// (establishments and bonds), then the same pages from `TfmGravaDecl01` on.

#include "base/ui/Assistente.h"
#include "base/ui/ContextoTela.h"
#include "consistency/ConsisteDeclaracao.h"
#include "recording/DadosResp.h"
#include "recording/Unidades.h"
#include "reports/Documento.h"

#include <functional>

namespace tevora::ui {

class AssistenteGravacao : public TAssistente {
    Q_OBJECT
public:
    enum Pagina { Boas, Estabelecimentos, Responsavel, Resultado, Conclusao, RetifBoas, RetifSelecao };

    AssistenteGravacao(ContextoTela& contexto, bool retificacao, QWidget* pai = nullptr);

    recording::TdmDadosResp& dados() { return dados_; }
    consistencia::ContadorErroAviso& contador();
    recording::Unidades unidades();
    // Shows a built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(relatorios::Documento)> mostra;
    // Where removable drives are looked for; the system's mounted volumes unless a test says otherwise.
    std::function<std::vector<std::filesystem::path>()> removiveis;
    // Set by "&Transmitir": the caller opens the transmission window once the chain has closed.
    bool transmitir = false;

private:
    recording::TdmDadosResp dados_;
};

} // namespace tevora::ui
