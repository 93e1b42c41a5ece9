#pragma once
// The check list of an establishment's bonds shared by the deletion and transfer wizards: lines
// read from the store a window at a time as the list scrolls, ticks kept as "all but these" or
// "none but these", so that ticking every line of a large establishment costs nothing.

#include "maintenance/Linhas.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <memory>
#include <set>
#include <vector>

namespace tevora::manutencao::ui {

class ModeloVinculos : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloVinculos(store::Banco& banco, QObject* pai = nullptr);

    // Lists the bonds of the establishment in the order given; every tick is lost.
    void carrega(const ChaveEstabelecimento& estab, Ordem ordem);
    Ordem ordem() const { return ordem_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

    void inverte(int linha);
    void marcaTodas(bool marca);
    bool marcada(long long linha) const { return todas_ != (excecoes_.count(linha) > 0); }
    long long marcadas() const;
    // The ticked lines in list order (the lines not read yet among them).
    std::vector<LinhaVinculo> linhasMarcadas() const;

private:
    store::Banco& banco_;
    ChaveEstabelecimento estab_;
    Ordem ordem_ = Ordem::PisPasep;
    std::unique_ptr<ListaVinculos> lista_;
    std::vector<LinhaVinculo> linhas_;
    long long total_ = 0;
    bool todas_ = false;
    std::set<long long> excecoes_;
};

// A click anywhere on a line toggles it once (the box included); Enter toggles the current line;
// moving with the keyboard does not.
class TclVinculos : public QListView {
    Q_OBJECT
public:
    explicit TclVinculos(QWidget* pai = nullptr);
    ModeloVinculos* modelo() const { return qobject_cast<ModeloVinculos*>(model()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Fills a drop-down with the establishment lines of the base year; each item keeps its line.
std::vector<LinhaEstabelecimento> PreencheEstabelecimentos(QComboBox& cb, store::Banco& banco,
                                                           const std::string& anBase);

} // namespace tevora::manutencao::ui
