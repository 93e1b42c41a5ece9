// The analyser wizard itself, its first page (the file and its checks) and the structure-error
// page; the main window's "Analisador" and "Particionar Arquivo", and the transmission screen's
// way in with a file already chosen.

#include "fileformat/ui/AssistenteAnalisador.h"

#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "entry/ui/Aberturas.h"
#include "fileformat/Particao.h"
#include "fileformat/ui/AssistenteImportacao.h"
#include "reports/Catalogo.h"
#include "reports/ui/Visualizacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace fs = std::filesystem;
using tevora::ui::ContextoTela;

namespace {

// Builds a word-wrapped label owned by `pai`. The optional object name lets the label be found by
// name later.
QLabel* texto(const QString& t, QWidget* pai, const char* nome = nullptr) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    if (nome) l->setObjectName(nome);
    return l;
}

// Shared by the page's read check and by the analysis outcome Ilegivel, so both show the same
// message.
const char* const kIlegivel = "Erro: Não é possivel ler o arquivo. Feche todos os programas que possam estar "
                              "utilizando-o e tente novamente";

// Opens the wizard and, when it ended with "&Transmitir", the transmission window after it.
void Abre(ContextoTela& c, AssistenteAnalisador::Modo modo) {
    bool transmitir = false;
    {
        // The wizard lives only inside this block, so it is destroyed before the transmission
        // window opens. Its flag is copied out while it still exists.
        AssistenteAnalisador a(c, modo, c.janela);
        a.exec();
        transmitir = a.transmitir;
    }
    // When no screen is registered under that name, nothing opens.
    if (transmitir)
        if (const auto* t = tevora::ui::RegistroComandos::global().tela("miTransmite")) t->abre(c);
}

using tevora::ui::Depois;
using tevora::ui::RegistroComando;
// "Corrigir no Tevora" may bring establishments into the store: the main window's buttons follow.
const RegistroComando registroAnalisador{"miAnalisador", Depois::ControlaBotoes,
                                         [](ContextoTela& c) { Abre(c, AssistenteAnalisador::Modo::Analisador); }};
// Registered with no after-step, unlike the analyser entry above.
const RegistroComando registroParticionar{"miParticionar",
                                          [](ContextoTela& c) { Abre(c, AssistenteAnalisador::Modo::Particao); }};

// The transmission screen lists its folder again when the wizard returns, so "&Transmitir" only closes.
struct RegistroAberturaAnalisador {
    RegistroAberturaAnalisador() {
        // The constructor of the file-scope object below installs this hook. The modal wizard runs
        // on the stack, and its transmitir flag is not read.
        tevora::ui::Aberturas::global().analisaArquivo = [](ContextoTela& c, const fs::path& arquivo, QWidget* pai) {
            AssistenteAnalisador(c, arquivo, pai).exec();
        };
    }
} const registroAbertura;

} // namespace

// --- page 1 -------------------------------------------------------------------------------

