/*
 * Browse screens over the imported file, stacked as responsible, establishment list,
 * establishment, bond list and bond. Each screen opens the next one modally through `Abre`. Voltar
 * returns one level, while a screen ending with `Fechar` makes each screen below it close in turn.
 * A list screen lends its `ModeloLista` to the detail screen, which steps through it with
 * `PassosLista`; back on the list, the row the user stepped to is selected.
 */
#include "fileformat/ui/ConsultaTelas.h"

#include "base/ui/EnterComoTab.h"
#include "reports/ui/AssistenteImpressao.h"
#include "validation/Formatos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// With auto-default off, a focused button does not become the dialog's default button.
QPushButton* Botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// "&Voltar" and "&Fechar" at the foot of a browse screen.
void BotoesFim(QDialog& tela, QHBoxLayout& linha) {
    auto* voltar = Botao("&Voltar", "btVoltar", &tela);
    auto* fechar = Botao("&Fechar", "btFechar", &tela);
    linha.addWidget(voltar);
    linha.addWidget(fechar);
    // Voltar rejects, so the screen that opened this one stays open.
    QObject::connect(voltar, &QPushButton::clicked, &tela, &QDialog::reject);
    // `done(Fechar)` is the result that makes the screen below close as well.
    QObject::connect(fechar, &QPushButton::clicked, &tela, [&tela] { tela.done(Fechar); });
}

// Opens a screen over this one; when the user closed them all there, this one closes too.
void Abre(QDialog& tela, QDialog& proxima) {
    // `exec` blocks until the next screen closes. If the bond screen ends with Fechar, the bond
    // list, the establishment, the list and the responsible screen each close in turn.
    if (proxima.exec() == Fechar) tela.done(Fechar);
}

// Builds a read-only grid that selects one whole row at a time; with Tab navigation off, Tab
// leaves the grid instead of moving between cells.
QTableView* Grade(ModeloLista* modelo, const char* nome, const QString& acessivel, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setAccessibleName(acessivel);
    g->setModel(modelo);
    LigaFimDaLista(*g, *modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->setProperty("enterProprio", true);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->hide();
    return g;
}

// The row under the cursor, or the first one when none is chosen.
int LinhaAtual(QTableView* grade) {
    const QModelIndex i = grade->currentIndex();
    // An invalid index, such as one in an empty grid, gives row 0.
    return i.isValid() ? i.row() : 0;
}

void Seleciona(QTableView* grade, int linha) {
    // Ignores a row past the end, so an empty list leaves no selection.
    if (grade->model()->rowCount() > linha) grade->selectRow(linha);
}

} // namespace

// --- responsible ------------------------------------------------------------------------------

TfmConsultaResponsavel::TfmConsultaResponsavel(ContextoTela& contexto, QWidget* pai)
    : QDialog(pai), contexto_(contexto) {
    setObjectName("TfmConsultaResponsavel");
    setWindowTitle("Consulta Arquivo KIVO");
    // The responsible's ficha is built once, when the screen opens.
    auto* ficha = new PainelFicha(FichaResponsavel(ResponsavelDoArquivo(contexto.banco())), false, this);
    auto* conteudo = Botao("&Conteúdo do arquivo", "btConteudo", this);
    auto* relatorio = Botao("&Relatório", "btRelatorio", this);
    auto* fechar = Botao("&Fechar", "btFechar", this);
    conteudo->setDefault(true);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(conteudo);
    botoes->addWidget(relatorio);
    botoes->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ficha);
    l->addStretch();
    l->addLayout(botoes);
    connect(conteudo, &QPushButton::clicked, this, &TfmConsultaResponsavel::conteudo);
    connect(relatorio, &QPushButton::clicked, this, &TfmConsultaResponsavel::relatorio);
    connect(fechar, &QPushButton::clicked, this, [this] { done(Fechar); });
    new tevora::ui::EnterComoTab(this);
    // The width is fixed at 720 and the height follows the content.
    resize(720, sizeHint().height());
}

