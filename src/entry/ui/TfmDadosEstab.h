/*
 * Declares the modal dialog that edits one establishment row. carrega reads the row into registro_
 * and fills the controls, and ligaCriticas registers per-control checks with criticas_. Those
 * checks run when a field is left and again on Ok, and ok() and vinculos() both end in salva. Text
 * controls are read and set through CampoTexto objects (valor, defineValor), and radio answers
 * through GrupoOpcoes objects, as strings. The event filter records the last focused control for
 * help, prepares some fields as they are entered, and redirects Tab through saltos_ across pages.
 */
#pragma once
// "Tevora - Informações Referentes ao Estabelecimento": one establishment row of BD8EMP, with its
// address, economic data, food programme, union contributions and closure. Every field is checked
// as it is left and all of them again, in a fixed order, on Ok; saving is one transaction.

#include "base/ui/ContextoTela.h"
#include "entry/DadosEstabelecimento.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/Vinculacao.h"
#include "validation/RazaoSocial.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <map>

namespace tevora::ui {

class TfmDadosEstab : public QDialog {
    Q_OBJECT
public:
    // carrega reports an open option only in Alteracao; both modes mark it "0".
    enum class Modo { Novo, Alteracao };

    TfmDadosEstab(ContextoTela& contexto, Modo modo, entrada::ChaveEstab chave, QWidget* pai = nullptr);

    // Opens the screen modally over `pai` for the establishment.
    static void Abre(ContextoTela& contexto, Modo modo, const entrada::ChaveEstab& chave, QWidget* pai);

    Modo modo() const { return modo_; }
    // False when the key has no row (message 1006 shown; the screen stays empty).
    bool carregado() const { return !registro_.vazio(); }
    const store::Registro& registro() const { return registro_; }
    // The page container; carrega opens page 0, and a Tab jump switches to whichever page holds
    // its target.
    QTabWidget* paginas() const { return pcDados_; }

public slots:
    // Ok and Vínculos share salva and differ only in the flag passed.
    void ok() { salva(false); }
    void vinculos() { salva(true); }
    void reject() override;
    void ajuda();

    void done(int resultado) override;

protected:
    // Installed on the dialog's controls: tracks focus for help, prepares value and CNPJ fields on
    // entry, and replaces Tab for controls found in saltos_.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Building (TfmDadosEstab.cpp).
    void montaTela();
    QWidget* montaTopo();
    QWidget* montaCadastrais();
    QWidget* montaEconomicas();
    QWidget* montaPortePat();
    QWidget* montaPat();
    QWidget* montaSindicais();
    QLineEdit* edicao(const char* nome, int largura, int ajuda, const QString& dica = {});
    QRadioButton* opcao(const QString& texto, const char* nome, QWidget* pai);
    QToolButton* busca(const char* nome, const QString& dica);
    QLabel* rotulo(const QString& texto, QWidget* campo);
    void ordemTab();

    // Loading (TfmDadosEstabCarga.cpp).
    void carrega();
    void carregaCeiVinculado();
    void carregaSindicais();
    // Shows the base year in paAnoBase_, one year later when an early closure is declared.
    void atualizaAnoBase();
    // Enable or disable a group of controls as an answer asks; with `limpa` (the user's answer)
    // also the values the disabled controls can no longer hold are cleared, which loading a row
    // never does.
    void habilitaSimples(bool limpa = true);
    void habilitaPat(bool sim, bool limpa = true);
    void habilitaDataEncerramento(bool sim, bool limpa = true);
    void habilitaAssociativa(bool sim, bool limpa = true);

