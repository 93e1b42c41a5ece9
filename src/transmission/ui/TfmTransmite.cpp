/*
 * Dialog that lists the declaration files of the Transmite folder ("C:") or of a removable unit
 * ("A:"), either to transmit them or to print their receipts. Listing fills linhas_ from
 * ListaPasta and builds one tree row per entry. Each row stores its index into linhas_, so
 * selecionados maps the selection back to the full entries. Transmitting hands the selected
 * entries to transmission::Transmite with esperaTransmissor as the callback that runs the
 * transmitter in a local event loop, and consulting runs the structure analysis with its progress
 * on the bar. The flags aguardando_ and analise_ mark those long steps, and closing and Escape
 * both respect them. The menu commands miTransmite and miImpProtocolo open one screen, kept as a
 * child of the main window, in the matching mode.
 */
#include "transmission/ui/TfmTransmite.h"

#include "base/ui/Comandos.h"
#include "entry/ui/Aberturas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "reports/ui/Visualizacao.h"
#include "shell/ui/TfmAjuda.h"
#include "store/Referencias.h"
#include "transmission/RelatorioRecibo.h"
#include "transmission/Transmissao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProcess>
#include <QStyle>
#include <QVBoxLayout>

namespace tevora::ui {

namespace fs = std::filesystem;
using transmission::Situacao;

namespace {

// preparaModo shows one of these two texts in the top label, according to the mode.
const char* kInstrucaoTransmitir =
    "Selecione a unidade de onde será feita a transmissão. Se disco flexível, coloque o disquete com a declaração "
    "na respectiva unidade. Selecione a declaração que será transmitida. Clique no botão Transmitir.";
const char* kInstrucaoImprimir =
    "Selecione a unidade que contém o recibo de entrega da declaração .Se disco flexível, coloque o disquete com o "
    "recibo de declaração na respectiva unidade. Selecione o recibo que será impresso. Clique no botão Imprimir.";

// This is the column order of the list; cColunas is the column count and sizes both the header and
// the width table, so it must stay last and match the header labels.
enum Coluna { cSituacao, cCrea, cInscricao, cPrefixo, cSequencial, cEstab, cVinc, cRetificadora, cRazao, cColunas };

// Icons come from the current style's standard icons, so they follow the platform's look. A value
// outside the switch gets an empty icon.
QIcon IconeSituacao(Situacao s) {
    QStyle* estilo = QApplication::style();
    switch (s) {
    case Situacao::Gravada: return estilo->standardIcon(QStyle::SP_DialogSaveButton);
    case Situacao::Transmitida: return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    case Situacao::Retificadora: return estilo->standardIcon(QStyle::SP_BrowserReload);
    case Situacao::NaoAnalisada: return estilo->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    return {};
}

// With autoDefault off, a button does not become the default button when it has the focus, so
// Enter does not press it.
QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// The user's answers go to the screen's dialogs, the analysis's progress to its bar.
class InteracaoConsulta : public Interacao {
public:
    InteracaoConsulta(Interacao& ui, QProgressBar* barra) : ui_(ui), barra_(barra) {}
    tevora::Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<tevora::Botao> botoes) override {
        return ui_.mostra(tipo, texto, std::move(botoes));
    }
    // The value is kept within the maximum: atual 120 with maximo 100 puts the bar at 100.
    void progresso(long atual, long maximo) override {
        barra_->setMaximum(static_cast<int>(maximo));
        barra_->setValue(static_cast<int>(std::min(atual, maximo)));
    }
    // Letting events run during the analysis keeps the window painting and lets Cancel or Escape
    // reach cancela, which interrupts the analysis through analise_.
    void processaEventos() override { QCoreApplication::processEvents(); }

private:
    Interacao& ui_;
    QProgressBar* barra_;
};

// The file's browse screens and the analyser belong to other parts of the program; they are
// reached through their hooks, looked up when the button is pressed.
void ligaAberturas(ContextoTela& c, TfmTransmite& tela) {
    // Both lambdas hold the context and the screen by reference. The hooks are looked up at each
    // call, so whatever is registered at that moment is used, and nothing happens when none is
    // registered.
    tela.defineConsulta([&c, &tela](bool erro) {
        if (auto& abre = Aberturas::global().consultaArquivo) abre(c, erro, &tela);
    });
    tela.defineAnalisador([&c, &tela](const std::filesystem::path& arquivo) {
        if (auto& abre = Aberturas::global().analisaArquivo) abre(c, arquivo, &tela);
    });
}

// The screen is made once over the main window and kept for the whole run; each command opens it
// in its mode.
void AbreTransmissao(ContextoTela& c, TfmTransmite::Modo modo) {
    // preparaModo clears the list and sets the title for the mode before the dialog runs modally.
    auto abre = [modo](TfmTransmite& tela) {
        tela.preparaModo(modo);
        tela.exec();
    };
    // The units are built from the Transmite folder and the mounted removable units. For the kept
    // screen this happens only when the screen is first made.
    auto unidades = [&c] {
        return recording::Unidades(c.valores.pastaTransmite, recording::Unidades::removiveisMontados());
    };
    // Without a main window, a screen on the stack serves this one call and is destroyed when it
    // returns.
    if (!c.janela) {
        TfmTransmite tela(c.dados, c.ui, c.valores, unidades());
        ligaAberturas(c, tela);
        abre(tela);
        return;
    }
    // The lookup goes by the object name that the constructor sets.
    auto* tela = c.janela->findChild<TfmTransmite*>("fmTransmite", Qt::FindDirectChildrenOnly);
    if (!tela) {
        // The main window becomes the owner, so the screen lasts across commands.
        tela = new TfmTransmite(c.dados, c.ui, c.valores, unidades(), c.janela);
        ligaAberturas(c, *tela);
    }
    abre(*tela);
}

// "A&nalisar Arquivo" leads to the analyser, whose "C&orrigir no Tevora" may bring establishments
// into the store: the main window's buttons follow, as after an import from its menu.
const RegistroComando registroTransmitir{"miTransmite", Depois::ControlaBotoes,
                                         [](ContextoTela& c) { AbreTransmissao(c, TfmTransmite::Modo::Transmitir); }};
// Opens the same screen in print mode; the main window's buttons are updated afterwards, as for
// transmitting.
const RegistroComando registroProtocolo{"miImpProtocolo", Depois::ControlaBotoes,
                                        [](ContextoTela& c) { AbreTransmissao(c, TfmTransmite::Modo::Imprimir); }};

} // namespace

TfmTransmite::TfmTransmite(store::TdmTevora& dados, Interacao& ui, ValoresPrograma& valores,
                           recording::Unidades unidades, QWidget* pai)
    : QDialog(pai), dados_(dados), ui_(ui), valores_(valores), unidades_(std::move(unidades)) {
    // AbreTransmissao finds the kept screen by this name.
    setObjectName("fmTransmite");
    defineContextoAjuda(this, 909); // one page for both modes
    montaTela();
    // The preview, as every report: without a printer it still opens and saves as PDF.
    impressor_ = [this](const transmission::ValoresRecibo& v) {
        relatorios::ui::MostraRelatorio(this, transmission::RelatorioDoRecibo(v, valores_.anoBase),
                                        relatorios::ui::Destino::Visualizar, ui_);
    };
    // Starting in transmit mode gives the title, the instruction text and the buttons' visibility
    // a consistent state before the first show.
    preparaModo(Modo::Transmitir);
}

TfmTransmite::~TfmTransmite() = default;

void TfmTransmite::montaTela() {
    lbInstrucao_ = new QLabel(this);
    lbInstrucao_->setObjectName("lbInstrucao");
    lbInstrucao_->setWordWrap(true);

    lvArquivos_ = new QTreeWidget(this);
    lvArquivos_->setObjectName("lvArquivos");
    lvArquivos_->setAccessibleName("Declarações");
    lvArquivos_->setRootIsDecorated(false);
    // Extended selection lets several rows be transmitted, printed or consulted in one command;
    // they are handled in list order.
    lvArquivos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvArquivos_->setAllColumnsShowFocus(true);
    lvArquivos_->setColumnCount(cColunas);
    lvArquivos_->setHeaderLabels({"", "Nº CREA", "CNPJ/CEI do 1º Estabelecimento", "Prefixo",
                                  "Nº Sequencial do Arquivo", "Estabelecimentos", "Vínculos", "", "Razão Social"});
    // The width table is indexed by Coluna; the three lines after it replace some of these widths.
    const int larguras[cColunas] = {18, 100, 130, 45, 70, 70, 70, 18, 430};
    for (int c = 0; c < cColunas; ++c) lvArquivos_->setColumnWidth(c, larguras[c]);
    lvArquivos_->setColumnWidth(cSituacao, 40); // the icon and the caption "p"
    lvArquivos_->setColumnWidth(cRetificadora, 26);
    lvArquivos_->setColumnWidth(cRazao, 160);
    // The headings are longer than the widths the columns were drawn with: each column fits its
    // heading and contents, and the company name takes the rest.
    lvArquivos_->header()->setStretchLastSection(true);
    lvArquivos_->header()->setDefaultAlignment(Qt::AlignCenter);
    // Every column before the company name sizes itself to its content, and the stretched last
    // section takes the remaining width.
    for (int c = 0; c < cRazao; ++c) lvArquivos_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lvArquivos_->headerItem()->setToolTip(cSituacao, "Situação");
    lvArquivos_->headerItem()->setToolTip(cRetificadora, "Retificadora");
    // The selection alone enables the action buttons, through selecaoMudou.
    connect(lvArquivos_, &QTreeWidget::itemSelectionChanged, this, &TfmTransmite::selecaoMudou);

    btDriveC_ = Botao("btDriveC", "C:", this);
    btDriveC_->setToolTip("Pasta Transmite");
    btDriveA_ = Botao("btDriveA", "A:", this);
    btDriveA_->setToolTip("Unidade removível");
    btTransmitir_ = Botao("btTransmitir", "&Transmitir", this);
    btConsultar_ = Botao("btConsultar", "Consultar &Arquivo", this);
    btAnalisar_ = Botao("btAnalisar", "A&nalisar Arquivo", this);
    btImprime_ = Botao("btImprime", "&Imprime", this);
    btCancelar_ = Botao("btCancelar", "&Cancelar", this);
    cbCertificacao_ = new QCheckBox("Transmitir com Certificação", this);
    cbCertificacao_->setObjectName("cbCertificacao");

    // The label and bar stay hidden until consulta or esperaTransmissor show them. The bar is
    // shared: the analysis shows its progress on it, and the wait for the transmitter shows it as
    // busy.
    lbVerificando_ = new QLabel("Verificando arquivo ...", this);
    lbVerificando_->setObjectName("lbVerificando");
    pbVerificando_ = new QProgressBar(this);
    pbVerificando_->setObjectName("pbVerificando");
    lbVerificando_->setBuddy(pbVerificando_);
    lbVerificando_->hide();
    pbVerificando_->hide();
    lbAguardando_ = new QLabel(this);
    lbAguardando_->setObjectName("lbAguardando");
    lbAguardando_->setStyleSheet("font-weight: bold");
    lbAguardando_->hide();

    auto* unidades = new QHBoxLayout;
    auto* lbUnidade = new QLabel("Unidade:", this);
    lbUnidade->setBuddy(btDriveC_);
    unidades->addWidget(lbUnidade);
    unidades->addWidget(btDriveC_);
    unidades->addWidget(btDriveA_);
    unidades->addStretch();
    unidades->addWidget(cbCertificacao_);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btTransmitir_);
    botoes->addWidget(btImprime_);
    botoes->addWidget(btConsultar_);
    botoes->addWidget(btAnalisar_);
    botoes->addStretch();
    botoes->addWidget(btCancelar_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lbInstrucao_);
    l->addLayout(unidades);
    l->addWidget(lvArquivos_, 1);
    l->addWidget(montaLegenda());
    l->addWidget(lbVerificando_);
    l->addWidget(pbVerificando_);
    l->addWidget(lbAguardando_);
    l->addLayout(botoes);

