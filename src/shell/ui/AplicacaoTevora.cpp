#include "shell/ui/AplicacaoTevora.h"

#include "base/ui/TecladoDoPrograma.h"
#include "shell/MostraErro.h"

#include <cstdlib>

namespace tevora::ui {

AplicacaoTevora::AplicacaoTevora(int& argc, char** argv) : QApplication(argc, argv) { new TecladoDoPrograma(this); }

bool AplicacaoTevora::notify(QObject* alvo, QEvent* evento) {
    try {
        return QApplication::notify(alvo, evento);
    } catch (const std::exception& e) {
        TrataErro(e);
    } catch (...) {
        TrataErro(std::runtime_error("Exceção desconhecida."));
    }
    return false;
}

void AplicacaoTevora::TrataErro(const std::exception& e) {
    if (encerrando_) return;
    encerrando_ = true;
    if (ui_) shell::MostraErro(e, *ui_, [] { QApplication::beep(); });
    // Rows being edited are not saved; the program ends as the main window's close would end it.
    std::exit(1);
}

} // namespace tevora::ui
