/*
 * Builds and runs the modal dialog for one establishment's record in a declaration. The top area
 * holds the inscription, the declaration type, the closing of activities and the activity answer,
 * and five tabs below hold the address, the economic data, size and PAT, the PAT counts and
 * percentages, and the union contributions. Each tab builder creates its widgets and binds each
 * one to a store column, either through vinculacao_ with texto or opcoes, or through a separate
 * CampoTexto. Two namespace-scope objects hook Abre into the new-declaration flow and into the
 * establishment browser. The constructor calls montaTela, then ligaCriticas, then installs
 * EnterComoTab, and calls carrega last, once every widget and binding exists.
 */
#include "entry/ui/TfmDadosEstab.h"
#include "base/ui/CaixaSoLeitura.h"
#include "base/ui/LinhaDeNotas.h"

#include "base/ui/EnterComoTab.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/ConsultaPorF4.h"
#include "entry/ui/TfmNovaDecl.h"
#include "shell/ui/TfmAjuda.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// A row stored by "Nova Declaração" goes on here, in new mode.
const struct RegistroEntrega {
    // Runs when this file's namespace-scope objects are initialized, so the hook is in place
    // before any declaration is created, with no explicit call needed.
    RegistroEntrega() {
        // TfmNovaDecl::entrega() returns a callable by reference, and this assignment fills it;
        // any later assignment elsewhere would replace this handler. The stored row is turned into
        // an establishment key with entrada::ChaveDe before the dialog opens.
        TfmNovaDecl::entrega() = [](ContextoTela& c, const store::Registro& r, QWidget* pai) {
            // A row coming from the new-declaration flow always opens in Modo::Novo.
            TfmDadosEstab::Abre(c, TfmDadosEstab::Modo::Novo, entrada::ChaveDe(r), pai);
        };
    }
} registroEntrega;

// The browser of establishments opens this screen over a stored row.
const struct RegistroAbertura {
    RegistroAbertura() {
        // The same hooking pattern as above, applied to the browser's opener slot; here the dialog
        // always opens in Modo::Alteracao.
        Aberturas::global().dadosEstab = [](ContextoTela& c, const store::Registro& r, QWidget* pai) {
            TfmDadosEstab::Abre(c, TfmDadosEstab::Modo::Alteracao, entrada::ChaveDe(r), pai);
        };
    }
} registroAbertura;

// Paired with kMascaraCei in the ceiVinc_ binding: the CampoTexto for the linked CEI receives this
// mask first and kMascaraCei second.
const char* kMascaraCeiVinculado = "999999999999;0;_";
const char* kMascaraCei = "99999\\.99999\\-99;0;_";
// Installed through defineMascaraExibicao on the five CNPJ bindings of the union tab. Unlike
// kMascaraCnpj, it escapes its separators with backslashes and ends with '_' after the last ';'.
const char* kMascaraCnpjExibicao = "99\\.999\\.999\\/9999\\-99;0;_";
// The mask given to vinculacao_.texto for the five CNPJ fields of the union tab, alongside the
// display mask above.
const char* kMascaraCnpj = "99.999.999/9999-99;0;";

// Creates a group box owned by pai and derives its accessible name from the title with '&'
// mnemonic markers removed and whitespace simplified. For example, "Atividade &Econômica (CNAE)"
// gives "Atividade Econômica (CNAE)", and "Telefone Estabelecimento " loses its trailing space.
QGroupBox* grupo(const QString& titulo, const char* nome, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    g->setAccessibleName(QString(titulo).remove('&').simplified());
    return g;
}

} // namespace

// Opens the dialog modally and, once it closes, decides whether the establishment browser opens
// next. The browser opens only when the screen asked to return to it, the mode is Novo, and the
// conEstab opener is set.
void TfmDadosEstab::Abre(ContextoTela& contexto, Modo modo, const entrada::ChaveEstab& chave, QWidget* pai) {
    // Copied out of the dialog so the flag outlives the block that destroys the screen.
    bool navegador = false;
    {
        // The inner block destroys the dialog before the browser opens, so the two screens never
        // coexist.
        TfmDadosEstab tela(contexto, modo, chave, pai);
        tela.exec();
        // Read after exec returns, while the dialog object still exists.
        navegador = tela.voltaAoNavegador_;
    }
    // Opened from the browser, the screen closes onto it; a new establishment has none below.
    if (navegador && modo == Modo::Novo && Aberturas::global().conEstab) Aberturas::global().conEstab(contexto, pai);
}

// raizes_ is loaded from the context's references in the initializer list, so it is ready before
// any widget is built. montaTela must come first because the later calls work on the widgets and
// bindings it creates.
TfmDadosEstab::TfmDadosEstab(ContextoTela& contexto, Modo modo, entrada::ChaveEstab chave, QWidget* pai)
    : QDialog(pai), contexto_(contexto), modo_(modo), chave_(std::move(chave)),
      raizes_(validacao::CarregaRaizesProtegidas(contexto.referencias())) {
    setObjectName("fmDadosEstab");
    setWindowTitle("Tevora - Informações Referentes ao Estabelecimento");
    resize(960, 700);
    montaTela();
    ligaCriticas();
    // The object is created with the dialog as its argument, and its pointer is not kept.
    new EnterComoTab(this);
    // Fills the bound fields for chave_ after every widget, binding and event filter is in place.
    carrega();
}

// Builds a line edit owned by the dialog. A largura of 0 leaves the text length unlimited here,
// and an empty dica adds no tooltip. ajuda is passed to defineContextoAjuda as the field's help
// context. Because the dialog is installed as the event filter, the dialog's eventFilter sees
// every event of this field.
QLineEdit* TfmDadosEstab::edicao(const char* nome, int largura, int ajuda, const QString& dica) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (largura > 0) LimitaTexto(*e, largura);
    if (!dica.isEmpty()) e->setToolTip(dica);
    defineContextoAjuda(e, ajuda);
    e->installEventFilter(this);
    return e;
}