    connect(btDriveC_, &QPushButton::clicked, this, &TfmTransmite::listaC);
    connect(btDriveA_, &QPushButton::clicked, this, &TfmTransmite::listaA);
    connect(btTransmitir_, &QPushButton::clicked, this, &TfmTransmite::transmite);
    connect(btImprime_, &QPushButton::clicked, this, &TfmTransmite::imprime);
    connect(btConsultar_, &QPushButton::clicked, this, &TfmTransmite::consulta);
    connect(btAnalisar_, &QPushButton::clicked, this, &TfmTransmite::analisa);
    connect(btCancelar_, &QPushButton::clicked, this, &TfmTransmite::cancela);
    // The tab order follows the layout: units, certification, list, then the action buttons and
    // Cancel.
    setTabOrder(btDriveC_, btDriveA_);
    setTabOrder(btDriveA_, cbCertificacao_);
    setTabOrder(cbCertificacao_, lvArquivos_);
    setTabOrder(lvArquivos_, btTransmitir_);
    setTabOrder(btTransmitir_, btImprime_);
    setTabOrder(btImprime_, btConsultar_);
    setTabOrder(btConsultar_, btAnalisar_);
    setTabOrder(btAnalisar_, btCancelar_);
    resize(980, 520);
}

// The legend shows each state's icon beside its name, using the same icons as the list rows.
QWidget* TfmTransmite::montaLegenda() {
    auto* legenda = new QWidget(this);
    legenda->setObjectName("pnLegenda");
    auto* l = new QHBoxLayout(legenda);
    l->setContentsMargins(0, 0, 0, 0);
    for (Situacao s : {Situacao::Gravada, Situacao::Transmitida, Situacao::Retificadora, Situacao::NaoAnalisada}) {
        auto* icone = new QLabel(legenda);
        icone->setPixmap(IconeSituacao(s).pixmap(16, 16));
        l->addWidget(icone);
        l->addWidget(new QLabel(transmission::NomeSituacao(s), legenda));
        l->addSpacing(16);
    }
    l->addStretch();
    return legenda;
}