    // Checks (TfmDadosEstabCriticas.cpp, TfmDadosEstabSindical.cpp).
    void ligaCriticas();
    // Called by ligaCriticas after the PAT percentages are registered, so the union checks come
    // after them on Ok.
    void ligaSindicais();
    // Each check returns an accepted result, or a message code with the control that should take
    // focus; a flag named saida is true when the field is being left and false on Ok.
    ResultadoCritica criticaInscricao();
    ResultadoCritica criticaCeiVinculado(bool saida);
    ResultadoCritica criticaRazao();
    ResultadoCritica criticaUsoEmpresa();
    ResultadoCritica criticaEncerramento(bool saida);
    ResultadoCritica criticaLogradouro();
    ResultadoCritica criticaNumero();
    ResultadoCritica criticaComplemento();
    ResultadoCritica criticaBairro();
    ResultadoCritica criticaCep();
    ResultadoCritica criticaMunicipio(bool saida);
    ResultadoCritica criticaDdd(bool saida);
    ResultadoCritica criticaTelefone();
    ResultadoCritica criticaEmail();
    ResultadoCritica criticaCnae(bool saida);
    ResultadoCritica criticaNatureza(bool saida);
    ResultadoCritica criticaPrefixos();
    ResultadoCritica criticaProprietarios();
    ResultadoCritica criticaMesDataBase();
    ResultadoCritica criticaPorte();
    ResultadoCritica criticaSimples();
    ResultadoCritica criticaPat();
    // segunda marks the second count, which also refuses both counts empty while PAT is answered
    // "1".
    ResultadoCritica criticaContagemPat(CampoTexto* campo, bool segunda);
    ResultadoCritica criticaContagensContraPat();
    ResultadoCritica criticaPercentual(CampoTexto* campo);
    ResultadoCritica criticaPercentuaisContraPat();
    ResultadoCritica criticaCentralizacaoContraCnpj();
    ResultadoCritica criticaCnpjCentralizador(bool saida);
    ResultadoCritica criticaCnpjSindical(bool saida);
    ResultadoCritica criticaValor(QLineEdit* valor, QLineEdit* cnpj);
    ResultadoCritica criticaSindicalizadaContraCnpj();
    ResultadoCritica criticaCnpjAssociativa(bool saida);
    ResultadoCritica criticaCnpjBeneficiario(QLineEdit* cnpj, int especie, bool saida);
    ResultadoCritica criticaNaturezaSindical();
    bool confirmaSindicatoPatronal(const std::string& cnpj, bool comO);
    // Turns a validator's code into a result: kValido accepts, any other code refuses with focus
    // on foco.
    ResultadoCritica recusa(const std::string& codigo, QWidget* foco);
    // Hands a code to criticas_ as a warning; the calling check still accepts.
    void aviso(const std::string& codigo);

    // The screen's own reactions (TfmDadosEstabCarga.cpp).
    void escolheKivo(int id);
    void escolhePorte(int id);
    void escolhePat(int id);
    void marcaEncerramento(bool marcado);
    void saiDaCentralizacao();
    void saiDaSindicalizacao();
    // Used as the Tab jump from the PAT buttons; returns where focus goes next.
    QWidget* saiDoPat();
    // Called on focus-in of the four contribution value fields.
    void entraNoValor(QLineEdit* valor);
    void procuraMunicipio();
    void procuraCnae();
    void procuraNatureza();

    // Saving (TfmDadosEstabGrava.cpp).
    void salva(bool paraVinculos);
    void descarrega();
    // The linked CEI in the 14-character form the validators take; 14 zeros when empty.
    std::string ceiVinculado14() const;
    // Empty while no row is loaded, so every check on tipo() fails to match then.
    std::string tipo() const { return registro_.vazio() ? std::string() : registro_["InInscrEstabelecimento"]; }
    // Reads the employees answer; "1" is the no-employees choice.
    bool semEmpregados() const { return grKivo_->valor() == "1"; }
    // The employees button matching the current answer, used for focus after choosing and for
    // refusals.
    QWidget* botaoKivo() const;

    ContextoTela& contexto_;
    Modo modo_;
    entrada::ChaveEstab chave_;
    // Passed to ValidaRazaoSocial with the establishment's inscription.
    validacao::RaizesProtegidas raizes_;
    store::Registro registro_;
    // CoCgcVinculado exactly as read by carrega, before any edit or masking.
    std::string ceiVinculadoCarregado_;
    // Receives a copy of the row in carrega with zero codes blanked.
    Vinculacao vinculacao_;
    // Created in ligaCriticas; null until then, and aviso and the search buttons use it.
    CriticasSaida* criticas_ = nullptr;
    // A QPointer, so it becomes null if the recorded widget is destroyed.
    QPointer<QWidget> ultimoFoco_;
    // Where Tab (and Enter) from a control goes when it leaves a page or skips controls.
    std::map<QObject*, std::function<QWidget*()>> saltos_;
    bool fechando_ = false;
    bool voltaAoNavegador_ = false; // a new establishment ends in the browser of the year

