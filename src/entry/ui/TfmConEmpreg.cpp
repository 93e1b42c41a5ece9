/*
 * Shows one establishment's employee bonds in a filterable grid and opens the employee screen for
 * a chosen bond or for a new one. At static initialisation the file stores a callback in
 * `Aberturas::global().conEmpreg` that builds this dialog. The constructor only builds widgets.
 * Each `showEvent` fills the establishment boxes, reloads the unfiltered list at `ultimaLinha_`
 * and then applies any PIS queued by `procuraAoAbrir`. The filter boxes, the letter buttons,
 * `filtra` and `focoAposFiltro` share `filtro_` and the model. `exibe` and `novo` hand control to
 * the `dadosEmpreg` callback and reload the list when it returns.
 */
#include "entry/ui/TfmConEmpreg.h"
#include "base/ui/CaixaSoLeitura.h"

#include "base/ui/EnterComoTab.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/Vinculacao.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// The establishment screen's "&Vínculos" and its closing open the list of the establishment's bonds.
const bool registrado = [] {
    // The dialog lives on the stack, so `exec` makes it modal and it is destroyed when the
    // callback returns. `procuraAoAbrir` only stores the PIS; the search runs in `showEvent`,
    // after the full list has been loaded.
    Aberturas::global().conEmpreg = [](ContextoTela& c, const store::Registro& estab, const std::string& pis,
                                       QWidget* pai) {
        TfmConEmpreg tela(c, estab, pai);
        tela.procuraAoAbrir(pis);
        tela.exec();
    };
    return true;
}();

QString q(const std::string& s) { return QString::fromStdString(s); }

// Column order matters: `montaTela` stretches column 1 (name) and sizes columns 0, 2 and 3 by
// index. The PIS and admission date pass through the `validacao` formatters; the name and CBO are
// shown as stored.
std::vector<ModeloLista::Coluna> ColunasEmpregados() {
    return {
        {"PIS/PASEP", [](const store::Registro& r) { return q(validacao::FormataPis(r["CoPisPasepEmpregado"])); }},
        {"Nome do Empregado/Servidor", [](const store::Registro& r) { return q(r["NoEmpregado"]); }},
        {"Data Admissão", [](const store::Registro& r) { return q(validacao::FormataData(r["DaAdmissaoEmpregado"])); }},
        {"CBO", [](const store::Registro& r) { return q(r["CoCbo"]); }},
    };
}

