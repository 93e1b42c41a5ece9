// The completion page: the summary and the label of what was recorded, the summary saved as
// PDF, and the way on to the transmission.

#include "recording/ui/PaginasGravacao.h"

#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// "%1": the transmitter's name, which carries the base year.
const char* const kTextoConclusao =
    "Importante!\n"
    "   1) O arquivo deve ser transmitido utilizando a função Transmitir Declaração\n"
    "   do menu principal. Antes, o programa transmissor %1 deve ser obtido\n"
    "   nos sítios da KIVO na Internet.\n"
    "   2) Providencie uma cópia de segurança da base de dados do sistema \n"
    "   em outro diretório do disco rígido ou em disquete para uso posterior e guarde-a  \n"
    "   junto  com  o relatório e o recibo, deixando-os disponíveis para a fiscalização.\n"
    "   3) As informações declaradas são de responsabilidade da empresa e tem \n"
    "   impactos  no recebimento de abono salarial de seus trabalhadores e nas \n"
    "   estatísticas do Governo Federal. ";

} // namespace

// Builds the completion page top to bottom: the several-files notice (dark red, bold), the
// enlarged success line, where the file was recorded, the important notes, and the summary
// buttons. BotoesResumo receives the assistant's mostra to show its reports.
TfmGravaDecl04::TfmGravaDecl04(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmGravaDecl04");
    lbVarios_ = TextoPagina({}, this, "lbVariosArquivos");
    lbVarios_->setStyleSheet("color: #a00000; font-weight: bold;");
    auto* sucesso = TextoPagina("Arquivo gerado com SUCESSO !", this, "lbSucesso");
    QFont f = sucesso->font();
    f.setBold(true);
    // The success line is 1.3 times the page font, for example 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    sucesso->setFont(f);
    local_ = new LocalGravado(a.contexto(), this);
    botoes_ = new BotoesResumo(a.contexto(), a.mostra, this);

    auto* importante =
        new QLabel(QString(kTextoConclusao).arg("Tramix" + QString::fromStdString(a.contexto().valores.anoBase)), this);
    importante->setObjectName("lbImportante");
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbVarios_);
    l->addWidget(sucesso);
    l->addWidget(local_);
    l->addSpacing(8);
    l->addWidget(importante);
    l->addSpacing(8);
    l->addWidget(TextoPagina("Para visualizar e imprimir a Relação dos Estabelecimentos declarados, \n"
                             "clicar no botão <Visualizar Resumo>. ",
                             this));
    l->addWidget(botoes_);
    l->addStretch();

    connect(botoes_, &BotoesResumo::transmissaoPedida, this, &TfmGravaDecl04::transmite);
}

// The notice shows only when more than one file was recorded: a count of 3 shows "Foram gerados 3
// arquivos…", a count of 1 hides it.
void TfmGravaDecl04::initializePage() {
    const int n = a_.contexto().valores.quantidadeArquivos;
    lbVarios_->setText(
        QString("Foram gerados %1 arquivos. Utilize a função \"Transmitir Declaração\" do menu principal.").arg(n));
    lbVarios_->setVisible(n > 1);
    local_->mostra(a_.contexto().valores.arquivosGravados);
    // Nothing is left to cancel: the page closes with "&Fechar".
    a_.setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::FinishButton});
    botoes_->resumo()->setFocus();
}

// The flag is set before accept closes the wizard, so it is already in place when the caller reads
// it after the dialog returns.
void TfmGravaDecl04::transmite() {
    a_.transmitir = true;
    a_.accept();
}

} // namespace tevora::ui
