#pragma once
// The browsers' row of initial-letter buttons: "Todos" and the letters, one or two on a button.

#include "entry/Navegacao.h"

#include <QButtonGroup>
#include <QString>
#include <QWidget>
#include <functional>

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

class CampoTexto;

// The filters of a browser: the number and the name boxes filter as they are typed (typing a name
// checks "Todos"); a letter button empties both boxes, filters by its letters, then `aposLetras`.
void LigaFiltros(CampoTexto& numero, CampoTexto& nome, BotoesLetras& letras,
                 std::function<void(const entrada::FiltroLista&)> filtra, std::function<void()> aposLetras);

} // namespace tevora::ui
