#pragma once
// The browsers' row of initial-letter buttons: "Todos" and the letters, one or two on a button.

#include <QButtonGroup>
#include <QString>
#include <QWidget>

namespace tevora::ui {

class BotoesLetras : public QWidget {
    Q_OBJECT
public:
    explicit BotoesLetras(QWidget* pai = nullptr);
    // Checks "Todos" without a signal (typing a name does so).
    void marcaTodos();
    // The letters of the checked button; empty for "Todos".
    QString letras() const;

signals:
    // A button was pressed: its letters, empty for "Todos".
    void escolhidas(const QString& letras);

private:
    QButtonGroup grupo_;
};

} // namespace tevora::ui
