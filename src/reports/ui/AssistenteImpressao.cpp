/*
 * A Qt wizard for printing: the first page chooses between the declaration and the transmission
 * receipt, the second between the complete and the summary report, and the third the order of
 * employees, before the selection page. The pages write their choices into the wizard's fields
 * completo, titulo and ordem, and the receipt choice ends the wizard and calls the context's
 * abreProtocolo. When naDeclaracao is set, the wizard starts on the second page with no back
 * button. Unless the caller supplies a mostra callback, reports go to the preview window with the
 * wizard as parent.
 */
#include "reports/ui/AssistenteImpressao.h"

#include "reports/ui/Visualizacao.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::relatorios::ui {

namespace {

const char* const kPrimeiraFrase =
    "Este assistente permite que você obtenha um relatório com todas as informações de um estabelecimento e seus "
    "empregados/servidores (vínculos empregatícios).";

QLabel* texto(const QString& t, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    return l;
}

// addWidget moves the buttons into the box, so Qt's auto-exclusive radio buttons are exclusive
// within each box. In the horizontal layout a trailing stretch keeps them to the left.
QGroupBox* grupo(const QString& titulo, const QString& nome, std::initializer_list<QRadioButton*> opcoes, QWidget* pai,
                 bool horizontal = false) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (auto* o : opcoes) l->addWidget(o);
    if (horizontal) l->addStretch();
    return g;
}

QRadioButton* opcao(const QString& t, const char* nome, QWidget* pai) {
    auto* r = new QRadioButton(t, pai);
    r->setObjectName(nome);
    return r;
}

} // namespace

// --- page 1 -------------------------------------------------------------------------------

TfmRelatorio03::TfmRelatorio03(AssistenteImpressao& a) : a_(a) {
    setObjectName("TfmRelatorio03");
    rbDeclaracao_ = opcao("Imprimir a Declaração", "rbDeclaracao", this);
    rbProtocolo_ = opcao("Imprimir o Protocolo de Transmissão", "rbProtocolo", this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto(kPrimeiraFrase, this));
    l->addWidget(texto("Selecione o tipo de impressão que você precisa obter. ", this));
    l->addWidget(grupo("Tipo de relatório ", "gbTipoImpressao", {rbDeclaracao_, rbProtocolo_}, this));
    l->addStretch();
}

void TfmRelatorio03::initializePage() {
    // With no declaration, only the receipt can be chosen. Focus is set through a zero-delay timer
    // so it lands after QWizard has finished showing the page.
    if (a_.impressao().valores().semDeclaracao) {
        rbDeclaracao_->setChecked(false);
        rbDeclaracao_->setEnabled(false);
        rbProtocolo_->setChecked(true);
        QTimer::singleShot(0, this, [this] { wizard()->button(QWizard::NextButton)->setFocus(); });
    } else {
        rbDeclaracao_->setEnabled(true);
        rbDeclaracao_->setChecked(true);
        QTimer::singleShot(0, rbDeclaracao_, qOverload<>(&QWidget::setFocus));
    }
}

// Always leads to the report-type page; the receipt choice never gets this far, because
// validatePage refuses to advance.
int TfmRelatorio03::nextId() const { return AssistenteImpressao::TipoRelatorio; }

bool TfmRelatorio03::validatePage() {
    // Returning false keeps the wizard on this page; the timer closes it after validatePage
    // returns, and then calls the copied abreProtocolo, if one is set.
    if (rbDeclaracao_->isChecked()) return true;
    // The receipt is printed by the transmission window, in its printing mode; this run ends here.
    auto abre = a_.impressao().abreProtocolo;
    QTimer::singleShot(0, &a_, [this, abre] {
        a_.accept();
        if (abre) abre();
    });
    return false;
}

// --- page 2 -------------------------------------------------------------------------------

TfmRelatorio02::TfmRelatorio02(AssistenteImpressao& a) : a_(a) {
    setObjectName("TfmRelatorio02");
    rbCompleto_ = opcao("Completo (informação completa do estabelecimento e dos empregados)", "rbCompleto", this);
    rbResumido_ =
        opcao("Resumido (informação completa do estabelecimento e a relação dos empregados)", "rbResumido", this);
    auto* ano = new QGroupBox(this);
    ano->setObjectName("gbAnoBase");
    auto* la = new QHBoxLayout(ano);
    auto* lbAno = new QLabel("Ano-Base da declaração " + QString::fromStdString(a.impressao().anoBase), ano);
    lbAno->setObjectName("lbAnoBase");
    la->addWidget(lbAno);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto(kPrimeiraFrase, this));
    l->addWidget(ano);
    l->addWidget(texto("Selecione o tipo de relatório que você precisa obter. ", this));
    l->addWidget(grupo("Tipo de relatório ", "gbTipoRelatorio", {rbCompleto_, rbResumido_}, this));
    l->addStretch();
}

// Runs each time the page is shown, so returning to it resets the choice to complete.
void TfmRelatorio02::initializePage() {
    rbCompleto_->setChecked(true);
    rbCompleto_->setFocus();
}

