#include "entry/ui/ModeloLista.h"

namespace tevora::ui {

ModeloLista::ModeloLista(std::vector<Coluna> colunas, QObject* pai)
    : QAbstractTableModel(pai), colunas_(std::move(colunas)) {}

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
    lista_->volta(marcas_[static_cast<size_t>(numero)]);
    guarda(numero, lista_->proximas(kJanela));
    lidaAte_ = numero + 1;
    return janelas_[numero].linhas;
}

const store::Registro* ModeloLista::linha(int linha) const {
    if (linha < 0 || linha >= linhas_) return nullptr;
    if (guardaTudo_) return &janelas_[0].linhas[static_cast<size_t>(linha)];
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

void ModeloLista::buscaAte(int linha) {
    while (linha >= rowCount() && canFetchMore({})) fetchMore({});
}

int ModeloLista::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    if (indice.column() < 0 || indice.column() >= columnCount()) return {};
    const Coluna& c = colunas_[static_cast<size_t>(indice.column())];
    if (papel == Qt::TextAlignmentRole) return c.alinhamento.toInt();
    if (papel != Qt::DisplayRole) return {};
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
    // Windows are full but the last, so the next one begins where the rows read so far end.
    const int numero = linhas_ / kJanela;
    if (!guardaTudo_ && lidaAte_ != numero) lista_->volta(marcas_[static_cast<size_t>(numero)]);
    auto novas = lista_->proximas(kJanela);
    lidaAte_ = numero + 1;
    fim_ = lista_->fim();
    if (novas.empty()) {
        fim_ = true;
        return;
    }
    if (!fim_ && !guardaTudo_) marcas_.push_back(*lista_->marca());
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
