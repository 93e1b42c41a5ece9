#include "base/ui/EnterComoTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace tevora::ui {

EnterComoTab::EnterComoTab(QWidget* janela) : QObject(janela), janela_(janela) { janela->installEventFilter(this); }

namespace {

bool eEnter(QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    return (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
           (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool PressionaBotaoComEnter(QObject* alvo, QEvent* evento) {
    if (!eEnter(evento)) return false;
    auto* botao = qobject_cast<QAbstractButton*>(alvo);
    if (!botao || !(qobject_cast<QPushButton*>(botao) || qobject_cast<QToolButton*>(botao))) return false;
    if (!botao->hasFocus() || !botao->isEnabled() || !botao->isVisible()) return false;
    botao->click();
    return true;
}

EnterNoBotao::EnterNoBotao(QObject* aplicacao) : QObject(aplicacao) { aplicacao->installEventFilter(this); }

bool EnterNoBotao::eventFilter(QObject* alvo, QEvent* evento) {
    return PressionaBotaoComEnter(alvo, evento) || QObject::eventFilter(alvo, evento);
}

FocoNoMarcado::FocoNoMarcado(QObject* aplicacao) : QObject(aplicacao) { aplicacao->installEventFilter(this); }

bool FocoNoMarcado::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::FocusIn) return QObject::eventFilter(alvo, evento);
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    auto* botao = qobject_cast<QRadioButton*>(alvo);
    if (!botao || (razao != Qt::TabFocusReason && razao != Qt::BacktabFocusReason)) return false;
    QButtonGroup* grupo = botao->group();
    if (!grupo || !grupo->exclusive()) return false;
    QAbstractButton* destino = grupo->checkedButton();
    if (!destino) {
        // The group's first button the user can reach, in the order of the group.
        for (QAbstractButton* b : grupo->buttons())
            if (b->isEnabled() && b->isVisibleTo(b->window())) {
                destino = b;
                break;
            }
    }
    if (destino && destino != botao && destino->isEnabled()) destino->setFocus(razao);
    return false;
}

FocoVisivel::FocoVisivel(QObject* aplicacao) : QObject(aplicacao) { aplicacao->installEventFilter(this); }

bool FocoVisivel::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::Show)
        if (auto* janela = qobject_cast<QWidget*>(alvo); janela && janela->isWindow())
            janela->setAttribute(Qt::WA_KeyboardFocusChange);
    return QObject::eventFilter(alvo, evento);
}

FocoDeVolta::FocoDeVolta(QObject* aplicacao) : QObject(aplicacao) { aplicacao->installEventFilter(this); }

bool FocoDeVolta::eventFilter(QObject* alvo, QEvent* evento) {
    auto* janela = qobject_cast<QWidget*>(alvo);
    if (evento->type() != QEvent::Hide || !janela || !janela->isWindow() || janela->windowType() == Qt::ToolTip ||
        janela->windowType() == Qt::Popup || janela->windowType() == Qt::SplashScreen)
        return QObject::eventFilter(alvo, evento);
    QPointer<QWidget> abridor = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    // After the hide has settled: the window system may activate another window by itself.
    QTimer::singleShot(0, this, [abridor] {
        if (QApplication::activeWindow() || QApplication::activeModalWidget()) return;
        QWidget* destino = abridor && abridor->isVisible() ? abridor.data() : nullptr;
        if (!destino)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow*>(w) && w->isVisible()) destino = w;
        if (!destino) return;
        destino->raise();
        destino->activateWindow();
        if (QWidget* foco = destino->focusWidget()) foco->setFocus(Qt::ActiveWindowFocusReason);
    });
    return QObject::eventFilter(alvo, evento);
}

bool EnterComoTab::eventFilter(QObject* alvo, QEvent* evento) {
    if (!eEnter(evento)) return QObject::eventFilter(alvo, evento);
    QWidget* foco = QApplication::focusWidget();
    if (!foco || (foco != janela_ && !janela_->isAncestorOf(foco))) return false;
    if (PressionaBotaoComEnter(foco, evento)) return true;
    if (qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco) ||
        foco->property("enterProprio").toBool())
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(foco, &tab);
    return true;
}

} // namespace tevora::ui
