#pragma once
// "Indexar Arquivos": rebuilds every index on the user's request.

#include "base/Interacao.h"
#include "store/Banco.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tevora::ui {

class TfmGeraIndice : public QDialog {
    Q_OBJECT
public:
    TfmGeraIndice(store::Banco& banco, Interacao& ui, const std::string& anoBase, QWidget* pai = nullptr);

public slots:
    void inicia();

private:
    store::Banco& banco_;
    Interacao& ui_;
    std::string anoBase_;
    QPushButton* btIniciar_;
    QPushButton* btCancelar_;
    QLabel* lbIndexando_;
    QProgressBar* pbIndices_;
};

} // namespace tevora::ui
