// The main window's two import commands: a file of the previous base year or of the current one.

#include "base/ui/Comandos.h"
#include "fileformat/ui/AssistenteImportacao.h"

namespace tevora::fileformat::ui {

namespace {

using tevora::ui::ContextoTela;
using tevora::ui::Depois;
using tevora::ui::RegistroComando;

const RegistroComando anterior{"miImpAnterior", Depois::ControlaBotoes,
                               [](ContextoTela& c) { AssistenteImportacao(c, true, c.janela).exec(); }};
const RegistroComando atual{"miImpAtual", Depois::ControlaBotoes,
                            [](ContextoTela& c) { AssistenteImportacao(c, false, c.janela).exec(); }};

} // namespace

} // namespace tevora::fileformat::ui