// The tree and linhas_ are cleared together, because the rows store indexes into linhas_. Buttons
// hidden by the mode are still enabled or disabled by habilitaAcoes.
void TfmTransmite::preparaModo(Modo modo) {
    modo_ = modo;
    bool transmitir = modo == Modo::Transmitir;
    setWindowTitle(transmitir ? "Transmissão via Internet" : "Imprimir Protocolo de Transmissão");
    lbInstrucao_->setText(transmitir ? kInstrucaoTransmitir : kInstrucaoImprimir);
    btTransmitir_->setVisible(transmitir);
    cbCertificacao_->setVisible(transmitir);
    btImprime_->setVisible(!transmitir);
    lvArquivos_->clear();
    linhas_.clear();
}

// The action buttons start disabled until a row is selected. Because preparaModo empties the list,
// each opening lists "C" again when it holds files.
void TfmTransmite::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    habilitaAcoes(false, false);
    habilitaUnidades(true);
    btDriveC_->setFocus();
    // The recording puts its files in the Transmite folder ("C:"): they are listed at once, the
    // focus on the first, which Space selects.
    if (lvArquivos_->topLevelItemCount() == 0 && unidades_.algumArquivo("C")) {
        lista("C");
        if (QTreeWidgetItem* primeiro = lvArquivos_->topLevelItem(0)) {
            // NoUpdate gives the row the focus without selecting it, so the buttons stay disabled
            // until the user selects it.
            lvArquivos_->setCurrentItem(primeiro, 0, QItemSelectionModel::NoUpdate);
            lvArquivos_->setFocus();
        }
    }
}

