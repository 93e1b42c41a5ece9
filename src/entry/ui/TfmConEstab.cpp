/*
 * Lists the establishments of the year and opens the chosen one, in one of two modes: Exibicao
 * opens the establishment screen and Exclusao the deletion dialog. Static objects in this file
 * register a navigator callback and the `miAbrir`/`miExcluir` commands, each building a modal
 * browser in one mode. `lista` chooses the year through `AnoListado` and reloads with `filtro_`;
 * whenever it finds no year, the browser closes. The filter boxes and letter buttons feed
 * `filtra`, and Enter or a double-click runs the mode's action. The three maintenance wizards hide
 * the browser, run over its parent and then close it.
 */
#include "entry/ui/TfmConEstab.h"

#include "base/ui/Comandos.h"
#include "base/ui/EnterComoTab.h"
#include "entry/OpcaoAberta.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/Vinculacao.h"
#include "maintenance/Transferencia.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"
#include "validation/Mensagens.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// Its constructor runs at static initialisation and stores a navigator callback that always opens
// the browser in display mode, without calling `listaAnoSeguinte`.
const struct RegistroNavegador {
    RegistroNavegador() {
        Aberturas::global().conEstab = [](ContextoTela& c, QWidget* pai) {
            TfmConEstab(c, TfmConEstab::Modo::Exibicao, pai).exec();
        };
    }
} registroNavegador;

// Both commands build the browser with `c.janela` as parent and run it modally; they differ only
// in the mode.
const RegistroComando abrir{"miAbrir", Depois::ControlaBotoes,
                            [](ContextoTela& c) { TfmConEstab(c, TfmConEstab::Modo::Exibicao, c.janela).exec(); }};
const RegistroComando excluir{"miExcluir", Depois::ControlaBotoes,
                              [](ContextoTela& c) { TfmConEstab(c, TfmConEstab::Modo::Exclusao, c.janela).exec(); }};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Column indices matter: `montaTela` stretches column 2 and sizes columns 0, 1, 3 and 4 by index.
