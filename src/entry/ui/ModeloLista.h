#pragma once
// The grid of a browser: rows of a list read through the store's index a window at a time, as
// the view scrolls (fetchMore), never the whole list at once. Only a few windows are held: a
// window scrolled away from is read again, from the place the list stood when it was first read.

#include "entry/Navegacao.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <map>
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
    // Windows held at once: what a view shows and the windows around it.
    static constexpr int kJanelasGuardadas = 4;

    explicit ModeloLista(std::vector<Coluna> colunas, QObject* pai = nullptr);

    // Shows the rows of `lista` (nothing when empty), reading its first window at once.
    void defineLista(std::optional<entrada::ListaPorIndice> lista);
    void defineFonte(std::unique_ptr<entrada::FonteJanelas> fonte);
    // A copy of row `linha`; nothing past the rows read so far.
    std::optional<store::Registro> registro(int linha) const;
    // Reads windows until row `linha` is there (or the list ends).
    void buscaAte(int linha);
    // Reads every window left, in one insertion of rows, holding only the last few: Ctrl+End
    // reaches the real last row of a list of 100,000 at once.
    void buscaTudo();
    // Rows held in memory now.
    int linhasGuardadas() const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    struct Janela {
        std::vector<store::Registro> linhas;
        std::uint64_t uso = 0;
    };
    const store::Registro* linha(int linha) const;
    const std::vector<store::Registro>& janela(int numero) const;
    void guarda(int numero, std::vector<store::Registro> linhas) const;
    // Reads window `numero`, the one after the rows read so far, and notes where the next begins.
    std::vector<store::Registro> leJanelaSeguinte(int numero);

    std::vector<Coluna> colunas_;
    // Reading windows again moves the source: the cache and the source's place are not what the
    // view sees, so they change under const.
    mutable std::unique_ptr<entrada::FonteJanelas> lista_;
    mutable int lidaAte_ = 0;               // the window the source gives next
    mutable std::map<int, Janela> janelas_; // the windows held
    mutable std::uint64_t usos_ = 0;
    std::vector<entrada::MarcaJanela> marcas_; // where each window read so far begins
    bool guardaTudo_ = false;                  // a source that cannot go back: every row kept
    int linhas_ = 0;                           // rows read so far
    bool fim_ = true;
};

// Ctrl+End in `grade` first reads the rest of `modelo` (buscaTudo), so that it goes to the list's
// real last row and not to the last one read so far.
void LigaFimDaLista(QTableView& grade, ModeloLista& modelo);

} // namespace tevora::ui
