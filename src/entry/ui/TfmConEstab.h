#pragma once
// "Tevora - Informações Referentes aos Estabelecimentos": the establishments of the year, found by
// the first digits of the inscription, the first letters of the company name or a letter button,
// opened in the establishment screen or, in deletion mode, in the deletion dialog. The three
// maintenance wizards start from here (Alt+F3, Alt+F4, Alt+F5 and their buttons).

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

class TfmConEstab : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Exibicao, Exclusao };

    TfmConEstab(ContextoTela& contexto, Modo modo, QWidget* pai = nullptr);
    // Lists the year after the base year when it holds establishments (anticipated declarations).
    void listaAnoSeguinte(bool sim) { anoSeguinte_ = sim; }

    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }

public slots:
    void exibe();
    void exclui();
    // The maintenance wizards: transfer (F3), multiple deletion (F4), bond type change (F5).
    void abreAssistente(int tecla);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    // Lists again with the current filter; false when the year holds no establishment.
    bool lista();
    void filtra(const entrada::FiltroLista& filtro);
    void focoAposFiltro();
    void limpaFiltros();
    std::optional<store::Registro> selecionado() const;

    ContextoTela& contexto_;
    Modo modo_;
    bool anoSeguinte_ = false;
    std::string ano_;
    entrada::FiltroLista filtro_;
    QLabel* pnAnoBase_;
    QLineEdit *mdInscricao_, *edRazao_;
    CampoTexto *inscricao_, *razao_;
    BotoesLetras* letras_;
    QTableView* grade_;
    ModeloLista* modelo_;
    QPushButton *bbExibir_, *bbExcluir_, *bbRetornar_;
    QPushButton *bbTransferir_, *bbExclMult_, *bbAltVinculo_;
};

} // namespace tevora::ui
