#pragma once
// The verification wizard: the establishments of the base year checked by the consistency run
// without recording them, the result and the error and warning reports. Page 1 introduction,
// page 2 choice and run, page 3 result.

#include "base/ui/Assistente.h"
#include "consistency/ConsisteDeclaracao.h"
#include "recording/Selecao.h"
#include "reports/Documento.h"
#include "reports/ui/AssistenteImpressao.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWizardPage>

#include <functional>

namespace tevora::ui {

class AssistenteVerificacao;

class TfmVerInco00 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmVerInco00(AssistenteVerificacao& a);
    void initializePage() override;
    bool isComplete() const override { return !vazio_; }

private:
    AssistenteVerificacao& a_;
    bool vazio_ = false;
};

class TfmVerInco01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmVerInco01(AssistenteVerificacao& a);
    void initializePage() override;
    bool validatePage() override;
    relatorios::ui::ListaMarcavel* lista() const { return clEstabelecimentos_; }

private:
    AssistenteVerificacao& a_;
    QWidget* selecao_;
    relatorios::ui::ListaMarcavel* clEstabelecimentos_;
    QCheckBox* cbTodas_;
    PainelProgresso* painel_;
};

class TfmVerInco02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmVerInco02(AssistenteVerificacao& a);
    void initializePage() override;

private:
    void mostraRelatorio(bool avisos);
    AssistenteVerificacao& a_;
    QLabel *lbTexto_, *lbLinhaAvisos_;
    QPushButton *btErros_, *btAvisos_;
};

class AssistenteVerificacao : public TAssistente {
    Q_OBJECT
public:
    explicit AssistenteVerificacao(ContextoTela& contexto, QWidget* pai = nullptr);

    std::vector<recording::EstabelecimentoDoAno> estabelecimentos;
    consistencia::ResultadoConsistencia resultado = consistencia::ResultadoConsistencia::SemFalhas;
    // Shows a built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(relatorios::Documento)> mostra;
};

} // namespace tevora::ui
