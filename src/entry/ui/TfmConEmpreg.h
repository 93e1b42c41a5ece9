#pragma once
// "Tevora - Informações Referentes aos Empregados / Servidores": the bonds of one establishment,
// found by the first digits of the PIS/PASEP, the first letters of the name or a letter button,
// opened in the employee screen (or a new one keyed there).

#include "base/ui/ContextoTela.h"
#include "entry/ui/BotoesLetras.h"
#include "entry/ui/ModeloLista.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tevora::ui {

class CampoTexto;

class TfmConEmpreg : public QDialog {
    Q_OBJECT
public:
    // `estabelecimento`: the BD8EMP row whose bonds are listed.
    TfmConEmpreg(ContextoTela& contexto, store::Registro estabelecimento, QWidget* pai = nullptr);

    // Shown listing the bonds of `pis` (the number in the search box) instead of all of them.
    void procuraAoAbrir(std::string pis) { pisAoAbrir_ = std::move(pis); }

    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }

public slots:
    void exibe();
    void novo();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    void preencheEstabelecimento();
    void filtra(const entrada::FiltroLista& filtro);
    void focoAposFiltro();
    void limpaFiltros();
    void listaNaPosicao(int linha);
    void procuraPis(const std::string& pis);

    ContextoTela& contexto_;
    store::Registro estab_;
    entrada::FiltroLista filtro_;
    int ultimaLinha_ = 0;
    std::string pisAoAbrir_;
    QLabel* pnAnoBase_;
    QLineEdit *edInscricao_, *edPrefixo_, *edRazao_;
    QLineEdit *edPisPasep_, *edNome_;
    CampoTexto *pis_, *nome_, *inscricao_;
    BotoesLetras* letras_;
    QTableView* grade_;
    ModeloLista* modelo_;
    QPushButton *bbNovo_, *bbExibir_, *bbRetornar_;
};

} // namespace tevora::ui
