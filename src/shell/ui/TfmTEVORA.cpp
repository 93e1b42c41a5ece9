#include "shell/ui/TfmTEVORA.h"

#include <QLabel>
#include <QScreen>

namespace tevora::ui {

TfmTEVORA::TfmTEVORA(store::TdmTevora& dados, Interacao& ui, QWidget* pai)
    : QMainWindow(pai), dados_(dados), ui_(ui) {
    setObjectName("fmTEVORA");
    setWindowTitle("TEVORA 2009 - Declaração KIVO - Ano-base 2009");
    auto* figura = new QLabel("TEVORA 2009", this);
    figura->setAlignment(Qt::AlignCenter);
    figura->setStyleSheet("QLabel { background: #008080; color: white; font-size: 48px; font-weight: bold; }");
    setCentralWidget(figura);
}

int ExecutaPrograma(QApplication& app, const QString& pastaDados, Interacao& ui, QSplashScreen& abertura) {
    store::TdmTevora dados(pastaDados.toStdString());
    TfmTEVORA janela(dados, ui);
    if (auto* tela = janela.screen()) janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
    abertura.finish(&janela);
    return app.exec();
}

} // namespace tevora::ui
