/*
 * Runs a four-page wizard that moves the ticked bonds of one establishment to a new destination
 * inscription and prefix. Page 1 judges the source and stores it in a_.origem. Pages 2 and 3 share
 * one ModeloVinculos owned by the wizard: page 2 ticks lines, and page 3 reads the tick count and
 * the ticked lines. Page 3 judges the destination inscription and prefix when focus leaves each
 * box. On Finish it runs TransfereVinculos behind a progress panel through a_.executa; a refusal
 * is shown against the inscription box. The introduction page opens a separate rules dialog, and
 * the wizard adds itself to Aberturas at static initialisation.
 */
#include "maintenance/ui/TfmCopEstab.h"
#include "base/ui/CaixaSoLeitura.h"

#include "entry/OpcaoAberta.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/Mascaras.h"
#include "maintenance/Transferencia.h"
#include "maintenance/ui/ListaVinculosMarcavel.h"
#include "maintenance/ui/PaginasComuns.h"
#include "validation/Mensagens.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tevora::manutencao::ui {

using tevora::ui::ContextoTela;

namespace {

const char* kTitulo = "Assistente - Transferir empregados para outra inscrição";

using Pagina = PaginaDe<TfmCopEstab>;

class Pagina00 : public Pagina {
public:
    explicit Pagina00(TfmCopEstab& a) : Pagina("TfmCopEstab00", a) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(
            TextoPagina({"Este   assistente  permite  que  você  transfira  TODOS os ",
                         "empregados   de  um   estabelecimento   (inscrição/prefixo)",
                         "para outro estabelecimento (inscrição/prefixo).",
                         "O  estabelecimento de  origem  permanece  na base, ficando ",
                         "a critério do usuário a sua exclusão. Todos  os empregados ",
                         "serão transferidos para o estabelecimento de destino. ",
                         "A transferência de informações possui regras bem definidas ", "que você deve conhecer."},
                        this));
        auto* bbRegras = new QPushButton("&Regras >>", this);
        bbRegras->setObjectName("bbRegras");
        // The rules dialog belongs to the wizard. open() shows it window-modal and returns at
        // once.
        connect(bbRegras, &QPushButton::clicked, this, [this] { a_.regras()->open(); });
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(bbRegras);
        l->addStretch();
        l->addLayout(h);
    }
};

class Pagina01 : public Pagina {
public:
    explicit Pagina01(TfmCopEstab& a) : Pagina("TfmCopEstab01", a) {
        escolha_ = new EscolhaEstabelecimento({"Selecione o estabelecimento (inscrição/prefixo) que possui os "
                                               "empregados que deseja transferir."},
                                              this);
        (new QVBoxLayout(this))->addWidget(escolha_);
    }
    void initializePage() override {
        escolha_->preenche(ctx().banco(), ctx().valores.anoBase);
        escolha_->lista()->setFocus();
    }
    bool validatePage() override {
        const LinhaEstabelecimento* l = escolha_->escolhida();
        if (!l) {
            mensagem("1301");
            escolha_->lista()->setFocus();
            return false;
        }
        // The inscription is characters 1 to 18 of the line.
        InscricaoJulgada j = JulgaInscricaoOrigem(validacao::Trecho(l->texto, 1, 18));
        // The prefix is six characters from position 20, trimmed and then cut to two characters,
        // the length the destination prefix box also allows.
        std::string prefixo = validacao::Trecho(validacao::Apara(validacao::Trecho(l->texto, 20, 6)), 1, 2);
        // A refused inscription still yields one from the line, so RelataOpcaoAberta is called for
        // every chosen line before any refusal is shown.
        std::string inscricao = j.inscricao.empty() ? InscricaoDaLinha(l->texto) : j.inscricao;
        entrada::RelataOpcaoAberta(ctx().banco(), ctx().referencias(), ctx().ui, ctx().valores.anoBase, inscricao,
                                   prefixo);
        if (j.inscricao.empty()) {
            mensagem(j.codigo);
            return false;
        }
        ChaveEstabelecimento origem{ctx().valores.anoBase, inscricao, prefixo};
        // Any code other than kValido shows "1311", whatever code was returned.
        if (JulgaVinculadoOrigem(ctx().banco(), origem) != validacao::kValido) {
            mensagem("1311");
            return false;
        }
        // A fresh cursor is opened only for its total; a source without bonds is refused with
        // "1302".
        if (ListaVinculos(ctx().banco(), origem, Ordem::PisPasep).total() == 0) {
            mensagem("1302");
            escolha_->lista()->setFocus();
            return false;
        }
        // a_.origem is set only on success; pages 2 and 3 read it.
        a_.origem = origem;
        return true;
    }

private:
    EscolhaEstabelecimento* escolha_;
};

