#pragma once
// "Informações Referentes ao Empregado / Servidor": one bond of an establishment in seven pages,
// for inclusion or alteration, with deletion. Every field is checked as it is left and all of them
// again, in a fixed order, on Ok; saving stores the bond and the establishment's counts in one
// transaction. The rules are the core's (validation/, entry/DadosEmpregado).

#include "base/ui/ContextoTela.h"
#include "entry/ui/CaixaValor.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/Vinculacao.h"
#include "store/Registro.h"
#include "validation/Empregado.h"
#include "validation/RemuneracaoMensal.h"
#include "validation/Sindical.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <string>
#include <vector>

namespace tevora::ui {

class TfmDadosEmpreg : public QDialog {
    Q_OBJECT
public:
    // `vinculo` null: a new bond of the establishment; else the stored bond to alter.
    TfmDadosEmpreg(ContextoTela& contexto, const store::Registro& estabelecimento, const store::Registro* vinculo,
                   QWidget* pai = nullptr);

    enum class Saida { Cancelado, Gravado, Excluido, ProcuraPis };
    // The help topic of the first page; the others follow in page order.
    static constexpr int kAjudaPrimeiraPagina = 301;
    Saida saida() const { return saida_; }
    // The establishment has no bond left (after a deletion or a cancel).
    bool semVinculos() const { return semVinculos_; }
    // The PIS/PASEP the user chose to look up in the browser instead of including it again.
    const std::string& pisProcurado() const { return pisProcurado_; }
    const store::Registro& registro() const { return registro_; }
    const store::Registro& estabelecimento() const { return estab_; }
    bool inclusao() const { return registro_.rid() == 0; }
    QTabWidget* paginas() const { return paginas_; }

public slots:
    void ok();
    void exclui();
    void reject() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // A code field: the box, its lookup button and the read-only description.
    struct CampoCodigo {
        QLineEdit* edit = nullptr;
        CampoTexto* campo = nullptr;
        QToolButton* botao = nullptr;
        QLineEdit* descricao = nullptr;
        const char* tabela = nullptr;
    };

    // Building (TfmDadosEmpregPaginas.cpp).
    void montaTela();
    QWidget* paginaPessoais();
    QWidget* paginaAdmissao();
    QWidget* paginaVinculo();
    QWidget* paginaAfastamento();
    QWidget* paginaSindical();
    QWidget* paginaRemuneracoes();
    QWidget* paginaRescisao();
    QLineEdit* texto(const QString& nome, const std::string& coluna, int largura, const QString& mascara = {},
                     bool maiusculas = false);
    CampoCodigo& codigo(const QString& nome, const QString& botao, const std::string& coluna, int largura,
                        Consulta consulta, const char* tabela, const QString& mascara = {});
    CaixaValor* valor(const QString& nome, const std::string& coluna, int largura);
    QLabel* rotulo(const QString& texto, QWidget* campo);
    QGroupBox* simNao(const char* nome, const char* coluna, const QString& titulo, const QString& sim,
                      QButtonGroup& grupo, GrupoOpcoes*& opcoes);
    void defineOrdem();

    // Loading and enabling (TfmDadosEmpreg.cpp).
    void carrega(const store::Registro* vinculo);
    void mostraDescricoes();
    void mostraDescricao(CampoCodigo& c);
    void habilitaChegada();
    void habilitaDeficiencia(bool limpa);
    void habilitaAlvara();
    void habilitaDesligamento();
    void habilitaAssociativas(bool limpa);
    void habilitaRescisao();
    void defineEditavel(QWidget* w, bool sim);
    void fecha(Saida s);
    void recontaParaFechamento();

    // Checks of the fields (TfmDadosEmpregCriticas.cpp).
    void ligaCriticas();
    ResultadoCritica criticaPis(bool saida);
    ResultadoCritica criticaNome();
    ResultadoCritica criticaNascimento(bool saida);
    ResultadoCritica criticaDeficiencia(bool saida);
    ResultadoCritica criticaNacionalidade(bool saida);
    ResultadoCritica criticaChegada();
    ResultadoCritica criticaCarteira();
    ResultadoCritica criticaSerie();
    ResultadoCritica criticaCpf();
    ResultadoCritica criticaAdmissao();
    ResultadoCritica criticaSalario();
    ResultadoCritica criticaCbo();
    ResultadoCritica criticaVinculo();
    ResultadoCritica criticaAlvara(bool saida);
    ResultadoCritica criticaCausa(bool saida);
    ResultadoCritica criticaDataDesligamento(bool saida);
    ResultadoCritica criticaMesmaPessoa();
    ResultadoCritica criticaDuplicidade();
    ResultadoCritica criticaAviso(bool saida);
    ResultadoCritica criticaMunicipio();
    ResultadoCritica criticaMotivo(int i, bool saida);
    ResultadoCritica criticaDataAfastamento(int i, bool inicio);
    ResultadoCritica criticaMotivos();
    ResultadoCritica criticaDias(bool saida);
    ResultadoCritica criticaCnpjSindical(int i, bool saida);
    ResultadoCritica criticaValorSindical(int i, bool saida);
    ResultadoCritica criticaFiliacao(bool saida);
    ResultadoCritica criticaCodigo(CampoCodigo& c, validacao::Codigo codigo, const char* colunaTexto = nullptr);

