/*
 * Builds the five-page wizard that deletes several bonds of one establishment in one run. The
 * pages share state through the wizard's public fields: the establishment page sets estab,
 * inscricaoExibida and razaoSocial, the order page sets ordem, and the last two pages read them.
 * One ModeloVinculos, parented to the wizard, is shared by the selection page, which loads and
 * ticks it, and the confirmation page, which counts the ticked rows and deletes them. Nothing is
 * deleted until the last page's validatePage runs the deletion through the wizard's executa. A
 * static initializer registers the wizard as the exclMult opener.
 */
#include "maintenance/ui/TfmExclMult.h"
#include "base/ui/CaixaSoLeitura.h"

#include "base/ui/Comandos.h"
#include "entry/OpcaoAberta.h"
#include "entry/ui/Aberturas.h"
#include "maintenance/Exclusao.h"
#include "maintenance/ui/ListaVinculosMarcavel.h"
#include "maintenance/ui/PaginasComuns.h"
#include "validation/Inscricoes.h"
#include "validation/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tevora::manutencao::ui {

using tevora::ui::ContextoTela;

namespace {

const char* kTitulo = "Assistente para Exclusão de Múltiplos Empregados/Servidores";

using Pagina = PaginaDe<TfmExclMult>;

// Text only: it overrides no validatePage, so Avançar always moves on.
class Pagina00 : public Pagina {
public:
    explicit Pagina00(TfmExclMult& a) : Pagina("TfmExclMult00", a) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(TextoPagina(
            {"Este assistente permite que você exclua mais de um ", "empregado/servidor  de  um  estabelecimento",
             "(inscrição/prefixo). ", "Você deve ter certeza que deseja excluir os ", "empregados/servidores.",
             "Se você tem certeza que deseja  excluir vários ", "empregados/servidores,  clique em <Avançar>."},
            this));
        l->addStretch();
    }
};

class Pagina01 : public Pagina {
public:
    explicit Pagina01(TfmExclMult& a) : Pagina("TfmExclMult01", a) {
        // The list is filled in initializePage rather than here, so it is read again each time the
        // page is entered.
        escolha_ = new EscolhaEstabelecimento(
            {"Selecione o estabelecimento (inscrição/prefixo) que possui ",
             "os empregados/servidores a serem excluídos. ", "Caso os empregados/servidores estiverem em prefixos ",
             "diferentes você deverá repetir o procedimento para ", "cada identificação."},
            this);
        (new QVBoxLayout(this))->addWidget(escolha_);
    }
    void initializePage() override {
        escolha_->preenche(ctx().banco(), ctx().valores.anoBase);
        escolha_->lista()->setFocus();
    }
    // Three checks keep the user on this page. If no row is chosen, it shows message "1301". If
    // the inscription's classification is not one of the three codes accepted below, it shows that
    // code's message. If the establishment has no bonds, it shows "1302". The wizard's fields are
    // written before the bond check, so a refused establishment still leaves them set.
    bool validatePage() override {
        const LinhaEstabelecimento* l = escolha_->escolhida();
        if (!l) {
            mensagem("1301");
            return false;
        }
        std::string inscricao = InscricaoDaLinha(l->texto);
        validacao::Codigo c = validacao::ClassificaInscricao(inscricao);
        // Any other classification code is shown as its own message, and the page does not
        // advance.
        if (c != "0050" && c != "0051" && c != "0052") {
            validacao::MostraMensagem(ctx().ui, ctx().referencias(), c);
            return false;
        }
        // This key (base year, inscription and row prefix) is what the order, bond and deletion
        // steps all use.
        a_.estab = {ctx().valores.anoBase, inscricao, l->prefixo};
        // The inscription shown on later pages is the slice Trecho(texto, 1, 18) of the row text,
        // trimmed. The key uses the inscription that InscricaoDaLinha returns.
        a_.inscricaoExibida = validacao::Apara(validacao::Trecho(l->texto, 1, 18));
        a_.razaoSocial = validacao::Apara(l->razaoSocial);
        entrada::RelataOpcaoAberta(ctx().banco(), ctx().referencias(), ctx().ui, a_.estab.anBase, a_.estab.inscricao,
                                   a_.estab.prefixo);
        // Only the total is read here. An establishment without bonds stops on this page, so the
        // selection page never opens on an empty list.
        if (ListaVinculos(ctx().banco(), a_.estab, Ordem::PisPasep).total() == 0) {
            mensagem("1302");
            return false;
        }
        return true;
    }

private:
    EscolhaEstabelecimento* escolha_;
};

class Pagina02 : public Pagina {
public:
    explicit Pagina02(TfmExclMult& a) : Pagina("TfmExclMult02", a) {
        grupo_ = new GrupoEstabelecimento("Inscrição", "Nome/Firma/Razão Social", this);
        auto* rg = new QGroupBox("Ordenar Empregados/Servidores por", this);
        rg->setObjectName("rgOrdem");
        rbPis_ = new QRadioButton("Código Pis/Pasep", rg);
        rbPis_->setObjectName("rbPisPasep");
        rbNome_ = new QRadioButton("Nome Empregado/Servidor", rg);
        rbNome_->setObjectName("rbNome");
        // Preselected to match the default of the wizard's ordem field.
        rbPis_->setChecked(true);
        auto* h = new QHBoxLayout(rg);
        h->addWidget(rbPis_);
        h->addWidget(rbNome_);
        auto* l = new QVBoxLayout(this);
        l->addWidget(grupo_);
        l->addWidget(rg);
        l->addStretch();
    }
    // Runs on every Avançar from the previous page, so going back and choosing another
    // establishment updates what is shown.
    void initializePage() override {
        grupo_->mostra(a_.inscricaoExibida, a_.estab.prefixo, a_.razaoSocial);
        rbPis_->setFocus();
    }
    bool validatePage() override {
        // Only the name button gives Ordem::Nome; in every other case the order is PisPasep.
        a_.ordem = rbNome_->isChecked() ? Ordem::Nome : Ordem::PisPasep;
        return true;
    }

private:
    GrupoEstabelecimento* grupo_;
    QRadioButton *rbPis_, *rbNome_;
};