class Pagina02 : public Pagina {
public:
    Pagina02(TfmCopEstab& a, ModeloVinculos* modelo) : Pagina("TfmCopEstab02", a), modelo_(modelo) {
        auto* texto =
            TextoPagina({"Selecione os empregados que serão transferidos e clique no ", "botão Avançar."}, this);
        lista_ = new TclVinculos(this);
        lista_->setObjectName("clVinculos");
        lista_->setModel(modelo_);
        lista_->setAccessibleName("Empregados");
        texto->setBuddy(lista_);
        auto* gb = new QGroupBox("Seleção  ", this);
        gb->setObjectName("gbSelecao");
        auto* rbLimpar = new QRadioButton("Limpar", gb);
        rbLimpar->setObjectName("rbLimpar");
        auto* rbTodos = new QRadioButton("Todos empregados", gb);
        rbTodos->setObjectName("rbTodos");
        // The radio buttons only switch the tick mode; later single toggles leave them as they
        // are.
        connect(rbLimpar, &QRadioButton::clicked, this, [this] { modelo_->marcaTodas(false); });
        connect(rbTodos, &QRadioButton::clicked, this, [this] { modelo_->marcaTodas(true); });
        auto* h = new QHBoxLayout(gb);
        h->addWidget(rbLimpar);
        h->addWidget(rbTodos);
        auto* l = new QVBoxLayout(this);
        l->addWidget(texto);
        l->addWidget(lista_, 1);
        l->addWidget(gb);
    }
    void initializePage() override {
        // carrega resets the ticks, so going back from page 3 and forward again starts with none
        // ticked.
        modelo_->carrega(a_.origem, Ordem::PisPasep);
        lista_->setFocus();
    }
    bool validatePage() override {
        // marcadas counts unread rows in "all" mode, so this check needs no reading.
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

class Pagina03 : public Pagina {
public:
    Pagina03(TfmCopEstab& a, ModeloVinculos* modelo) : Pagina("TfmCopEstab03", a), modelo_(modelo) {
        auto* texto = TextoPagina({"Informe o estabelecimento de destino (inscrição/prefixo), isto é, o correto "
                                   "estabelecimento destes empregados."},
                                  this);
        texto->setWordWrap(true);
        auto* gb = new QGroupBox("Identificação do estabelecimento destino ", this);
        gb->setObjectName("gbDestino");
        edInscricao_ = new QLineEdit(gb);
        edInscricao_->setObjectName("edInscricaoDestino");
        edTipo_ = new QLineEdit(gb);
        edTipo_->setObjectName("edTipoInscricao");
        tevora::ui::SoLeitura(edTipo_);
        // The type box only shows "CNPJ" or "CEI" after the inscription is judged, so Tab skips
        // it.
        edTipo_->setFocusPolicy(Qt::NoFocus);
        edTipo_->setAccessibleName("Tipo de inscrição");
        edTipo_->setMaximumWidth(60);
        edPrefixo_ = new QLineEdit(gb);
        edPrefixo_->setObjectName("edPrefixoDestino");
        edPrefixo_->setMaxLength(2);
        edPrefixo_->setMaximumWidth(60);
        auto* linha = new QHBoxLayout;
        linha->addWidget(edInscricao_, 1);
        linha->addWidget(edTipo_);
        auto* f = new QFormLayout(gb);
        f->addRow("Inscrição CNPJ/CEI", linha);
        // A field given as a layout gets no buddy by itself. The row's QLabel is pointed at the
        // inscription box so its mnemonic lands there.
        static_cast<QLabel*>(f->labelForField(linha))->setBuddy(edInscricao_);
        f->addRow("Prefixo", edPrefixo_);
        edTotal_ = new QLineEdit(this);
        edTotal_->setObjectName("edTotal");
        tevora::ui::SoLeitura(edTotal_);
        edTotal_->setMaximumWidth(100);
        auto* ft = new QFormLayout;
        ft->addRow("Total de empregados para transferencia:", edTotal_);
        painel_ = new tevora::ui::PainelProgresso(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(texto);
        l->addWidget(gb);
        l->addLayout(ft);
        l->addStretch();
        l->addWidget(painel_);

        // The filter puts back the plain digit mask each time the box gains focus.
        edInscricao_->installEventFilter(this);
        criticas_ = new tevora::ui::CriticasSaida(this, ctx().ui, ctx().referencias());
        // Back and Cancel are exempt, so leaving through them does not judge the boxes.
        criticas_->registra(edInscricao_, [this] { return julgaInscricao(); });
        criticas_->registra(edPrefixo_, [this] { return julgaPrefixo(); });
        criticas_->isenta(a_.button(QWizard::BackButton));
        criticas_->isenta(a_.button(QWizard::CancelButton));
    }
    void initializePage() override {
        // Clearing aceita_ means no earlier acceptance is reused for this source.
        poeMascara("99999999999999;0;_");
        edInscricao_->clear();
        edTipo_->clear();
        edPrefixo_->clear();
        aceita_.clear();
        // The total comes from the model, including ticked rows that have not been read yet.
        edTotal_->setText(QString::number(modelo_->marcadas()));
        edInscricao_->setFocus();
    }
    void cleanupPage() override { criticas_->descartaPendentes(); }
    // The number is keyed without the display's punctuation.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo == edInscricao_ && e->type() == QEvent::FocusIn) poeMascara("99999999999999;0;_");
        // Returning false lets the focus event still reach the line edit.
        return false;
    }
    bool validatePage() override {
        // The keyboard can reach Concluir without leaving the boxes: they are judged here too.
        criticas_->descartaPendentes();
        if (!criticas_->validaTudo()) return false;
        // The prefix is taken from the box, which julgaPrefixo has already normalised, for example
        // blank becomes "00".
        Destino d{destino_.inscricao, edPrefixo_->text().toStdString(), destino_.tipo};
        // The ticked lines, which may mean rereading every bond, are gathered before the progress
        // panel starts.
        auto linhas = modelo_->linhasMarcadas();
        // executa passes its own Interacao to the lambda; everything else is captured by
        // reference, which lives through the call.
        Resultado r = a_.executa(*painel_, "Transferindo empregados ...", [&](Interacao& ui) {
            return TransfereVinculos(ctx().banco(), ui, a_.origem, linhas, d);
        });
        // A refusal such as "1308" is shown against the inscription box. Any other outcome that is
        // not Concluido just keeps the page open.
        if (r.desfecho == Desfecho::Recusado) {
            criticas_->rejeita(edInscricao_, tevora::ui::ResultadoCritica::recusa(r.codigo));
            return false;
        }
        if (r.desfecho != Desfecho::Concluido) return false;
        // The boxes are cleared before the success message is shown.
        edInscricao_->clear();
        edPrefixo_->clear();
        edTipo_->clear();
        mensagem(r.codigo);
        return true;
    }

private:
    void poeMascara(const char* notacao) {
        tevora::ui::AplicaMascara(*edInscricao_, tevora::ui::TraduzMascara(notacao));
    }
    tevora::ui::ResultadoCritica julgaInscricao() {
        std::string digitos = tevora::ui::TextoSemLiterais(*edInscricao_).toStdString();
        // This skips judging again a number already accepted. Example: a CEI is accepted as "00"
        // plus 12 digits and shown as those 12 digits, so "00" plus the box's digits matches and
        // the type question is not asked again.
        if (!aceita_.empty() && (digitos == aceita_ || "00" + digitos == aceita_))
            return tevora::ui::ResultadoCritica::ok();
        // JulgaInscricaoDestino may ask the user the inscription type through ctx().ui.
        InscricaoJulgada j = JulgaInscricaoDestino(digitos, ctx().ui);
        if (j.inscricao.empty()) return tevora::ui::ResultadoCritica::recusa(j.codigo);
        destino_ = {j.inscricao, {}, j.tipo};
        aceita_ = j.inscricao;
        bool cnpj = j.tipo == "1";
        // A CEI is shown without its two leading zeros. The punctuated mask suits display only;
        // TextoSemLiterais strips it again on the next check.
        edInscricao_->setText(QString::fromStdString(cnpj ? j.inscricao : j.inscricao.substr(2)));
        poeMascara(cnpj ? "99\\.999\\.999\\/9999\\-99;0;_" : "99\\-999\\-99\\.999\\-9\\/9;0;_");
        edTipo_->setText(cnpj ? "CNPJ" : "CEI");
        return tevora::ui::ResultadoCritica::ok();
    }
    tevora::ui::ResultadoCritica julgaPrefixo() {
        PrefixoJulgado p = JulgaPrefixoDestino(edPrefixo_->text().toStdString());
        if (p.codigo != validacao::kValido) return tevora::ui::ResultadoCritica::recusa(p.codigo);
        // The box shows the normalised prefix that will be used.
        edPrefixo_->setText(QString::fromStdString(p.prefixo));
        return tevora::ui::ResultadoCritica::ok();
    }

    ModeloVinculos* modelo_;
    QLineEdit *edInscricao_, *edTipo_, *edPrefixo_, *edTotal_;
    tevora::ui::PainelProgresso* painel_;
    tevora::ui::CriticasSaida* criticas_;
    Destino destino_;
    std::string aceita_;
};

} // namespace

TfmCopEstabRegras::TfmCopEstabRegras(QWidget* pai) : QDialog(pai) {
    setObjectName("TfmCopEstabRegras");
    setWindowTitle("Regras de transferência");
    auto* texto = new QPlainTextEdit(this);
    texto->setObjectName("meRegras");
    texto->setReadOnly(true);
    texto->setPlainText("Quanto ao empregador de destino:\n"
                        "1) Estabelecimento de destino não existe na base:\n"
                        "Será gerado automaticamente um estabelecimento com a inscrição e prefixo informado. \n"
                        "As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, Logradouro,....) \n"
                        "NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão \n"
                        "transferidos para o novo estabelecimento (inscrição/prefixo).\n"
                        "2) Estabelecimento de destino existe na base:\n"
                        "Não será efetuada a cópia. ");
    texto->setMinimumSize(620, 200);
    auto* bbFechar = new QPushButton("&Fechar", this);
    bbFechar->setObjectName("bbFechar");
    connect(bbFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(bbFechar, 0, Qt::AlignRight);
}

// One model, owned by the wizard, is shared by pages 2 and 3, so ticks made on page 2 reach the
// transfer.
TfmCopEstab::TfmCopEstab(ContextoTela& contexto, QWidget* pai) : TAssistente(contexto, kTitulo, pai) {
    setObjectName("TfmCopEstab");
    regras_ = new TfmCopEstabRegras(this);
    auto* modelo = new ModeloVinculos(contexto.banco(), this);
    setPage(Introducao, new Pagina00(*this));
    setPage(Origem, new Pagina01(*this));
    setPage(Vinculos, new Pagina02(*this, modelo));
    setPage(DestinoPagina, new Pagina03(*this, modelo));
    // Each page of this wizard spells its buttons its own way.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        setButtonText(QWizard::BackButton, id == Vinculos ? "< &Voltar" : "<&Voltar");
        setButtonText(QWizard::NextButton, id == Vinculos ? "&Avançar >" : "&Avançar>");
        // Only the destination page spells Cancel with its mnemonic on the "a".
        setButtonText(QWizard::CancelButton, id == DestinoPagina ? "C&ancelar" : "&Cancelar");
    });
}

namespace {
// Opened from the establishment browser (Alt+F3).
const bool registrado = [] {
    tevora::ui::Aberturas::global().copEstab = [](tevora::ui::ContextoTela& c, QWidget* pai) {
        // The wizard is shown modally on the stack. The bool exists only so that the registration
        // runs at static initialisation.
        TfmCopEstab(c, pai).exec();
    };
    return true;
}();
} // namespace

} // namespace tevora::manutencao::ui
