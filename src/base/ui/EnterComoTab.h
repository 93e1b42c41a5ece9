#pragma once
// Enter moves to the next control like Tab, in every entry screen and wizard. A push button
// keeps Enter (it clicks), and so does a widget with the property "enterProprio" set (a search
// box whose Enter searches).
//
// Enter on a focused button presses it everywhere (TecladoDoPrograma), also for buttons that are
// not their dialog's default (autoDefault off), which Qt would leave without an answer.

#include <QObject>
#include <QWidget>

namespace tevora::ui {

class EnterComoTab : public QObject {
    Q_OBJECT
public:
    // Installs itself on `janela`, whose child it becomes.
    explicit EnterComoTab(QWidget* janela);
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QWidget* janela_;
};

// True (and the button clicked) when `evento` is Enter without modifiers on an enabled push or
// tool button that has the focus.
bool PressionaBotaoComEnter(QObject* alvo, QEvent* evento);

} // namespace tevora::ui
