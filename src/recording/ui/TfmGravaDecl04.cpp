// The completion page: the summary and the label of what was recorded, the summary saved as
// PDF, and the way on to the transmission.

#include "base/ui/Dialogos.h"
#include "recording/ui/PaginasGravacao.h"
#include "reports/Catalogo.h"
#include "reports/ui/Visualizacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

const char* const kTextoConclusao =
    "Importante!\n"
    "   1) O arquivo deve ser transmitido utilizando a função Transmitir Declaração\n"
    "   do menu principal. Antes, o programa transmissor Tramix2008 deve ser obtido\n"
    "   nos sítios da KIVO na Internet.\n"
    "   2) Providencie uma cópia de segurança da base de dados do sistema \n"
    "   em outro diretório do disco rígido ou em disquete para uso posterior e guarde-a  \n"
    "   junto  com  o relatório e o recibo, deixando-os disponíveis para a fiscalização.\n"
    "   3) As informações declaradas são de responsabilidade da empresa e tem \n"
    "   impactos  no recebimento de abono salarial de seus trabalhadores e nas \n"
    "   estatísticas do Governo Federal. ";

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setProperty("enterProprio", true);
    return b;
}

} // namespace

TfmGravaDecl04::TfmGravaDecl04(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmGravaDecl04");
    lbVarios_ = TextoPagina({}, this, "lbVariosArquivos");
    lbVarios_->setStyleSheet("color: #a00000; font-weight: bold;");
    auto* sucesso = TextoPagina("Arquivo gerado com SUCESSO !", this, "lbSucesso");
    QFont f = sucesso->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    sucesso->setFont(f);
    btResumo_ = botao("Visualizar &Resumo", "btResumo", this);
    btEtiqueta_ = botao("&Etiqueta", "btEtiqueta", this);
    btSalvar_ = botao("&Salvar Resumo", "btSalvarResumo", this);
    btTransmitir_ = botao("&Transmitir", "btTransmitir", this);

    auto* importante = new QLabel(kTextoConclusao, this);
    importante->setObjectName("lbImportante");
    auto* botoes = new QHBoxLayout;
    for (auto* b : {btResumo_, btEtiqueta_, btSalvar_, btTransmitir_}) botoes->addWidget(b);
    botoes->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbVarios_);
    l->addWidget(sucesso);
    l->addSpacing(8);
    l->addWidget(importante);
    l->addSpacing(8);
    l->addWidget(TextoPagina("Para visualizar e imprimir a Relação dos Estabelecimentos declarados, \n"
                             "clicar no botão <Visualizar Resumo>. ",
                             this));
    l->addLayout(botoes);
    l->addStretch();

    connect(btResumo_, &QPushButton::clicked, this, &TfmGravaDecl04::visualizaResumo);
    connect(btEtiqueta_, &QPushButton::clicked, this, &TfmGravaDecl04::etiqueta);
    connect(btSalvar_, &QPushButton::clicked, this, &TfmGravaDecl04::salvaResumo);
    connect(btTransmitir_, &QPushButton::clicked, this, &TfmGravaDecl04::transmite);
}

void TfmGravaDecl04::initializePage() {
    const int n = a_.contexto().valores.quantidadeArquivos;
    lbVarios_->setText(
        QString("Foram gerados %1 arquivos. Utilize a função \"Transmitir Declaração\" do menu principal.").arg(n));
    lbVarios_->setVisible(n > 1);
    // Nothing is left to cancel: the page closes with "&Fechar".
    a_.setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::FinishButton});
    btResumo_->setFocus();
}

void TfmGravaDecl04::visualizaResumo() {
    auto& c = a_.contexto();
    btResumo_->setEnabled(false);
    a_.mostra(relatorios::RelatorioProtocolo(c.banco(), {c.valores.anoBase, c.valores.versao}));
    c.banco().fechaTudo();
    btResumo_->setEnabled(true);
}

void TfmGravaDecl04::etiqueta() {
    auto& c = a_.contexto();
    btEtiqueta_->setEnabled(false);
    a_.mostra(relatorios::RelatorioEtiqueta(c.banco(), {c.valores.anoBase, c.valores.versao}));
    c.banco().fechaTudo();
    btEtiqueta_->setEnabled(true);
}

void TfmGravaDecl04::salvaResumo() {
    auto& c = a_.contexto();
    const QString nome = "Resumo_" + QString::fromStdString(c.valores.ultimoNome);
    // The root the declaration's own folders hang from: the program folder's parent.
    QString pasta = c.valores.pastaPrograma.empty()
                        ? QDir::homePath()
                        : QString::fromStdString(c.valores.pastaPrograma.parent_path().string());
    QString arquivo = Dialogos::salvaArquivo(this, "Salvar Resumo", QDir(pasta).filePath(nome + ".pdf"),
                                             "Arquivos Adobe PDF (*.pdf)");
    if (arquivo.isEmpty()) return;
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += ".pdf";
    if (QFileInfo::exists(arquivo)) {
        const std::string texto = "Já existe um arquivo de nome \"" + QFileInfo(arquivo).fileName().toStdString() +
                                  "\" no caminho especificado.\nAutoriza gravar sobre?";
        if (c.ui.mostra(TipoDialogo::Confirmacao, texto, {Botao::Sim, Botao::Nao}) != Botao::Sim) return;
    }
    auto doc = relatorios::RelatorioProtocolo(c.banco(), {c.valores.anoBase, c.valores.versao});
    c.banco().fechaTudo();
    if (!relatorios::ui::SalvaPdf(doc, arquivo)) {
        c.ui.mostra(TipoDialogo::Erro, "Não foi possível gravar o arquivo \"" + arquivo.toStdString() + "\".");
        return;
    }
    c.ui.mostra(TipoDialogo::Informacao, "Documento salvo com sucesso.");
}

void TfmGravaDecl04::transmite() {
    a_.transmitir = true;
    a_.accept();
}

} // namespace tevora::ui