void TfmConsultaResponsavel::conteudo() {
    TfmConsultaEstabelecimentos lista(contexto_, this);
    Abre(*this, lista);
}

void TfmConsultaResponsavel::relatorio() {
    // Points the print wizard at the file's te8 tables and the screen's base year.
    relatorios::ui::ContextoImpressao c(contexto_);
    c.tabelaEstabelecimentos = "te8Emp";
    c.tabelaVinculos = "te8Vinc";
    c.tabelaResponsavel = "te8Resp";
    c.anoBase = contexto_.valores.anoBase;
    relatorios::ui::AssistenteImpressao(c, true, this).exec();
}

// --- establishment list -----------------------------------------------------------------------

TfmConsultaEstabelecimentos::TfmConsultaEstabelecimentos(ContextoTela& contexto, QWidget* pai)
    : QDialog(pai), contexto_(contexto) {
    setObjectName("TfmConsultaEstabelecimentos");
    setWindowTitle("Consulta Arquivo Kivo - Seleção de Estabelecimento");
    auto* painel = new QLabel("Declaração do Ano-Base " + q(contexto.valores.anoBase), this);
    painel->setObjectName("pnAnoBase");
    painel->setAlignment(Qt::AlignCenter);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    QFont negrito = painel->font();
    negrito.setBold(true);
    painel->setFont(negrito);

    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // Each column is a header, a function from a record to its text, and optionally an alignment;
    // the vínculos count is right-aligned.
    modelo_ = new ModeloLista(
        {
            {"CNPJ/CEI",
             [](const store::Registro& r) {
                 return q(
                     validacao::FormataInscricaoCnpjCei(r["CoCgcCeiEstabelecimento"], r["InInscrEstabelecimento"]));
             }},
            {"Prefixo", [](const store::Registro& r) { return q(r["NuPrefixoEstabelecimento"]); }},
            {"Razão Social", [](const store::Registro& r) { return q(r["NoRazaoEstabelecimento"]); }},
            {"CEI Vinculado", [](const store::Registro& r) { return q(CeiVinculadoExibido(r["CoCgcVinculado"])); }},
            {"Núm. Vínculos", [](const store::Registro& r) { return q(NumeroExibido(r["NuVinculosEstabelecimento"])); },
             direita},
        },
        this);
    modelo_->defineLista(ListaEstabelecimentosArquivo(contexto.banco()));
    grade_ = Grade(modelo_, "dbgEstabelecimentos", "Estabelecimentos", this);
    const QFontMetrics fm = grade_->fontMetrics();
    // Column widths come from sample masks plus 20 pixels; the razão social column takes the
    // remaining space.
    grade_->setColumnWidth(0, fm.horizontalAdvance("99.999.999/9999-99") + 20);
    grade_->setColumnWidth(1, fm.horizontalAdvance("Prefixo") + 20);
    grade_->setColumnWidth(3, fm.horizontalAdvance("99999.99999-99") + 20);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grade_->setMinimumSize(720, 300);
    Seleciona(grade_, 0);

    auto* consultar = Botao("&Consultar", "btConsultar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(consultar);
    BotoesFim(*this, *botoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(painel);
    l->addWidget(grade_, 1);
    l->addLayout(botoes);
    connect(consultar, &QPushButton::clicked, this, &TfmConsultaEstabelecimentos::consulta);
    // A double click and Enter on a row both activate it.
    connect(grade_, &QTableView::activated, this, &TfmConsultaEstabelecimentos::consulta);
    // Consultar is disabled for an empty list; `consulta` repeats the check because activation can
    // also reach it.
    consultar->setEnabled(modelo_->rowCount() > 0);
}

void TfmConsultaEstabelecimentos::consulta() {
    if (modelo_->rowCount() == 0) return;
    // The detail screen shares `modelo_` and starts at the current row, or at row 0 when none is
    // current.
    TfmConsultaEstabelecimento tela(contexto_, *modelo_, LinhaAtual(grade_), this);
    Abre(*this, tela);
    // Back on the list at the row the user stepped to.
    if (result() != Fechar) Seleciona(grade_, tela.linha());
}

// --- establishment ----------------------------------------------------------------------------

TfmConsultaEstabelecimento::TfmConsultaEstabelecimento(ContextoTela& contexto, ModeloLista& lista, int linha,
                                                       QWidget* pai)
    : QDialog(pai), contexto_(contexto) {
    setObjectName("TfmConsultaEstabelecimento");
    setWindowTitle("Consulta Estabelecimento");
    // The steps are built first because the ficha below needs the current record. The starting row
    // must hold a record, which `consulta` ensures by refusing an empty list.
    passos_ = new PassosLista(lista, linha, this);
    pnAnoBase_ = new QLabel(this);
    pnAnoBase_->setObjectName("pnAnoBase");
    pnAnoBase_->setAlignment(Qt::AlignCenter);
    QFont negrito = pnAnoBase_->font();
    negrito.setBold(true);
    pnAnoBase_->setFont(negrito);
    ficha_ = new PainelFicha(FichaEstabelecimento(*passos_->atual(), contexto.referencias(), contexto.valores.anoBase),
                             true, this);
    btEmpregados_ = Botao("&Empregados", "btEmpregados", this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(passos_->anterior());
    botoes->addWidget(passos_->proximo());
    botoes->addStretch();
    botoes->addWidget(btEmpregados_);
    BotoesFim(*this, *botoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pnAnoBase_);
    l->addWidget(ficha_, 1);
    l->addLayout(botoes);
    connect(passos_, &PassosLista::mudou, this, &TfmConsultaEstabelecimento::mostra);
    connect(btEmpregados_, &QPushButton::clicked, this, &TfmConsultaEstabelecimento::empregados);
    new tevora::ui::EnterComoTab(this);
    // Fills the panel and the Empregados button for the first record; after that, each step calls
    // `mostra` again.
    mostra();
    resize(760, 560);
}

void TfmConsultaEstabelecimento::mostra() {
    const store::Registro e = *passos_->atual();
    const TextosEstabelecimento t = TextosDoEstabelecimento(e, contexto_.valores.anoBase);
    pnAnoBase_->setText(q(t.declaracao + " - " + t.kivo));
    ficha_->mostra(FichaEstabelecimento(e, contexto_.referencias(), contexto_.valores.anoBase));
    // Empregados is enabled only when the texts say the establishment has employees.
    btEmpregados_->setEnabled(t.comEmpregados);
}

void TfmConsultaEstabelecimento::empregados() {
    // The bond list receives a copy of the current establishment record.
    TfmConsultaVinculos lista(contexto_, *passos_->atual(), this);
    Abre(*this, lista);
}

// --- bond list --------------------------------------------------------------------------------

TfmConsultaVinculos::TfmConsultaVinculos(ContextoTela& contexto, store::Registro estabelecimento, QWidget* pai)
    : QDialog(pai), contexto_(contexto), estab_(std::move(estabelecimento)) {
    setObjectName("TfmConsultaVinculos");
    setWindowTitle("Consulta Arquivo Kivo - Seleção de Empregados/Servidores");
    auto* grupo = new QGroupBox(" Selecione o Empregado/Servidor para Consulta", this);
    grupo->setObjectName("gbEmpregados");
    modelo_ = new ModeloLista(
        {
            {"PIS/PASEP", [](const store::Registro& r) { return q(validacao::FormataPis(r["CoPisPasepEmpregado"])); }},
            {"Data Admissão", [](const store::Registro& r) { return q(DataExibida(r["DaAdmissaoEmpregado"])); }},
            {"Nome Empregado/Servidor", [](const store::Registro& r) { return q(r["NoEmpregado"]); }},
            {"Data Nascimento", [](const store::Registro& r) { return q(DataExibida(r["DaNascimentoEmpregado"])); }},
        },
        this);
    grade_ = Grade(modelo_, "dbgVinculos", "Empregados/Servidores", grupo);
    const QFontMetrics fm = grade_->fontMetrics();
    grade_->setColumnWidth(0, fm.horizontalAdvance("999.99999.99.9") + 20);
    grade_->setColumnWidth(1, fm.horizontalAdvance("Data Admissão") + 20);
    grade_->setColumnWidth(3, fm.horizontalAdvance("Data Nascimento") + 20);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grade_->setMinimumSize(720, 320);
    rbPis_ = new QRadioButton("Código PIS/PASEP", grupo);
    rbPis_->setObjectName("rbPis");
    rbNome_ = new QRadioButton("Nome do empregado/servidor", grupo);
    rbNome_->setObjectName("rbNome");
    // Checked before the `toggled` connections exist, so this does not sort; the explicit `ordena`
    // at the end does.
    rbPis_->setChecked(true);
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel("Ordem:", grupo));
    ordem->addWidget(rbPis_);
    ordem->addWidget(rbNome_);
    ordem->addStretch();
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(grade_, 1);
    lg->addLayout(ordem);

    auto* consultar = Botao("&Consultar", "btConsultar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(consultar);
    BotoesFim(*this, *botoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo, 1);
    l->addLayout(botoes);
    // A change of order toggles both buttons; only the one that became checked sorts, so each
    // change sorts once.
    connect(rbPis_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) ordena();
    });
    connect(rbNome_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) ordena();
    });
    connect(consultar, &QPushButton::clicked, this, &TfmConsultaVinculos::consulta);
    // A double click and Enter on a row both activate it.
    connect(grade_, &QTableView::activated, this, &TfmConsultaVinculos::consulta);
    // Tab goes from the grid to the two order options and then to Consultar.
    setTabOrder(grade_, rbPis_);
    setTabOrder(rbPis_, rbNome_);
    setTabOrder(rbNome_, consultar);
    ordena();
}

