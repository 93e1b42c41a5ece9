/*
 * A three-page wizard, opened by the "miVerInco" command, that runs the consistency check over the
 * base year's establishments. The pages share state through the wizard's public fields, so their
 * order matters. Page one loads `estabelecimentos` and blocks Next when there are none. Page two
 * lists those establishments, runs ConsisteDeclaracao over the checked ones and stores
 * `resultado`. Page three picks its text and buttons from `resultado` and builds the error or
 * warning report, passing it to `mostra`.
 */
#include "consistency/ui/AssistenteVerificacao.h"

#include "base/ui/Comandos.h"
#include "consistency/ConsisteDeclaracao.h"
#include "reports/Catalogo.h"
#include "reports/ui/Visualizacao.h"
#include "validation/Mensagens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// The lambda opens the wizard modally with the screen context's window as parent.
const RegistroComando registro{"miVerInco", [](ContextoTela& c) { AssistenteVerificacao(c, c.janela).exec(); }};

// The label wraps long text, and it takes the object name only when one is given.
QLabel* texto(const QString& t, QWidget* pai, const char* nome = nullptr) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    if (nome) l->setObjectName(nome);
    return l;
}

// The counter is a function-local static: it is built on the first run and shared by every wizard
// opened afterwards.
consistencia::ContadorErroAviso& contador() {
    // The rows of te8ErrWa are numbered on from run to run for the life of the program.
    static consistencia::ContadorErroAviso c;
    return c;
}

const char* const kSemFalhas = "As declarações selecionadas não apresentaram erros ou avisos.";
const char* const kAvisos = "Não foram encontrados erros nas declarações selecionadas, foram gerados apenas \n"
                            "AVISOS.\n"
                            "Os avisos não impedem a gravação da declaração, são alertas para que o empregador \n"
                            "fique atento as informações que extrapolam limites como valores muito altos.\n"
                            "As ocorrências que geram avisos estão descritas na Ajuda do Sistema.\n"
                            "- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.";
const char* const kErros = "Houveram erros nas declarações selecionadas.\n"
                           "   - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>. \n"
                           "Corrija as informações erradas através da opção Declaração ... Abrir";
// This is the same closing line kAvisos ends with. It is shown as its own label under kErros when
// a run finds both errors and warnings.
const char* const kLinhaAvisos =
    "- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.";

} // namespace

AssistenteVerificacao::AssistenteVerificacao(ContextoTela& contexto, QWidget* pai)
    : TAssistente(contexto, "Assistente para Verificar Inconsistências das Declarações", pai) {
    setObjectName("AssistenteVerificacao");
    button(QWizard::BackButton)->setObjectName("btVoltar");
    button(QWizard::NextButton)->setObjectName("btAvancar");
    button(QWizard::CancelButton)->setObjectName("btCancelar");
    button(QWizard::FinishButton)->setObjectName("btFechar");
    usaFechar(true);
    // By default a report goes to the preview window; code that opens the wizard can replace
    // `mostra` before pages use it.
    mostra = [this](relatorios::Documento d) {
        relatorios::ui::MostraRelatorio(this, std::move(d), relatorios::ui::Destino::Visualizar, this->contexto().ui);
    };
    setPage(0, new TfmVerInco00(*this));
    setPage(1, new TfmVerInco01(*this));
    setPage(2, new TfmVerInco02(*this));
    // The Back button stays in the layout on the start page, and the currentIdChanged handler
    // below disables it there.
    setOption(QWizard::NoBackButtonOnStartPage, false);
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == 0) button(QWizard::BackButton)->setEnabled(false);
        // The result page closes with "&Fechar"; there is nothing left to cancel.
        if (id == 2)
            setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::FinishButton});
        else
            setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                             QWizard::FinishButton, QWizard::CancelButton});
    });
    resize(800, 560);
}

// --- page 1 -------------------------------------------------------------------------------

TfmVerInco00::TfmVerInco00(AssistenteVerificacao& a) : a_(a) {
    setObjectName("TfmVerInco00");
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Este assistente possibilita a você avaliar as informações digitadas relativas ao \n"
                       "estabelecimento e seus empregados/servidores.",
                       this));
    l->addSpacing(24);
    l->addWidget(
        texto("Declaração Ano-Base " + QString::fromStdString(a.contexto().valores.anoBase), this, "lbAnoBase"));
    l->addStretch();
}

// This runs each time the page is entered. It reloads the establishments, and completeChanged
// makes the wizard ask isComplete again, so Next stays disabled while the list is empty.
void TfmVerInco00::initializePage() {
    auto& c = a_.contexto();
    a_.estabelecimentos = recording::EstabelecimentosDoAno(c.banco(), c.valores.anoBase);
    vazio_ = a_.estabelecimentos.empty();
    emit completeChanged();
    if (vazio_) validacao::MostraMensagem(c.ui, c.referencias(), "1700");
}

// --- page 2 -------------------------------------------------------------------------------

