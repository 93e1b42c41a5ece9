/*
 * Builds the new-declaration dialog, binds its text fields and option groups to the columns of a
 * fresh establishment row through Vinculacao, and registers each field's checks with
 * CriticasSaida, some run when the field is left and some only on Ok. The constructor's order
 * matters: montaTela creates the widgets and bindings, ligaCriticas refers to those widgets, and
 * prepara loads a new row into them. The checks also drive the screen: they write normalized
 * values back, enable or clear the linked CEI and switch the inscription's display mask. grava
 * unloads the screen into registro_, sets the key columns, stores the row, hands it to entrega()
 * when one is set, and accepts. A prefix already used by the same inscription can copy that row's
 * data and store it at once, without the Ok button.
 */
#include "entry/ui/TfmNovaDecl.h"

#include "base/ui/Comandos.h"
#include "base/ui/EnterComoTab.h"
#include "entry/NovaDeclaracao.h"
#include "shell/ui/TfmAjuda.h"
#include "store/Tabela.h"
#include "utilities/ui/TfmSemEmpregados.h"
#include "validation/Estabelecimento.h"
#include "validation/EstabelecimentoRegras.h"
#include "validation/Inscricoes.h"
#include "validation/Mensagens.h"
#include "validation/Textos.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// The main window closes BD8EMP and re-enables its commands after the screen.
const RegistroComando registro{"miNova", Depois::ControlaBotoes, [](ContextoTela& c) {
                                   // The dialog lives on the stack for the modal exec; any
                                   // entrega() runs inside grava, before exec returns.
                                   TfmNovaDecl tela(c, c.janela);
                                   tela.exec();
                               }};

// The digit masks apply while a field has focus and the punctuated ones while it only shows its
// value; CampoTexto switches between them on focus in and out.
const char* kMascaraDigitos = "99999999999999;0;_";
const char* kMascaraCnpj = "99\\.999\\.999\\/9999\\-99;0;_";
const char* kMascaraCei = "99\\.999\\.999\\.999\\-9;0;_";
const char* kMascaraCeiVinculado = "999999999999;0;_";

// The answer "No" to a confirmation, whatever form MostraMensagem gives it in.
[[maybe_unused]] bool ehNao(const std::string& resposta) { return resposta == "mrNo"; }
[[maybe_unused]] bool ehNao(Botao resposta) { return resposta == Botao::Nao; }

QRadioButton* opcao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QRadioButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// Every edit is owned by pai, gets a text limit and a tool tip, and gets the help context number
// passed in.
QLineEdit* edicao(const char* nome, int largura, const QString& dica, int ajuda, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    LimitaTexto(*e, largura);
    e->setToolTip(dica);
    defineContextoAjuda(e, ajuda);
    return e;
}

} // namespace

// A function-local static, so one slot is shared by every TfmNovaDecl; while nothing is assigned
// to it, grava skips it and only accepts.
TfmNovaDecl::Entrega& TfmNovaDecl::entrega() {
    static Entrega e;
    return e;
}

// raizes_ is read once from the references here and reused by every company-name check.
TfmNovaDecl::TfmNovaDecl(ContextoTela& contexto, QWidget* pai)
    : QDialog(pai), contexto_(contexto), raizes_(validacao::CarregaRaizesProtegidas(contexto.referencias())) {
    setObjectName("fmNovaDecl");
    setWindowTitle("Tevora - Nova Declaração");
    defineContextoAjuda(this, 831);
    montaTela();
    ligaCriticas();
    new EnterComoTab(this);
    // prepara comes last because it loads the row into bindings made by montaTela and calls
    // habilitaCeiVinculado on widgets made there.
    prepara();
}

