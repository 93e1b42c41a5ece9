/*
 * Holds the main window's command table and a process-wide registry of the screen each command
 * opens, keyed by action name. DefinicoesComandos builds the table anew from the program values,
 * so the print captions carry the current years. Screens fill the registry from static
 * RegistroComando objects. The main window asks tela for each action, and tela treats a
 * registration without an opening function as absent. troca lets a test swap a registration and
 * later put the old one back.
 */
#include "base/ui/Comandos.h"

namespace tevora::ui {

std::vector<DefinicaoComando> DefinicoesComandos(const ValoresPrograma& valores) {
    using enum Habilitacao;
    // Both years are converted once and appended after spaces to the previous-year and
    // current-year print captions.
    const QString anterior = QString::fromStdString(valores.anoAnterior),
                  atual = QString::fromStdString(valores.anoBase);
    // Several entries share a help context (the print entries all use 895), and the entries at the
    // end carry 0.
    return {
        {"miNova", "&Nova...", 831, Sempre},
        {"miAbrir", "&Abrir...", 903, ComDeclaracao},
        {"miExcluir", "&Excluir...", 886, ComDeclaracao},
        {"miVerInco", "&Verificar Inconsistências das Declarações ...", 908, ComDeclaracao},
        {"miResp", "&Dados Responsável ...", 905, Sempre},
        {"miGravar", "&Gravar Declaração...", 890, ComDeclaracao},
        {"miConsDisq", "&Consulta Arquivo do Ano", 933, Sempre},
        {"miRetif", "Gravar &Retificação da Declaração...", 904, ComDeclaracao},
        {"miTransmite", "&Transmitir Declaração", 909, Sempre},
        {"miImpDeclaracao", "Declaração", 895, ComDeclaracao},
        // The toolbar's print button: the wizard's first page also prints the transmission receipt,
        // so it needs no declaration.
        {"acAssistenteImpressao", "Imprimir Declaração / Protocolo de Transmissão", 895, Sempre},
        {"miImpProtocolo", "Protocolo de Transmissão", 895, Sempre},
        {"miImpAnterior", "Ano Anterior  " + anterior, 899, Sempre},
        {"miImpAtual", "Ano Atual       " + atual, 900, Sempre},
        {"miSair", "&Sair", 902, Sempre},
        {"miAnalisador", "&Analisador", 906, Sempre},
        {"miBackup", "&Gravar", 896, ComDeclaracao},
        {"miRestaura", "&Restaurar", 897, Sempre},
        {"miIndexar", "&Indexar Arquivos", 907, Sempre},
        {"miParticionar", "&Particionar Arquivo", 0, Sempre},
        {"miAjuda", "&Ajuda do TEVORA", 0, Sempre},
        {"miInformacoes", "&Informações Úteis", 0, Sempre},
        {"miComoFazer", "&Como Fazer Para ...", 0, Sempre},
        {"miVisualizarCartela", "&Visualizar Cartela", 0, Sempre},
        {"miEmitirCartela", "&Emitir Cartela", 0, Sempre},
        {"miSobre", "&Sobre o TEVORA", 0, Sempre},
    };
}

RegistroComandos& RegistroComandos::global() {
    // A function-local static is built on first use, so static RegistroComando objects in other
    // files can register during static initialization whatever order those files initialize in.
    static RegistroComandos registro;
    return registro;
}

// Registering the same action again replaces the earlier registration.
void RegistroComandos::registra(const QString& acao, TelaComando tela) { telas_[acao] = std::move(tela); }

const TelaComando* RegistroComandos::tela(const QString& acao) const {
    auto it = telas_.find(acao);
    // An entry whose abre is empty counts as unregistered. The returned pointer refers into the
    // map, and its contents change if that action is registered or swapped again.
    return it == telas_.end() || !it->second.abre ? nullptr : &it->second;
}

TelaComando RegistroComandos::troca(const QString& acao, TelaComando tela) {
    // operator[] inserts an empty entry for an unknown action, so the value given back is then
    // empty, and tela treats it as absent.
    TelaComando antes = std::move(telas_[acao]);
    telas_[acao] = std::move(tela);
    return antes;
}

} // namespace tevora::ui
