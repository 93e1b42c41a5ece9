#pragma once
// The screens' side of the dialog seam: message boxes and the progress bar of the running
// screen. Every dialog of the program goes through here.

#include "base/Interacao.h"

#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace tevora::ui {

// Closes the start-up picture, which stays on top of every window: a dialog shown under it could
// be neither read nor answered. Every dialog of the program calls it before it shows.
void FechaAbertura();

class InteracaoQt : public Interacao {
public:
    explicit InteracaoQt(QWidget* pai = nullptr) : pai_(pai) {}
    // A run's seam inside a screen: progress and cancel from the screen, every dialog through
    // `mensagens` (the program's seam, or the test's script).
    explicit InteracaoQt(Interacao& mensagens) : mensagens_(&mensagens) {}

    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) override;
    // In the active window's notice line (LinhaDeNotas) when it has one.
    void nota(TipoDialogo tipo, const std::string& texto) override;
    int escolhe(const std::string& titulo, const std::string& texto, const std::string& grupo,
                const std::vector<std::string>& opcoes) override;
    void progresso(long atual, long maximo) override;
    void processaEventos() override;
    bool cancelamentoPedido() const override { return cancelar_; }
    void limpaCancelamento() override { cancelar_ = false; }

    // The screen's progress bar and cancel button feed these.
    void defineBarra(QProgressBar* barra) { barra_ = barra; }
    void pedeCancelamento() { cancelar_ = true; }
    void definePai(QWidget* pai) { pai_ = pai; }

private:
    Interacao* mensagens_ = nullptr;
    QPointer<QWidget> pai_;
    QPointer<QProgressBar> barra_;
    bool cancelar_ = false;
};

} // namespace tevora::ui