// Like edicao, the radio button gets the dialog as its event filter. Its parent is the group box
// passed in, so it is laid out inside that box.
QRadioButton* TfmDadosEstab::opcao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QRadioButton(texto, pai);
    b->setObjectName(nome);
    b->installEventFilter(this);
    return b;
}

// Builds the "..." lookup button beside a code field. The tooltip text doubles as its accessible
// name because the button shows no readable label. No event filter is installed on it.
QToolButton* TfmDadosEstab::busca(const char* nome, const QString& dica) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText("...");
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

// The label becomes the field's buddy, so its '&' mnemonic moves focus to the field. The field
// takes the label text, minus '&' and trimmed, as its accessible name only when it has none yet,
// so the first label attached wins. For example, "&Razão Social " gives "Razão Social".
QLabel* TfmDadosEstab::rotulo(const QString& texto, QWidget* campo) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(campo);
    if (campo->accessibleName().isEmpty()) campo->setAccessibleName(QString(texto).remove('&').trimmed());
    return l;
}

// The five tabs are added in a fixed order, and the two continuation tabs share the same title.
// Every widget must exist before ordemTab chains the tab order, so ordemTab is called last.
void TfmDadosEstab::montaTela() {
    pcDados_ = new QTabWidget(this);
    pcDados_->setObjectName("pcDados");
    pcDados_->addTab(montaCadastrais(), "Informações Cadastrais");
    pcDados_->addTab(montaEconomicas(), "Informações Econômicas");
    pcDados_->addTab(montaPortePat(), "Informações Econômicas (Cont)");
    pcDados_->addTab(montaPat(), "Informações Econômicas (Cont)");
    pcDados_->addTab(montaSindicais(), "Informações Sindicais");

    btOk_ = new QPushButton("&Ok", this);
    btOk_->setObjectName("btOk");
    btVinculos_ = new QPushButton("&Vínculos", this);
    btVinculos_->setObjectName("btVinculos");
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");
    btAjuda_ = new QPushButton("&Ajuda", this);
    btAjuda_->setObjectName("btAjuda");
    // Turns off auto-default so a focused button is not triggered when Enter is pressed, which
    // leaves Enter free to move between fields.
    for (auto* b : {btOk_, btVinculos_, btCancelar_, btAjuda_}) b->setAutoDefault(false);
    connect(btOk_, &QPushButton::clicked, this, &TfmDadosEstab::ok);
    connect(btVinculos_, &QPushButton::clicked, this, &TfmDadosEstab::vinculos);
    // Cancel closes the dialog through reject, without going through ok.
    connect(btCancelar_, &QPushButton::clicked, this, &TfmDadosEstab::reject);
    connect(btAjuda_, &QPushButton::clicked, this, &TfmDadosEstab::ajuda);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (auto* b : {btOk_, btVinculos_, btCancelar_, btAjuda_}) botoes->addWidget(b);

    auto* l = new QVBoxLayout(this);
    l->addWidget(montaTopo());
    // The stretch factor 1 gives the tab widget all extra vertical space, while the top area, the
    // notes line and the buttons keep their natural heights.
    l->addWidget(pcDados_, 1);
    l->addWidget(new LinhaDeNotas(this));
    l->addLayout(botoes);
    ordemTab();
}