class Pagina03 : public Pagina {
public:
    // The model is not owned by the page; the wizard is its Qt parent and it is shared with the
    // confirmation page.
    Pagina03(TfmExclMult& a, ModeloVinculos* modelo) : Pagina("TfmExclMult03", a), modelo_(modelo) {
        auto* texto =
            TextoPagina({"Selecione os empregados/servidores que deseja ", "excluir e clique no botão Avançar."}, this);
        lista_ = new TclVinculos(this);
        lista_->setObjectName("clVinculos");
        lista_->setModel(modelo_);
        lista_->setAccessibleName("Empregados/Servidores");
        // Makes the text's mnemonic move focus to the list.
        texto->setBuddy(lista_);
        auto* l = new QVBoxLayout(this);
        l->addWidget(texto);
        // Stretch factor 1 gives the list all the spare height of the page.
        l->addWidget(lista_, 1);
    }
    // Filled anew on every pass from the order page: earlier ticks are lost.
    void initializePage() override {
        modelo_->carrega(a_.estab, a_.ordem);
        lista_->setFocus();
    }
    bool validatePage() override {
        // At least one tick is required; otherwise the page shows "1310" and stays.
        if (modelo_->marcadas() == 0) {
            mensagem("1310");
            return false;
        }
        return true;
    }

private:
    ModeloVinculos* modelo_;
    TclVinculos* lista_;
};

class Pagina04 : public Pagina {
public:
    Pagina04(TfmExclMult& a, ModeloVinculos* modelo) : Pagina("TfmExclMult04", a), modelo_(modelo) {
        edTotal_ = new QLineEdit(this);
        edTotal_->setObjectName("edTotal");
        tevora::ui::SoLeitura(edTotal_);
        grupo_ = new GrupoEstabelecimento("Inscrição", "Nome/Firma/Razão Social", this);
        painel_ = new tevora::ui::PainelProgresso(this);
        auto* f = new QFormLayout;
        f->addRow("Total de empregados/servidores para exclusão:", edTotal_);
        auto* l = new QVBoxLayout(this);
        l->addLayout(f);
        l->addWidget(grupo_);
        l->addStretch();
        l->addWidget(painel_);
    }
    void initializePage() override {
        // Shows the count of ticked rows at the moment the page is entered.
        edTotal_->setText(QString::number(modelo_->marcadas()));
        grupo_->mostra(a_.inscricaoExibida, a_.estab.prefixo, a_.razaoSocial);
    }
    bool validatePage() override {
        // The ticked rows are read when Avançar is pressed, not when the page was entered.
        auto linhas = modelo_->linhasMarcadas();
        Resultado r = a_.executa(*painel_, "Excluindo empregados/servidores ...",
                                 [&](Interacao& ui) { return ExcluiVinculos(ctx().banco(), ui, a_.estab, linhas); });
        // Any outcome other than Concluido, such as a cancel or a failure, keeps the wizard on
        // this page, so it does not finish.
        if (r.desfecho != Desfecho::Concluido) return false;
        // The message uses the count the deletion returned, e.g. 3 gives "3 Empregado(s)
        // excluído(s) com sucesso.".
        ctx().ui.mostra(TipoDialogo::Informacao,
                        std::to_string(r.quantidade) + " Empregado(s) excluído(s) com sucesso.", {Botao::Ok});
        return true;
    }

private:
    ModeloVinculos* modelo_;
    QLineEdit* edTotal_;
    GrupoEstabelecimento* grupo_;
    tevora::ui::PainelProgresso* painel_;
};

} // namespace

// Page ids come from the header's enum, so the order of the setPage calls gives the order in which
// the pages appear.
TfmExclMult::TfmExclMult(ContextoTela& contexto, QWidget* pai) : TAssistente(contexto, kTitulo, pai) {
    setObjectName("TfmExclMult");
    // Parented to the wizard so the model outlives both pages that hold a pointer to it.
    auto* modelo = new ModeloVinculos(contexto.banco(), this);
    setPage(Introducao, new Pagina00(*this));
    setPage(Estabelecimento, new Pagina01(*this));
    setPage(OrdemPagina, new Pagina02(*this));
    setPage(Vinculos, new Pagina03(*this, modelo));
    setPage(Confirmacao, new Pagina04(*this, modelo));
    // Only on the confirmation page does the Cancel button's mnemonic move from the "C" to the
    // "a".
    connect(this, &QWizard::currentIdChanged, this,
            [this](int id) { setButtonText(QWizard::CancelButton, id == Confirmacao ? "C&ancelar" : "&Cancelar"); });
}

namespace {
// Opened from the establishment browser (Alt+F4).
const bool registrado = [] {
    // The opener builds the wizard on the stack and runs it modally; it is destroyed when exec
    // returns.
    tevora::ui::Aberturas::global().exclMult = [](ContextoTela& c, QWidget* pai) { TfmExclMult(c, pai).exec(); };
    return true;
}();
} // namespace

} // namespace tevora::manutencao::ui
