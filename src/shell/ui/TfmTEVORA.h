#pragma once
// The main window: the program's only permanent window.

#include "shell/Interacao.h"
#include "store/Referencias.h"

#include <QApplication>
#include <QMainWindow>
#include <QSplashScreen>
#include <memory>

namespace tevora::ui {

class TfmTEVORA : public QMainWindow {
    Q_OBJECT
public:
    TfmTEVORA(store::TdmTevora& dados, Interacao& ui, QWidget* pai = nullptr);

private:
    store::TdmTevora& dados_;
    Interacao& ui_;
};

// Creates the data modules and the main window, hands over from the splash and runs the event
// loop; returns the program's exit code.
int ExecutaPrograma(QApplication& app, const QString& pastaDados, Interacao& ui, QSplashScreen& abertura);

} // namespace tevora::ui
