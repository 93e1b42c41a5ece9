/*
 * Declares the pages of the recording and rectification wizards, each holding a reference to the
 * one AssistenteGravacao whose dados() they read and fill. Each nextId is fixed, so the route is
 * set here: TfmGravaDecl00 leads to Estabelecimentos, TfmGravaDecl02 to Responsavel,
 * TfmGravaDecl01 to Resultado, TfmGravaDecl03 to Conclusao, and TfmGravaDecl04 ends the wizard.
 * The rectification enters at TfmRetifDecl01, goes on to RetifSelecao, and from TfmRetifDecl02
 * rejoins the recording at Responsavel. Both wizards therefore share the responsible party's page
 * and the pages after it.
 */
#pragma once
// The pages of the recording and rectification wizards (see AssistenteGravacao.h).

#include "entry/DadosResponsavel.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/Vinculacao.h"
#include "recording/ui/AssistenteGravacao.h"
#include "recording/ui/ConclusaoGravacao.h"
#include "reports/ui/AssistenteImpressao.h"
#include "store/Registro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWizardPage>

#include <map>
#include <memory>

namespace tevora::ui {

using relatorios::ui::ListaMarcavel;

// A label of wrapped text.
QLabel* TextoPagina(const QString& texto, QWidget* pai, const char* nome = nullptr);

class TfmGravaDecl00 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl00(AssistenteGravacao& a);
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::Estabelecimentos; }

private:
    AssistenteGravacao& a_;
};

class TfmGravaDecl02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl02(AssistenteGravacao& a);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::Responsavel; }

private:
    AssistenteGravacao& a_;
    ListaMarcavel* clEstabelecimentos_;
    QCheckBox* cbTodas_;
};

class TfmGravaDecl01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl01(AssistenteGravacao& a);
    void initializePage() override;
    // The empty body replaces QWizard's default, which resets the page's registered fields when
    // the user goes Back.
    void cleanupPage() override {}
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::Resultado; }

private:
    void montaCampos();
    void registraCriticas();
    QWidget* widgetDe(entrada::CampoResponsavel campo) const;
    // A field's exit rule over the row as the widgets hold it; trimmed values and the
    // municipality's name and state come back to the widgets.
    ResultadoCritica criticaSaida(entrada::CampoResponsavel campo);
    // The widgets as the responsible party's rules take them, and back.
    entrada::CamposResponsavel campos();
    void mostra(const entrada::CamposResponsavel& c);
    void mostraInscricao();
    void leCampos();
    void mostraCampos();

    AssistenteGravacao& a_;
    // The responsible party's row being edited: loaded in initializePage, refilled from the
    // widgets on each check, and written to the store by validatePage.
    store::Registro r_;
    entrada::RegrasResponsavel regras_;
    Vinculacao vinculacao_;
    // Exit checks of the fields; created after the widgets because it registers them.
    std::unique_ptr<CriticasSaida> criticas_;
    QWidget* campos_;
    // Shows the consistency run's progress while the fields are hidden.
    PainelProgresso* painel_;
    QButtonGroup* grupoTipo_;
    QRadioButton *rbCnpj_, *rbCei_, *rbCpf_;
    QLineEdit *mdInscricao_, *deNome_, *deLogradouro_, *deNumero_, *deComplemento_, *deBairro_, *deCep_,
        *deCodMunicipio_, *deNomeMunicipio_, *deUF_, *deDDD_, *deTelefone_, *deEmail_, *deNomeResp_, *deCpfResponsavel_,
        *deDataNascResp_;
    QPushButton* bbCodMunicipio_;
    // The page owns it through its parent; it holds the inscription with the display mask of its
    // type.
    CampoTexto* campoInscricao_ = nullptr;
    // Points into vinculacao_, which owns it.
    CampoTexto* campoCpf_ = nullptr;
};

class TfmGravaDecl03 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl03(AssistenteGravacao& a);
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::Conclusao; }

private:
    void mostraRelatorio(bool avisos);
    ResultadoCritica criticaData();
    bool gera();

    AssistenteGravacao& a_;
    std::unique_ptr<CriticasSaida> criticas_;
    QWidget* conteudo_;
    QLabel* lbTexto_;
    QLabel* lbLinhaAvisos_;
    QPushButton *btErros_, *btAvisos_;
    QWidget* campos_;
    QComboBox* cbDrive_;
    QLineEdit* deDataGeracao_;
    QLabel* lbCrea_;
    QLineEdit* edCrea_;
    PainelProgresso* painel_;
    std::vector<std::string> letras_;
};

class TfmGravaDecl04 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl04(AssistenteGravacao& a);
    void initializePage() override;
    // Returning -1 makes this the last page, so the wizard offers Finish here.
    int nextId() const override { return -1; }

public slots:
    void transmite();

private:
    AssistenteGravacao& a_;
    QLabel* lbVarios_;
    LocalGravado* local_;
    BotoesResumo* botoes_;
};

// The rules window the main window shows before the rectification wizard.
class TfmRetifRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmRetifRegras(QWidget* pai = nullptr);
};

class TfmRetifDecl01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRetifDecl01(AssistenteGravacao& a);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::RetifSelecao; }

private:
    AssistenteGravacao& a_;
};

class TfmRetifDecl02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRetifDecl02(AssistenteGravacao& a);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return AssistenteGravacao::Responsavel; }

    ListaMarcavel* estabelecimentos() const { return clEstabelecimentos_; }
    ListaMarcavel* vinculos() const { return clVinculos_; }

private:
    void estabelecimentoMudou(QListWidgetItem* item);
    void vinculoMudou(QListWidgetItem* item);
    void todosMudou(bool marcado);
    void listaVinculos(int estabelecimento);
    // The current establishment chosen with employees and no bond: "1304", and it is unmarked.
    bool recusaSemVinculos();

    AssistenteGravacao& a_;
    ListaMarcavel *clEstabelecimentos_, *clVinculos_;
    QCheckBox* cbTodos_;
    // Row of the establishment whose bonds are listed, or -1 when none is.
    int atual_ = -1;
    std::map<int, recording::EscolhaRetificacao> escolhas_; // by line
    std::vector<std::vector<std::string>> chavesListadas_;  // keys of the bonds listed
    // Set while the code itself changes check states, so the itemChanged slots ignore those
    // changes.
    bool preenchendo_ = false;
};

} // namespace tevora::ui
