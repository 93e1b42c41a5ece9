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

bool EnterComoTab::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(alvo, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || (foco != janela_ && !janela_->isAncestorOf(foco))) return false;
    if (qobject_cast<QPushButton*>(foco) || qobject_cast<QToolButton*>(foco) || qobject_cast<QTextEdit*>(foco) ||
        qobject_cast<QPlainTextEdit*>(foco) || foco->property("enterProprio").toBool())
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(foco, &tab);
    return true;
}

} // namespace tevora::ui