// The inscription is formatted according to the establishment's type field. A linked CEI that is
// empty or all zeros shows as blank; any other value is formatted as type "3".
std::vector<ModeloLista::Coluna> ColunasEstabelecimentos() {
    using validacao::FormataInscricao;
    return {
        {"CNPJ/CEI",
         [](const store::Registro& r) {
             return q(FormataInscricao(r["CoCgcCeiEstabelecimento"], r["InInscrEstabelecimento"]));
         },
         Qt::AlignRight | Qt::AlignVCenter},
        {"Prefixo", [](const store::Registro& r) { return q(r["NuPrefixoEstabelecimento"]); }},
        {"Nome/Firma/Razão Social", [](const store::Registro& r) { return q(r["NoRazaoEstabelecimento"]); }},
        {"CEI Vinculado",
         [](const store::Registro& r) {
             const std::string& v = r["CoCgcVinculado"];
             return validacao::VazioOuZeros(v) ? QString() : q(FormataInscricao(v, "3"));
         }},
        {"Empregados", [](const store::Registro& r) { return q(r["NuVinculosEstabelecimento"]); },
         Qt::AlignRight | Qt::AlignVCenter},
    };
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfmConEstab::TfmConEstab(ContextoTela& contexto, Modo modo, QWidget* pai)
    : QDialog(pai), contexto_(contexto), modo_(modo) {
    setObjectName("fmConEstab");
    setProperty("helpContext", 311);
    setWindowTitle("Tevora - Informações Referentes aos Estabelecimentos");
    montaTela();
    new EnterComoTab(this);
}

void TfmConEstab::montaTela() {
    pnAnoBase_ = new QLabel(this);
    pnAnoBase_->setObjectName("pnAnoBase");
    QFont negrito = pnAnoBase_->font();
    negrito.setBold(true);
    pnAnoBase_->setFont(negrito);
    pnAnoBase_->setAlignment(Qt::AlignCenter);

    auto* localizar = new QGroupBox("Localizar por", this);
    localizar->setObjectName("gbLocalizar");
    mdInscricao_ = new QLineEdit(localizar);
    mdInscricao_->setObjectName("mdInscricao");
    edRazao_ = new QLineEdit(localizar);
    edRazao_->setObjectName("edRazao");
    edRazao_->setMaxLength(52);
    // Fourteen digit places, enough for an unformatted CNPJ.
    inscricao_ = new CampoTexto(mdInscricao_, "CoCgcCeiEstabelecimento", "99999999999999;0;_", {});
    inscricao_->setParent(this);
    razao_ = new CampoTexto(edRazao_, "NoRazaoEstabelecimento", {}, {});
    razao_->setParent(this);
    razao_->maiusculas();
    auto* lInscricao = new QLabel("&Inscrição CNPJ/CEI", localizar);
    lInscricao->setBuddy(mdInscricao_);
    mdInscricao_->setAccessibleName("Inscrição CNPJ/CEI");
    auto* lRazao = new QLabel("Ra&zão Social", localizar);
    lRazao->setBuddy(edRazao_);
    edRazao_->setAccessibleName("Razão Social");
    auto* fLocalizar = new QFormLayout(localizar);
    fLocalizar->addRow(lInscricao, mdInscricao_);
    fLocalizar->addRow(lRazao, edRazao_);
    mdInscricao_->setMaximumWidth(mdInscricao_->fontMetrics().horizontalAdvance(QString(16, '9')) + 16);

    letras_ = new BotoesLetras(this);

    modelo_ = new ModeloLista(ColunasEstabelecimentos(), this);
    grade_ = new QTableView(this);
    grade_->setObjectName("dbgEstabelecimentos");
    grade_->setAccessibleName("Estabelecimentos");
    grade_->setModel(modelo_);
    LigaFimDaLista(*grade_, *modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setTabKeyNavigation(false);
    grade_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade_->verticalHeader()->hide();
    // With the last section not stretching, the Empregados column keeps its set width and the
    // company name column (2) takes the spare space.
    grade_->horizontalHeader()->setStretchLastSection(false);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    const QFontMetrics fm = grade_->fontMetrics();
    grade_->setColumnWidth(0, fm.horizontalAdvance("99.999.999/9999-99") + 20);
    grade_->setColumnWidth(1, fm.horizontalAdvance("Prefixo") + 16);
    grade_->setColumnWidth(3, fm.horizontalAdvance("99.999.99999/99") + 20);
    grade_->setColumnWidth(4, fm.horizontalAdvance("Empregados") + 16);
    grade_->setMinimumSize(720, 260);
    grade_->setProperty("enterProprio", true);
    grade_->installEventFilter(this);

    bbExibir_ = botao("&Exibir", "bbExibir", this);
    bbExcluir_ = botao("&Excluir", "bbExcluir", this);
    bbRetornar_ = botao("&Retornar", "bbRetornar", this);
    // Only the button for the current mode is shown, so Enter, a double-click and `focoAposFiltro`
    // all lead to one action.
    bbExibir_->setVisible(modo_ == Modo::Exibicao);
    bbExcluir_->setVisible(modo_ == Modo::Exclusao);
    // Alt+F4 (and often Alt+F3) close or search on Linux desktops before the program sees them:
    // the captions show the access keys that always reach it; Alt+F3/F4/F5 stay bound for
    // desktops that let them through.
    auto* manutencao = new QGroupBox("Manutenção", this);
    manutencao->setObjectName("gbManutencao");
    bbTransferir_ = botao("&Transferir Empregados... (Alt+T)", "bbTransferir", manutencao);
    bbExclMult_ = botao("Excluir E&mpregados... (Alt+M)", "bbExclMult", manutencao);
    bbAltVinculo_ = botao("Alterar &Vínculo... (Alt+V)", "bbAltVinculo", manutencao);
    auto* lManutencao = new QVBoxLayout(manutencao);
    for (auto* b : {bbTransferir_, bbExclMult_, bbAltVinculo_}) lManutencao->addWidget(b);

    auto* botoes = new QVBoxLayout;
    botoes->addWidget(bbExibir_);
    botoes->addWidget(bbExcluir_);
    botoes->addWidget(bbRetornar_);
    botoes->addStretch();
    botoes->addWidget(manutencao);

    auto* topo = new QHBoxLayout;
    topo->addWidget(localizar, 1);
    auto* centro = new QVBoxLayout;
    centro->addWidget(pnAnoBase_);
    centro->addLayout(topo);
    centro->addWidget(letras_);
    centro->addWidget(grade_, 1);
    auto* l = new QHBoxLayout(this);
    l->addLayout(centro, 1);
    l->addLayout(botoes);

    // The maintenance buttons are left out of this chain and are reached by their access keys or
    // the Alt+F3/F4/F5 shortcuts.
    QWidget* ordem[] = {mdInscricao_, edRazao_, grade_, bbExibir_, bbExcluir_, bbRetornar_};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    LigaFiltros(
        *inscricao_, *razao_, *letras_, [this](const entrada::FiltroLista& f) { filtra(f); },
        [this] { focoAposFiltro(); });
    mdInscricao_->installEventFilter(this);
    edRazao_->installEventFilter(this);
    // A double-click follows the mode, the same way Enter does in `eventFilter`.
    connect(grade_, &QTableView::doubleClicked, this, [this] { modo_ == Modo::Exibicao ? exibe() : exclui(); });
    connect(bbExibir_, &QPushButton::clicked, this, &TfmConEstab::exibe);
    connect(bbExcluir_, &QPushButton::clicked, this, &TfmConEstab::exclui);
    connect(bbRetornar_, &QPushButton::clicked, this, &QDialog::reject);
    // Each wizard button is paired with its function key; the click and the Alt+key shortcut both
    // call `abreAssistente` with that key.
    const std::pair<QPushButton*, int> assistentes[] = {
        {bbTransferir_, Qt::Key_F3}, {bbExclMult_, Qt::Key_F4}, {bbAltVinculo_, Qt::Key_F5}};
    for (const auto& [b, teclaDoBotao] : assistentes) {
        const int tecla = teclaDoBotao; // a lambda captures a variable, not a binding's name
        connect(b, &QPushButton::clicked, this, [this, tecla] { abreAssistente(tecla); });
        auto* atalho = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(tecla))), this);
        connect(atalho, &QShortcut::activated, this, [this, tecla] { abreAssistente(tecla); });
    }
}

