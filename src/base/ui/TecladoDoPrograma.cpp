/*
 * One event filter on the application sees the events of every object and sorts them by type. Key
 * presses go to PressionaBotaoComEnter. Focus arrivals steer Tab inside radio groups. Window shows
 * turn on the focus mark. Window hides start handing the keyboard back to the opener. Only a key
 * press that PressionaBotaoComEnter handles is swallowed; every other event still reaches its
 * target.
 */
#include "base/ui/TecladoDoPrograma.h"

#include "base/ui/EnterComoTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QMainWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace tevora::ui {

TecladoDoPrograma::TecladoDoPrograma(QObject* aplicacao) : QObject(aplicacao) { aplicacao->installEventFilter(this); }

bool TecladoDoPrograma::eventFilter(QObject* alvo, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (PressionaBotaoComEnter(alvo, evento)) return true;
        break;
    case QEvent::FocusIn: focoNoMarcado(alvo, evento); break;
    case QEvent::Show: focoVisivel(alvo); break;
    case QEvent::Hide: focoDeVolta(alvo); break;
    default: break;
    }
    return QObject::eventFilter(alvo, evento);
}

void TecladoDoPrograma::focoNoMarcado(QObject* alvo, QEvent* evento) {
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    auto* botao = qobject_cast<QRadioButton*>(alvo);
    // Only keyboard arrivals are redirected; a click on a radio button keeps the focus where it
    // landed.
    if (!botao || (razao != Qt::TabFocusReason && razao != Qt::BacktabFocusReason)) return;
    QButtonGroup* grupo = botao->group();
    if (!grupo || !grupo->exclusive()) return;
    QAbstractButton* destino = grupo->checkedButton();
    if (!destino) {
        // The group's first button the user can reach, in the order of the group.
        for (QAbstractButton* b : grupo->buttons())
            if (b->isEnabled() && b->isVisibleTo(b->window())) {
                destino = b;
                break;
            }
    }
    // The reason is passed on, so the target gets its own Tab FocusIn. As it is then the checked
    // or first button, that second pass stops at the destino != botao test.
    if (destino && destino != botao && destino->isEnabled()) destino->setFocus(razao);
}

void TecladoDoPrograma::focoVisivel(QObject* alvo) {
    if (auto* janela = qobject_cast<QWidget*>(alvo); janela && janela->isWindow())
        janela->setAttribute(Qt::WA_KeyboardFocusChange);
}

void TecladoDoPrograma::focoDeVolta(QObject* alvo) {
    auto* janela = qobject_cast<QWidget*>(alvo);
    if (!janela || !janela->isWindow() || janela->windowType() == Qt::ToolTip || janela->windowType() == Qt::Popup ||
        janela->windowType() == Qt::SplashScreen)
        return;
    // QPointer turns null if the opener is destroyed before the deferred call runs, so a deleted
    // window is never raised.
    QPointer<QWidget> abridor = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    // After the hide has settled: the window system may activate another window by itself.
    QTimer::singleShot(0, this, [abridor] {
        if (QApplication::activeWindow() || QApplication::activeModalWidget()) return;
        QWidget* destino = abridor && abridor->isVisible() ? abridor.data() : nullptr;
        // With several visible main windows, the last one in the top-level list is chosen.
        if (!destino)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow*>(w) && w->isVisible()) destino = w;
        if (!destino) return;
        destino->raise();
        destino->activateWindow();
        // The focus widget the window remembered gets the focus again, so the user resumes in the
        // field they left.
        if (QWidget* foco = destino->focusWidget()) foco->setFocus(Qt::ActiveWindowFocusReason);
    });
}

} // namespace tevora::ui