// With auto-default off, a focused button does not become the dialog's default, so Enter in a line
// edit or in the grid does not press it.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// `NoFocus` keeps Tab and mouse focus out of the establishment boxes, which is why they are absent
// from the tab order set in `montaTela`.
QLineEdit* somenteLeitura(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    tevora::ui::SoLeitura(e);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Naming `registrado` here keeps the registration variable used from the class's own code.
TfmConEmpreg::TfmConEmpreg(ContextoTela& contexto, store::Registro estabelecimento, QWidget* pai)
    : QDialog(pai), contexto_(contexto), estab_(std::move(estabelecimento)) {
    (void)registrado;
    setObjectName("fmConEmpreg");
    setProperty("helpContext", 312);
    setWindowTitle("Tevora - Informações Referentes aos Empregados / Servidores");
    montaTela();
    // The object is parented to the dialog, so Qt deletes it together with the dialog.
    new EnterComoTab(this);
}

void TfmConEmpreg::montaTela() {
    pnAnoBase_ = new QLabel(this);
    pnAnoBase_->setObjectName("pnAnoBase");
    QFont negrito = pnAnoBase_->font();
    negrito.setBold(true);
    pnAnoBase_->setFont(negrito);
    pnAnoBase_->setAlignment(Qt::AlignCenter);

    auto* estab = new QGroupBox("Informações do Estabelecimento", this);
    estab->setObjectName("gbEstabelecimento");
    edInscricao_ = somenteLeitura("edInscricao", estab);
    edPrefixo_ = somenteLeitura("edPrefixo", estab);
    edRazao_ = somenteLeitura("edRazao", estab);
    // Its display mask is not set here; `preencheEstabelecimento` chooses it on each show from the
    // inscription type. `setParent(this)` ties the field's lifetime to the dialog.
    inscricao_ = new CampoTexto(edInscricao_, "CoCgcCeiEstabelecimento", {}, {});
    inscricao_->setParent(this);
    auto* fEstab = new QFormLayout(estab);
    // The accessible name is the caption without its access-key marker, so "&PIS/PASEP" becomes
    // "PIS/PASEP". The buddy makes Alt plus that letter focus the field.
    auto rotulo = [](const QString& texto, QWidget* campo, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setBuddy(campo);
        campo->setAccessibleName(QString(texto).remove('&').trimmed());
        return l;
    };
    fEstab->addRow(rotulo("CNPJ/CEI", edInscricao_, estab), edInscricao_);
    fEstab->addRow(rotulo("Prefixo", edPrefixo_, estab), edPrefixo_);
    fEstab->addRow(rotulo("Razão Social", edRazao_, estab), edRazao_);
    // Sized to twenty '9' glyphs plus 16 pixels, so a formatted inscription fits without the box
    // widening the group.
    edInscricao_->setMaximumWidth(edInscricao_->fontMetrics().horizontalAdvance(QString(20, '9')) + 16);
    edPrefixo_->setMaximumWidth(edPrefixo_->fontMetrics().horizontalAdvance("WWW") + 16);

    auto* localizar = new QGroupBox("Localizar Empregado / Servidor Por ", this);
    localizar->setObjectName("gbLocalizar");
    edPisPasep_ = new QLineEdit(localizar);
    edPisPasep_->setObjectName("edPisPasep");
    edNome_ = new QLineEdit(localizar);
    edNome_->setObjectName("edNome");
    edNome_->setMaxLength(52);
    // The mask has eleven digit places, matching the unformatted PIS stored in
    // `CoPisPasepEmpregado`.
    pis_ = new CampoTexto(edPisPasep_, "CoPisPasepEmpregado", "99999999999;0;_", {});
    pis_->setParent(this);
    nome_ = new CampoTexto(edNome_, "NoEmpregado", {}, {});
    nome_->setParent(this);
    nome_->maiusculas();
    auto* fLocalizar = new QFormLayout(localizar);
    fLocalizar->addRow(rotulo("&PIS/PASEP", edPisPasep_, localizar), edPisPasep_);
    fLocalizar->addRow(rotulo("N&ome", edNome_, localizar), edNome_);
    // Thirteen digit widths leave room for the mask's eleven digits plus the frame.
    edPisPasep_->setMaximumWidth(edPisPasep_->fontMetrics().horizontalAdvance(QString(13, '9')) + 16);

    letras_ = new BotoesLetras(this);

    modelo_ = new ModeloLista(ColunasEmpregados(), this);
    grade_ = new QTableView(this);
    grade_->setObjectName("dbgEmpregados");
    grade_->setAccessibleName("Empregados / Servidores");
    grade_->setModel(modelo_);
    LigaFimDaLista(*grade_, *modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setTabKeyNavigation(false);
    grade_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QFontMetrics fm = grade_->fontMetrics();
    grade_->setColumnWidth(0, fm.horizontalAdvance("999.99999.99-9") + 20);
    grade_->setColumnWidth(2, fm.horizontalAdvance("Data Admissão") + 20);
    grade_->setColumnWidth(3, fm.horizontalAdvance("999999") + 20);
    grade_->setMinimumSize(640, 260);
    // This property marks the grid as the handler of its own Enter; the event filter installed
    // below turns Return/Enter on the grid into `exibe`.
    grade_->setProperty("enterProprio", true);
    grade_->installEventFilter(this);

    bbNovo_ = botao("&Novo", "bbNovo", this);
    bbExibir_ = botao("&Exibir", "bbExibir", this);
    bbRetornar_ = botao("&Retornar", "bbRetornar", this);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(bbNovo_);
    botoes->addWidget(bbExibir_);
    botoes->addWidget(bbRetornar_);
    botoes->addStretch();

    auto* topo = new QHBoxLayout;
    topo->addWidget(estab, 1);
    topo->addWidget(localizar, 1);
    auto* centro = new QVBoxLayout;
    centro->addWidget(pnAnoBase_);
    centro->addLayout(topo);
    centro->addWidget(letras_);
    centro->addWidget(grade_, 1);
    auto* l = new QHBoxLayout(this);
    l->addLayout(centro, 1);
    l->addLayout(botoes);

    // `setTabOrder` chains each widget to the next, giving PIS, Nome, grid, Novo, Exibir,
    // Retornar.
    QWidget* ordem[] = {edPisPasep_, edNome_, grade_, bbNovo_, bbExibir_, bbRetornar_};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // `filtra` is passed as the callback that receives a `FiltroLista`, and `focoAposFiltro` as
    // the follow-up. The dialog also watches the two boxes' focus-out itself (below).
    LigaFiltros(
        *pis_, *nome_, *letras_, [this](const entrada::FiltroLista& f) { filtra(f); }, [this] { focoAposFiltro(); });
    edPisPasep_->installEventFilter(this);
    edNome_->installEventFilter(this);
    // A double-click and the Exibir button both go to `exibe`; Retornar closes with `reject`.
    connect(grade_, &QTableView::doubleClicked, this, &TfmConEmpreg::exibe);
    connect(bbNovo_, &QPushButton::clicked, this, &TfmConEmpreg::novo);
    connect(bbExibir_, &QPushButton::clicked, this, &TfmConEmpreg::exibe);
    connect(bbRetornar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs on every show, so the boxes and header always reflect `estab_` and the current base year.
void TfmConEmpreg::preencheEstabelecimento() {
    const std::string& tipo = estab_["InInscrEstabelecimento"];
    const std::string& inscricao = estab_["CoCgcCeiEstabelecimento"];
    // Type "1" is shown with the 14-digit CNPJ mask and the full stored value. Every other type
    // gets a 12-digit mask over the slice `Trecho(inscricao, 3, 12)` returns.
    if (tipo == "1") {
        inscricao_->defineMascaraExibicao("99\\.999\\.999\\/9999\\-99;0;_");
        inscricao_->defineValor(inscricao);
    } else {
        inscricao_->defineMascaraExibicao("99999\\.99999\\-99;0;_");
        inscricao_->defineValor(validacao::Trecho(inscricao, 3, 12));
    }
    edPrefixo_->setText(q(estab_["NuPrefixoEstabelecimento"]));
    edRazao_->setText(q(estab_["NoRazaoEstabelecimento"]));
    const std::string& encerramento = estab_["DaEncerramentoAtividade"];
    const std::string seguinte = contexto_.valores.anoSeguinte();
    // When the four-character slice of the closure date equals the year after the base year, the
    // header announces closure of activities in that year instead of the base-year declaration.
    if (validacao::Trecho(encerramento, 5, 4) == seguinte)
        pnAnoBase_->setText("Encerramento de Atividades - " + q(seguinte));
    else
        pnAnoBase_->setText("Declaração Ano-Base " + q(contexto_.valores.anoBase));
}

void TfmConEmpreg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Novo and Exibir are enabled only when a `dadosEmpreg` callback is registered; both slots
    // also return early without one.
    const bool temTela = static_cast<bool>(Aberturas::global().dadosEmpreg);
    bbNovo_->setEnabled(temTela);
    bbExibir_->setEnabled(temTela);
    preencheEstabelecimento();
    listaNaPosicao(ultimaLinha_);
    edPisPasep_->setFocus();
    // `std::exchange` empties `pisAoAbrir_` while reading it, so the queued search applies to the
    // first show only.
    if (!pisAoAbrir_.empty()) procuraPis(std::exchange(pisAoAbrir_, {}));
}

// Clears every filter and reloads the full list before reselecting. The row is clamped to the last
// one: asking for row 7 with 5 rows selects row 4. With no rows, nothing is selected or scrolled.
void TfmConEmpreg::listaNaPosicao(int linha) {
    pis_->defineValor("");
    nome_->defineValor("");
    letras_->marcaTodos();
    filtro_ = {};
    modelo_->defineLista(entrada::ListaEmpregados(contexto_.banco(), estab_, filtro_));
    modelo_->buscaAte(linha);
    if (modelo_->rowCount() == 0) return;
    const int l = std::min(linha, modelo_->rowCount() - 1);
    grade_->selectRow(l);
    grade_->scrollTo(modelo_->index(l, 0));
}

// Keeps the filter in `filtro_` and reloads the model, selecting the first row when there is one.
void TfmConEmpreg::filtra(const entrada::FiltroLista& filtro) {
    filtro_ = filtro;
    modelo_->defineLista(entrada::ListaEmpregados(contexto_.banco(), estab_, filtro_));
    if (modelo_->rowCount() > 0) grade_->selectRow(0);
}

// With several matches the focus goes to the grid, with exactly one to Exibir, and with none to
// Novo.
void TfmConEmpreg::focoAposFiltro() {
    if (modelo_->rowCount() > 1)
        grade_->setFocus();
    else if (modelo_->rowCount() == 1)
        bbExibir_->setFocus();
    else
        bbNovo_->setFocus();
}

// Unlike `listaNaPosicao`, this goes through `filtra`, so the first row is selected rather than
// the remembered one.
void TfmConEmpreg::limpaFiltros() {
    pis_->defineValor("");
    nome_->defineValor("");
    letras_->marcaTodos();
    filtra({});
}

bool TfmConEmpreg::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (alvo == edPisPasep_ || alvo == edNome_)) {
        // The check is queued with a zero-delay timer so that `QApplication::focusWidget` already
        // reports the widget gaining focus. Nothing happens if the dialog is hidden, focus stays
        // in either filter box, or focus left the dialog. Moving to a button or the grid is also
        // left alone.
        QTimer::singleShot(0, this, [this] {
            QWidget* foco = QApplication::focusWidget();
            if (!isVisible() || foco == edPisPasep_ || foco == edNome_ || !isAncestorOf(foco)) return;
            if (foco == bbRetornar_ || foco == bbNovo_ || foco == bbExibir_ || foco == grade_) return;
            focoAposFiltro();
        });
    }
    // Return/Enter on the grid is consumed (`return true`), so it opens the bond and goes no
    // further.
    if (evento->type() == QEvent::KeyPress && alvo == grade_) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            exibe();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfmConEmpreg::exibe() {
    const auto& abre = Aberturas::global().dadosEmpreg;
    if (!abre) return;
    auto linhas = grade_->selectionModel()->selectedRows();
    // Single selection of whole rows leaves at most one selected row, so the first one is the
    // whole selection.
    const auto s = linhas.isEmpty() ? std::nullopt : modelo_->registro(linhas.first().row());
    // A missing row or a row with an empty PIS cannot be opened. If `VinculoSemPis` finds such a
    // bond for this establishment, the user is offered its deletion and, on Sim, it is deleted and
    // the filters are cleared. Otherwise the user is told to select an employee and the filters
    // are cleared.
    if (!s || validacao::Vazio((*s)["CoPisPasepEmpregado"])) {
        if (entrada::VinculoSemPis(contexto_.banco(), estab_)) {
            if (contexto_.ui.mostra(TipoDialogo::Confirmacao, "Este empregado deve ser excluído. Deseja excluir ?",
                                    kExclusao) == Botao::Sim) {
                entrada::ExcluiVinculoSemPis(contexto_.banco(), estab_);
                limpaFiltros();
            }
            return;
        }
        contexto_.ui.mostra(TipoDialogo::Informacao, "Você deve selecionar um empregado.");
        limpaFiltros();
        return;
    }
    // The row is remembered so the reload after the screen closes returns to it, clamped if bonds
    // were removed.
    ultimaLinha_ = linhas.first().row();
    // The screen receives a pointer to this local copy, which is valid only during the call.
    store::Registro vinculo = *s;
    abre(contexto_, estab_, &vinculo, this);
    listaNaPosicao(ultimaLinha_);
    // The last bond deleted: back to the establishments.
    if (modelo_->rowCount() == 0) reject();
}

void TfmConEmpreg::novo() {
    const auto& abre = Aberturas::global().dadosEmpreg;
    if (!abre) return;
    // A null bond pointer asks the screen for a new bond. The returned `pisProcurado`, when not
    // empty, narrows the list to that PIS.
    SaidaEmpreg s = abre(contexto_, estab_, nullptr, this);
    if (s.pisProcurado.empty()) {
        listaNaPosicao(ultimaLinha_);
        return;
    }
    procuraPis(s.pisProcurado);
}

// The PIS/PASEP already used in the year: its bonds listed, the number in the search box.
void TfmConEmpreg::procuraPis(const std::string& pis) {
    pis_->defineValor(pis);
    nome_->defineValor("");
    letras_->marcaTodos();
    // The filter carries the value as `pis_` holds it after `defineValor`, with the other two
    // members left empty.
    filtra({pis_->valor(), {}, {}});
    edPisPasep_->setFocus();
}

} // namespace tevora::ui