// Builds the header above the tabs and binds its fields: the inscription type, the linked CEI, the
// company-use text, the corporate name, the declaration type, the closing date and the activity
// answer.
QWidget* TfmDadosEstab::montaTopo() {
    auto* topo = new QWidget(this);
    // The year-base panel is only created and styled here, in a sunken frame with bold centered
    // text; its text is not set in this method.
    paAnoBase_ = new QLabel(topo);
    paAnoBase_->setObjectName("paAnoBase");
    paAnoBase_->setFrameShape(QFrame::Panel);
    paAnoBase_->setFrameShadow(QFrame::Sunken);
    paAnoBase_->setAlignment(Qt::AlignCenter);
    QFont negrito = paAnoBase_->font();
    negrito.setBold(true);
    paAnoBase_->setFont(negrito);

    dbrTipoInscr_ = grupo("Tipo", "dbrTipoInscr", topo);
    defineContextoAjuda(dbrTipoInscr_, 115);
    rbCnpj_ = opcao("CNPJ", "rbCnpj", dbrTipoInscr_);
    rbCei_ = opcao("CEI", "rbCei", dbrTipoInscr_);
    auto* lTipo = new QHBoxLayout(dbrTipoInscr_);
    lTipo->addWidget(rbCnpj_);
    lTipo->addWidget(rbCei_);
    grupoTipo_.addButton(rbCnpj_);
    // grupoTipo_ receives both radios explicitly, and the group is bound to its column at the end
    // of this method.
    grupoTipo_.addButton(rbCei_);
    // Shown, never changed here.
    dbrTipoInscr_->setEnabled(false);

    // A largura of 0 means no length limit. The inscription is read-only and takes no focus, so
    // Tab skips it, and it is absent from ordemTab.
    mdInscricao_ = edicao("mdInscricao", 0, 28);
    tevora::ui::SoLeitura(mdInscricao_);
    mdInscricao_->setFocusPolicy(Qt::NoFocus);
    edPrefixo_ = edicao("edPrefixo", 2, 29);
    tevora::ui::SoLeitura(edPrefixo_);
    edPrefixo_->setFocusPolicy(Qt::NoFocus);
    meCeiVinc_ = edicao("meCeiVinc", 0, 30, "Informe a inscrição CEI Vinculado.");
    // The company-use text is limited to 12 characters; its width is capped further below.
    deUsoEmpresa_ = edicao("deUsoEmpresa", 12, 32, "Informação de uso exclusivo da empresa.");
    deRazao_ = edicao("deRazao", 52, 117, "Informe a Razão Social do estabelecimento.");
    edTotalEmpreg_ = edicao("edTotalEmpreg", 0, 0);
    tevora::ui::SoLeitura(edTotalEmpreg_);
    edTotalEmpreg_->setFocusPolicy(Qt::NoFocus);
    edTotalEmpreg_->setAlignment(Qt::AlignRight);
    // The width fits nineteen '9' digits in the current font, plus 16 pixels of padding. It is
    // shared by the inscription and the linked CEI so both boxes line up.
    const int largura18 = mdInscricao_->fontMetrics().horizontalAdvance(QString(19, '9')) + 16;
    mdInscricao_->setMinimumWidth(largura18);
    meCeiVinc_->setMinimumWidth(largura18);
    // The prefix box is capped to about three wide characters, and the employee total below to
    // seven digits.
    edPrefixo_->setMaximumWidth(mdInscricao_->fontMetrics().horizontalAdvance("WWW") + 16);
    edTotalEmpreg_->setMaximumWidth(mdInscricao_->fontMetrics().horizontalAdvance("9999999") + 16);

    dgTipoKivo_ = grupo("Tipo de Declaração", "dgTipoKivo", topo);
    defineContextoAjuda(dgTipoKivo_, 27);
    rbComEmpregados_ = opcao("Com Empregados", "rbComEmpregados", dgTipoKivo_);
    rbSemEmpregados_ = opcao("Sem Empregados", "rbSemEmpregados", dgTipoKivo_);
    auto* lKivo = new QVBoxLayout(dgTipoKivo_);
    lKivo->addWidget(rbComEmpregados_);
    lKivo->addWidget(rbSemEmpregados_);

    dgEmAtividade_ = grupo("Exerceu atividade no ano-base", "dgEmAtividade", topo);
    defineContextoAjuda(dgEmAtividade_, 171);
    rbAtividadeSim_ = opcao("Sim", "rbAtividadeSim", dgEmAtividade_);
    rbAtividadeNao_ = opcao("Não", "rbAtividadeNao", dgEmAtividade_);
    auto* lAtividade = new QHBoxLayout(dgEmAtividade_);
    lAtividade->addWidget(rbAtividadeSim_);
    lAtividade->addWidget(rbAtividadeNao_);

    gbEncerramento_ = grupo("Encerramento Atividades", "gbEncerramento", topo);
    cbEncerramento_ = new QCheckBox("Encerro&u as Atividades", gbEncerramento_);
    cbEncerramento_->setObjectName("cbEncerramento");
    defineContextoAjuda(cbEncerramento_, 60);
    cbEncerramento_->installEventFilter(this);
    deDataEncerramento_ = edicao("deDataEncerramento", 0, 61);
    // A grid with a stretching empty column 4 keeps the checkbox, label, date and format hint
    // packed to the left.
    auto* fEncerramento = new QGridLayout(gbEncerramento_);
    fEncerramento->addWidget(cbEncerramento_, 0, 0);
    auto* lbData = rotulo("&Data de Encerramento", deDataEncerramento_);
    fEncerramento->addWidget(lbData, 0, 1);
    fEncerramento->addWidget(deDataEncerramento_, 0, 2);
    fEncerramento->addWidget(new QLabel("(DD/MM/AAAA)", gbEncerramento_), 0, 3);
    fEncerramento->setColumnStretch(4, 1);

    auto* fInscricao = new QFormLayout;
    fInscricao->addRow(rotulo("Número", mdInscricao_), mdInscricao_);
    fInscricao->addRow(rotulo("Prefixo", edPrefixo_), edPrefixo_);
    lbCeiVinc_ = rotulo("CEI Vinculado", meCeiVinc_);
    lbCeiVinc_->setObjectName("lbCeiVinc");
    fInscricao->addRow(lbCeiVinc_, meCeiVinc_);
    auto* linhaInscricao = new QHBoxLayout;
    linhaInscricao->addWidget(dbrTipoInscr_);
    linhaInscricao->addLayout(fInscricao);
    linhaInscricao->addStretch();
    auto* fUso = new QFormLayout;
    fUso->addRow(rotulo("&Para Uso da Empresa", deUsoEmpresa_), deUsoEmpresa_);
    fUso->addRow(rotulo("Total Empregados", edTotalEmpreg_), edTotalEmpreg_);
    // Caps the company-use box at the width of fourteen 'W' characters, a little more than its
    // 12-character limit.
    deUsoEmpresa_->setMaximumWidth(deUsoEmpresa_->fontMetrics().horizontalAdvance(QString(14, 'W')));
    linhaInscricao->addLayout(fUso);
    linhaInscricao->addWidget(dgTipoKivo_);
    auto* linhaRazao = new QHBoxLayout;
    linhaRazao->addWidget(rotulo("&Razão Social ", deRazao_));
    linhaRazao->addWidget(deRazao_, 1);
    auto* linhaEncerramento = new QHBoxLayout;
    linhaEncerramento->addWidget(gbEncerramento_, 1);
    linhaEncerramento->addWidget(dgEmAtividade_);
    auto* g = new QVBoxLayout(topo);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(paAnoBase_);
    g->addLayout(linhaInscricao);
    g->addLayout(linhaRazao);
    g->addLayout(linhaEncerramento);

    // The stored codes are "1" for CNPJ and "3" for CEI. Only these two values map onto a radio
    // here.
    vinculacao_.opcoes(&grupoTipo_, "InInscrEstabelecimento", {{rbCnpj_, "1"}, {rbCei_, "3"}});
    // Keeps a pointer to the binding object that opcoes returns by reference, and the same holds
    // for grAtividade_. Declaration type is stored as "0" with employees and "1" without.
    grKivo_ = &vinculacao_.opcoes(&grupoKivo_, "InKivoNegEstabelecimento",
                                  {{rbComEmpregados_, "0"}, {rbSemEmpregados_, "1"}});
    grAtividade_ =
        &vinculacao_.opcoes(&grupoAtividade_, "InAtividadeAnoBase", {{rbAtividadeSim_, "1"}, {rbAtividadeNao_, "2"}});
    // The linked CEI is keyed as 12 digits and stored as 14: written back by the save.
    ceiVinc_ = new CampoTexto(meCeiVinc_, "CoCgcVinculado", kMascaraCeiVinculado, kMascaraCei);
    ceiVinc_->setParent(this);
    // maiusculas is chained on the returned binding, so the company-use text and the corporate
    // name are upper-cased.
    usoEmpresa_ = &vinculacao_.texto(deUsoEmpresa_, "TxUsoEstabelecimento").maiusculas();
    razao_ = &vinculacao_.texto(deRazao_, "NoRazaoEstabelecimento").maiusculas();
    // The date uses the same mask for entry and storage, with separators that match the
    // "(DD/MM/AAAA)" hint beside it.
    dataEncerramento_ =
        &vinculacao_.texto(deDataEncerramento_, "DaEncerramentoAtividade", "99/99/9999;0;", "99/99/9999;0;");
    // idClicked fires on a user click in the group, which runs escolheKivo.
    connect(&grupoKivo_, &QButtonGroup::idClicked, this, &TfmDadosEstab::escolheKivo);
    // clicked fires only on user interaction, not when the box is checked from code, so loading a
    // stored value does not run marcaEncerramento.
    connect(cbEncerramento_, &QCheckBox::clicked, this, &TfmDadosEstab::marcaEncerramento);
    return topo;
}

