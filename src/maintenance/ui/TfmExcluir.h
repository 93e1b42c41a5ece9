#pragma once
// "Exclusão de Estabelecimento": shows one establishment and deletes it with all its bonds.

#include "base/ui/Assistente.h"
#include "base/ui/ContextoTela.h"
#include "maintenance/Manutencao.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tevora::manutencao::ui {

class TfmExcluir : public QDialog {
    Q_OBJECT
public:
    TfmExcluir(tevora::ui::ContextoTela& contexto, ChaveEstabelecimento estab, QWidget* pai = nullptr);
    // True once the establishment was deleted.
    bool excluido() const { return excluido_; }

public slots:
    void exclui();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* campo(const char* nome);

    tevora::ui::ContextoTela& ctx_;
    ChaveEstabelecimento estab_;
    QLineEdit *edInscricao_, *edTipo_, *edPrefixo_, *edCeiVinculado_, *edTotal_, *edUsoEmpresa_, *edRazaoSocial_;
    QLabel *pnTipoDeclaracao_, *pnAno_;
    tevora::ui::PainelProgresso* painel_;
    QPushButton *bbExcluir_, *bbCancelar_;
    tevora::ui::InteracaoQt corrida_;
    bool emExecucao_ = false, excluido_ = false;
};

} // namespace tevora::manutencao::ui