    // Remuneration pages (TfmDadosEmpregRemuneracao.cpp).
    void ligaCriticasRemuneracao();
    void liberaPaginasParaConsulta();
    // The bond's texts as the monthly rules read them, normalised from the fields on screen.
    struct TextosRemuneracao {
        std::string salario, tipoSalario, vinculo, admissao, desligamento, causa, dias, natureza, instrucao, nascimento,
            deficiente;
        std::array<std::string, 6> afastamentos;
        int anoReferencia = 0, anoBase = 0;
        // Views of these texts, valid while they live.
        validacao::DadosRemuneracao dados() const;
    };
    TextosRemuneracao textosRemuneracao() const;
    std::array<std::string, 12> meses() const;
    ResultadoCritica criticaMes(int m, bool saida);
    ResultadoCritica criticaDezembro();
    ResultadoCritica criticaHoras(int m, bool saida);
    ResultadoCritica criticaMes13(bool final, bool saida);
    ResultadoCritica criticaValor13(bool final, bool saida);
    ResultadoCritica criticaMesesContraAdmissao();
    ResultadoCritica criticaRescisao(int i);
    ResultadoCritica criticaMesesRescisao(int i);
    ResultadoCritica critica13ContraMedia();
    ResultadoCritica criticaPresenca();
    void aplicaCausaNaRescisao(const std::string& causa);
    void avisaRescisaoZerada() const;

    // Saving.
    void grava();
    void descarrega();

    std::string v(const char* coluna) const;
    void define(const char* coluna, const std::string& valor);
    ResultadoCritica recusa(const validacao::Codigo& c, QWidget* foco) const;
    bool aviso(const validacao::Codigo& c) const;
    bool confirma(const std::string& texto) const;
    QWidget* pagina(QWidget* campo) const;

    ContextoTela& contexto_;
    store::Registro estab_;
    store::Registro registro_;
    store::Registro carregado_; // as loaded: recognises the bond itself
    int anoBase_, anoTrabalho_;
    validacao::PisNomesFixos pisNomes_;
    std::string ultimoPisProcurado_;
    Saida saida_ = Saida::Cancelado;
    bool semVinculos_ = false;
    std::string pisProcurado_;

    Vinculacao vinculacao_;
    CriticasSaida* criticas_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QPushButton *btOk_, *btCancelar_, *btExcluir_, *btAjuda_;
    QHash<QString, QLineEdit*> edits_;    // by objectName
    QHash<QString, CampoTexto*> colunas_; // by column
    QHash<QString, CaixaValor*> valores_; // by column
    QHash<QObject*, QWidget*> saltos_;    // the last field of a page -> the first of the next one
    std::vector<std::unique_ptr<CampoCodigo>> codigos_;
    CampoCodigo *raca_, *deficiente_, *nacionalidade_, *instrucao_, *tipoAdmissao_, *tipoSalario_, *cbo_, *vinculo_,
        *causa_, *municipio_;
    std::array<CampoCodigo*, 3> motivos_{};
    QComboBox* cbSexo_;
    QLineEdit *deAnoDeslig_, *deNomeMunicipio_, *deUfTrabalho_;
    QGroupBox *dgDeficiencia_, *dgAlvara_, *dbrSindicalizado_, *rescisao_;
    QButtonGroup grupoDeficiencia_, grupoAlvara_, grupoSindicalizado_;
    GrupoOpcoes *grDeficiencia_, *grAlvara_, *grSindicalizado_;
    std::array<QLineEdit*, 5> cnpjs_{};
    std::array<CaixaValor*, 5> sindicais_{};
    // The CNPJ and amount each contribution's notice (3687) was last given for: leaving the field
    // again with the same two, on the way back to the CNPJ it asks for, repeats nothing.
    std::array<std::string, 5> avisoSindical_{};
    std::array<CaixaValor*, 12> mensais_{};
    std::array<QLineEdit*, 12> horas_{};
    CaixaValor *salario_, *aviso_, *adiantamento_, *parcelaFinal_;
    std::array<CaixaValor*, 5> verbas_{};
    std::array<QLineEdit*, 3> competencias_{};
    QLabel *lbMesAdiantamento_, *lbMesParcelaFinal_;
};

} // namespace tevora::ui