void TfmNovaDecl::montaTela() {
    dbrTipoInscr_ = new QGroupBox("Tipo", this);
    dbrTipoInscr_->setObjectName("dbrTipoInscr");
    dbrTipoInscr_->setToolTip("Selecione o tipo de Inscrição do Estabelecimento.");
    defineContextoAjuda(dbrTipoInscr_, 115);
    rbCnpj_ = opcao("CNPJ", "rbCnpj", dbrTipoInscr_);
    rbCei_ = opcao("CEI", "rbCei", dbrTipoInscr_);
    auto* lTipo = new QHBoxLayout(dbrTipoInscr_);
    lTipo->addWidget(rbCnpj_);
    lTipo->addWidget(rbCei_);

    deInscricao_ = edicao("deInscricao", 18, "Informe a inscrição CNPJ/CEI do estabelecimento.", 28, this);
    dePrefixo_ = edicao("dePrefixo", 2, "Informe prefixos diferentes para agrupar informações.", 29, this);
    deCeiVinc_ = edicao("deCeiVinc", 18, "Informe a inscrição CEI Vinculado.", 30, this);
    deRazao_ = edicao("deRazao", 52, "Informe a Razão Social do estabelecimento.", 117, this);
    deUsoEmpresa_ = edicao("deUsoEmpresa", 12, "Informação de uso exclusivo da empresa.", 32, this);
    // Room for the formatted inscription (18 characters) in the field's own font.
    const int largura18 = deInscricao_->fontMetrics().horizontalAdvance(QString(19, '9')) + 16;
    deInscricao_->setMinimumWidth(largura18);
    deCeiVinc_->setMinimumWidth(largura18);
    // The prefix field is capped at three wide letters plus 16 pixels of frame, the same allowance
    // given to the inscription above.
    dePrefixo_->setMaximumWidth(deInscricao_->fontMetrics().horizontalAdvance("WWW") + 16);

    dgTipoKivo_ = new QGroupBox("Tipo de Declaração", this);
    dgTipoKivo_->setObjectName("dgTipoKivo");
    dgTipoKivo_->setToolTip("Informe o tipo de KIVO da declaração.");
    defineContextoAjuda(dgTipoKivo_, 27);
    rbComEmpregados_ = opcao("Com Empregados", "rbComEmpregados", dgTipoKivo_);
    rbSemEmpregados_ = opcao("Sem Empregados", "rbSemEmpregados", dgTipoKivo_);
    auto* lKivo = new QHBoxLayout(dgTipoKivo_);
    lKivo->addWidget(rbComEmpregados_);
    lKivo->addWidget(rbSemEmpregados_);

    dgEmAtividade_ = new QGroupBox("Estabelecimento/entidade exerceu atividade no ano-base?", this);
    dgEmAtividade_->setObjectName("dgEmAtividade");
    dgEmAtividade_->setToolTip("Informe se o estabelecimento/entidade exerceu atividade no ano-base.");
    defineContextoAjuda(dgEmAtividade_, 171);
    rbSim_ = opcao("Sim", "rbSim", dgEmAtividade_);
    rbNao_ = opcao("Não", "rbNao", dgEmAtividade_);
    auto* lAtividade = new QHBoxLayout(dgEmAtividade_);
    lAtividade->addWidget(rbSim_);
    lAtividade->addWidget(rbNao_);

    auto* inscricao = new QGroupBox("Inscrição", this);
    inscricao->setObjectName("gbInscricao");
    auto* fInscricao = new QFormLayout(inscricao);
    // The buddy lets the label's & accelerator focus the field, and the accessible name drops the
    // & and the trailing blanks: "&Razão Social " becomes "Razão Social".
    auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        campo->setAccessibleName(QString(texto).remove('&').trimmed());
        return l;
    };
    fInscricao->addRow(dbrTipoInscr_);
    fInscricao->addRow(rotulo("&Número", deInscricao_), deInscricao_);
    fInscricao->addRow(rotulo("&Prefixo", dePrefixo_), dePrefixo_);
    lbCeiVinc_ = rotulo("CEI &Vinculado", deCeiVinc_);
    lbCeiVinc_->setObjectName("lbCeiVinc");
    fInscricao->addRow(lbCeiVinc_, deCeiVinc_);

    auto* usoEmpresa = new QGroupBox("Para uso da empresa ", this);
    usoEmpresa->setObjectName("gbUsoEmpresa");
    auto* fUso = new QVBoxLayout(usoEmpresa);
    fUso->addWidget(rotulo("&Identificação para uso exclusivo da empresa", deUsoEmpresa_));
    fUso->addWidget(deUsoEmpresa_);

    auto* informacoes = new QGroupBox("Informações Iniciais do Estabelecimento", this);
    informacoes->setObjectName("gbInformacoes");
    // Screen readers name each group by its own title, not by the group that holds it.
    for (QGroupBox* g : {dbrTipoInscr_, dgTipoKivo_, dgEmAtividade_, inscricao, usoEmpresa, informacoes})
        g->setAccessibleName(g->title().simplified());
    lbAnoBase_ = new QLabel(this);
    lbAnoBase_->setObjectName("lbAnoBase");
    QFont negrito = lbAnoBase_->font();
    negrito.setBold(true);
    lbAnoBase_->setFont(negrito);
    auto* lInfo = new QVBoxLayout(informacoes);
    lInfo->addWidget(lbAnoBase_);
    lInfo->addWidget(inscricao);
    lInfo->addWidget(dgTipoKivo_);
    auto* fRazao = new QFormLayout;
    fRazao->addRow(rotulo("&Razão Social ", deRazao_), deRazao_);
    lInfo->addLayout(fRazao);
    lInfo->addWidget(usoEmpresa);
    lInfo->addWidget(dgEmAtividade_);

    btOk_ = new QPushButton("&Ok", this);
    btOk_->setObjectName("btOk");
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");
    // Neither button is auto-default, so Enter in the dialog is not taken as a click on a focused
    // button.
    for (auto* b : {btOk_, btCancelar_}) b->setAutoDefault(false);
    connect(btOk_, &QPushButton::clicked, this, &TfmNovaDecl::ok);
    connect(btCancelar_, &QPushButton::clicked, this, &TfmNovaDecl::reject);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(btOk_);
    botoes->addWidget(btCancelar_);
    botoes->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(botoes);
    l->addWidget(informacoes, 1);

    // The chain starts at rbCnpj_, and the loop then links each pair of neighbours in the array,
    // giving 13 widgets in one fixed tab order.
    setTabOrder(rbCnpj_, rbCei_);
    QWidget* ordem[] = {rbCei_,           deInscricao_,     dePrefixo_, deCeiVinc_,
                        rbComEmpregados_, rbSemEmpregados_, deRazao_,   deUsoEmpresa_,
                        rbSim_,           rbNao_,           btOk_,      btCancelar_};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // The inscription starts with a focus mask only; its display mask is chosen later by
    // criticaInscricao through mascaraDeExibicao.
    inscricao_ = &vinculacao_.texto(deInscricao_, "CoCgcCeiEstabelecimento", kMascaraDigitos);
    prefixo_ = &vinculacao_.texto(dePrefixo_, "NuPrefixoEstabelecimento").maiusculas();
    razao_ = &vinculacao_.texto(deRazao_, "NoRazaoEstabelecimento").maiusculas();
    usoEmpresa_ = &vinculacao_.texto(deUsoEmpresa_, "TxUsoEstabelecimento").maiusculas();
    // The linked CEI is keyed as 12 digits and stored as 14: not bound, written by `grava`.
    ceiVinc_ = new CampoTexto(deCeiVinc_, "CoCgcVinculado", kMascaraCeiVinculado, kMascaraCei);
    ceiVinc_->setParent(this);
    // These values are what the columns receive; the type's "1" and "3" are also what
    // mascaraDeExibicao tests.
    grTipo_ = &vinculacao_.opcoes(&grupoTipo_, "InInscrEstabelecimento", {{rbCnpj_, "1"}, {rbCei_, "3"}});
    grKivo_ = &vinculacao_.opcoes(&grupoKivo_, "InKivoNegEstabelecimento",
                                  {{rbComEmpregados_, "0"}, {rbSemEmpregados_, "1"}});
    grAtividade_ = &vinculacao_.opcoes(&grupoAtividade_, "InAtividadeAnoBase", {{rbSim_, "1"}, {rbNao_, "2"}});
    // idClicked fires only on a click, so carrega checking a button does not run escolheKivo.
    connect(&grupoKivo_, &QButtonGroup::idClicked, this, &TfmNovaDecl::escolheKivo);
    // Both filters feed eventFilter below: the first for the type-first rule, the second to clear
    // a zero-only linked CEI.
    deInscricao_->installEventFilter(this);
    deCeiVinc_->installEventFilter(this);
}