    QTabWidget* pcDados_;
    QLabel* paAnoBase_;
    QGroupBox *dbrTipoInscr_, *dgTipoKivo_, *dgEmAtividade_, *gbEncerramento_;
    QRadioButton *rbCnpj_, *rbCei_, *rbComEmpregados_, *rbSemEmpregados_, *rbAtividadeSim_, *rbAtividadeNao_;
    QLineEdit *mdInscricao_, *edPrefixo_, *meCeiVinc_, *deUsoEmpresa_, *deRazao_, *edTotalEmpreg_;
    QCheckBox* cbEncerramento_;
    QLineEdit* deDataEncerramento_;
    QLabel* lbCeiVinc_;

    QLineEdit *deLogradouro_, *deNumero_, *deComplemento_, *deBairro_, *deCEP_, *deMunicipio_, *deNomeMunicipio_,
        *deSiglaUF_, *deDDD_, *deTelefone_, *deEmail_;
    QToolButton *sbCodMunicipio_, *sbCNAE_, *sbNatJuridica_;
    QLineEdit *deCNAE_, *edTxCNAE_, *deNatJuridica_, *edTxNatJuridica_, *deProprietarios_, *deDataBase_;

    QGroupBox *dgPorte_, *dgOptanteSimples_, *dgPat_, *paPat_;
    // rbPorte_[0] is the default Tab target and the focus for a size refusal.
    std::array<QRadioButton*, 4> rbPorte_;
    QRadioButton *rbSimplesSim_, *rbSimplesNao_, *rbPatSim_, *rbPatNao_;
    QLineEdit *dePATVincMaior5_, *dePATVincMenor5_;
    // Only the last of the six triggers the check of all of them against the PAT answer.
    std::array<QLineEdit*, 6> dePercentual_;

    QGroupBox *dbrCentralizada_, *dbrSindicato_;
    QRadioButton *rbCentralizadaSim_, *rbCentralizadaNao_, *rbSindicatoSim_, *rbSindicatoNao_;
    QLineEdit *dbeCNPJCentralizada_, *deSindical_, *deValorSindical_, *deAssociativa_, *deValorAssociativa_,
        *deAssistencial_, *deValorAssistencial_, *deConfederativa_, *deValorConfederativa_;

    QPushButton *btOk_, *btVinculos_, *btCancelar_, *btAjuda_;
    // The Tab jumps and the event filter ask these Qt groups for the checked button.
    QButtonGroup grupoTipo_, grupoKivo_, grupoAtividade_, grupoPorte_, grupoSimples_, grupoPat_, grupoCentralizada_,
        grupoSindicato_;

    CampoTexto *ceiVinc_, *razao_, *usoEmpresa_, *dataEncerramento_, *logradouro_, *numero_, *complemento_, *bairro_,
        *cep_, *municipio_, *nomeMunicipio_, *siglaUf_, *ddd_, *telefone_, *email_, *cnae_, *natureza_, *proprietarios_,
        *mesDataBase_, *patMaior5_, *patMenor5_;
    // Each one knows its column, which carrega uses to read the stored percentage.
    std::array<CampoTexto*, 6> percentuais_;
    CampoTexto *cnpjCentralizada_, *cnpjSindical_, *cnpjAssociativa_, *cnpjAssistencial_, *cnpjConfederativa_;
    // valor() is the chosen answer as a string, empty when none; defineValor("") removes the
    // choice.
    GrupoOpcoes *grKivo_, *grAtividade_, *grPorte_, *grSimples_, *grPat_, *grCentralizada_, *grSindicato_;
};

} // namespace tevora::ui
