#pragma once
// The print wizard: from the choice of what to print to the preview of the printed declaration.
// Page 1 `TfmRelatorio03` (declaration or transmission receipt), page 2 `TfmRelatorio02`
// (complete or summarised), page 3 `TfmRelatorio00` (order of the employees), page 4
// `TfmRelatorio01` (establishments, "Total"/"Parcial" scope, employees, "Visualizar &Relatório").

#include "base/Constantes.h"
#include "base/Interacao.h"
#include "base/ui/Assistente.h"
#include "base/ui/ContextoTela.h"
#include "reports/ConsultaDeclaracao.h"
#include "reports/Documento.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWizard>
#include <QWizardPage>

#include <functional>

namespace tevora::relatorios::ui {

// What a caller hands the wizard: the screen context and the tables it prints from (the store,
// or the work copies of a file under consultation).
struct ContextoImpressao {
    explicit ContextoImpressao(tevora::ui::ContextoTela& t) : tela(t) {}
    tevora::ui::ContextoTela& tela;
    store::Banco& banco() const { return tela.banco(); }
    Interacao& ui() const { return tela.ui; }
    ValoresPrograma& valores() const { return tela.valores; }
    std::string tabelaEstabelecimentos = "BD8EMP";
    std::string tabelaVinculos = "BD8VINC";
    std::string tabelaResponsavel = "BD8RESP";
    std::string anoBase{kTextoAnoBase};
    // Opens the transmission window in its printing mode (page 1's receipt option).
    std::function<void()> abreProtocolo;
    // Shows the built report; the preview window unless a caller (a test) says otherwise.
    std::function<void(Documento)> mostra;
};

class AssistenteImpressao;

// A check list whose entries toggle on a click on their text, once on a click on their box,
// and on Space or Enter; moving with the arrows toggles nothing.
class ListaMarcavel : public QListWidget {
    Q_OBJECT
public:
    explicit ListaMarcavel(QWidget* pai = nullptr);
    QStringList marcados() const;
    int quantosMarcados() const;
    void marcaTodos(bool marcado);

signals:
    // After the click's (or Enter's) toggle.
    void entradaClicada(QListWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QListWidgetItem* pressionado_ = nullptr;
    Qt::CheckState estadoAoPressionar_ = Qt::Unchecked;
};

class TfmRelatorio03 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio03(AssistenteImpressao& a);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;

private:
    AssistenteImpressao& a_;
    QRadioButton *rbDeclaracao_, *rbProtocolo_;
};

class TfmRelatorio02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio02(AssistenteImpressao& a);
    void initializePage() override;
    bool validatePage() override;

private:
    AssistenteImpressao& a_;
    QRadioButton *rbCompleto_, *rbResumido_;
};

class TfmRelatorio00 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio00(AssistenteImpressao& a);
    bool validatePage() override;

private:
    AssistenteImpressao& a_;
    QRadioButton *rbPis_, *rbNome_, *rbUso_;
};

class TfmRelatorio01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRelatorio01(AssistenteImpressao& a);
    void initializePage() override;
    bool isComplete() const override { return false; } // the page ends with the preview, not a Finish

    ListaMarcavel* estabelecimentos() const { return clEstabelecimentos_; }
    ListaMarcavel* empregados() const { return clEmpregados_; }

public slots:
    void visualiza();

private:
    void cliqueEstabelecimento(QListWidgetItem* item);
    void escolheParcial();
    void listaEmpregados();
    bool parcial() const { return rbParcial_->isChecked(); }

    AssistenteImpressao& a_;
    ListaMarcavel *clEstabelecimentos_, *clEmpregados_;
    QRadioButton *rbTotal_, *rbParcial_;
    QCheckBox* cbTodos_;
    QPushButton* btVisualizar_;
    QListWidgetItem* atual_ = nullptr;
    bool mudandoEscopo_ = false;
};

class AssistenteImpressao : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Inicio, TipoRelatorio, Ordem_, Selecao };
    // `naDeclaracao`: started from the menu item "Declaração", on page 2 without "< &Voltar".
    AssistenteImpressao(ContextoImpressao contexto, bool naDeclaracao, QWidget* pai = nullptr);

    ContextoImpressao& impressao() { return c_; }
    bool completo = true;
    std::string titulo;
    Ordem ordem = Ordem::Pis;

    void cancela(); // the receipt number back to a single blank, every page closed

private:
    void mudouPagina(int id);
    ContextoImpressao c_;
    bool naDeclaracao_;
};

} // namespace tevora::relatorios::ui
