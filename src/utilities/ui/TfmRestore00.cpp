#include "utilities/ui/TfmRestore00.h"

#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "shell/ui/TfmAjuda.h"
#include "utilities/Restauracao.h"

namespace tevora::ui {

namespace {

// The restored store may hold declarations the old one did not, or none.
const RegistroComando registro{"miRestaura", Depois::ControlaBotoes, [](ContextoTela& c) {
                                   TfmRestore00(c.banco(), c.ui, c.valores.anoBase, c.janela).exec();
                               }};

const char* kTexto = "Esta opção permite ao usuário restaurar a cópia de segurança.\n"
                     "Todas  as  informações  contidas  na  base  de  dados  do  sistema serão \n"
                     "substituídas pelas existentes nos arquivos.\n"
                     "\n"
                     "Clique no botão <Iniciar> para restaurar os dados da cópia de segurança.";

} // namespace

TfmRestore00::TfmRestore00(store::Banco& banco, Interacao& ui, std::string anoBase, QWidget* pai)
    : JanelaCopia(ui, "Restaurar Cópia de Segurança ", kTexto, "Progresso restauração da cópia de segurança",
                  "Cancelar o processo de Restore ?", pai),
      banco_(banco), anoBase_(std::move(anoBase)) {
    setObjectName("TfmRestore00");
    defineContextoAjuda(this, 897);
}

void TfmRestore00::inicia() {
    if (programa().mostra(TipoDialogo::Confirmacao,
                          "Ao restaurar a Base de Dados do TEVORA, os dados existentes nela serão perdidos.\n"
                          "Você confirma a operação?",
                          kExclusao) != Botao::Sim)
        return;
    QString nome = Dialogos::abreArquivo(this, "Restaurar arquivo de Backup ...",
                                         QString::fromStdString(banco_.pasta().string()), "Backup Files (*.BKP *.bkp)");
    if (nome.isEmpty()) {
        QDialog::reject();
        return;
    }
    comecaCopia();
    utilitarios::OpcoesRestauracao o;
    o.anoBase = anoBase_;
    auto r = utilitarios::RestauraBackup(banco_, nome.toStdString(), interacao(), o);
    terminaCopia();
    restaurou_ = r.situacao == utilitarios::ResultadoRestauracao::Situacao::Restaurada;
    if (restaurou_)
        accept();
    else
        QDialog::reject();
}

} // namespace tevora::ui
