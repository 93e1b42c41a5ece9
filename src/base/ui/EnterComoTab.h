#pragma once
// Enter moves to the next control like Tab, in every entry screen and wizard. A push button
// keeps Enter (it clicks), and so does a widget with the property "enterProprio" set (a search
// box whose Enter searches).
//
// Enter on a focused button presses it, everywhere: `EnterNoBotao` on the application does it for
// every window, also for buttons that are not their dialog's default (autoDefault off), which Qt
// would leave without an answer.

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

class EnterNoBotao : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, whose child it becomes.
    explicit EnterNoBotao(QObject* aplicacao);
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// Tab into a group of radio buttons lands on its answer (the checked button), and on its first
// button while it has none: Qt would stop on whichever button comes first in the tab order.
class FocoNoMarcado : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, whose child it becomes.
    explicit FocoNoMarcado(QObject* aplicacao);
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// Every window shows where the focus is from the moment it opens: styles draw the focus mark only
// once a key has moved the focus, and a clerk starts at the keyboard.
class FocoVisivel : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, whose child it becomes.
    explicit FocoVisivel(QObject* aplicacao);
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// When a dialog or window closes and no window is left active (a window manager may leave none),
// the window that opened it takes the keyboard back, its focus where it was; with the opener gone
// too, the program's main window does.
class FocoDeVolta : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, whose child it becomes.
    explicit FocoDeVolta(QObject* aplicacao);
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// True (and the button clicked) when `evento` is Enter without modifiers on an enabled push or
// tool button that has the focus.
bool PressionaBotaoComEnter(QObject* alvo, QEvent* evento);

} // namespace tevora::ui