void TfmNovaDecl::ligaCriticas() {
    criticas_ = new CriticasSaida(this, contexto_.ui, contexto_.referencias());
    // Moving to Cancel or into the declaration-type group triggers no leave checks.
    criticas_->isenta(btCancelar_);
    criticas_->isenta(dgTipoKivo_);
    criticas_->registra(
        dbrTipoInscr_, [this] { return criticaTipo(); }, Momento::Ok);
    // An empty number passes when the field is left, but on Ok criticaInscricao runs on it
    // unconditionally.
    criticas_->registra(
        deInscricao_, [this] { return numero().empty() ? ResultadoCritica::ok() : criticaInscricao(); },
        Momento::Saida);
    criticas_->isentaSomente(deInscricao_, {btCancelar_});
    criticas_->registra(
        deInscricao_, [this] { return criticaInscricao(); }, Momento::Ok);
    criticas_->registra(
        deInscricao_, [this] { return criticaInscricaoContraKivo(); }, Momento::Ok);
    // Each field that has both moments gets separate registrations: leave-only behaviour (copy
    // offer, focus moves) is behind the true flag, and Ok runs the same check with false.
    criticas_->registra(
        dePrefixo_, [this] { return criticaPrefixo(true); }, Momento::Saida);
    criticas_->registra(
        dePrefixo_, [this] { return criticaPrefixo(false); }, Momento::Ok);
    criticas_->registra(
        deCeiVinc_, [this] { return criticaCeiVinculado(true); }, Momento::Saida);
    criticas_->registra(
        deCeiVinc_, [this] { return criticaCeiVinculado(false); }, Momento::Ok);
    // Leaving the linked CEI, even empty, goes on to the company name: the declaration type that
    // follows it in the tab order would otherwise take the keys of the name (Shift+Tab reaches it).
    criticas_->isentaSomente(deCeiVinc_, {btCancelar_});
    criticas_->registra(
        deRazao_, [this] { return criticaRazao(true); }, Momento::Saida);
    criticas_->registra(
        deRazao_, [this] { return criticaRazao(false); }, Momento::Ok);
    // Registered with no moment given, so CriticasSaida's default applies.
    criticas_->registra(deUsoEmpresa_, [this] { return criticaUsoEmpresa(); });
}