void TfmConEstab::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const Aberturas& a = Aberturas::global();
    // Each button is enabled only when its callback is registered in `Aberturas`. The slots behind
    // Exibir, Excluir and the wizards also return early without one.
    bbExibir_->setEnabled(static_cast<bool>(a.dadosEstab));
    bbExcluir_->setEnabled(static_cast<bool>(a.excluiEstab));
    bbTransferir_->setEnabled(static_cast<bool>(a.copEstab));
    bbExclMult_->setEnabled(static_cast<bool>(a.exclMult));
    bbAltVinculo_->setEnabled(static_cast<bool>(a.altVinculo));
    if (!lista()) {
        // Nothing to list: the browser closes.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    mdInscricao_->setFocus();
}

bool TfmConEstab::lista() {
    // `anoSeguinte_` lets `AnoListado` pick the year after the base year. When it returns no year,
    // the model gets `nullopt` and the caller closes the browser.
    auto ano = entrada::AnoListado(contexto_.banco(), contexto_.valores.anoBase, anoSeguinte_);
    if (!ano) {
        modelo_->defineLista(std::nullopt);
        return false;
    }
    ano_ = *ano;
    pnAnoBase_->setText("Declaração Ano-Base " + q(contexto_.valores.anoBase));
    // The listing uses `ano_` with the current `filtro_`, so a reload after an opened screen keeps
    // the user's filter.
    modelo_->defineLista(entrada::ListaEstabelecimentos(contexto_.banco(), ano_, filtro_));
    if (modelo_->rowCount() > 0) grade_->selectRow(0);
    return true;
}

void TfmConEstab::filtra(const entrada::FiltroLista& filtro) {
    filtro_ = filtro;
    modelo_->defineLista(entrada::ListaEstabelecimentos(contexto_.banco(), ano_, filtro_));
    if (modelo_->rowCount() > 0) grade_->selectRow(0);
}

void TfmConEstab::focoAposFiltro() {
    // One match focuses the mode's button. In Exibicao `acao` is already `bbExibir_`, so with no
    // matches both branches focus that same mode button.
    QPushButton* acao = modo_ == Modo::Exibicao ? bbExibir_ : bbExcluir_;
    if (modelo_->rowCount() > 1)
        grade_->setFocus();
    else if (modelo_->rowCount() == 1)
        acao->setFocus();
    else
        bbExibir_->isVisible() ? bbExibir_->setFocus() : acao->setFocus();
}