TfmVerInco01::TfmVerInco01(AssistenteVerificacao& a) : a_(a) {
    setObjectName("TfmVerInco01");
    selecao_ = new QWidget(this);
    auto* titulo = texto("Selecione as empresas que você deseja verificar as informações \ndigitadas:", selecao_);
    clEstabelecimentos_ = new relatorios::ui::ListaMarcavel(selecao_);
    clEstabelecimentos_->setObjectName("clEstabelecimentos");
    titulo->setBuddy(clEstabelecimentos_);
    cbTodas_ = new QCheckBox("Seleciona / Desmarca todas as empresas.", selecao_);
    cbTodas_->setObjectName("cbTodas");
    auto* ls = new QVBoxLayout(selecao_);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(titulo);
    ls->addWidget(clEstabelecimentos_, 1);
    ls->addWidget(cbTodas_);
    painel_ = new PainelProgresso(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(selecao_, 1);
    l->addWidget(painel_);
    connect(cbTodas_, &QCheckBox::toggled, clEstabelecimentos_, &relatorios::ui::ListaMarcavel::marcaTodos);
}

void TfmVerInco01::initializePage() {
    // The list is rebuilt on every entry with nothing checked. Row i stands for
    // `estabelecimentos[i]`, and validatePage relies on that order.
    clEstabelecimentos_->clear();
    cbTodas_->setChecked(false);
    for (const auto& e : a_.estabelecimentos) {
        auto* it = new QListWidgetItem(QString::fromStdString(e.linhaVerificacao()), clEstabelecimentos_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Row 0 exists here, because page one lets the user reach this page only when there is at
    // least one establishment.
    clEstabelecimentos_->setCurrentRow(0);
    clEstabelecimentos_->setFocus();
}

// Builds one mark per row in list order. The check runs inside validatePage, so the wizard moves
// on to page three only after the run returns. The choice widgets are hidden meanwhile, leaving
// the progress panel in view.
bool TfmVerInco01::validatePage() {
    auto& c = a_.contexto();
    consistencia::Selecao s;
    bool algum = false;
    for (int i = 0; i < clEstabelecimentos_->count(); ++i) {
        bool m = clEstabelecimentos_->item(i)->checkState() == Qt::Checked;
        s.marcados.push_back(m);
        algum = algum || m;
    }
    if (!algum) {
        validacao::MostraMensagem(c.ui, c.referencias(), "1301");
        return false;
    }
    consistencia::ParametrosConsistencia p;
    p.selecao = s;
    p.anoBase = c.valores.anoBase;
    selecao_->hide();
    // The lambda captures `p` and `c` by reference; both outlive the call, because executa has
    // returned its result before the next line runs.
    auto r = a_.executa(*painel_, "Verificando Informações ...", [&](Interacao& ui) {
        return consistencia::ConsisteDeclaracao(c.banco(), c.referencias(), ui, contador(), p);
    });
    selecao_->show();
    // An interrupted run keeps the user on this page and leaves the previous `resultado`
    // untouched.
    if (r == consistencia::ResultadoConsistencia::Interrompida) {
        c.ui.mostra(TipoDialogo::Informacao, "Consistência interrompida pelo usuário");
        return false;
    }
    a_.resultado = r;
    return true;
}

// --- page 3 -------------------------------------------------------------------------------

TfmVerInco02::TfmVerInco02(AssistenteVerificacao& a) : a_(a) {
    setObjectName("TfmVerInco02");
    lbTexto_ = texto({}, this, "lbTexto");
    lbLinhaAvisos_ = texto(kLinhaAvisos, this, "lbLinhaAvisos");
    btErros_ = new QPushButton("Relatório &Erros", this);
    btErros_->setObjectName("btErros");
    btAvisos_ = new QPushButton("Relatório Av&isos", this);
    btAvisos_->setObjectName("btAvisos");
    for (auto* b : {btErros_, btAvisos_}) b->setProperty("enterProprio", true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btErros_);
    botoes->addWidget(btAvisos_);
    botoes->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbTexto_);
    l->addWidget(lbLinhaAvisos_);
    l->addLayout(botoes);
    l->addStretch();
    connect(btErros_, &QPushButton::clicked, this, [this] { mostraRelatorio(false); });
    connect(btAvisos_, &QPushButton::clicked, this, [this] { mostraRelatorio(true); });
}

// Errors take precedence in the text. For example, with errors and warnings the page shows kErros,
// the separate warnings line and both buttons. With errors only, the warnings button is still
// shown but disabled. With nothing found, neither button is shown.
void TfmVerInco02::initializePage() {
    const bool erros = consistencia::TemErros(a_.resultado), avisos = consistencia::TemAvisos(a_.resultado);
    lbTexto_->setText(erros ? kErros : avisos ? kAvisos : kSemFalhas);
    lbLinhaAvisos_->setVisible(erros && avisos);
    btErros_->setVisible(erros);
    btAvisos_->setVisible(erros || avisos);
    btAvisos_->setEnabled(avisos);
}

// The clicked button is disabled while the report is built and handed to `mostra`, and re-enabled
// afterwards. `avisos` selects the warning report instead of the error report.
void TfmVerInco02::mostraRelatorio(bool avisos) {
    QPushButton* b = avisos ? btAvisos_ : btErros_;
    b->setEnabled(false);
    auto& c = a_.contexto();
    a_.mostra(relatorios::RelatorioErros(c.banco(), c.referencias(), avisos, {c.valores.anoBase, c.valores.versao}));
    b->setEnabled(true);
}

} // namespace tevora::ui
