#pragma once
// Enter moves to the next control like Tab, in every entry screen and wizard. A push button
// keeps Enter (it clicks), and so does a widget with the property "enterProprio" set (a search
// box whose Enter searches).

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

} // namespace tevora::ui