// Each dialog starts from a new row for the current base year; the linked CEI is unbound and is
// cleared by hand, and the activity question stays disabled until Sem Empregados is chosen.
void TfmNovaDecl::prepara() {
    registro_ = entrada::NovaLinhaEstabelecimento(contexto_.banco(), contexto_.valores.anoBase);
    vinculacao_.carrega(registro_);
    ceiVinc_->defineValor("");
    lbAnoBase_->setText("Declaração Ano-Base " + QString::fromStdString(contexto_.valores.anoBase));
    // With an empty display mask the number shows bare until criticaInscricao knows its class.
    inscricao_->defineMascaraExibicao({});
    habilitaCeiVinculado(false);
    dgEmAtividade_->setEnabled(false);
    rbCnpj_->setFocus();
}

std::string TfmNovaDecl::numero14() const { return entrada::Inscricao14(numero()); }

// Any length other than 14 gets "00" in front: the keyed "123456789012" becomes "00123456789012".
std::string TfmNovaDecl::ceiVinculado14() const {
    std::string v = validacao::Apara(ceiVinc_->valor());
    return v.size() == 14 ? v : "00" + v;
}

// This gives the focus target for a type refusal: rbCnpj_ when neither option is checked.
QWidget* TfmNovaDecl::botaoTipo() const { return rbCei_->isChecked() ? rbCei_ : rbCnpj_; }
QWidget* TfmNovaDecl::botaoKivo() const { return rbSemEmpregados_->isChecked() ? rbSemEmpregados_ : rbComEmpregados_; }

// Turning the field off also clears it, so grava cannot store a linked CEI left over from an
// earlier number.
void TfmNovaDecl::habilitaCeiVinculado(bool sim) {
    deCeiVinc_->setReadOnly(!sim);
    deCeiVinc_->setEnabled(sim);
    lbCeiVinc_->setEnabled(sim);
    if (!sim) ceiVinc_->defineValor("");
}

// "3" gets the CEI mask; any other type, empty included, gets the CNPJ mask.
void TfmNovaDecl::mascaraDeExibicao(const std::string& t) {
    inscricao_->defineMascaraExibicao(t == "3" ? kMascaraCei : kMascaraCnpj);
}

ResultadoCritica TfmNovaDecl::criticaTipo() {
    return tipo().empty() ? ResultadoCritica::recusa("0050", rbCnpj_) : ResultadoCritica::ok();
}