// Builds the address tab: street, number, complement, district, CEP, municipality with its lookup,
// phone and e-mail, and binds each field to its column.
QWidget* TfmDadosEstab::montaCadastrais() {
    auto* p = new QWidget(this);
    p->setObjectName("tsCadastrais");
    deLogradouro_ = edicao("deLogradouro", 40, 35);
    deNumero_ = edicao("deNumero", 6, 36);
    deComplemento_ = edicao("deComplemento", 21, 37);
    deBairro_ = edicao("deBairro", 19, 38);
    deCEP_ = edicao("deCEP", 0, 39);
    deMunicipio_ = edicao("deMunicipio", 0, 42, "F4: relação de municípios");
    sbCodMunicipio_ = busca("sbCodMunicipio", "Relação de municípios");
    deNomeMunicipio_ = edicao("deNomeMunicipio", 30, 42);
    deSiglaUF_ = edicao("deSiglaUF", 2, 42);
    // The municipality name and UF are read-only and unfocusable, so only the code can be typed.
    for (auto* e : {deNomeMunicipio_, deSiglaUF_}) {
        tevora::ui::SoLeitura(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    deDDD_ = edicao("deDDD", 2, 45);
    deTelefone_ = edicao("deTelefone", 8, 45);
    deEmail_ = edicao("deEmail", 45, 40);
    // One validator is shared by the three fields, and it accepts only digits, including an empty
    // text. The validator is owned by the dialog.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (auto* e : {deNumero_, deDDD_, deTelefone_}) e->setValidator(digitos);
    // Widths are sized in digit widths plus 16 pixels of padding. For example, the DDD fits four
    // digits for a two-character field.
    const int larguraDigito = deNumero_->fontMetrics().horizontalAdvance('9');
    deNumero_->setMaximumWidth(larguraDigito * 8 + 16);
    deDDD_->setMaximumWidth(larguraDigito * 4 + 16);
    deTelefone_->setMaximumWidth(larguraDigito * 10 + 16);
    deCEP_->setMaximumWidth(larguraDigito * 11 + 16);
    deMunicipio_->setMaximumWidth(larguraDigito * 10 + 16);
    deSiglaUF_->setMaximumWidth(larguraDigito * 4 + 16);

    auto* f = new QGridLayout(p);
    f->addWidget(rotulo("&Logradouro ( rua, avenida, praça, ... )", deLogradouro_), 0, 0, 1, 3);
    f->addWidget(rotulo("&Número", deNumero_), 0, 3);
    f->addWidget(deLogradouro_, 1, 0, 1, 3);
    f->addWidget(deNumero_, 1, 3);
    f->addWidget(rotulo("Complemento ( apto, sala... )", deComplemento_), 2, 0);
    f->addWidget(rotulo("&Bairro/Distrito", deBairro_), 2, 1, 1, 2);
    f->addWidget(rotulo("C&EP", deCEP_), 2, 3);
    f->addWidget(deComplemento_, 3, 0);
    f->addWidget(deBairro_, 3, 1, 1, 2);
    f->addWidget(deCEP_, 3, 3);

    auto* gMunicipio = grupo("Município", "gbMunicipio", p);
    auto* lm = new QGridLayout(gMunicipio);
    lm->addWidget(rotulo("Códi&go", deMunicipio_), 0, 0);
    lm->addWidget(rotulo("Nome", deNomeMunicipio_), 0, 2);
    lm->addWidget(rotulo("UF", deSiglaUF_), 0, 3);
    lm->addWidget(deMunicipio_, 1, 0);
    lm->addWidget(sbCodMunicipio_, 1, 1);
    lm->addWidget(deNomeMunicipio_, 1, 2);
    lm->addWidget(deSiglaUF_, 1, 3);
    lm->setColumnStretch(2, 1);
    f->addWidget(gMunicipio, 4, 0, 1, 4);

    auto* gTelefone = grupo("Telefone Estabelecimento ", "gbTelefone", p);
    auto* lt = new QGridLayout(gTelefone);
    lt->addWidget(rotulo("DDD", deDDD_), 0, 0);
    lt->addWidget(rotulo("Nú&mero", deTelefone_), 0, 1);
    lt->addWidget(deDDD_, 1, 0);
    lt->addWidget(deTelefone_, 1, 1);
    f->addWidget(gTelefone, 5, 0);
    auto* lEmail = new QVBoxLayout;
    lEmail->addStretch();
    lEmail->addWidget(rotulo("E-ma&il do Estabelecimento", deEmail_));
    lEmail->addWidget(deEmail_);
    f->addLayout(lEmail, 5, 1, 1, 3);
    f->setRowStretch(6, 1);
    f->setColumnStretch(0, 3);
    f->setColumnStretch(1, 2);

    logradouro_ = &vinculacao_.texto(deLogradouro_, "EdEstabelecimento").maiusculas();
    // The number, the PAT counts, percentages and amounts are screen texts written back by the save.
    numero_ = new CampoTexto(deNumero_, "NuEnderecoEstabelecimento", {}, {});
    numero_->setParent(this);
    complemento_ = &vinculacao_.texto(deComplemento_, "TxComplemEstabelecimento").maiusculas();
    bairro_ = &vinculacao_.texto(deBairro_, "NoBairroEstabelecimento").maiusculas();
    // The CEP and municipality code use the same mask for entry and storage.
    cep_ = &vinculacao_.texto(deCEP_, "CoCepEstabelecimento", "99999-999;0;", "99999-999;0;");
    municipio_ = &vinculacao_.texto(deMunicipio_, "CoMunicipio", "99-99999;0;", "99-99999;0;");
    nomeMunicipio_ = &vinculacao_.texto(deNomeMunicipio_, "NoMunicEstabelecimento");
    siglaUf_ = &vinculacao_.texto(deSiglaUF_, "SgUf");
    ddd_ = &vinculacao_.texto(deDDD_, "NuDDD");
    telefone_ = &vinculacao_.texto(deTelefone_, "NuTelefone");
    email_ = &vinculacao_.texto(deEmail_, "TxEmailEstabelecimento");
    // Lower-cases the e-mail as it is typed while keeping the caret in place. textEdited is not
    // emitted by setText, so the correction does not trigger itself again. For example, typing
    // "Ana@X" becomes "ana@x", with the cursor where it was.
    connect(deEmail_, &QLineEdit::textEdited, deEmail_, [this](const QString& t) {
        if (t != t.toLower()) {
            int pos = deEmail_->cursorPosition();
            deEmail_->setText(t.toLower());
            // setText moves the caret to the end, so the saved position is restored.
            deEmail_->setCursorPosition(pos);
        }
    });
    connect(sbCodMunicipio_, &QToolButton::clicked, this, &TfmDadosEstab::procuraMunicipio);
    // ConsultaPorF4 ties the code field to its lookup button under the F4 key named in the field's
    // tooltip.
    ConsultaPorF4(deMunicipio_, sbCodMunicipio_);
    return p;
}

// Builds the economic tab: the CNAE and legal-nature codes, each with a lookup button and a
// read-only description, and the owner count and base month, which are digits only.
QWidget* TfmDadosEstab::montaEconomicas() {
    auto* p = new QWidget(this);
    p->setObjectName("tsEconomicas");
    deCNAE_ = edicao("deCNAE", 0, 193, "F4: relação de atividades econômicas");
    sbCNAE_ = busca("sbCNAE", "Relação de atividades econômicas");
    edTxCNAE_ = edicao("edTxCNAE", 0, 46);
    deNatJuridica_ = edicao("deNatJuridica", 0, 47, "F4: relação de naturezas jurídicas");
    sbNatJuridica_ = busca("sbNatJuridica", "Relação de naturezas jurídicas");
    edTxNatJuridica_ = edicao("edTxNatJuridica", 0, 47);
    for (auto* e : {edTxCNAE_, edTxNatJuridica_}) {
        tevora::ui::SoLeitura(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    deProprietarios_ = edicao("deProprietarios", 2, 53);
    deDataBase_ = edicao("deDataBase", 2, 54);
    auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    deProprietarios_->setValidator(digitos);
    deDataBase_->setValidator(digitos);
    const int larguraDigito = deCNAE_->fontMetrics().horizontalAdvance('9');
    deCNAE_->setMaximumWidth(larguraDigito * 12 + 16);
    deNatJuridica_->setMaximumWidth(larguraDigito * 7 + 16);
    deProprietarios_->setMaximumWidth(larguraDigito * 4 + 16);
    deDataBase_->setMaximumWidth(larguraDigito * 4 + 16);

    // Lays out each code group the same way: the code and its button in columns 0 and 1, and a
    // description in column 2 that takes the spare width.
    auto linhaCodigo = [this](QGroupBox* g, QLineEdit* codigo, QToolButton* b, QLineEdit* texto) {
        auto* l = new QGridLayout(g);
        l->addWidget(rotulo("Código", codigo), 0, 0);
        l->addWidget(codigo, 1, 0);
        l->addWidget(b, 1, 1);
        l->addWidget(rotulo("Descrição", texto), 0, 2);
        l->addWidget(texto, 1, 2);
        l->setColumnStretch(2, 1);
    };
    auto* gCnae = grupo("Atividade &Econômica (CNAE)", "gbCnae", p);
    linhaCodigo(gCnae, deCNAE_, sbCNAE_, edTxCNAE_);
    auto* gNatureza = grupo("Natureza &Jurídica", "gbNatureza", p);
    linhaCodigo(gNatureza, deNatJuridica_, sbNatJuridica_, edTxNatJuridica_);
    auto* gProprietarios = grupo("Proprietários", "gbProprietarios", p);
    auto* lp = new QHBoxLayout(gProprietarios);
    lp->addWidget(rotulo("Informe o &número de proprietários", deProprietarios_));
    lp->addWidget(deProprietarios_);
    lp->addStretch();
    auto* gDataBase = grupo("Data-Base", "gbDataBase", p);
    auto* ld = new QHBoxLayout(gDataBase);
    ld->addWidget(rotulo("&Mês", deDataBase_));
    ld->addWidget(deDataBase_);
    ld->addStretch();
    auto* l = new QGridLayout(p);
    l->addWidget(gCnae, 0, 0, 1, 2);
    l->addWidget(gNatureza, 1, 0, 1, 2);
    l->addWidget(gProprietarios, 2, 0);
    l->addWidget(gDataBase, 2, 1);
    l->setRowStretch(3, 1);

    // The CNAE is bound with maiusculas, so any letter typed into it is stored in upper case.
    cnae_ = &vinculacao_.texto(deCNAE_, "CoCnae2", "99.99-9/99;0;", "99.99-9/99;0;").maiusculas();
    natureza_ = &vinculacao_.texto(deNatJuridica_, "CoNaturezaJuridica", "999-9;0;", "999-9;0;");
    // The owner count and base month use CampoTexto without masks, like the other counts in this
    // dialog.
    proprietarios_ = new CampoTexto(deProprietarios_, "NuProprietEstabelecimento", {}, {});
    proprietarios_->setParent(this);
    mesDataBase_ = new CampoTexto(deDataBase_, "MeDataBase", {}, {});
    mesDataBase_->setParent(this);
    connect(sbCNAE_, &QToolButton::clicked, this, &TfmDadosEstab::procuraCnae);
    connect(sbNatJuridica_, &QToolButton::clicked, this, &TfmDadosEstab::procuraNatureza);
    ConsultaPorF4(deCNAE_, sbCNAE_);
    ConsultaPorF4(deNatJuridica_, sbNatJuridica_);
    return p;
}

// Builds the size, Simples and PAT tab. The four size radios come from two parallel arrays indexed
// together.
QWidget* TfmDadosEstab::montaPortePat() {
    auto* p = new QWidget(this);
    p->setObjectName("tsPorte");
    dgPorte_ = grupo("Porte do Estabelecimento", "dgPorte", p);
    defineContextoAjuda(dgPorte_, 55);
    const char* nomes[] = {"rbPorte1", "rbPorte2", "rbPorte3", "rbPorte4"};
    const QString textos[] = {"Microempresa", "Empresa de Pequeno Porte",
                              "Empresa/orgão não classificados nos ítens anteriores", "Microempreendedor Individual"};
    auto* lp = new QVBoxLayout(dgPorte_);
    for (int i = 0; i < 4; ++i) {
        rbPorte_[i] = opcao(textos[i], nomes[i], dgPorte_);
        lp->addWidget(rbPorte_[i]);
    }
    dgOptanteSimples_ = grupo("Optante pelo Simples", "dgOptanteSimples", p);
    defineContextoAjuda(dgOptanteSimples_, 56);
    rbSimplesSim_ = opcao("Sim", "rbSimplesSim", dgOptanteSimples_);
    rbSimplesNao_ = opcao("Não", "rbSimplesNao", dgOptanteSimples_);
    auto* ls = new QHBoxLayout(dgOptanteSimples_);
    ls->addWidget(rbSimplesSim_);
    ls->addWidget(rbSimplesNao_);
    auto* gPat = grupo("Programa de Alimentação do Trabalhador (PAT)", "gbPat", p);
    dgPat_ = grupo("Participa do PAT?", "dgPat", gPat);
    defineContextoAjuda(dgPat_, 58);
    rbPatSim_ = opcao("Sim", "rbPatSim", dgPat_);
    rbPatNao_ = opcao("Não", "rbPatNao", dgPat_);
    auto* lpat = new QHBoxLayout(dgPat_);
    lpat->addWidget(rbPatSim_);
    lpat->addWidget(rbPatNao_);
    (new QVBoxLayout(gPat))->addWidget(dgPat_);
    auto* l = new QVBoxLayout(p);
    l->addWidget(dgPorte_);
    l->addWidget(dgOptanteSimples_);
    l->addWidget(gPat);
    l->addStretch();

    std::vector<std::pair<QAbstractButton*, std::string>> portes;
    // Size codes follow the radio order: rbPorte_[0] stores "1" and rbPorte_[3] stores "4".
    for (int i = 0; i < 4; ++i) portes.emplace_back(rbPorte_[i], std::to_string(i + 1));
    grPorte_ = &vinculacao_.opcoes(&grupoPorte_, "InPorte", portes);
    // Simples and PAT both store "1" for yes and "2" for no.
    grSimples_ = &vinculacao_.opcoes(&grupoSimples_, "InOptanteSimples", {{rbSimplesSim_, "1"}, {rbSimplesNao_, "2"}});
    grPat_ = &vinculacao_.opcoes(&grupoPat_, "InParticipaPAT", {{rbPatSim_, "1"}, {rbPatNao_, "2"}});
    // Only the size and PAT groups are connected to handlers here. Simples has no handler in this
    // method.
    connect(&grupoPorte_, &QButtonGroup::idClicked, this, &TfmDadosEstab::escolhePorte);
    connect(&grupoPat_, &QButtonGroup::idClicked, this, &TfmDadosEstab::escolhePat);
    return p;
}

// Builds the PAT detail tab: two worker counts and six percentages. The arrays nomes, textos and
// colunas must stay aligned by index, since entry i of each describes the same field.
QWidget* TfmDadosEstab::montaPat() {
    auto* p = new QWidget(this);
    p->setObjectName("tsPat");
    paPat_ = grupo("Número de Trabalhadores Beneficiados pelo PAT", "paPat", p);
    dePATVincMaior5_ = edicao("dePATVincMaior5", 6, 58);
    dePATVincMenor5_ = edicao("dePATVincMenor5", 6, 58);
    const char* nomes[] = {"dePoServicoProprio",   "dePoAdmCozinha",    "dePoRefeicaoTransportadora",
                           "dePoRefeicaoConvenio", "dePoCestaAlimento", "dePoAlimentacaoConvenio"};
    const QString textos[] = {"&Serviço Próprio (%)",         "Adm&inistração de Cozinhas (%)",
                              "Refeições &Transportadas (%)", "Re&feição Convênio (%)",
                              "C&esta de Alimentos (%)",      "A&limentação Convênio (%)"};
    // One digits-only validator is shared by all eight numeric fields of this tab.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    auto* l = new QGridLayout(paPat_);
    l->addWidget(rotulo("Trabalhadores com &mais de 5 salários mínimos", dePATVincMaior5_), 0, 0);
    l->addWidget(dePATVincMaior5_, 0, 1);
    l->addWidget(rotulo("Trabalhadores com me&nos/igual a 5 salários mínimos", dePATVincMenor5_), 1, 0);
    l->addWidget(dePATVincMenor5_, 1, 1);
    // Every field in the tab is capped at eight digits of width plus 16 pixels of padding.
    const int largura = dePATVincMaior5_->fontMetrics().horizontalAdvance('9') * 8 + 16;
    for (auto* e : {dePATVincMaior5_, dePATVincMenor5_}) {
        e->setValidator(digitos);
        e->setMaximumWidth(largura);
    }
    const char* colunas[] = {"PoServicoProprio",   "PoAdmCozinha",    "PoRefeicaoTransportadora",
                             "PoRefeicaoConvenio", "PoCestaAlimento", "PoAlimentacaoConvenio"};
    for (int i = 0; i < 6; ++i) {
        // Each percentage is limited to 3 characters and accepts digits only, so at most "999" can
        // be typed.
        dePercentual_[i] = edicao(nomes[i], 3, 58);
        dePercentual_[i]->setValidator(digitos);
        dePercentual_[i]->setMaximumWidth(largura);
        // The percentage rows start at grid row 2, below the two worker-count rows.
        l->addWidget(rotulo(textos[i], dePercentual_[i]), 2 + i, 0);
        l->addWidget(dePercentual_[i], 2 + i, 1);
        percentuais_[i] = new CampoTexto(dePercentual_[i], colunas[i], {}, {});
        percentuais_[i]->setParent(this);
    }
    l->setColumnStretch(2, 1);
    auto* lp = new QVBoxLayout(p);
    lp->addWidget(paPat_);
    lp->addStretch();
    patMaior5_ = new CampoTexto(dePATVincMaior5_, "NuVinculoPatMaior5", {}, {});
    patMaior5_->setParent(this);
    patMenor5_ = new CampoTexto(dePATVincMenor5_, "NuVinculoPatMenor5", {}, {});
    patMenor5_->setParent(this);
    return p;
}

// Builds the union-contribution tab: whether collection was centralized and by which CNPJ, the
// union contribution, membership, and three further contributions, each with a beneficiary CNPJ
// and an amount.
QWidget* TfmDadosEstab::montaSindicais() {
    auto* p = new QWidget(this);
    p->setObjectName("tsSindicais");
    auto* g = grupo("Contribuição (Tributo) Sindical", "gbSindical", p);
    dbrCentralizada_ = grupo("O recolhimento da Contribuição Sindical foi centralizado em outro estabelecimento "
                             "(matriz/filial)?",
                             "dbrCentralizada", g);
    defineContextoAjuda(dbrCentralizada_, 125);
    rbCentralizadaSim_ = opcao("Sim", "rbCentralizadaSim", dbrCentralizada_);
    rbCentralizadaNao_ = opcao("Não", "rbCentralizadaNao", dbrCentralizada_);
    auto* lc = new QHBoxLayout(dbrCentralizada_);
    lc->addWidget(rbCentralizadaSim_);
    lc->addWidget(rbCentralizadaNao_);
    lc->addStretch();
    dbeCNPJCentralizada_ = edicao("dbeCNPJCentralizada", 0, 175);
    deSindical_ = edicao("deSindical", 0, 175);
    deValorSindical_ = edicao("deValorSindical", 12, 175);
    dbrSindicato_ = grupo("Empresa é Filiada a Sindicato?", "dbrSindicato", g);
    defineContextoAjuda(dbrSindicato_, 200);
    rbSindicatoSim_ = opcao("Sim", "rbSindicatoSim", dbrSindicato_);
    rbSindicatoNao_ = opcao("Não", "rbSindicatoNao", dbrSindicato_);
    auto* ls = new QHBoxLayout(dbrSindicato_);
    ls->addWidget(rbSindicatoSim_);
    ls->addWidget(rbSindicatoNao_);
    ls->addStretch();
    deAssociativa_ = edicao("deAssociativa", 0, 175);
    deValorAssociativa_ = edicao("deValorAssociativa", 12, 175);
    deAssistencial_ = edicao("deAssistencial", 0, 175);
    deValorAssistencial_ = edicao("deValorAssistencial", 12, 175);
    deConfederativa_ = edicao("deConfederativa", 0, 175);
    deValorConfederativa_ = edicao("deValorConfederativa", 12, 175);
    // The CNPJ boxes get at least the width of nineteen digits, and the amount boxes at most that
    // width.
    const int largura = deSindical_->fontMetrics().horizontalAdvance(QString(19, '9')) + 16;
    for (auto* e : {dbeCNPJCentralizada_, deSindical_, deAssociativa_, deAssistencial_, deConfederativa_})
        e->setMinimumWidth(largura);
    for (auto* e : {deValorSindical_, deValorAssociativa_, deValorAssistencial_, deValorConfederativa_}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(largura);
    }

    auto* l = new QGridLayout(g);
    l->addWidget(dbrCentralizada_, 0, 0, 1, 3);
    l->addWidget(rotulo("Estabelecimento Centralizador - C&NPJ", dbeCNPJCentralizada_), 1, 0);
    l->addWidget(dbeCNPJCentralizada_, 1, 1);
    // These column headers are plain labels with no buddy, which is why the union amount gets its
    // accessible name explicitly below.
    l->addWidget(new QLabel("CNPJ da Entidade Beneficiária", g), 2, 1);
    l->addWidget(new QLabel("Valor Total Recolhido (R$)", g), 2, 2);
    l->addWidget(rotulo("Contribuição &Sindical", deSindical_), 3, 0);
    l->addWidget(deSindical_, 3, 1);
    l->addWidget(deValorSindical_, 3, 2);
    deValorSindical_->setAccessibleName("Valor Total Recolhido (R$)");
    l->addWidget(dbrSindicato_, 4, 0, 1, 3);
    l->addWidget(rotulo("Contribuição Associa&tiva\n(Mensalidade Sindical do Filiado)", deAssociativa_), 5, 0);
    l->addWidget(deAssociativa_, 5, 1);
    l->addWidget(deValorAssociativa_, 5, 2);
    l->addWidget(rotulo("Contribuição Ass&istencial", deAssistencial_), 6, 0);
    l->addWidget(deAssistencial_, 6, 1);
    l->addWidget(deValorAssistencial_, 6, 2);
    l->addWidget(rotulo("Contribuição Con&federativa", deConfederativa_), 7, 0);
    l->addWidget(deConfederativa_, 7, 1);
    l->addWidget(deValorConfederativa_, 7, 2);
    // The accessible name is built from the object name with its first seven characters dropped.
    // For example, "deValorAssociativa" gives "Valor Associativa".
    for (auto* v : {deValorAssociativa_, deValorAssistencial_, deValorConfederativa_})
        v->setAccessibleName("Valor " + v->objectName().mid(7));
    l->setColumnStretch(3, 1);
    auto* lp = new QVBoxLayout(p);
    lp->addWidget(g);
    lp->addStretch();

    // All five CNPJ fields use kMascaraCnpj for binding, and the loop below gives each one the
    // escaped display mask.
    cnpjCentralizada_ = &vinculacao_.texto(dbeCNPJCentralizada_, "CoCNPJCentralizada", kMascaraCnpj);
    cnpjSindical_ = &vinculacao_.texto(deSindical_, "CoCNPJSindical", kMascaraCnpj);
    cnpjAssociativa_ = &vinculacao_.texto(deAssociativa_, "CoCNPJAssociativa", kMascaraCnpj);
    cnpjAssistencial_ = &vinculacao_.texto(deAssistencial_, "CoCNPJAssistencial", kMascaraCnpj);
    cnpjConfederativa_ = &vinculacao_.texto(deConfederativa_, "CoCNPJConfederativa", kMascaraCnpj);
    for (auto* c : {cnpjCentralizada_, cnpjSindical_, cnpjAssociativa_, cnpjAssistencial_, cnpjConfederativa_})
        c->defineMascaraExibicao(kMascaraCnpjExibicao);
    // The centralized-collection and membership answers both store "1" for yes and "2" for no.
    grCentralizada_ = &vinculacao_.opcoes(&grupoCentralizada_, "InCentralizada",
                                          {{rbCentralizadaSim_, "1"}, {rbCentralizadaNao_, "2"}});
    grSindicato_ =
        &vinculacao_.opcoes(&grupoSindicato_, "InSindicalizada", {{rbSindicatoSim_, "1"}, {rbSindicatoNao_, "2"}});
    return p;
}

// Sets the tab order through the editable fields in screen order, across all tabs, ending with the
// buttons. Read-only fields and lookup buttons are left out of the list.
void TfmDadosEstab::ordemTab() {
    QWidget* ordem[] = {meCeiVinc_,
                        deUsoEmpresa_,
                        rbComEmpregados_,
                        rbSemEmpregados_,
                        deRazao_,
                        cbEncerramento_,
                        deDataEncerramento_,
                        rbAtividadeSim_,
                        rbAtividadeNao_,
                        deLogradouro_,
                        deNumero_,
                        deComplemento_,
                        deBairro_,
                        deCEP_,
                        deMunicipio_,
                        deDDD_,
                        deTelefone_,
                        deEmail_,
                        deCNAE_,
                        deNatJuridica_,
                        deProprietarios_,
                        deDataBase_,
                        rbPorte_[0],
                        rbPorte_[1],
                        rbPorte_[2],
                        rbPorte_[3],
                        rbSimplesSim_,
                        rbSimplesNao_,
                        rbPatSim_,
                        rbPatNao_,
                        dePATVincMaior5_,
                        dePATVincMenor5_,
                        dePercentual_[0],
                        dePercentual_[1],
                        dePercentual_[2],
                        dePercentual_[3],
                        dePercentual_[4],
                        dePercentual_[5],
                        rbCentralizadaSim_,
                        rbCentralizadaNao_,
                        dbeCNPJCentralizada_,
                        deSindical_,
                        deValorSindical_,
                        rbSindicatoSim_,
                        rbSindicatoNao_,
                        deAssociativa_,
                        deValorAssociativa_,
                        deAssistencial_,
                        deValorAssistencial_,
                        deConfederativa_,
                        deValorConfederativa_,
                        btOk_,
                        btVinculos_,
                        btCancelar_,
                        btAjuda_};
    // setTabOrder links each adjacent pair in the list, so a list of n widgets makes n-1 calls,
    // starting at the second entry.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

} // namespace tevora::ui
