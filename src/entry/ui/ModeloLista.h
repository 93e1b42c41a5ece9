#pragma once
// The grid of a browser: rows of a list read through the store's index a window at a time, as
// the view scrolls (fetchMore), never the whole list at once.

#include "entry/Navegacao.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tevora::ui {

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        std::function<QString(const store::Registro&)> texto;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    static constexpr int kJanela = 200;

    explicit ModeloLista(std::vector<Coluna> colunas, QObject* pai = nullptr);

    // Shows the rows of `lista` (nothing when empty), reading its first window at once.
    void defineLista(std::optional<entrada::ListaPorIndice> lista);
    void defineFonte(std::unique_ptr<entrada::FonteJanelas> fonte);
    const store::Registro* registro(int linha) const;
    // Reads windows until row `linha` is there (or the list ends).
    void buscaAte(int linha);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    std::vector<Coluna> colunas_;
    std::unique_ptr<entrada::FonteJanelas> lista_;
    std::vector<store::Registro> linhas_;
};

} // namespace tevora::ui
