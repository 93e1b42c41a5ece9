/*
 * Implements the bond check list in two parts. ModeloVinculos reads rows from a ListaVinculos
 * cursor one window at a time. It keeps ticks as a mode flag plus a set of row numbers whose
 * meaning flips with that flag. TclVinculos turns clicks and Enter into inverte calls on its
 * model. carrega must run first: fetchMore, inverte and linhasMarcadas all depend on the cursor,
 * the rows and the total it sets. PreencheEstabelecimentos fills a combo box with the
 * establishment lines of a base year.
 */
#include "maintenance/ui/ListaVinculosMarcavel.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace tevora::manutencao::ui {

namespace {
// Rows read per fetch, both for the list the view shows and for the full reread in linhasMarcadas.
constexpr int kJanela = 500;
}

ModeloVinculos::ModeloVinculos(store::Banco& banco, QObject* pai) : QAbstractListModel(pai), banco_(banco) {}

// All changes happen inside begin/endResetModel, so attached views drop their old rows in one
// step.
void ModeloVinculos::carrega(const ChaveEstabelecimento& estab, Ordem ordem) {
    beginResetModel();
    estab_ = estab;
    ordem_ = ordem;
    lista_ = std::make_unique<ListaVinculos>(banco_, estab_, ordem_);
    // The total is taken up front so that marcadas can count rows that are ticked but not yet
    // read.
    total_ = lista_->total();
    // Only the first window is read here; the rest arrive through fetchMore as the view scrolls.
    linhas_ = lista_->proximas(kJanela);
    todas_ = false;
    excecoes_.clear();
    endResetModel();
}

int ModeloVinculos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

QVariant ModeloVinculos::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= static_cast<int>(linhas_.size())) return {};
    if (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole)
        return QString::fromStdString(TextoLinhaVinculo(linhas_[static_cast<size_t>(i.row())], ordem_));
    // The check state is derived from marcada, not stored per row.
    if (papel == Qt::CheckStateRole) return marcada(i.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

// Not user-checkable: the view toggles a line once per click, wherever the click falls.
Qt::ItemFlags ModeloVinculos::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Only the flat root has more rows, and only after carrega has created the cursor.
bool ModeloVinculos::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && lista_ && !lista_->fim(); }

void ModeloVinculos::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai)) return;
    auto novas = lista_->proximas(kJanela);
    // An empty batch returns before beginInsertRows, whose range would otherwise end before it
    // starts.
    if (novas.empty()) return;
    // Example: with 500 rows loaded and 300 new ones, rows 500 to 799 are announced.
    int primeira = static_cast<int>(linhas_.size());
    beginInsertRows({}, primeira, primeira + static_cast<int>(novas.size()) - 1);
    linhas_.insert(linhas_.end(), novas.begin(), novas.end());
    endInsertRows();
}

void ModeloVinculos::inverte(int linha) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    // erase returns 0 when the row was not an exception, so it is added instead. In either mode,
    // flipping membership flips the tick, because marcada compares todas_ with membership.
    if (!excecoes_.erase(linha)) excecoes_.insert(linha);
    emit dataChanged(index(linha), index(linha), {Qt::CheckStateRole});
}

// Clearing the exceptions makes every row, read or not, match the new mode. Only loaded rows are
// signalled, since views know no others.
void ModeloVinculos::marcaTodas(bool marca) {
    todas_ = marca;
    excecoes_.clear();
    if (!linhas_.empty()) emit dataChanged(index(0), index(static_cast<int>(linhas_.size()) - 1), {Qt::CheckStateRole});
}

long long ModeloVinculos::marcadas() const {
    // Example: total_ 1200, every line ticked and 3 exceptions gives 1197; with todas_ false the
    // count is just the 3 exceptions.
    return todas_ ? total_ - static_cast<long long>(excecoes_.size()) : static_cast<long long>(excecoes_.size());
}

std::vector<LinhaVinculo> ModeloVinculos::linhasMarcadas() const {
    std::vector<LinhaVinculo> r;
    if (!todas_) {
        // Here exceptions can only be loaded rows, because inverte refuses others. std::set
        // iterates in ascending order, so list order is kept.
        for (long long i : excecoes_) r.push_back(linhas_[static_cast<size_t>(i)]);
        return r;
    }
    // Lines not read yet are ticked too: read them all again, in the same order.
    ListaVinculos todas(banco_, estab_, ordem_);
    // i counts positions across every window of a fresh cursor in the same order, so exception
    // numbers line up with the rows the view showed.
    long long i = 0;
    while (!todas.fim())
        for (auto& l : todas.proximas(kJanela))
            if (!excecoes_.count(i++)) r.push_back(std::move(l));
    return r;
}

TclVinculos::TclVinculos(QWidget* pai) : QListView(pai) {
    // Uniform sizes let the view skip measuring each row; the fixed font keeps the columns of each
    // line aligned.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Enter toggles here instead of moving to the next control.
    setProperty("enterProprio", true);
    // Toggling happens on clicked rather than through check flags, so one click counts once, on
    // the box or the text.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (auto* m = modelo()) m->inverte(i.row());
    });
}

void TclVinculos::keyPressEvent(QKeyEvent* e) {
    // With no current row, Enter falls through to the base handler.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        if (auto* m = modelo()) m->inverte(currentIndex().row());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

std::vector<LinhaEstabelecimento> PreencheEstabelecimentos(QComboBox& cb, store::Banco& banco,
                                                           const std::string& anBase) {
    auto linhas = LinhasEstabelecimentos(banco, anBase);
    cb.clear();
    for (const auto& l : linhas) cb.addItem(QString::fromStdString(l.texto));
    // Nothing is chosen after filling. The returned vector is index-aligned with the items, so
    // index i of the combo names element i.
    cb.setCurrentIndex(-1);
    cb.setEditable(false);
    return linhas;
}

} // namespace tevora::manutencao::ui
