/*
 * Implements the dialog that rebuilds the store's indexes, tied to the command "miIndexar" so the
 * main window runs it modally. Iniciar disables both buttons, shows the progress bar and runs the
 * indexing on the calling thread, feeding each step into the bar; the dialog then closes as
 * accepted whether or not the indexing succeeded.
 */
#include "shell/ui/TfmGeraIndice.h"

#include "base/ui/Comandos.h"
#include "shell/Indexacao.h"
#include "shell/ui/TfmAjuda.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {
// The file-level registration binds the command name to a lambda that runs the dialog modally over
// the main window; Depois::ControlaBotoes makes executa re-evaluate the declaration commands once
// it returns.
const RegistroComando registro{"miIndexar", Depois::ControlaBotoes,
                               [](ContextoTela& c) { TfmGeraIndice(c, c.janela).exec(); }};
} // namespace

TfmGeraIndice::TfmGeraIndice(ContextoTela& contexto, QWidget* pai) : QDialog(pai), contexto_(contexto) {
    setObjectName("fmGeraIndice");
    setWindowTitle("Indexar Arquivos");
    defineContextoAjuda(this, 907);
    auto* texto = new QLabel("Esta opção deve ser utilizada quando ocorrer interrupções não previstas (queda de \n"
                             "força...) que possam comprometer o acesso dos dados pela opção do sistema. \n"
                             "Essa opção poderá não ser bem sucedida caso existam arquivos corrompidos, neste \n"
                             "caso proceda a restauração de cópia de segurança.\n"
                             "\n"
                             "Clique no botão <Iniciar> para recriar os índices através dos arquivos de dados da \n"
                             "base do sistema.",
                             this);
    texto->setObjectName("lbTexto");
    // Plain text, so "<Iniciar>" is shown literally instead of being read as a tag.
    texto->setTextFormat(Qt::PlainText);
    lbIndexando_ = new QLabel("Indexando arquivos ...", this);
    lbIndexando_->setObjectName("lbIndexando");
    lbIndexando_->hide();
    pbIndices_ = new QProgressBar(this);
    pbIndices_->setObjectName("pbIndices");
    // The range ends at the number of indexing steps, so each step number the callback reports is
    // the bar's value directly.
    pbIndices_->setRange(0, shell::kPassosIndexacao);
    pbIndices_->hide();
    btIniciar_ = new QPushButton("&Iniciar", this);
    btIniciar_->setObjectName("btIniciar");
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar_);
    botoes->addWidget(btCancelar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(lbIndexando_);
    l->addWidget(pbIndices_);
    l->addLayout(botoes);
    connect(btIniciar_, &QPushButton::clicked, this, &TfmGeraIndice::inicia);
    connect(btCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmGeraIndice::inicia() {
    // Both buttons are disabled because IndexaArquivos runs to the end before this method goes on;
    // once started, the run cannot be cancelled from here.
    btCancelar_->setEnabled(false);
    btIniciar_->setEnabled(false);
    lbIndexando_->show();
    pbIndices_->setValue(0);
    pbIndices_->show();
    bool ok = shell::IndexaArquivos(contexto_.banco(), contexto_.ui, contexto_.valores.anoBase,
                                    [this](int passo) { pbIndices_->setValue(passo); });
    lbIndexando_->hide();
    pbIndices_->hide();
    if (ok) contexto_.ui.mostra(TipoDialogo::Aviso, "Arquivos indexados com sucesso.");
    // Closes as accepted even when ok is false; only success gets a message from this dialog.
    accept();
}

} // namespace tevora::ui
