// The print wizard's last page: establishments, scope, employees and the preview.

#include "reports/ListasImpressao.h"
#include "reports/RelatorioDeclaracao.h"
#include "reports/ui/AssistenteImpressao.h"
#include "reports/ui/Visualizacao.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tevora::relatorios::ui {

namespace {

std::string s(const QString& q) { return q.toStdString(); }

} // namespace

// --- the check list -----------------------------------------------------------------------

ListaMarcavel::ListaMarcavel(QWidget* pai) : QListWidget(pai) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The entry texts are returned in list order. `visualiza` parses them back into keys, so these
// texts are also the selection data.
QStringList ListaMarcavel::marcados() const {
    QStringList r;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked) r << item(i)->text();
    return r;
}

// The count is made by building the list of checked texts.
int ListaMarcavel::quantosMarcados() const { return static_cast<int>(marcados().size()); }

void ListaMarcavel::marcaTodos(bool marcado) {
    for (int i = 0; i < count(); ++i) item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void ListaMarcavel::mousePressEvent(QMouseEvent* e) {
    // The item under the press and its check state are remembered. On release, this shows whether
    // Qt's own handling already toggled the box.
    pressionado_ = itemAt(e->position().toPoint());
    if (pressionado_) estadoAoPressionar_ = pressionado_->checkState();
    QListWidget::mousePressEvent(e);
}

void ListaMarcavel::mouseReleaseEvent(QMouseEvent* e) {
    // The base handler runs first, so a click on the box has already toggled it when its state is
    // compared below.
    QListWidget::mouseReleaseEvent(e);
    QListWidgetItem* it = itemAt(e->position().toPoint());
    // A press and release on different items, or on empty space, toggles nothing and sends no
    // signal.
    if (!it || it != pressionado_) return;
    // A click on the box has toggled it already; a click on the text toggles it here.
    if (it->checkState() == estadoAoPressionar_)
        it->setCheckState(estadoAoPressionar_ == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    pressionado_ = nullptr;
    emit entradaClicada(it);
}

void ListaMarcavel::keyPressEvent(QKeyEvent* e) {
    const bool marca = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    // Only the unmodified keys toggle, and the event stops here. Every other key, arrows included,
    // goes to the list's own handling.
    if (marca && e->modifiers() == Qt::NoModifier && currentItem()) {
        QListWidgetItem* it = currentItem();
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        emit entradaClicada(it);
        return;
    }
    QListWidget::keyPressEvent(e);
}

// --- page 4 -------------------------------------------------------------------------------

TfmRelatorio01::TfmRelatorio01(AssistenteImpressao& a) : a_(a) {
    setObjectName("TfmRelatorio01");
    clEstabelecimentos_ = new ListaMarcavel(this);
    clEstabelecimentos_->setObjectName("clEstabelecimentos");
    clEmpregados_ = new ListaMarcavel(this);
    clEmpregados_->setObjectName("clEmpregados");
    rbTotal_ = new QRadioButton("Total", this);
    rbTotal_->setObjectName("rbTotal");
    // Total is the starting scope.
    rbTotal_->setChecked(true);
    rbParcial_ = new QRadioButton("Parcial", this);
    rbParcial_->setObjectName("rbParcial");
    // These two radio buttons act as commands: each click clears or marks every employee,
    // whichever of them ends up checked.
    auto* rbLimpar = new QRadioButton("Limpar", this);
    rbLimpar->setObjectName("rbLimpar");
    auto* rbMarcar = new QRadioButton("Marcar todos empregados/servidores", this);
    rbMarcar->setObjectName("rbMarcarTodos");

    auto* lbEstab = new QLabel("Selecione as empresas que você deseja imprimir", this);
    lbEstab->setBuddy(clEstabelecimentos_);
    auto* lbEmp = new QLabel("Selecione os empregados/servidores", this);
    lbEmp->setBuddy(clEmpregados_);
    auto* gbImpressao = new QGroupBox("Impressão", this);
    gbImpressao->setObjectName("gbImpressao");
    auto* li = new QHBoxLayout(gbImpressao);
    li->addWidget(rbTotal_);
    li->addWidget(rbParcial_);
    li->addStretch();
    cbTodos_ = new QCheckBox("Marcar &todos os estabelecimentos", this);
    cbTodos_->setObjectName("cbTodosEstabelecimentos");
    auto* gbSelecao = new QGroupBox("Seleção  ", this);
    gbSelecao->setObjectName("gbSelecao");
    auto* ls = new QHBoxLayout(gbSelecao);
    ls->addWidget(rbLimpar);
    ls->addWidget(rbMarcar);
    ls->addStretch();

    // The lists take the page's whole width, so that each line is read whole; their choices go
    // under them.
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gbImpressao, 1);
    opcoes->addWidget(cbTodos_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbEstab);
    l->addWidget(clEstabelecimentos_, 1);
    l->addLayout(opcoes);
    l->addWidget(lbEmp);
    l->addWidget(clEmpregados_, 1);
    l->addWidget(gbSelecao);

    // `clicked` rather than `toggled`, so the `setChecked(false)` in `initializePage` doesn't also
    // clear the marks.
    connect(cbTodos_, &QCheckBox::clicked, this, [this](bool marcado) { clEstabelecimentos_->marcaTodos(marcado); });
    // Parcial lists the employees of one establishment.
    connect(rbTotal_, &QRadioButton::toggled, cbTodos_, &QWidget::setEnabled);
    connect(clEstabelecimentos_, &ListaMarcavel::entradaClicada, this, &TfmRelatorio01::cliqueEstabelecimento);
    connect(rbTotal_, &QRadioButton::toggled, this, [this](bool marcado) {
        // Going back to Total empties the employee list, because employees are only chosen in
        // Parcial.
        if (marcado) clEmpregados_->clear();
    });
    // Only a user's click runs the check for Parcial; `setChecked` called from code doesn't.
    connect(rbParcial_, &QRadioButton::clicked, this, &TfmRelatorio01::escolheParcial);
    connect(rbLimpar, &QRadioButton::clicked, this, [this] { clEmpregados_->marcaTodos(false); });
    connect(rbMarcar, &QRadioButton::clicked, this, [this] { clEmpregados_->marcaTodos(true); });
}

void TfmRelatorio01::initializePage() {
    // Both lists and the current entry are rebuilt each time the page is entered, so they follow
    // the tables and the order chosen on page 3.
    clEmpregados_->clear();
    clEstabelecimentos_->clear();
    cbTodos_->setChecked(false);
    atual_ = nullptr;
    auto& c = a_.impressao();
    for (const auto& e : EstabelecimentosDoAno(c.banco(), c.tabelaEstabelecimentos, c.anoBase)) {
        auto* it = new QListWidgetItem(
            QString::fromStdString(EntradaEstabelecimento(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"],
                                                          e["NuPrefixoEstabelecimento"], e["NoRazaoEstabelecimento"])),
            clEstabelecimentos_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    if (auto* b = a_.button(QWizard::CustomButton1)) {
        // The preview button is connected again on each entry; dropping the old connection first
        // keeps one click from running `visualiza` twice.
        disconnect(b, nullptr, this, nullptr);
        connect(b, &QAbstractButton::clicked, this, &TfmRelatorio01::visualiza);
        b->setEnabled(true);
        b->setFocus();
    }
}

void TfmRelatorio01::cliqueEstabelecimento(QListWidgetItem* item) {
    atual_ = item;
    clEstabelecimentos_->setCurrentItem(item);
    if (!parcial()) return;
    // In Parcial, checking an establishment unchecks all the others, so at most one stays checked.
    // Unchecking one still lists the clicked establishment's employees.
    if (item->checkState() == Qt::Checked)
        for (int i = 0; i < clEstabelecimentos_->count(); ++i)
            if (clEstabelecimentos_->item(i) != item) clEstabelecimentos_->item(i)->setCheckState(Qt::Unchecked);
    listaEmpregados();
}

void TfmRelatorio01::listaEmpregados() {
    clEmpregados_->clear();
    if (!atual_) return;
    auto& c = a_.impressao();
    // The entry's text is parsed back into the establishment's key, and its employees are listed
    // in the order chosen on page 3.
    auto est = LeEntradaEstabelecimento(s(atual_->text()));
    auto lista = EmpregadosDoEstabelecimento(c.banco(), c.tabelaVinculos, c.anoBase, est, a_.ordem);
    int maior = 0;
    for (const auto& e : lista.empregados) {
        QString t = QString::fromStdString(EntradaEmpregado(a_.ordem, e));
        maior = std::max(maior, static_cast<int>(t.size()));
        auto* it = new QListWidgetItem(t, clEmpregados_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    clEmpregados_->setMinimumWidth(0);
    // A warning is shown when the establishment has at least `kLimiteListaEmpregados` employees.
    if (lista.total > static_cast<std::int64_t>(kLimiteListaEmpregados) - 1)
        c.ui().mostra(TipoDialogo::Aviso, "Pode ocorrer problemas na visualização dos dados na tela,\n"
                                          "devido a quantidade de empregados cadastrados.");
}

void TfmRelatorio01::escolheParcial() {
    // With two or more establishments checked, Parcial is refused and the scope goes back to
    // Total.
    if (clEstabelecimentos_->quantosMarcados() >= 2) {
        a_.impressao().ui().mostra(TipoDialogo::Aviso, "Não pode imprimir mais de um estabelecimento parcial por vez.");
        rbTotal_->setChecked(true);
        return;
    }
    // With exactly one checked, it becomes the current entry. With none checked, the last clicked
    // entry, if any, is checked here and its employees are listed.
    for (int i = 0; i < clEstabelecimentos_->count(); ++i)
        if (clEstabelecimentos_->item(i)->checkState() == Qt::Checked) atual_ = clEstabelecimentos_->item(i);
    if (atual_) {
        atual_->setCheckState(Qt::Checked);
        cliqueEstabelecimento(atual_);
    }
    clEmpregados_->setFocus();
    clEmpregados_->marcaTodos(false);
}

void TfmRelatorio01::visualiza() {
    auto& c = a_.impressao();
    QStringList estabs = clEstabelecimentos_->marcados();
    // At least one establishment is needed. In Parcial, at least one employee is needed too.
    if (estabs.isEmpty()) {
        c.ui().mostra(TipoDialogo::Aviso, "É necessário selecionar uma empresa antes de imprimir");
        return;
    }
    QStringList empregados = clEmpregados_->marcados();
    if (parcial() && empregados.isEmpty()) {
        c.ui().mostra(TipoDialogo::Aviso, "É necessário selecionar um empregado antes de imprimir");
        return;
    }
    auto* botao = a_.button(QWizard::CustomButton1);
    // The button stays disabled while the report is built and shown, so a second click can't start
    // another build.
    botao->setEnabled(false);
    SelecaoDeclaracao sel;
    sel.tabelaEstabelecimentos = c.tabelaEstabelecimentos;
    sel.tabelaVinculos = c.tabelaVinculos;
    sel.tabelaResponsavel = c.tabelaResponsavel;
    sel.anoBase = c.anoBase;
    sel.ordem = a_.ordem;
    sel.parcial = parcial();
    for (const auto& e : estabs) sel.estabelecimentos.push_back(LeEntradaEstabelecimento(s(e)));
    if (sel.parcial)
        for (const auto& e : empregados) sel.empregados.push_back(LeEntradaEmpregado(a_.ordem, s(e)));
    ParametrosDeclaracao p;
    p.versao = c.valores().versao;
    p.anoBase = c.valores().anoBase;
    p.classificacao = TextoOrdem(a_.ordem);
    // Without a title from page 2, the complete report's title is used.
    p.tipoRelatorio = a_.titulo.empty() ? kTituloCompleto : a_.titulo;
    // An empty registration value is replaced by a single blank.
    p.coCrea = c.valores().crea.empty() ? " " : c.valores().crea;
    c.mostra(RelatorioDeclaracao(c.banco(), std::move(sel), p, a_.completo));
    botao->setEnabled(true);
}

} // namespace tevora::relatorios::ui