TfmAnalisa01::TfmAnalisa01(AssistenteAnalisador& a) : a_(a) {
    // The page holds two panels in one layout: the file choice, and the progress of the two
    // stages. mostraAndamento shows one or the other.
    setObjectName("TfmAnalisa01");
    const bool particao = a.particao();
    const QString ano = QString::fromStdString(a.contexto().valores.anoBase);
    auto* intro =
        texto(particao ? "Este assistente vai auxiliá-lo a particionar um arquivo da Declaração KIVO ano-base " + ano +
                             " que possua mais de 50.000 vínculos em arquivos menores, cada um dentro do limite que "
                             "os locais de recepção aceitam."
                       : "Este assistente vai auxiliá-lo a analisar um arquivo da Declaração KIVO ano-base " + ano +
                             " gerado por outro sistema: a estrutura do arquivo e as informações declaradas são "
                             "verificadas e, não havendo erros, o arquivo é gravado novamente para a transmissão.",
              this, "lbIntroducao");

    pnArquivo_ = new QWidget(this);
    pnArquivo_->setObjectName("pnArquivo");
    edArquivo_ = new QLineEdit(pnArquivo_);
    edArquivo_->setObjectName("edArquivo");
    btLocalizar_ = new QPushButton("&Localizar", pnArquivo_);
    btLocalizar_->setObjectName("btLocalizar");
    auto* lbArquivo =
        new QLabel(particao ? "Localização do arquivo a ser particionado:" : "Localização do arquivo a ser analisado:",
                   pnArquivo_);
    lbArquivo->setObjectName("lbArquivo");
    lbArquivo->setBuddy(edArquivo_);
    auto* linha = new QHBoxLayout;
    linha->addWidget(edArquivo_, 1);
    linha->addWidget(btLocalizar_);
    auto* la = new QVBoxLayout(pnArquivo_);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(texto("Digite a localização do arquivo ou clique no botão <Localizar>.", pnArquivo_));
    la->addSpacing(8);
    la->addWidget(lbArquivo);
    la->addLayout(linha);

    pnAndamento_ = new QWidget(this);
    pnAndamento_->setObjectName("pnAndamento");
    lbAcao_ = new QLabel(pnAndamento_);
    lbAcao_->setObjectName("lbAcao");
    lbNomeArquivo_ = new QLabel(pnAndamento_);
    lbNomeArquivo_->setObjectName("lbNomeArquivo");
    lbNomeArquivo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont negrito = lbNomeArquivo_->font();
    negrito.setBold(true);
    lbNomeArquivo_->setFont(negrito);
    // The first bar follows the structure stage and the second follows the consistency stage.
    // analisa hides the second until it is needed.
    pnEstrutura_ = new tevora::ui::PainelProgresso(pnAndamento_);
    pnEstrutura_->setObjectName("pnEstrutura");
    pnVerificacao_ = new tevora::ui::PainelProgresso(pnAndamento_);
    pnVerificacao_->setObjectName("pnVerificacao");
    auto* lp = new QVBoxLayout(pnAndamento_);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(lbAcao_);
    lp->addWidget(lbNomeArquivo_);
    lp->addSpacing(8);
    lp->addWidget(pnEstrutura_);
    lp->addWidget(pnVerificacao_);
    pnAndamento_->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(intro);
    l->addSpacing(16);
    l->addWidget(pnArquivo_);
    l->addWidget(pnAndamento_);
    l->addStretch();

    // Each edit re-runs isComplete, so Next is enabled only while the path is not blank.
    connect(edArquivo_, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(btLocalizar_, &QPushButton::clicked, this, &TfmAnalisa01::localiza);
}

void TfmAnalisa01::initializePage() {
    // With a file given by the transmission screen, the path is filled in and the choice panel is
    // hidden. The wizard's timer then presses Next.
    if (a_.daTransmissao()) {
        edArquivo_->setText(QString::fromStdString(a_.arquivoDado().string()));
        pnArquivo_->hide();
    }
}

void TfmAnalisa01::localiza() {
    QString escolhido =
        tevora::ui::Dialogos::abreArquivo(this, "Abrir arquivo", QDir::homePath(),
                                          "Arquivos Kivo (Kivo*);;Arquivos Texto (*.txt);;Todos os Arquivos (*)");
    // A cancelled dialog returns an empty string and leaves the current path unchanged.
    if (!escolhido.isEmpty()) edArquivo_->setText(QDir::toNativeSeparators(escolhido));
}

int TfmAnalisa01::nextId() const {
    // erroEstrutura_ is set by analisa, so the branch follows the latest analysis.
    return erroEstrutura_ ? AssistenteAnalisador::ErroEstrutura : AssistenteAnalisador::Resultado;
}

void TfmAnalisa01::mostraAndamento(bool andamento) {
    // When the wizard was started from transmission, the file panel stays hidden even after the
    // progress panel goes away.
    pnArquivo_->setVisible(!andamento && !a_.daTransmissao());
    pnAndamento_->setVisible(andamento);
}

// Runs the checks in order, and the first one that fails shows its message and keeps the page.
// Example: a partition of a file whose trailer counts 30,000 shows the "não necessita" text and
// stays here.
bool TfmAnalisa01::validatePage() {
    Interacao& ui = a_.contexto().ui;
    const fs::path arquivo = fs::path(edArquivo_->text().trimmed().toStdString());
    bool segue = false;
    std::error_code ec;
    // The error_code overload makes a bad path simply fail the test instead of throwing.
    if (!fs::is_regular_file(arquivo, ec)) {
        ui.mostra(TipoDialogo::Aviso, "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
    } else if (!ArquivoLegivel(arquivo)) {
        ui.mostra(TipoDialogo::Erro, kIlegivel);
    } else if (auto recusa = RecusaPeloTamanho(arquivo, a_.particao())) {
        ui.mostra(TipoDialogo::Informacao, *recusa);
    } else {
        segue = analisa(fs::absolute(arquivo));
    }
    // Started with a file chosen elsewhere, there is nothing left to choose on this page.
    if (!segue && a_.daTransmissao()) QTimer::singleShot(0, &a_, &QDialog::reject);
    return segue;
}

bool TfmAnalisa01::analisa(const fs::path& arquivo) {
    auto& c = a_.contexto();
    lbAcao_->setText("Analisando o arquivo:");
    lbNomeArquivo_->setText(QDir::toNativeSeparators(QString::fromStdString(arquivo.string())));
    pnVerificacao_->hide();
    mostraAndamento(true);
    using S = ResultadoAnalisador::Situacao;
    // executa runs the stage against the given panel and caption. The lambda receives the
    // Interacao for that run.
    ResultadoAnalisador r = a_.executa(*pnEstrutura_, "Estrutura física do arquivo:", [&](Interacao& corrida) {
        return AnalisaEstruturaArquivo(arquivo, c.dados, corrida);
    });
    // Only ErroEstrutura returns true, and nextId then leads to the error page. Interrompida
    // clears the path, so isComplete turns false. Other outcomes keep the page, and only Ilegivel
    // shows a message.
    if (r.situacao != S::Consistida) {
        mostraAndamento(false);
        if (r.situacao == S::Interrompida) edArquivo_->clear();
        if (r.situacao == S::Ilegivel) c.ui.mostra(TipoDialogo::Erro, kIlegivel);
        erroEstrutura_ = r.situacao == S::ErroEstrutura;
        return erroEstrutura_;
    }
    // Reset in case an earlier attempt on this page ended in a structural error.
    erroEstrutura_ = false;
    // Kept on the wizard for the later pages.
    a_.analise = r;
    // The partition has no consistency stage. It goes to the result page once the structure is
    // sound.
    if (a_.particao()) {
        mostraAndamento(false);
        return true;
    }

    // The first bar stays full while the second stage runs.
    pnEstrutura_->show();
    pnEstrutura_->barra()->setValue(pnEstrutura_->barra()->maximum());
    lbAcao_->setText("Consistindo o arquivo:");
    auto consistencia = a_.executa(*pnVerificacao_, "Verificação das informações declaradas ", [&](Interacao& corrida) {
        // Uses the counter shared by every wizard, so error and warning rows keep their numbering
        // across runs.
        return ConsisteArquivoAnalisado(c.dados, corrida, a_.contador());
    });
    pnEstrutura_->hide();
    mostraAndamento(false);
    if (consistencia == consistencia::ResultadoConsistencia::Interrompida) {
        c.ui.mostra(TipoDialogo::Informacao, "Consistência interrompida pelo usuário");
        edArquivo_->clear();
        return false;
    }
    // Kept for page 2, which shows what the run found.
    a_.consistencia = consistencia;
    return true;
}

// --- the structure-error page ---------------------------------------------------------------

TfmAnalisaErro::TfmAnalisaErro(AssistenteAnalisador& a) : a_(a) {
    setObjectName("TfmAnalisaErro");
    // This page's button layout has only Back and this relabelled Cancel.
    setButtonText(QWizard::CancelButton, "&Fechar");
    btRelatorio_ = new QPushButton("Relatório de &Erros", this);
    btRelatorio_->setObjectName("btRelatorioErros");
    btRelatorio_->setProperty("enterProprio", true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btRelatorio_);
    botoes->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("A análise não poderá ser realizada. O arquivo não atende as especificações "
                       "definidas para o ano-base.",
                       this, "lbErroEstrutura"));
    l->addSpacing(12);
    l->addLayout(botoes);
    l->addStretch();
    connect(btRelatorio_, &QPushButton::clicked, this, [this] {
        auto& c = a_.contexto();
        // The button is disabled until the report has been built and shown, then enabled again.
        // The report draws on the store and the reference tables for the context's year and
        // version.
        btRelatorio_->setEnabled(false);
        a_.mostra(
            relatorios::RelatorioErrosEstrutura(c.banco(), c.referencias(), {c.valores.anoBase, c.valores.versao}));
        btRelatorio_->setEnabled(true);
    });
}

// Focus on the report button makes it the page's first target.
void TfmAnalisaErro::initializePage() { btRelatorio_->setFocus(); }

void TfmAnalisaErro::cleanupPage() {}

// --- the wizard ---------------------------------------------------------------------------

AssistenteAnalisador::AssistenteAnalisador(ContextoTela& contexto, Modo modo, QWidget* pai)
    : TAssistente(contexto, QString(), pai), modo_(modo) {
    monta();
}

AssistenteAnalisador::AssistenteAnalisador(ContextoTela& contexto, const fs::path& arquivo, QWidget* pai)
    : TAssistente(contexto, QString(), pai), modo_(Modo::Analisador), arquivoDado_(arquivo) {
    monta();
    // The analysis starts as soon as the wizard is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (currentId() == Arquivo) next();
    });
}

