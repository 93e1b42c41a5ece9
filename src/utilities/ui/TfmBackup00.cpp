#include "utilities/ui/TfmBackup00.h"

#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "shell/ui/TfmAjuda.h"
#include "utilities/Backup.h"
#include "utilities/CopiaSeguranca.h"

#include <QDir>
#include <QFileInfo>

namespace tevora::ui {

namespace {

const RegistroComando registro{
    "miBackup", [](ContextoTela& c) { TfmBackup00(c.banco().pasta(), c.ui, c.valores.anoBase, c.janela).exec(); }};

const char* kTexto = "Esta opção permite ao usuário gravar em outro diretório do disco rígido, ou em um \n"
                     "disquete, cópia da base de dados da KIVO para uso posterior.\n"
                     "Caso ocorra problemas com os dados do sistema o usuário deve recuperar os dados \n"
                     "copiados através da opção Restaurar Cópia de Segurança.\n"
                     "\n"
                     "Importante: Faça uma cópia de segurança ao final de cada dia de trabalho.\n"
                     "\n"
                     "\n"
                     "Clique no botão <Iniciar> para copiar os arquivos de dados da base do sistema.";

} // namespace

TfmBackup00::TfmBackup00(std::filesystem::path pastaDados, Interacao& ui, std::string anoBase, QWidget* pai)
    : JanelaCopia(ui, "Cópia de Segurança (Gravar)", kTexto, "Progresso da cópia de segurança",
                  "Cancelar o processo de Backup ?", pai),
      pastaDados_(std::move(pastaDados)), anoBase_(std::move(anoBase)) {
    setObjectName("TfmBackup00");
    defineContextoAjuda(this, 896);
}

// The save dialog with the default name; an existing file is replaced only when the user says so.
QString TfmBackup00::escolheArquivo() {
    // Never inside the data folder the copy is made of.
    QString inicial =
        QDir(Dialogos::pastaParaSalvar()).filePath(QString::fromStdString(utilitarios::NomePadraoBackup(anoBase_)));
    for (;;) {
        QString nome = Dialogos::salvaArquivo(this, "Cópia de Segurança", inicial, "Backup TEVORA (BKP) (*.BKP *.bkp)");
        if (nome.isEmpty()) return nome;
        if (QFileInfo(nome).suffix().isEmpty()) nome += ".BKP";
        if (!QFileInfo::exists(nome)) return nome;
        std::string pergunta = QFileInfo(nome).fileName().toStdString() + " já existe.\nDeseja substituí-lo?";
        if (programa().mostra(TipoDialogo::Confirmacao, pergunta, kExclusao) == Botao::Sim) return nome;
        inicial = nome;
    }
}

void TfmBackup00::inicia() {
    QString nome = escolheArquivo();
    if (nome.isEmpty()) {
        QDialog::reject();
        return;
    }
    comecaCopia();
    utilitarios::OpcoesBackup o;
    o.anoBase = anoBase_;
    auto r = utilitarios::GravaBackup(pastaDados_, nome.toStdString(), interacao(), o);
    terminaCopia();
    if (r.situacao == utilitarios::ResultadoBackup::Situacao::Gravada)
        accept();
    else
        QDialog::reject();
}

} // namespace tevora::ui