void TfmTransmite::closeEvent(QCloseEvent* e) {
    // The transmitter and an analysis hold the screen until they end.
    if (aguardando_ || analise_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TfmTransmite::keyPressEvent(QKeyEvent* e) {
    // Escape goes to cancela instead of QDialog's default reject: it interrupts a running
    // analysis, is ignored while the transmitter runs, and otherwise closes the dialog.
    if (e->key() == Qt::Key_Escape) {
        cancela();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The buttons are paired: Transmit with Consult, and Print with Analyse.
void TfmTransmite::habilitaAcoes(bool transmitirEConsultar, bool imprimirEAnalisar) {
    btTransmitir_->setEnabled(transmitirEConsultar);
    btConsultar_->setEnabled(transmitirEConsultar);
    btImprime_->setEnabled(imprimirEAnalisar);
    btAnalisar_->setEnabled(imprimirEAnalisar);
}

void TfmTransmite::habilitaUnidades(bool sim) {
    btDriveC_->setEnabled(sim);
    btDriveA_->setEnabled(sim);
}

// Any selected row enables all four action buttons.
void TfmTransmite::selecaoMudou() {
    bool algum = !lvArquivos_->selectedItems().isEmpty();
    habilitaAcoes(algum, algum);
}

void TfmTransmite::listaC() { lista("C"); }

void TfmTransmite::listaA() {
    // esperaUnidade may ask the user to insert a disk. The "no declaration" notice appears only
    // when the unit is ready but empty; the list is cleared either way, and Print and Analyse keep
    // their state.
    if (!unidades_.esperaUnidade(ui_, "A") || !unidades_.algumArquivo("A")) {
        if (unidades_.pronta("A"))
            ui_.mostra(TipoDialogo::Aviso, "Unidade não contém declaração.", {tevora::Botao::Ok});
        lvArquivos_->clear();
        linhas_.clear();
        habilitaAcoes(false, btImprime_->isEnabled());
        return;
    }
    lista("A");
}

// The unit buttons are disabled during ListaPasta, so a second listing cannot start in the middle.
// linhas_ is replaced before the rows are built from it.
void TfmTransmite::lista(const std::string& letra) {
    habilitaUnidades(false);
    lvArquivos_->clear();
    linhas_ = transmission::ListaPasta(unidades_.pasta(letra), valores_.anoBase, ui_);
    preencheLista();
    // With an empty result the user is warned and every action button is disabled.
    if (linhas_.empty()) {
        ui_.mostra(TipoDialogo::Aviso, "Unidade não contém declaração do Tevora" + valores_.anoBase + ".",
                   {tevora::Botao::Ok});
        habilitaAcoes(false, false);
    }
    habilitaUnidades(true);
}

void TfmTransmite::preencheLista() {
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const auto& l = linhas_[i];
        auto* item = new QTreeWidgetItem(lvArquivos_);
        item->setIcon(cSituacao, IconeSituacao(l.situacao));
        item->setText(cSituacao, QString::fromStdString(l.legenda));
        item->setToolTip(cSituacao, transmission::NomeSituacao(l.situacao));
        item->setData(cSituacao, Qt::AccessibleTextRole, QString(transmission::NomeSituacao(l.situacao)));
        // The row's index into linhas_ is kept under UserRole, and selecionados reads it back, so
        // the row order on screen need not match linhas_.
        item->setData(cSituacao, Qt::UserRole, static_cast<qulonglong>(i));
        item->setText(cCrea, QString::fromStdString(l.crea));
        item->setText(cInscricao, QString::fromStdString(l.inscricao));
        item->setText(cPrefixo, QString::fromStdString(l.prefixo));
        item->setText(cSequencial, QString::fromStdString(l.sequencial));
        item->setText(cEstab, QString::fromStdString(l.estabelecimentos));
        item->setText(cVinc, QString::fromStdString(l.vinculos));
        for (int c : {cSequencial, cEstab, cVinc}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (l.retificadora) {
            item->setIcon(cRetificadora, IconeSituacao(Situacao::Retificadora));
            item->setToolTip(cRetificadora, transmission::NomeSituacao(Situacao::Retificadora));
        }
        item->setText(cRazao, QString::fromStdString(l.razaoSocial));
        // The file's full path is also kept on the company-name column.
        item->setData(cRazao, Qt::UserRole, QString::fromStdString(l.caminho.string()));
    }
}

// Entries come in the list's row order, not in the order the rows were clicked.
std::vector<transmission::ArquivoListado> TfmTransmite::selecionados() const {
    std::vector<transmission::ArquivoListado> r;
    for (int i = 0; i < lvArquivos_->topLevelItemCount(); ++i) {
        auto* item = lvArquivos_->topLevelItem(i);
        if (item->isSelected()) r.push_back(linhas_[item->data(cSituacao, Qt::UserRole).toULongLong()]);
    }
    return r;
}

void TfmTransmite::transmite() {
    auto escolhidos = selecionados();
    if (escolhidos.empty()) return;
    // The transmitter's root is two levels above its program path: /r/T/T gives /r, matching
    // LocalTransmissor::programa.
    transmission::LocalTransmissor local{valores_.transmissor.parent_path().parent_path(), valores_.anoBase};
    bool executou = transmission::Transmite(escolhidos, cbCertificacao_->isChecked(), local, ui_,
                                            [this](const fs::path& p) { return esperaTransmissor(p); });
    if (!executou) return;
    // A new receipt shows as "Transmitida" at the next listing.
    fs::path a = unidades_.pasta("A");
    // This tests whether the first listed file's path starts with unit A's folder. A folder "/m/a"
    // with a first file "/m/a/x.dec" lists "A" again; otherwise "C" is listed.
    bool deA = !a.empty() && !linhas_.empty() && linhas_.front().caminho.string().rfind(a.string(), 0) == 0;
    lista(deA ? "A" : "C");
}

namespace {

// The transmitter's last line, as the screen may show it: no control characters of its own.
QString LinhaVisivel(const QByteArray& saida) {
    // The output is split on LF, and a CR left at a line's end is removed with the other control
    // characters. The scan runs from the end, so "ok\r\nEnviado\r\n\n" gives "Enviado".
    const QList<QByteArray> linhas = saida.split('\n');
    for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
        QString linha = QString::fromUtf8(*it);
        linha.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        if (!linha.trimmed().isEmpty()) return linha.trimmed();
    }
    return {};
}

} // namespace

transmission::FimTransmissor TfmTransmite::esperaTransmissor(const fs::path& programa) {
    QString nome = QString::fromStdString(programa.filename().string());
    const QString espera = "Aguardando o término do " + nome + " ...";
    // While this flag is set, closing and Escape are ignored.
    aguardando_ = true;
    lbAguardando_->setText(espera);
    lbAguardando_->show();
    // No measure of the transmitter's progress exists: the bar only shows that it works.
    pbVerificando_->setRange(0, 0);
    pbVerificando_->show();
    // Every control is disabled, so no second run, listing or selection change can start while the
    // transmitter runs.
    for (QWidget* w : std::initializer_list<QWidget*>{lvArquivos_, btDriveC_, btDriveA_, btTransmitir_, btImprime_,
                                                      btConsultar_, btAnalisar_, btCancelar_, cbCertificacao_})
        w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);

    QProcess processo;
    processo.setProgram(QString::fromStdString(programa.string()));
    // With merged channels, lines written to standard error also count when looking for the last
    // line.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray saida;
    // Each read is added to the whole output, which is parsed again, so the label always shows the
    // latest non-blank line under the waiting text.
    connect(&processo, &QProcess::readyRead, this, [&] {
        saida += processo.readAll();
        const QString linha = LinhaVisivel(saida);
        lbAguardando_->setText(linha.isEmpty() ? espera : espera + "\n" + linha);
    });
    QEventLoop laco;
    connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
    processo.start();
    // Waiting with -1 has no time limit; it returns once the process has started or has failed to
    // start.
    bool iniciou = processo.waitForStarted(-1);
    // No time limit: the transmitter ends when the user is done with it. The window keeps painting.
    if (iniciou && processo.state() != QProcess::NotRunning) laco.exec();
    // Output written just before the process ended is read here.
    saida += processo.readAll();

    QApplication::restoreOverrideCursor();
    lbAguardando_->hide();
    pbVerificando_->hide();
    pbVerificando_->setRange(0, 100);
    // Only the list, Cancel and the certification box come back here, with the unit buttons next;
    // the action buttons stay disabled until the selection changes.
    for (QWidget* w : std::initializer_list<QWidget*>{lvArquivos_, btCancelar_, cbCertificacao_}) w->setEnabled(true);
    habilitaUnidades(true);
    aguardando_ = false;
    // The error is shown here, which is why Transmite says nothing when iniciou is false.
    if (!iniciou)
        ui_.mostra(TipoDialogo::Erro, "Não foi possível iniciar o programa " + programa.string() + ".",
                   {tevora::Botao::Ok});
    return {iniciou, LinhaVisivel(saida).toStdString()};
}

void TfmTransmite::imprime() {
    // The button is disabled while the receipts are printed, so it cannot be pressed again during
    // that time, and is then enabled again according to the selection.
    btImprime_->setEnabled(false);
    transmission::ImprimeRecibos(selecionados(), ui_, impressor_);
    btImprime_->setEnabled(!lvArquivos_->selectedItems().isEmpty());
}

// Each selected row is analysed in turn, with the answers sent to the screen's dialogs and the
// progress to the bar. analise_ points to the local analysis only while Analisa runs, so cancela
// can interrupt it. An interrupted analysis or a failed copy opens nothing. A structure error
// opens the browse hook in error mode; any other result first stores the file's receipt number in
// valores_.crea.
void TfmTransmite::consulta() {
    for (const auto& l : selecionados()) {
        habilitaUnidades(false);
        habilitaAcoes(false, false);
        lbVerificando_->show();
        pbVerificando_->setValue(0);
        pbVerificando_->show();
        InteracaoConsulta ui(ui_, pbVerificando_);
        fileformat::TAnaliseEstrutura analise(dados_.referencias());
        analise_ = &analise;
        // Analisa requires these two counters; their values are not used here.
        long tipo1 = 0, tipo2 = 0;
        fileformat::ResultadoAnalise r =
            analise.Analisa(l.caminho, valores_.anoBase, false, false, tipo1, tipo2, valores_.pastaDados, ui);
        analise_ = nullptr;
        lbVerificando_->hide();
        pbVerificando_->hide();
        if (r != fileformat::ResultadoAnalise::Interrompida && r != fileformat::ResultadoAnalise::FalhaCopia) {
            bool erro = r == fileformat::ResultadoAnalise::ErroEstrutura;
            if (!erro) valores_.crea = recording::NumeroRecibo(l.caminho);
            if (abreConsulta_) abreConsulta_(erro);
        }
    }
    habilitaUnidades(true);
    selecaoMudou();
}

// Only the first selected row is analysed, and a file that has already been analysed asks for
// confirmation first. Afterwards "C" is listed again, whichever unit was shown, so the rows show
// their current states.
void TfmTransmite::analisa() {
    auto escolhidos = selecionados();
    if (escolhidos.empty()) return;
    const auto& l = escolhidos.front();
    if (l.situacao != Situacao::NaoAnalisada &&
        ui_.mostra(TipoDialogo::Confirmacao, "O Arquivo selecionado já foi analisado. Deseja executar mesmo assim?",
                   {tevora::Botao::Sim, tevora::Botao::Nao}) != tevora::Botao::Sim)
        return;
    if (abreAnalisador_) abreAnalisador_(l.caminho);
    selecaoMudou();
    lista("C");
}

// During an analysis this only asks it to stop and leaves the dialog open. While the transmitter
// runs it does nothing, and otherwise it closes the dialog with reject.
void TfmTransmite::cancela() {
    if (analise_) {
        analise_->Interrompe();
        return;
    }
    if (aguardando_) return;
    reject();
}

} // namespace tevora::ui
