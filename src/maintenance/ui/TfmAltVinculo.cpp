/*
 * Runs a three-page wizard that sets one bond code for every bond of a chosen establishment. Page
 * 1 judges the chosen line, refuses an establishment without bonds, and stores the key, the
 * inscription kind, the displayed inscription and the company name on the wizard. Page 2 reads
 * those fields back, derives from them the type used to judge bond codes, and calls
 * AlteraVinculoTodos when the user moves on. The wizard adds itself to the global Aberturas table
 * during static initialisation, so the establishment browser can open it.
 */
#include "maintenance/ui/TfmAltVinculo.h"
#include "base/ui/CaixaSoLeitura.h"

#include "entry/OpcaoAberta.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/CriticasSaida.h"
#include "maintenance/AlteracaoVinculo.h"
#include "maintenance/Linhas.h"
#include "maintenance/ui/PaginasComuns.h"
#include "validation/Mensagens.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace tevora::manutencao::ui {

using tevora::ui::ContextoTela;

namespace {

const char* kTitulo = "Assistente para Alterar Código de Vínculo de todos Empregados/Servidores";

using Pagina = PaginaDe<TfmAltVinculo>;

// Introduction page: text only, no checks.
class Pagina00 : public Pagina {
public:
    explicit Pagina00(TfmAltVinculo& a) : Pagina("TfmAltVinculo00", a) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(
            TextoPagina({"Este assistente permite que você altere o código de vínculo ",
                         "de TODOS os empregados/servidor de um estabelecimento ", "(inscrição/prefixo). ",
                         "Caso os empregados/servidores a alterar estejam em prefixos ",
                         "diferentes, o procedimento deverá ser executado novamente ", "para o ", "outro prefixo."},
                        this));
        l->addStretch();
    }
};

class Pagina01 : public Pagina {
public:
    explicit Pagina01(TfmAltVinculo& a) : Pagina("TfmAltVinculo01", a) {
        escolha_ = new EscolhaEstabelecimento({"Selecione o estabelecimento (inscrição/prefixo) que você deseja "
                                               "alterar o código de vínculo para todos os empregados."},
                                              this);
        (new QVBoxLayout(this))->addWidget(escolha_);
    }
    // Refilled on every entry, so coming back to this page shows what the store holds now.
    void initializePage() override {
        escolha_->preenche(ctx().banco(), ctx().valores.anoBase);
        escolha_->lista()->setFocus();
    }
    bool validatePage() override {
        const LinhaEstabelecimento* l = escolha_->escolhida();
        if (!l) {
            mensagem("1301");
            return false;
        }
        // Characters 1 to 18 of the line hold the displayed inscription. An empty judged
        // inscription means refusal, with j.codigo as the message.
        EstabelecimentoJulgado j = JulgaEstabelecimentoAlteracao(validacao::Trecho(l->texto, 1, 18));
        if (j.inscricao.empty()) {
            mensagem(j.codigo);
            return false;
        }
        // The prefix is characters 19 to 24 of the line, trimmed.
        std::string prefixo = validacao::Apara(validacao::Trecho(l->texto, 19, 6));
        ChaveEstabelecimento estab{ctx().valores.anoBase, j.inscricao, prefixo};
        // Called for every line whose inscription passes, before the bond count is checked.
        entrada::RelataOpcaoAberta(ctx().banco(), ctx().referencias(), ctx().ui, estab.anBase, estab.inscricao,
                                   estab.prefixo);
        // A fresh cursor is opened only to read its total; an establishment without bonds is
        // refused with "1302".
        if (ListaVinculos(ctx().banco(), estab, Ordem::PisPasep).total() == 0) {
            mensagem("1302");
            return false;
        }
        // Wizard fields are written only on success, so page 2 never sees a half-updated key.
        a_.estab = estab;
        a_.especie = j.codigo;
        a_.inscricaoExibida = validacao::Trecho(l->texto, 1, 18);
        a_.razaoSocial = RazaoSocialDaInscricao(ctx().banco(), estab.inscricao);
        return true;
    }

private:
    EscolhaEstabelecimento* escolha_;
};

