#pragma once
// The base of every wizard: Qt's QWizard with the declaration's buttons and side picture, Enter
// as Tab, and long runs shown in a progress panel of the page. While a run goes on, Cancelar
// (the button, Esc or closing the window) does not close the wizard: it asks the run to stop, and
// the run asks "Deseja interromper?" through the Interacao it was given.

#include "base/ui/ContextoTela.h"
#include "base/ui/InteracaoQt.h"

#include <QLabel>
#include <QProgressBar>
#include <QWizard>

namespace tevora::ui {

// A label and a progress bar, hidden until a run starts; each page that runs something puts
// one in its layout.
class PainelProgresso : public QWidget {
    Q_OBJECT
public:
    explicit PainelProgresso(QWidget* pai = nullptr);
    QLabel* texto() const { return lbProgresso_; }
    QProgressBar* barra() const { return pbProgresso_; }

private:
    QLabel* lbProgresso_;
    QProgressBar* pbProgresso_;
};

// The side picture of the wizards.
QPixmap FiguraLateral(int altura = 320);

class TAssistente : public QWizard {
    Q_OBJECT
public:
    TAssistente(ContextoTela& contexto, const QString& titulo, QWidget* pai = nullptr);

    ContextoTela& contexto() { return contexto_; }
    // The last page's button reads "&Fechar" instead of "C&oncluir".
    void usaFechar(bool fechar);

    // Runs `corrida` with the panel showing `texto`; the run receives an Interacao whose progress
    // is the panel's bar, whose cancel is the wizard's Cancelar and whose dialogs go through the
    // context's. The other buttons are disabled meanwhile. Returns what the run returns.
    template <class F> auto executa(PainelProgresso& painel, const QString& texto, F&& corrida) {
        Execucao e(*this, painel, texto);
        return corrida(static_cast<Interacao&>(corrida_));
    }
    bool emExecucao() const { return emExecucao_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private slots:
    void focaPagina();

private:
    // Shows the panel and locks the buttons for the life of a run.
    class Execucao {
    public:
        Execucao(TAssistente& a, PainelProgresso& p, const QString& texto);
        ~Execucao();

    private:
        TAssistente& a_;
        PainelProgresso& p_;
        std::vector<std::pair<QWidget*, bool>> estados_;
    };

    ContextoTela& contexto_;
    InteracaoQt corrida_;
    bool emExecucao_ = false;
    bool dimensionado_ = false;
};

} // namespace tevora::ui
