#pragma once
// "Tevora - Informações úteis": the notice on digital certificates.

#include "store/Banco.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace tevora::ui {

class TfmInicioRegras : public QDialog {
    Q_OBJECT
public:
    TfmInicioRegras(store::Banco& banco, QWidget* pai = nullptr);

    // At start: "&Ok" waits six seconds. From the menu: no wait.
    void preparaParaInicio();
    void preparaParaMenu();

public slots:
    // One second of the wait (the timer's tick; tests call it directly).
    void tique();

private:
    void confirma();

    store::Banco& banco_;
    QCheckBox* cbNaoMostrar_;
    QPushButton* btOk_;
    QTimer relogio_;
    int contagem_ = 6;
};

} // namespace tevora::ui
