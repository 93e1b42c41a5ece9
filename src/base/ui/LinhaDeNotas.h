#pragma once
// The line at the foot of an entry screen where the notices given as a field is left appear. It
// never takes the focus, so the keys the user types on reach the next field; a short sound
// tells that something was said.

#include "base/Interacao.h"

#include <QLabel>
#include <QWidget>

namespace tevora::ui {

class LinhaDeNotas : public QWidget {
    Q_OBJECT
public:
    explicit LinhaDeNotas(QWidget* pai = nullptr);

    void mostra(TipoDialogo tipo, const QString& texto);
    void limpa();
    QString texto() const { return texto_->text(); }

protected:
    // A screen opened again starts without the notices of its last use.
    void showEvent(QShowEvent* e) override;

private:
    QLabel* icone_;
    QLabel* texto_;
};

} // namespace tevora::ui
