// The main window's printing commands: the print wizard (toolbar on its first page, the menu
// item "Declaração" on its second) and the file layout report to the preview or the printer.

#include "base/ui/Comandos.h"
#include "reports/Catalogo.h"
#include "reports/ui/AssistenteImpressao.h"
#include "reports/ui/Visualizacao.h"

namespace tevora::relatorios::ui {

namespace {

using tevora::ui::ContextoTela;
using tevora::ui::RegistroComando;

void assistente(ContextoTela& c, bool naDeclaracao) {
    ContextoImpressao impressao(c);
    impressao.anoBase = c.valores.anoBase;
    AssistenteImpressao(impressao, naDeclaracao, c.janela).exec();
}

Parametros parametros(const ContextoTela& c) { return {c.valores.anoBase, c.valores.versao}; }

const RegistroComando assistenteBarra{"acAssistenteImpressao", [](ContextoTela& c) { assistente(c, false); }};
const RegistroComando assistenteMenu{"miImpDeclaracao", [](ContextoTela& c) { assistente(c, true); }};
const RegistroComando visualizaCartela{"miVisualizarCartela", [](ContextoTela& c) {
                                           MostraRelatorio(c.janela, Cartela(parametros(c)), Destino::Visualizar, c.ui);
                                       }};
const RegistroComando emiteCartela{"miEmitirCartela", [](ContextoTela& c) {
                                       MostraRelatorio(c.janela, Cartela(parametros(c)), Destino::Imprimir, c.ui);
                                   }};

} // namespace

} // namespace tevora::relatorios::ui
