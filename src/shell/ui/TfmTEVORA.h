#pragma once
// The main window: the program's only permanent window, from which every screen is opened.

#include "base/Interacao.h"
#include "base/ValoresPrograma.h"
#include "base/ui/Comandos.h"
#include "base/ui/ContextoTela.h"
#include "store/Referencias.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QSplashScreen>
#include <QStyle>
#include <QToolButton>
#include <memory>

namespace tevora::ui {

class TfmInicioRegras;

class TfmTEVORA : public QMainWindow {
    Q_OBJECT
public:
    TfmTEVORA(store::TdmTevora& dados, Interacao& ui, ValoresPrograma valores, QWidget* pai = nullptr);
    ~TfmTEVORA() override;

    ValoresPrograma& valores() { return valores_; }
    store::TdmTevora& dados() { return dados_; }
    Interacao& interacao() { return ui_; }
    ContextoTela& contexto() { return contexto_; }

    // Enables the commands that need a declaration when the store holds one of the base year or
    // the next, and sets the no-declaration flag otherwise.
    void ControlaBotoes();
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    // Opens the screen registered for the command and, when it asks so, runs ControlaBotoes after.
    void executa(const QString& nome);
    // True when the useful-information window is to be shown at start.
    bool mostraInformacoesNoInicio();

public slots:
    void informacoesUteis();
    void sair();
    void ajudaConteudo();
    void comoFazer();
    void transmiteViaRevezamento();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QAction* novaAcao(const QString& nome);
    QAction* acaoPropria(const QString& nome, void (TfmTEVORA::*tratador)());
    QToolButton* botao(const QString& nome, QAction* acao, const QString& dica, const QString& icone,
                       const QString& legenda = {});
    void montaMenus();
    void montaBarra();
    void montaCentro();
    void primeiraAtivacao();

    store::TdmTevora& dados_;
    Interacao& ui_;
    ValoresPrograma valores_;
    ContextoTela contexto_;
    std::vector<DefinicaoComando> definicoes_ = DefinicoesComandos(valores_);
    QMap<QString, QAction*> acoes_;
    QList<QAction*> acoesDeclaracao_;
    QLineEdit* edRevezamento_ = nullptr;
    TfmInicioRegras* inicioRegras_ = nullptr;
    bool ativada_ = false;
};

// Creates the data modules and the main window, hands over from the splash and runs the event
// loop; returns the program's exit code.
int ExecutaPrograma(QApplication& app, const LocalInstalacao& local, Interacao& ui, QSplashScreen& abertura);

} // namespace tevora::ui
