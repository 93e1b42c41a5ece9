#include "entry/ui/ModeloLista.h"

namespace tevora::ui {

ModeloLista::ModeloLista(std::vector<Coluna> colunas, QObject* pai)
    : QAbstractTableModel(pai), colunas_(std::move(colunas)) {}

void ModeloLista::defineLista(std::optional<entrada::ListaPorIndice> lista) {
    defineFonte(lista ? std::make_unique<entrada::ListaPorIndice>(std::move(*lista)) : nullptr);
}

void ModeloLista::defineFonte(std::unique_ptr<entrada::FonteJanelas> fonte) {
    beginResetModel();
    linhas_.clear();
    lista_ = std::move(fonte);
    if (lista_) linhas_ = lista_->proximas(kJanela);
    endResetModel();
}

const store::Registro* ModeloLista::registro(int linha) const {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return nullptr;
    return &linhas_[static_cast<size_t>(linha)];
}

void ModeloLista::buscaAte(int linha) {
    while (linha >= rowCount() && canFetchMore({})) fetchMore({});
}

int ModeloLista::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(linhas_.size()); }

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    const store::Registro* r = registro(indice.row());
    if (!r || indice.column() < 0 || indice.column() >= columnCount()) return {};
    const Coluna& c = colunas_[static_cast<size_t>(indice.column())];
    if (papel == Qt::DisplayRole) return c.texto(*r);
    if (papel == Qt::TextAlignmentRole) return c.alinhamento.toInt();
    return {};
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount()) return {};
    if (papel == Qt::DisplayRole) return colunas_[static_cast<size_t>(secao)].titulo;
    return {};
}

bool ModeloLista::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && lista_ && !lista_->fim(); }

void ModeloLista::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai)) return;
    auto novas = lista_->proximas(kJanela);
    if (novas.empty()) return;
    const int primeira = rowCount();
    beginInsertRows({}, primeira, primeira + static_cast<int>(novas.size()) - 1);
    for (auto& r : novas) linhas_.push_back(std::move(r));
    endInsertRows();
}

} // namespace tevora::ui