bool TfmRelatorio02::validatePage() {
    a_.completo = rbCompleto_->isChecked();
    // Same texts as kTituloCompleto and kTituloResumido in RelatorioDeclaracao.h.
    a_.titulo = a_.completo ? "Relatório Completo do Estabelecimento" : "Relatório Resumido do Estabelecimento";
    return true;
}

// --- page 3 -------------------------------------------------------------------------------

TfmRelatorio00::TfmRelatorio00(AssistenteImpressao& a) : a_(a) {
    setObjectName("TfmRelatorio00");
    rbPis_ = opcao("Código PIS/PASEP", "rbPis", this);
    rbNome_ = opcao("Nome do empregado", "rbNome", this);
    rbUso_ = opcao("Para uso da empresa", "rbUso", this);
    // Set only in the constructor and not on each visit, so the chosen order survives going back
    // and forth.
    rbPis_->setChecked(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Selecione a ordem que devem ser impressos os empregados/servidores do estabelecimento.", this));
    l->addWidget(grupo("Classificar relatório por ", "gbClassificacao", {rbPis_, rbNome_, rbUso_}, this, true));
    l->addWidget(texto("Você poderá emitir o estabelecimento com duas amplitudes: ", this));
    l->addWidget(texto("TOTAL - significa que você irá listar o estabelecimento total (todos os "
                       "empregados/servidores cadastrados).",
                       this));
    l->addWidget(
        texto("PARCIAL - significa que você poderá listar apenas um empregado/servidor do estabelecimento.", this));
    l->addWidget(texto("Observação: quando a amplitude selecionada for parcial você só poderá listar um "
                       "estabelecimento  a cada seleção.",
                       this));
    // What the preview offers: its Imprimir button, and Ctrl+S for a PDF.
    l->addWidget(texto("No visualizador, você pode imprimir o relatório (botão Imprimir) ou salvá-lo como PDF "
                       "(Ctrl+S).",
                       this));
    l->addStretch();
}

bool TfmRelatorio00::validatePage() {
    // Nome wins, then Uso; otherwise the order is by PIS.
    a_.ordem = rbNome_->isChecked() ? Ordem::Nome : rbUso_->isChecked() ? Ordem::Uso : Ordem::Pis;
    return true;
}

// --- the wizard ---------------------------------------------------------------------------

AssistenteImpressao::AssistenteImpressao(ContextoImpressao contexto, bool naDeclaracao, QWidget* pai)
    : TAssistente(contexto.tela, "Assistente de Impressão", pai), c_(std::move(contexto)), naDeclaracao_(naDeclaracao) {
    setObjectName("AssistenteImpressao");
    setButtonText(QWizard::BackButton, "< &Voltar");
    setButtonText(QWizard::NextButton, "&Avançar >");
    setButtonText(QWizard::CancelButton, "&Cancelar");
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, "Visualizar &Relatório");
    button(QWizard::CustomButton1)->setObjectName("btVisualizar");
    button(QWizard::BackButton)->setObjectName("btVoltar");
    button(QWizard::NextButton)->setObjectName("btAvancar");
    button(QWizard::CancelButton)->setObjectName("btCancelar");
    // The default callback shows the document in the preview with this wizard as parent. It keeps
    // a pointer to the interaction object returned by c_.ui().
    if (!c_.mostra) {
        Interacao* ui = &c_.ui();
        c_.mostra = [this, ui](Documento d) { MostraRelatorio(this, std::move(d), Destino::Visualizar, *ui); };
    }
    setPage(Inicio, new TfmRelatorio03(*this));
    setPage(TipoRelatorio, new TfmRelatorio02(*this));
    setPage(Ordem_, new TfmRelatorio00(*this));
    setPage(Selecao, new TfmRelatorio01(*this));
    // Opened from a declaration, the wizard skips the print-type page and cannot go back to it.
    if (naDeclaracao_) {
        setStartId(TipoRelatorio);
        setOption(QWizard::NoBackButtonOnStartPage, true);
    }
    connect(this, &QWizard::currentIdChanged, this, &AssistenteImpressao::mudouPagina);
    connect(this, &QDialog::rejected, this, [this] {
        // Leaving from page 2 on forgets the receipt number of a file under consultation.
        if (currentId() != Inicio) c_.valores().crea = " ";
    });
    connect(this, &QDialog::finished, this, [this] {
        // Whether accepted or cancelled, the working directory goes back to the program folder
        // when one is known.
        if (!c_.valores().pastaPrograma.empty())
            QDir::setCurrent(QString::fromStdString(c_.valores().pastaPrograma.string()));
    });
    resize(760, 520);
}

void AssistenteImpressao::cancela() { reject(); }

void AssistenteImpressao::mudouPagina(int id) {
    setWindowTitle(id == Inicio ? "Assistente de Impressão" : "Assistente para Imprimir Declaração");
    // The selection page swaps Next for the preview button, so the wizard ends there through the
    // preview.
    if (id == Selecao)
        setButtonLayout({QWizard::Stretch, QWizard::CustomButton1, QWizard::BackButton, QWizard::CancelButton});
    else
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    // Page 1's "< &Voltar" is shown but never enabled.
    if (id == Inicio) button(QWizard::BackButton)->setEnabled(false);
}

} // namespace tevora::relatorios::ui