void TfmConEstab::limpaFiltros() {
    inscricao_->defineValor("");
    razao_->defineValor("");
    letras_->marcaTodos();
    filtra({});
}

bool TfmConEstab::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (alvo == mdInscricao_ || alvo == edRazao_)) {
        // Leaving a filter box filters and moves on, unless the user is going to a button or the grid.
        QTimer::singleShot(0, this, [this] {
            QWidget* foco = QApplication::focusWidget();
            if (!isVisible() || foco == mdInscricao_ || foco == edRazao_ || !isAncestorOf(foco)) return;
            if (foco == bbRetornar_ || foco == bbExibir_ || foco == bbExcluir_ || foco == grade_) return;
            focoAposFiltro();
        });
    }
    // Return/Enter on the grid runs the mode's action and is consumed.
    if (evento->type() == QEvent::KeyPress && alvo == grade_) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            modo_ == Modo::Exibicao ? exibe() : exclui();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

std::optional<store::Registro> TfmConEstab::selecionado() const {
    // Single row selection leaves at most one row, so the first selected row is the selection.
    auto linhas = grade_->selectionModel()->selectedRows();
    if (linhas.isEmpty()) return std::nullopt;
    return modelo_->registro(linhas.first().row());
}

void TfmConEstab::exibe() {
    const auto& abre = Aberturas::global().dadosEstab;
    if (!abre) return;
    const auto s = selecionado();
    // With no selection, message 1301 is shown and every filter is cleared, which selects the
    // first row again.
    if (!s) {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "1301");
        limpaFiltros();
        return;
    }
    store::Registro estab = *s;
    auto julgamento = entrada::JulgaAberturaEstabelecimento(estab);
    // Code 1002 is reported before any repair, so such a row is never altered. Any other invalid
    // code is reported only after the stored inscription type has been repaired.
    if (julgamento.codigo == "1002") {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), julgamento.codigo);
        return;
    }
    if (!julgamento.tipoReparado.empty()) {
        std::string tipo = julgamento.tipoReparado;
        // A repaired type of "?" means the user chooses the type through `PerguntaTipoInscricao`
        // before it is written.
        if (tipo == "?") tipo = manutencao::PerguntaTipoInscricao(contexto_.ui);
        entrada::ReparaTipoInscricao(contexto_.banco(), estab, tipo);
    }
    if (julgamento.codigo != validacao::kValido) {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), julgamento.codigo);
        return;
    }
    // The screen opens over the browser (hiding a dialog would end its own modal run).
    abre(contexto_, estab, this);
    // The list is reloaded after the screen closes; if the year no longer holds any establishment,
    // the browser closes.
    if (!lista()) reject();
}

void TfmConEstab::exclui() {
    const auto& abre = Aberturas::global().excluiEstab;
    if (!abre) return;
    const auto s = selecionado();
    // Unlike `exibe`, a missing selection only shows message 1301 and leaves the filters as they
    // are.
    if (!s) {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "1301");
        return;
    }
    store::Registro estab = *s;
    // The year, inscription and prefix of the chosen row are passed to `RelataOpcaoAberta` before
    // the deletion dialog opens.
    entrada::RelataOpcaoAberta(contexto_.banco(), contexto_.referencias(), contexto_.ui, estab["AnBase"],
                               estab["CoCgcCeiEstabelecimento"], estab["NuPrefixoEstabelecimento"]);
    abre(contexto_, estab, this);
    if (!lista()) reject();
}

void TfmConEstab::abreAssistente(int tecla) {
    const Aberturas& a = Aberturas::global();
    // F3 picks the transfer wizard and F4 the multiple deletion; any other key falls to the bond
    // type change.
    const auto& abre = tecla == Qt::Key_F3 ? a.copEstab : tecla == Qt::Key_F4 ? a.exclMult : a.altVinculo;
    if (!abre) return;
    // Hidden while the wizard runs, closed after it.
    hide();
    // The wizard gets the browser's parent rather than the hidden browser. The browser closes with
    // `reject` whatever the wizard did.
    abre(contexto_, parentWidget());
    reject();
}

} // namespace tevora::ui