void AssistenteAnalisador::monta() {
    ano_ = QString::fromStdString(contexto().valores.anoBase);
    // The object name depends on the mode.
    setObjectName(particao() ? "AssistenteParticao" : "AssistenteAnalisador");
    setWindowTitle(titulo(false));
    usaFechar(true);
    button(QWizard::BackButton)->setObjectName("btVoltar");
    button(QWizard::NextButton)->setObjectName("btAvancar");
    button(QWizard::CancelButton)->setObjectName("btCancelar");
    button(QWizard::FinishButton)->setObjectName("btFechar");
    // The three hooks are assigned here so a caller can replace them after construction.
    mostra = [this](relatorios::Documento d) {
        relatorios::ui::MostraRelatorio(this, std::move(d), relatorios::ui::Destino::Visualizar, contexto().ui);
    };
    removiveis = [] { return recording::Unidades::removiveisMontados(); };
    importa = [this](bool retificacao) {
        // The import wizard begins at its choice step with the rectification flag, and is true
        // only when it is accepted.
        AssistenteImportacao importacao(contexto(), false, this);
        importacao.comecaNaEscolha(retificacao);
        return importacao.exec() == QDialog::Accepted;
    };
    // Pages are registered under the Pagina ids that each page's nextId returns.
    setPage(Arquivo, new TfmAnalisa01(*this));
    setPage(ErroEstrutura, new TfmAnalisaErro(*this));
    setPage(Resultado, new TfmAnalisa02(*this));
    setPage(Conclusao, new TfmAnalisa03(*this));
    setPage(Regras, new TfmAnalisaRegras(*this));
    setStartId(Arquivo);
    // Each page change updates the title and the buttons through mudouPagina.
    connect(this, &QWizard::currentIdChanged, this, &AssistenteAnalisador::mudouPagina);
    resize(800, 600);
}