// Traced: class "0051" with 14 digits passes, enables the linked CEI and gets the CNPJ mask;
// "0052" with 12 digits passes, keeps it off and gets the CEI mask; "0050" passes at any length,
// enabling the CEI only at 14 digits; any other class is refused with its own code.
ResultadoCritica TfmNovaDecl::criticaInscricao() {
    if (tipo().empty()) return criticaTipo();
    const std::string n14 = numero14();
    // A number that does not fit the chosen type sends the focus back to that type's button.
    if (auto c = validacao::ValidaInscricaoTipoEstabelecimento(n14, tipo()); c != validacao::kValido)
        return ResultadoCritica::recusa(c, botaoTipo());
    const std::string classe = validacao::ClassificaInscricao(n14);
    const size_t tamanho = numero().size();
    std::string recusa;
    if (classe == "0051") {
        if (tamanho != 14) recusa = "1003";
    } else if (classe == "0052") {
        if (tamanho != 12) recusa = "1004";
    } else if (classe != "0050") {
        recusa = classe;
    }
    if (!recusa.empty()) {
        habilitaCeiVinculado(false);
        return ResultadoCritica::recusa(recusa, deInscricao_);
    }
    habilitaCeiVinculado(tamanho == 14 && classe != "0052");
    mascaraDeExibicao(classe == "0051" ? "1" : classe == "0052" ? "3" : tipo());
    return ResultadoCritica::ok();
}

// Ok only: the Sem Empregados rule is checked against the type and the linked CEI in its
// 14-position form, and a failure focuses the declaration-type button.
ResultadoCritica TfmNovaDecl::criticaInscricaoContraKivo() {
    if (auto c = validacao::ValidaInscricaoTipoEstabelecimento(numero14(), tipo()); c != validacao::kValido)
        return ResultadoCritica::recusa(c, deInscricao_);
    if (auto c = validacao::ValidaDeclaracaoSemEmpregados(grKivo_->valor(), tipo(), ceiVinculado14());
        c != validacao::kValido)
        return ResultadoCritica::recusa(c, botaoKivo());
    return ResultadoCritica::ok();
}

// An empty prefix becomes "00", written into the field, before any check.
ResultadoCritica TfmNovaDecl::criticaPrefixo(bool saida) {
    if (validacao::Vazio(prefixo_->valor())) prefixo_->defineValor("00");
    if (auto c = validacao::ValidaPrefixo(prefixo_->valor()); c != validacao::kValido)
        return ResultadoCritica::recusa(c, dePrefixo_);
    // On Ok only the refusal of a key already stored: storing it again would fail in the store.
    auto d = entrada::ProcuraDuplicidade(contexto_.banco(), contexto_.valores.anoBase, numero14(), prefixo_->valor(),
                                         tipo());
    if (d.mesmaChave) return ResultadoCritica::recusa(*d.mesmaChave, dePrefixo_);
    if (!saida || !d.outroPrefixo) return ResultadoCritica::ok();
    const store::Registro& existente = *d.outroPrefixo;
    // A row under another prefix but a different type passes only when the number's class is
    // "0050"; otherwise the prefix is refused with "1003".
    if (existente["InInscrEstabelecimento"] != tipo()) {
        if (validacao::ClassificaInscricao(numero14()) == "0050") return ResultadoCritica::ok();
        return ResultadoCritica::recusa("1003", dePrefixo_);
    }
    // Any answer but No copies everything; No still makes a partial copy. The screen is unloaded
    // first so the copy merges with what was keyed, then reloaded.
    bool tudo = !ehNao(validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "1001"));
    vinculacao_.descarrega(registro_);
    entrada::CopiaDeOutroPrefixo(registro_, existente, tudo);
    vinculacao_.carrega(registro_);
    if (tudo) {
        std::string v = registro_["CoCgcVinculado"];
        // The stored CEI is 14 positions and the field takes 12: "00123456789012" shows as
        // "123456789012", and all zeros show as empty.
        ceiVinc_->defineValor(validacao::SoZeros(v) ? "" : v.substr(v.size() > 12 ? v.size() - 12 : 0));
    }
    // The copy is stored at once when every check passes, without the Ok button.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Queued so it runs after this check returns and the focus move ends; isVisible covers
            // a dialog already closed, and false skips CompletaNovaDeclaracao.
            if (isVisible() && criticas_->validaTudo()) grava(false);
        },
        Qt::QueuedConnection);
    return ResultadoCritica::ok();
}

ResultadoCritica TfmNovaDecl::criticaCeiVinculado(bool saida) {
    const std::string v = validacao::Apara(ceiVinc_->valor());
    // An empty or zero-only value passes and is shown empty; grava then stores the column as
    // empty.
    if (validacao::VazioOuZeros(v)) {
        ceiVinc_->defineValor("");
    } else {
        const std::string v14 = ceiVinculado14();
        if (auto c = validacao::ValidaCeiVinculado(v14); c != validacao::kValido)
            return ResultadoCritica::recusa(c, deCeiVinc_);
        if (auto c = validacao::ValidaCeiVinculadoDeCei(tipo(), v14); c != validacao::kValido)
            return ResultadoCritica::recusa(c, deCeiVinc_);
        if (auto c = validacao::ValidaDeclaracaoSemEmpregados(grKivo_->valor(), tipo(), v14); c != validacao::kValido)
            return ResultadoCritica::recusa(c, botaoKivo());
    }
    if (saida) deRazao_->setFocus();
    return ResultadoCritica::ok();
}

