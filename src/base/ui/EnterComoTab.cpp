/*
 * Filters key presses on one window. Enter on a focused push or tool button clicks it, and Enter
 * on any other field of the window is replaced by a Tab. eEnter decides what counts as Enter.
 * PressionaBotaoComEnter is a free function, so the button rule can also be applied outside this
 * filter.
 */
#include "base/ui/EnterComoTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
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

bool EnterComoTab::eventFilter(QObject* alvo, QEvent* evento) {
    if (!eEnter(evento)) return QObject::eventFilter(alvo, evento);
    QWidget* foco = QApplication::focusWidget();
    // The filter uses the application's focus widget, not `alvo`. A focus outside this window is
    // left alone, and returning false lets the key go on.
    if (!foco || (foco != janela_ && !janela_->isAncestorOf(foco))) return false;
    if (PressionaBotaoComEnter(foco, evento)) return true;
    if (qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco) ||
        foco->property("enterProprio").toBool())
        return false;
    // A Tab sent straight to the focused widget moves the focus as the real key would. Returning
    // true swallows the Enter.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(foco, &tab);
    return true;
}

} // namespace tevora::ui