class Pagina02 : public Pagina {
public:
    explicit Pagina02(TfmAltVinculo& a) : Pagina("TfmAltVinculo02", a) {
        auto* texto = TextoPagina({"Selecione o código do vínculo que deverá constar para todos os "
                                   "empregados/servidores."},
                                  this);
        texto->setWordWrap(true);
        grupo_ = new GrupoEstabelecimento("Inscrição CNPJ/CEI", "Nome/Firma/Razão Social do Estabelecimento", this);
        auto* gb = new QGroupBox("Código do Vínculo do Empregado/Servidor", this);
        gb->setObjectName("gbVinculo");
        cbVinculo_ = new QComboBox(gb);
        cbVinculo_->setObjectName("cbVinculo");
        cbVinculo_->setAccessibleName("Código do Vínculo");
        cbVinculo_->setMaximumWidth(80);
        // The choices are column 0 of each row of reference table TB8VINC.
        for (const auto* linha : ctx().referencias().linhas("TB8VINC"))
            cbVinculo_->addItem(QString::fromStdString((*linha)[0]));
        edDescricao_ = new QLineEdit(gb);
        edDescricao_->setObjectName("edDescricaoVinculo");
        tevora::ui::SoLeitura(edDescricao_);
        edDescricao_->setAccessibleName("Descrição do vínculo");
        auto* f = new QFormLayout(gb);
        f->addRow("Código", cbVinculo_);
        f->addRow("Descrição", edDescricao_);
        auto* l = new QVBoxLayout(this);
        l->addWidget(texto);
        l->addWidget(grupo_);
        l->addWidget(gb);
        l->addStretch();
        // The description follows every text change, including the empty text left by
        // setCurrentIndex(-1).
        connect(cbVinculo_, &QComboBox::currentTextChanged, this, [this](const QString& c) {
            QString d = QString::fromStdString(ctx().referencias().descricao("TB8VINC", c.toStdString()));
            edDescricao_->setText(d);
            edDescricao_->setToolTip(d);
        });
        // The combo is judged when focus leaves it. The Cancel button is exempt from that check.
        criticas_ = new tevora::ui::CriticasSaida(this, ctx().ui, ctx().referencias());
        criticas_->registra(
            cbVinculo_, [this] { return julga(); }, tevora::ui::Momento::Saida);
        criticas_->isenta(a_.button(QWizard::CancelButton));
        // A choice made with the mouse is judged at once.
        connect(cbVinculo_, &QComboBox::activated, this, [this] {
            auto r = julga();
            if (!r.aceito()) criticas_->rejeita(cbVinculo_, r);
        });
    }
    void initializePage() override {
        grupo_->mostra(a_.inscricaoExibida, a_.estab.prefixo, a_.razaoSocial);
        // The type is recomputed on each entry, because page 1 may have picked another
        // establishment.
        tipo_ = TipoParaVinculo(ctx().banco(), a_.estab, a_.especie);
        // The box starts empty, so a code must be chosen again after going back.
        cbVinculo_->setCurrentIndex(-1);
        edDescricao_->clear();
        cbVinculo_->setFocus();
    }
    // Pending refusals are dropped when going back, so they do not pop up on page 1.
    void cleanupPage() override { criticas_->descartaPendentes(); }
    bool validatePage() override {
        // The check here decides, so pending exit checks are dropped first. Every code except
        // kValido is shown, the success code included. "1307" returns focus to the box. The page
        // completes only when the outcome is Concluido.
        criticas_->descartaPendentes();
        Resultado r =
            AlteraVinculoTodos(ctx().banco(), ctx().ui, a_.estab, tipo_, cbVinculo_->currentText().toStdString());
        if (r.codigo != validacao::kValido) mensagem(r.codigo);
        if (r.codigo == "1307") cbVinculo_->setFocus();
        return r.desfecho == Desfecho::Concluido;
    }

private:
    tevora::ui::ResultadoCritica julga() {
        // An empty box counts as accepted on exit; AlteraVinculoTodos then decides what an empty
        // code means.
        if (cbVinculo_->currentIndex() < 0) return tevora::ui::ResultadoCritica::ok();
        Codigo c = JulgaVinculoEstabelecimento(cbVinculo_->currentText().toStdString(), tipo_);
        return c == validacao::kValido ? tevora::ui::ResultadoCritica::ok() : tevora::ui::ResultadoCritica::recusa(c);
    }

    GrupoEstabelecimento* grupo_;
    QComboBox* cbVinculo_;
    QLineEdit* edDescricao_;
    tevora::ui::CriticasSaida* criticas_;
    std::string tipo_;
};

} // namespace

TfmAltVinculo::TfmAltVinculo(ContextoTela& contexto, QWidget* pai) : TAssistente(contexto, kTitulo, pai) {
    setObjectName("TfmAltVinculo");
    setPage(Introducao, new Pagina00(*this));
    setPage(Estabelecimento, new Pagina01(*this));
    setPage(Vinculo, new Pagina02(*this));
    // Only the bond code page spells Cancel with its mnemonic on the "a".
    connect(this, &QWizard::currentIdChanged, this,
            [this](int id) { setButtonText(QWizard::CancelButton, id == Vinculo ? "C&ancelar" : "&Cancelar"); });
}

namespace {
// Opened from the establishment browser (Alt+F5).
const bool registrado = [] {
    // The wizard is shown modally on the stack. The bool exists only so that this lambda runs at
    // static initialisation.
    tevora::ui::Aberturas::global().altVinculo = [](tevora::ui::ContextoTela& c, QWidget* pai) {
        TfmAltVinculo(c, pai).exec();
    };
    return true;
}();
} // namespace

} // namespace tevora::manutencao::ui
