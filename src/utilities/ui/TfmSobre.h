#pragma once
// "Sobre o TEVORA": version, build date and the hidden credits.

#include "base/ValoresPrograma.h"
#include "utilities/Creditos.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace tevora::ui {

class TfmSobre : public QDialog {
    Q_OBJECT
public:
    TfmSobre(const ValoresPrograma& valores, QWidget* pai = nullptr);
    bool creditosVisiveis() const;
    QString letreiro() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void mostraCreditos();

    const ValoresPrograma& valores_;
    utilitarios::SequenciaCreditos sequencia_;
    QLabel* figura_;
    QLabel* figuraCreditos_;
    QLabel* letreiro_;
    QTimer relogio_;
};

// The executable's date as "dd/mm/yyyy".
QString DataDoExecutavel();

} // namespace tevora::ui