// The company-name check also gets the number and the protected roots; a "0053" refusal sends the
// focus to the inscription, not to the name.
ResultadoCritica TfmNovaDecl::criticaRazao(bool saida) {
    auto r = validacao::ValidaRazaoSocial(validacao::Apara(razao_->valor()), numero(), raizes_);
    if (r.codigo != validacao::kValido)
        return ResultadoCritica::recusa(r.codigo, r.codigo == "0053" ? deInscricao_ : deRazao_);
    // On success the field takes the validated text back.
    razao_->defineValor(r.texto);
    if (saida) {
        validacao::MostraMensagem(contexto_.ui, contexto_.referencias(), "3625");
        deUsoEmpresa_->setFocus();
    }
    return ResultadoCritica::ok();
}

ResultadoCritica TfmNovaDecl::criticaUsoEmpresa() {
    auto c = validacao::ValidaTextoLivre(usoEmpresa_->valor());
    return c == validacao::kValido ? ResultadoCritica::ok() : ResultadoCritica::recusa(c, deUsoEmpresa_);
}

// Only Sem Empregados enables the activity question, and only that choice may open
// TfmSemEmpregados; the clicked id is not used.
void TfmNovaDecl::escolheKivo(int) {
    bool sem = rbSemEmpregados_->isChecked();
    dgEmAtividade_->setEnabled(sem);
    if (sem) TfmSemEmpregados::MostraSeNecessario(contexto_.banco(), contexto_.valores, this);
}

// Neither branch consumes the event: both only add work and then hand the event on to QDialog.
bool TfmNovaDecl::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && alvo == deInscricao_ && tipo().empty()) {
        // Entering the number needs a type first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The queued call checks again, because by then a type may have been chosen or the
                // focus may have moved on.
                if (isVisible() && tipo().empty() && deInscricao_->hasFocus())
                    criticas_->rejeita(deInscricao_, criticaTipo());
            },
            Qt::QueuedConnection);
    }
    if (evento->type() == QEvent::FocusIn && alvo == deCeiVinc_ && validacao::SoZeros(ceiVinc_->valor()))
        ceiVinc_->defineValor("");
    return QDialog::eventFilter(alvo, evento);
}

void TfmNovaDecl::ok() {
    // Ok waits while the declaration type is being chosen (its accelerator pressed there).
    if (QWidget* foco = QApplication::focusWidget(); foco && dgTipoKivo_->isAncestorOf(foco)) return;
    // Any failing check keeps the dialog open with nothing stored.
    if (!criticas_->validaTudo()) return;
    grava(true);
}

// The screen is unloaded first, and then the year, the number and the linked CEI overwrite their
// columns: the last two in their 14-position forms, or an empty CEI.
void TfmNovaDecl::grava(bool completa) {
    vinculacao_.descarrega(registro_);
    registro_.define("AnBase", contexto_.valores.anoBase);
    registro_.define("CoCgcCeiEstabelecimento", numero14());
    registro_.define("CoCgcVinculado", validacao::VazioOuZeros(ceiVinc_->valor()) ? "" : ceiVinculado14());
    // Only the Ok path completes the row; the automatic store after a prefix copy saves it as
    // copied.
    if (completa) entrada::CompletaNovaDeclaracao(registro_);
    entrada::GravaNovaDeclaracao(contexto_.banco(), registro_);
    gravado_ = true;
    // Pending checks are dropped before hiding, so a queued check cannot move the focus after the
    // row is stored; hide comes before entrega so the next screen opens without this one.
    criticas_->descartaPendentes();
    hide();
    if (entrega()) entrega()(contexto_, registro_, parentWidget());
    accept();
}

// Only the dialog's copy of the new row is dropped, so there is nothing to undo in the store.
void TfmNovaDecl::reject() {
    // Nothing was stored: the row lives in the screen until Ok.
    criticas_->descartaPendentes();
    QDialog::reject();
}

} // namespace tevora::ui
