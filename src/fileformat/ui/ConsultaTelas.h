#pragma once
// The browse screens of a declaration file, read-only over the work tables its structure
// analysis filled: responsible → establishment list ↔ establishment → bond list ↔ bond. Each
// opens the next as a modal window; "&Voltar" goes one screen back, "&Fechar" closes them all.

#include "base/ui/ContextoTela.h"
#include "entry/ui/ModeloLista.h"
#include "fileformat/ConsultaArquivo.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <map>

class QTabWidget;

namespace tevora::fileformat::ui {

using tevora::ui::ContextoTela;
using tevora::ui::ModeloLista;

// How a browse screen ended: back to the one that opened it, or every screen closed.
enum FimConsulta { Voltar = QDialog::Rejected, Fechar = 2 };

// The fields of a row, laid out from its first form and filled again for each row shown.
class PainelFicha : public QWidget {
    Q_OBJECT
public:
    // `emAbas`: one tab per group; otherwise one box per group, one below the other.
    PainelFicha(const Ficha& modelo, bool emAbas, QWidget* pai = nullptr);
    void mostra(const Ficha& ficha);
    QTabWidget* abas() const { return abas_; }

private:
    QWidget* montaGrupo(const GrupoFicha& grupo, QWidget* pai);

    QTabWidget* abas_ = nullptr;
    std::map<std::string, QWidget*> campos_, descricoes_;
};

// The buttons "< &Anterior" and "&Próximo >" over the rows of a list, disabled at its ends.
class PassosLista : public QObject {
    Q_OBJECT
public:
    PassosLista(ModeloLista& modelo, int linha, QWidget* pai);
    std::optional<store::Registro> atual() const { return modelo_.registro(linha_); }
    int linha() const { return linha_; }
    QPushButton* anterior() const { return btAnterior_; }
    QPushButton* proximo() const { return btProximo_; }

signals:
    void mudou();

private:
    void vai(int passo);
    void habilita();

    ModeloLista& modelo_;
    int linha_;
    QPushButton *btAnterior_, *btProximo_;
};

class TfmConsultaResponsavel : public QDialog {
    Q_OBJECT
public:
    explicit TfmConsultaResponsavel(ContextoTela& contexto, QWidget* pai = nullptr);

public slots:
    void conteudo();
    void relatorio();

private:
    ContextoTela& contexto_;
};

class TfmConsultaEstabelecimentos : public QDialog {
    Q_OBJECT
public:
    explicit TfmConsultaEstabelecimentos(ContextoTela& contexto, QWidget* pai = nullptr);
    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }

public slots:
    void consulta();

private:
    ContextoTela& contexto_;
    ModeloLista* modelo_;
    QTableView* grade_;
};

class TfmConsultaEstabelecimento : public QDialog {
    Q_OBJECT
public:
    // The establishment at `linha` of the list; "< &Anterior" and "&Próximo >" move along it.
    TfmConsultaEstabelecimento(ContextoTela& contexto, ModeloLista& lista, int linha, QWidget* pai = nullptr);
    int linha() const { return passos_->linha(); }

public slots:
    void empregados();

private:
    void mostra();

    ContextoTela& contexto_;
    PassosLista* passos_;
    PainelFicha* ficha_;
    QLabel* pnAnoBase_;
    QPushButton* btEmpregados_;
};

class TfmConsultaVinculos : public QDialog {
    Q_OBJECT
public:
    // The bonds of the te8Emp row `estabelecimento`.
    TfmConsultaVinculos(ContextoTela& contexto, store::Registro estabelecimento, QWidget* pai = nullptr);
    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }

public slots:
    void consulta();

private:
    void ordena();

    ContextoTela& contexto_;
    store::Registro estab_;
    ModeloLista* modelo_;
    QTableView* grade_;
    QRadioButton *rbPis_, *rbNome_;
};

class TfmConsultaVinculo : public QDialog {
    Q_OBJECT
public:
    TfmConsultaVinculo(ContextoTela& contexto, ModeloLista& lista, int linha, QWidget* pai = nullptr);
    int linha() const { return passos_->linha(); }

private:
    void mostra();

    ContextoTela& contexto_;
    PassosLista* passos_;
    PainelFicha* ficha_;
};

// Opens the responsible screen over the work tables and, after it, the others as the user asks.
void NavegaArquivo(ContextoTela& contexto, QWidget* pai);

} // namespace tevora::fileformat::ui