void TfmConsultaVinculos::ordena() {
    // Reloads the list in the chosen order and selects the first row, since the rows have moved.
    modelo_->defineFonte(ListaVinculosArquivo(contexto_.banco(), estab_,
                                              rbNome_->isChecked() ? OrdemVinculos::Nome : OrdemVinculos::Pis));
    Seleciona(grade_, 0);
}

void TfmConsultaVinculos::consulta() {
    if (modelo_->rowCount() == 0) return;
    TfmConsultaVinculo tela(contexto_, *modelo_, LinhaAtual(grade_), this);
    Abre(*this, tela);
    // A return by Voltar selects the row the bond screen stepped to.
    if (result() != Fechar) Seleciona(grade_, tela.linha());
}

// --- bond -------------------------------------------------------------------------------------

TfmConsultaVinculo::TfmConsultaVinculo(ContextoTela& contexto, ModeloLista& lista, int linha, QWidget* pai)
    : QDialog(pai), contexto_(contexto) {
    setObjectName("TfmConsultaVinculo");
    setWindowTitle("Consulta Empregados/Servidores");
    passos_ = new PassosLista(lista, linha, this);
    ficha_ = new PainelFicha(FichaVinculo(*passos_->atual(), contexto.referencias()), true, this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(passos_->anterior());
    botoes->addWidget(passos_->proximo());
    botoes->addStretch();
    BotoesFim(*this, *botoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ficha_, 1);
    l->addLayout(botoes);
    connect(passos_, &PassosLista::mudou, this, &TfmConsultaVinculo::mostra);
    new tevora::ui::EnterComoTab(this);
    resize(760, 580);
}

// Rebuilds the ficha from the record `PassosLista` now points at.
void TfmConsultaVinculo::mostra() { ficha_->mostra(FichaVinculo(*passos_->atual(), contexto_.referencias())); }

// Opens the top screen modally; the rest of the stack opens from it.
void NavegaArquivo(ContextoTela& contexto, QWidget* pai) { TfmConsultaResponsavel(contexto, pai).exec(); }

} // namespace tevora::fileformat::ui