QString AssistenteAnalisador::titulo(bool depoisDaAnalise) const {
    // In analyser mode the title is the same on every page. Only the partition title changes after
    // the analysis.
    if (!particao()) return "Assistente para Analisar um arquivo KIVO";
    if (!depoisDaAnalise) return "Assistente para Particionar Arquivo";
    return "Assistente para Particionar um Arquivo KIVO" + ano_;
}

consistencia::ContadorErroAviso& AssistenteAnalisador::contador() {
    // The rows of te8ErrWa are numbered on from run to run for the life of the program.
    static consistencia::ContadorErroAviso contador;
    return contador;
}

recording::Unidades AssistenteAnalisador::unidades() {
    // The transmission folder, plus removable volumes when the hook is set; otherwise an empty
    // list.
    return recording::Unidades(contexto().valores.pastaTransmite,
                               removiveis ? removiveis() : std::vector<std::filesystem::path>{});
}

void AssistenteAnalisador::mudouPagina(int id) {
    // Page 1 and the error page keep the first caption, and every other page takes the
    // after-analysis one.
    setWindowTitle(titulo(id != Arquivo && id != ErroEstrutura));
    switch (id) {
    case ErroEstrutura: setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::CancelButton}); break;
    case Conclusao: setButtonLayout({QWizard::Stretch, QWizard::FinishButton}); break;
    case Regras: setButtonLayout({QWizard::Stretch, QWizard::FinishButton, QWizard::BackButton}); break;
    default:
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
        break;
    }
    // Reaching the completion page marks the recording as done, so done() also removes the
    // recording tables.
    if (id == Conclusao) gravou_ = true;
}

void AssistenteAnalisador::done(int resultado) {
    // Finishing runs the last page's check first (the import of the rules page), which still needs
    // the work tables; they go only once the wizard has really closed.
    TAssistente::done(resultado);
    // A still-visible wizard means the base class did not close it, for example when the last
    // page's check refused. The tables are then kept.
    if (isVisible()) return;
    // The file's work tables live from the analysis to the recording or the import; the receipt
    // tables, for the completion page.
    auto& banco = contexto().banco();
    if (gravou_) ApagaTabelasGravacao(banco);
    ApagaTabelasAnalise(banco);
    // Reset so that only a later visit to the completion page marks the recording again.
    gravou_ = false;
}

} // namespace tevora::fileformat::ui
