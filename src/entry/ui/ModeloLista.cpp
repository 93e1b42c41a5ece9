/*
 * Serves a FonteJanelas to a view in windows of kJanela rows, numbered from 0. defineFonte reads
 * window 0; fetchMore and buscaTudo read the following windows through leJanelaSeguinte, which
 * notes in marcas_ where the next window begins. data reaches rows through linha and janela, and
 * janela reads a window that has been dropped again from its mark. Beyond kJanelasGuardadas, the
 * window used longest ago is dropped. A source that gives no mark at its start keeps every row in
 * window 0 instead.
 */
#include "entry/ui/ModeloLista.h"

#include <QApplication>
#include <QKeyEvent>

namespace tevora::ui {

ModeloLista::ModeloLista(std::vector<Coluna> colunas, QObject* pai)
    : QAbstractTableModel(pai), colunas_(std::move(colunas)) {}

// An empty optional gives a null source: no rows, and fim_ stays true, so nothing is fetched.
void ModeloLista::defineLista(std::optional<entrada::ListaPorIndice> lista) {
    defineFonte(lista ? std::make_unique<entrada::ListaPorIndice>(std::move(*lista)) : nullptr);
}

void ModeloLista::defineFonte(std::unique_ptr<entrada::FonteJanelas> fonte) {
    beginResetModel();
    lista_ = std::move(fonte);
    janelas_.clear();
    marcas_.clear();
    linhas_ = 0;
    lidaAte_ = 0;
    fim_ = !lista_;
    guardaTudo_ = false;
    if (lista_) {
        // No mark at the start means the source cannot go back. Otherwise marcas_[n] is where
        // window n begins, and a mark for the next window is added only while rows remain.
        auto inicio = lista_->marca();
        guardaTudo_ = !inicio;
        if (inicio) marcas_.push_back(std::move(*inicio));
        auto primeiras = lista_->proximas(kJanela);
        linhas_ = static_cast<int>(primeiras.size());
        lidaAte_ = 1;
        fim_ = lista_->fim();
        if (!fim_ && !guardaTudo_) marcas_.push_back(*lista_->marca());
        guarda(0, std::move(primeiras));
    }
    endResetModel();
}

// This is const because janela calls it. Each store gets the next use count, and the held window
// with the lowest count, never the one just stored, is dropped until at most kJanelasGuardadas
// remain.
void ModeloLista::guarda(int numero, std::vector<store::Registro> linhas) const {
    janelas_[numero] = {std::move(linhas), ++usos_};
    if (guardaTudo_) return;
    while (static_cast<int>(janelas_.size()) > kJanelasGuardadas) {
        auto velha = janelas_.end();
        for (auto it = janelas_.begin(); it != janelas_.end(); ++it)
            if (it->first != numero && (velha == janelas_.end() || it->second.uso < velha->second.uso)) velha = it;
        janelas_.erase(velha);
    }
}

const std::vector<store::Registro>& ModeloLista::janela(int numero) const {
    auto it = janelas_.find(numero);
    if (it != janelas_.end()) {
        it->second.uso = ++usos_;
        return it->second.linhas;
    }
    // The source moves back to the window's mark and reads it. lidaAte_ then records that the
    // source stands after this window, so leJanelaSeguinte moves it again before reading on.
    lista_->volta(marcas_[static_cast<size_t>(numero)]);
    guarda(numero, lista_->proximas(kJanela));
    lidaAte_ = numero + 1;
    return janelas_[numero].linhas;
}

const store::Registro* ModeloLista::linha(int linha) const {
    if (linha < 0 || linha >= linhas_) return nullptr;
    // In keep-all mode, window 0 holds every row read, so the row index is used directly.
    if (guardaTudo_) return &janelas_[0].linhas[static_cast<size_t>(linha)];
    // Row 450 is in window 2, at position 50.
    const auto& j = janela(linha / kJanela);
    const size_t i = static_cast<size_t>(linha % kJanela);
    return i < j.size() ? &j[i] : nullptr;
}

std::optional<store::Registro> ModeloLista::registro(int linha) const {
    const store::Registro* r = this->linha(linha);
    if (!r) return std::nullopt;
    return *r;
}

int ModeloLista::linhasGuardadas() const {
    int n = 0;
    for (const auto& [numero, j] : janelas_) n += static_cast<int>(j.linhas.size());
    return n;
}

// This stops when the row is there or the list has ended.
void ModeloLista::buscaAte(int linha) {
    while (linha >= rowCount() && canFetchMore({})) fetchMore({});
}

std::vector<store::Registro> ModeloLista::leJanelaSeguinte(int numero) {
    // Windows are full but the last, so window `numero` begins where the rows read so far end.
    if (!guardaTudo_ && lidaAte_ != numero) lista_->volta(marcas_[static_cast<size_t>(numero)]);
    auto novas = lista_->proximas(kJanela);
    lidaAte_ = numero + 1;
    // An empty read also counts as the end, so the reading loops cannot run forever.
    fim_ = lista_->fim() || novas.empty();
    if (!fim_ && !guardaTudo_) marcas_.push_back(*lista_->marca());
    return novas;
}

void ModeloLista::buscaTudo() {
    if (!canFetchMore({})) return;
    std::map<int, std::vector<store::Registro>> ultimas; // the windows kept, at most a few
    std::vector<store::Registro> todas;                  // a source that cannot go back keeps all
    int novas = 0;
    // Windows are read from the one after the rows held until the source ends. Only the last
    // kJanelasGuardadas are kept, since erasing begin() drops the lowest number, and the view gets
    // a single insertion for all of them.
    for (int numero = linhas_ / kJanela; !fim_; ++numero) {
        auto janela = leJanelaSeguinte(numero);
        if (janela.empty()) break;
        novas += static_cast<int>(janela.size());
        if (guardaTudo_) {
            for (auto& r : janela) todas.push_back(std::move(r));
        } else {
            ultimas[numero] = std::move(janela);
            if (static_cast<int>(ultimas.size()) > kJanelasGuardadas) ultimas.erase(ultimas.begin());
        }
    }
    // Nothing new was read, so no insertion is signalled.
    if (novas == 0) return;
    beginInsertRows({}, linhas_, linhas_ + novas - 1);
    linhas_ += novas;
    if (guardaTudo_) {
        auto& guardadas = janelas_[0].linhas;
        for (auto& r : todas) guardadas.push_back(std::move(r));
    } else {
        // As these arrive, guarda drops the older windows held before.
        for (auto& [n, linhas] : ultimas) guarda(n, std::move(linhas));
    }
    endInsertRows();
}

namespace {

// Reads the rest of the list before the view handles Ctrl+End.
class FimDaLista : public QObject {
public:
    FimDaLista(QTableView& grade, ModeloLista& modelo) : QObject(&grade), modelo_(modelo) {
        grade.installEventFilter(this);
    }
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // ControlModifier is tested as a bit, so Ctrl+Shift+End also reads the whole list.
            if (tecla->key() == Qt::Key_End && (tecla->modifiers() & Qt::ControlModifier) && modelo_.canFetchMore({})) {
                // About a second and a half for 100,000 bonds.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                modelo_.buscaTudo();
                QApplication::restoreOverrideCursor();
            }
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    ModeloLista& modelo_;
};

} // namespace

void LigaFimDaLista(QTableView& grade, ModeloLista& modelo) { new FimDaLista(grade, modelo); }

// The model is a flat table: a valid parent has no rows.
int ModeloLista::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    if (indice.column() < 0 || indice.column() >= columnCount()) return {};
    const Coluna& c = colunas_[static_cast<size_t>(indice.column())];
    // Alignment comes from the column alone and is given even for rows not yet read.
    if (papel == Qt::TextAlignmentRole) return c.alinhamento.toInt();
    if (papel != Qt::DisplayRole) return {};
    // A row whose window was dropped is read again here, inside a const call.
    const store::Registro* r = linha(indice.row());
    return r ? QVariant(c.texto(*r)) : QVariant();
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount()) return {};
    if (papel == Qt::DisplayRole) return colunas_[static_cast<size_t>(secao)].titulo;
    return {};
}

bool ModeloLista::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && lista_ && !fim_; }

void ModeloLista::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai)) return;
    // Every window but the last is full, so the next window's number follows from the row count.
    const int numero = linhas_ / kJanela;
    auto novas = leJanelaSeguinte(numero);
    if (novas.empty()) return;
    const int primeira = linhas_;
    beginInsertRows({}, primeira, primeira + static_cast<int>(novas.size()) - 1);
    linhas_ += static_cast<int>(novas.size());
    if (guardaTudo_) {
        // One growing window holds them all.
        auto& todas = janelas_[0].linhas;
        for (auto& r : novas) todas.push_back(std::move(r));
    } else {
        guarda(numero, std::move(novas));
    }
    endInsertRows();
}

} // namespace tevora::ui
