#pragma once
// The program's keyboard rules for every window, one filter on the application:
// - Enter on a focused push or tool button presses it (PressionaBotaoComEnter);
// - Tab into a group of radio buttons lands on its answer, and on its first button while it has
//   none: Qt would stop on whichever button comes first in the tab order;
// - every window shows where the focus is from the moment it opens: styles draw the focus mark only
//   once a key has moved the focus, and a clerk starts at the keyboard;
// - when a dialog or window closes and no window is left active (a window manager may leave none),
//   the window that opened it takes the keyboard back, its focus where it was; with the opener gone
//   too, the program's main window does.

#include <QObject>

namespace tevora::ui {

class TecladoDoPrograma : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, whose child it becomes.
    explicit TecladoDoPrograma(QObject* aplicacao);
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    static void focoNoMarcado(QObject* alvo, QEvent* evento);
    static void focoVisivel(QObject* alvo);
    void focoDeVolta(QObject* alvo);
};

} // namespace tevora::ui
