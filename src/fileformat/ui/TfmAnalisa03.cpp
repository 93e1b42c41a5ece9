// The analyser's completion page: the file recorded again (summary, label, PDF, transmission), or
// the volumes of a partition, which must each pass through the analyser.

#include "fileformat/ui/AssistenteAnalisador.h"
#include "recording/ui/ConclusaoGravacao.h"

#include <QDir>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace {

// Same helper as the result page's, except that the object name is always required.
QLabel* texto(const QString& t, QWidget* pai, const char* nome) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    l->setObjectName(nome);
    return l;
}

const char* const kInstrucoesAnalisador =
    "Importante!\n"
    "   1) O arquivo deve ser transmitido utilizando a função Transmitir Declaração do menu principal, ou "
    "clicando no botão <Transmitir>.\n"
    "   2) Guarde o resumo da gravação junto com o recibo de entrega, deixando-os disponíveis para a "
    "fiscalização.\n"
    "   3) As informações declaradas são de responsabilidade da empresa e têm impactos no recebimento de abono "
    "salarial de seus trabalhadores e nas estatísticas do Governo Federal.";
const char* const kInstrucoesParticao =
    "Os arquivos gerados estão na pasta Transmite e não podem ser transmitidos como estão.\n\n"
    "Utilize a função Analisador para validar cada um deles: o Analisador grava cada arquivo novamente, "
    "pronto para a transmissão.";

} // namespace

// The success line is bold and 1.3 times the label's default font size.
TfmAnalisa03::TfmAnalisa03(AssistenteAnalisador& a) : a_(a) {
    setObjectName("TfmAnalisa03");
    lbSucesso_ = texto({}, this, "lbSucesso");
    QFont f = lbSucesso_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lbSucesso_->setFont(f);
    lbInstrucoes_ = texto({}, this, "lbInstrucoes");
    lbResumo_ = texto("Para visualizar e imprimir a Relação dos Estabelecimentos declarados, clicar no botão "
                      "<Visualizar Resumo>.",
                      this, "lbResumo");
    local_ = new tevora::ui::LocalGravado(a.contexto(), this);
    // The summary buttons receive the wizard's report display, a.mostra.
    botoes_ = new tevora::ui::BotoesResumo(a.contexto(), a.mostra, this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbSucesso_);
    l->addWidget(local_);
    l->addSpacing(8);
    l->addWidget(lbInstrucoes_);
    l->addSpacing(8);
    l->addWidget(lbResumo_);
    l->addWidget(botoes_);
    l->addStretch();
    // transmitir becomes true only when daTransmissao() is false; the whole wizard is then
    // accepted.
    connect(botoes_, &tevora::ui::BotoesResumo::transmissaoPedida, this, [this] {
        a_.transmitir = !a_.daTransmissao();
        a_.accept();
    });
}

// In partition mode the summary hint and summary buttons are hidden, because the volumes must
// still pass through the analyser.
void TfmAnalisa03::initializePage() {
    const bool particao = a_.particao();
    auto& c = a_.contexto();
    lbSucesso_->setText(particao ? "Arquivo particionado com SUCESSO !" : "Arquivo gerado com SUCESSO !");
    lbInstrucoes_->setText(particao ? kInstrucoesParticao : kInstrucoesAnalisador);
    local_->mostra(c.valores.arquivosGravados);
    lbResumo_->setVisible(!particao);
    botoes_->setVisible(!particao);
    const int n = c.valores.quantidadeArquivos;
    // A single file gives no message. With n = 3, a warning names the 3 files, and for a partition
    // it also gives the Transmite folder in native separators.
    if (n > 1) {
        const std::string quantos = std::to_string(n);
        if (particao) {
            const QString pasta = QDir::toNativeSeparators(QString::fromStdString(c.valores.pastaTransmite.string()));
            c.ui.mostra(TipoDialogo::Aviso, "A declaração foi particionada em " + quantos +
                                                " arquivos, que se encontram em " + pasta.toStdString() +
                                                "/.\nUtilize a função Analisador para validar cada um dos "
                                                "arquivos antes de transmiti-los.");
        } else {
            c.ui.mostra(TipoDialogo::Aviso, "Foram gerados " + quantos +
                                                " arquivos. Utilize a função \"Transmitir Declaração\" do menu "
                                                "principal.");
        }
    }
    // Focus goes to the summary button only when it is visible.
    if (!particao) botoes_->resumo()->setFocus();
}

} // namespace tevora::fileformat::ui
