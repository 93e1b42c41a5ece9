#pragma once
// "Tevora - Nova Declaração": the inscription, prefix, linked CEI, company name and declaration
// type of a new establishment; accepted, the row is stored and handed to the establishment screen.

#include "base/ui/ContextoTela.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/Vinculacao.h"
#include "validation/RazaoSocial.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace tevora::ui {

class TfmNovaDecl : public QDialog {
    Q_OBJECT
public:
    explicit TfmNovaDecl(ContextoTela& contexto, QWidget* pai = nullptr);

    // What follows a stored row: the establishment screen in new mode, once it is part of the
    // program; until then the screen just closes.
    using Entrega = std::function<void(ContextoTela&, const store::Registro&, QWidget* pai)>;
    static Entrega& entrega();

    const store::Registro& registro() const { return registro_; }

public slots:
    void ok();
    void reject() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    void ligaCriticas();
    void prepara();

    std::string tipo() const { return grTipo_->valor(); }
    std::string numero() const { return inscricao_->valor(); }
    std::string numero14() const;
    std::string ceiVinculado14() const;
    QWidget* botaoTipo() const;
    QWidget* botaoKivo() const;
    void habilitaCeiVinculado(bool sim);
    void mascaraDeExibicao(const std::string& tipo);

    ResultadoCritica criticaTipo();
    ResultadoCritica criticaInscricao();
    ResultadoCritica criticaInscricaoContraKivo();
    ResultadoCritica criticaPrefixo(bool saida);
    ResultadoCritica criticaCeiVinculado(bool saida);
    ResultadoCritica criticaRazao(bool saida);
    ResultadoCritica criticaUsoEmpresa();
    ResultadoCritica duplicidade();
    void escolheKivo(int id);
    void grava(bool completa);

    ContextoTela& contexto_;
    validacao::RaizesProtegidas raizes_;
    store::Registro registro_;
    Vinculacao vinculacao_;
    CriticasSaida* criticas_;

    QGroupBox* dbrTipoInscr_;
    QRadioButton *rbCnpj_, *rbCei_;
    QLineEdit *deInscricao_, *dePrefixo_, *deCeiVinc_, *deRazao_, *deUsoEmpresa_;
    QLabel *lbAnoBase_, *lbCeiVinc_;
    QGroupBox *dgTipoKivo_, *dgEmAtividade_;
    QRadioButton *rbComEmpregados_, *rbSemEmpregados_, *rbSim_, *rbNao_;
    QPushButton *btOk_, *btCancelar_;
    QButtonGroup grupoTipo_, grupoKivo_, grupoAtividade_;
    CampoTexto *inscricao_, *prefixo_, *ceiVinc_, *razao_, *usoEmpresa_;
    GrupoOpcoes *grTipo_, *grKivo_, *grAtividade_;
    bool gravado_ = false;
};

} // namespace tevora::ui
