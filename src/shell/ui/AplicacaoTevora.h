#pragma once
// The application object: every error that escapes a screen ends here, in the error dialog.

#include "base/Interacao.h"

#include <QApplication>

namespace tevora::ui {

class AplicacaoTevora : public QApplication {
public:
    AplicacaoTevora(int& argc, char** argv);
    void defineInteracao(Interacao* ui) { ui_ = ui; }
    bool notify(QObject* alvo, QEvent* evento) override;

    // Shows the error dialog and ends the program.
    void TrataErro(const std::exception& e);

private:
    Interacao* ui_ = nullptr;
    bool encerrando_ = false;
};

} // namespace tevora::ui
