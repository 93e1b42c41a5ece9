#pragma once
// "Indexar Arquivos": rebuilds every index on the user's request.

#include "base/ui/ContextoTela.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tevora::ui {

class TfmGeraIndice : public QDialog {
    Q_OBJECT
public:
    explicit TfmGeraIndice(ContextoTela& contexto, QWidget* pai = nullptr);

public slots:
    void inicia();

private:
    ContextoTela& contexto_;
    QPushButton* btIniciar_;
    QPushButton* btCancelar_;
    QLabel* lbIndexando_;
    QProgressBar* pbIndices_;
};

} // namespace tevora::ui
