/*
 * Edits the declaration's responsible person: the registry entry opens the dialog, the row is
 * read, and the answers are checked and written back. Each editor is tied to a column through a
 * CampoTexto kept in campos_, and atual_ holds the last accepted set of values. campos() builds a
 * candidate from atual_ and the editors, and the rules judge it: one field on leaving through
 * CriticasSaida, or all of them on Ok. An accepted candidate is shown back with mostra, so the
 * screen and atual_ move together. The constructor must build the widgets before ligaCriticas
 * registers checks on them, and carrega runs last.
 */
#include "entry/ui/TfmDadosResp.h"
#include "base/ui/CaixaSoLeitura.h"
#include "base/ui/LinhaDeNotas.h"

#include "base/ui/Comandos.h"
#include "base/ui/EnterComoTab.h"
#include "entry/ui/ConsultaPorF4.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/Vinculacao.h"
#include "validation/Mensagens.h"
#include "validation/Responsavel.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tevora::ui {

using entrada::CampoResponsavel;
using C = CampoResponsavel;

namespace {

// The main window frees the responsible data after the screen.
const RegistroComando registro{"miResp", [](ContextoTela& c) { TfmDadosResp(c, c.janela).exec(); }};

// The help topic is kept in the helpContext dynamic property.
void ajuda(QWidget* w, int topico) { w->setProperty("helpContext", topico); }

QLineEdit* edicao(const char* nome, int largura, int topico, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    // A width of 0 leaves the text length unlimited; masked fields rely on their mask.
    if (largura > 0) LimitaTexto(*e, largura);
    ajuda(e, topico);
    return e;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TfmDadosResp::TfmDadosResp(ContextoTela& contexto, QWidget* pai)
    : QDialog(pai), contexto_(contexto), regras_(contexto.referencias(), std::stoi(contexto.valores.anoBase)) {
    setObjectName("fmDadosResp");
    setWindowTitle("Informações do Responsável pela Declaração da Kivo");
    montaTela();
    ligaCriticas();
    new EnterComoTab(this);
    carrega();
}

void TfmDadosResp::montaTela() {
    auto* dados = new QGroupBox("Dados do Responsável", this);
    dados->setObjectName("gbResponsavel");

    auto* inscricao = new QGroupBox("Inscrição", dados);
    dbrTipoInscr_ = new QGroupBox("Tipo", inscricao);
    dbrTipoInscr_->setObjectName("dbrTipoInscr");
    ajuda(dbrTipoInscr_, 133);
    rbCnpj_ = new QRadioButton("CNPJ", dbrTipoInscr_);
    rbCnpj_->setObjectName("rbCnpj");
    rbCei_ = new QRadioButton("CEI", dbrTipoInscr_);
    rbCei_->setObjectName("rbCei");
    rbCpf_ = new QRadioButton("CPF", dbrTipoInscr_);
    rbCpf_->setObjectName("rbCpf");
    auto* lTipo = new QHBoxLayout(dbrTipoInscr_);
    for (auto* b : {rbCnpj_, rbCei_, rbCpf_}) {
        grupoTipo_.addButton(b);
        lTipo->addWidget(b);
    }
    // The number shares the type's page: the establishment screen's 46 is the activity's description.
    mdInscricao_ = edicao("mdInscricao", 0, 133, inscricao);
    deNome_ = edicao("deNome", 40, 117, dados);
    deLogradouro_ = edicao("deLogradouro", 40, 35, dados);
    deNumero_ = edicao("deNumero", 6, 36, dados);
    deComplemento_ = edicao("deComplemento", 21, 37, dados);
    deBairro_ = edicao("deBairro", 19, 38, dados);
    deCep_ = edicao("deCep", 0, 39, dados);
    auto* municipio = new QGroupBox("Dados do Município", dados);
    deCodMunicipio_ = edicao("deCodMunicipio", 0, 42, municipio);
    bbCodMunicipio_ = new QPushButton("...", municipio);
    bbCodMunicipio_->setObjectName("bbCodMunicipio");
    bbCodMunicipio_->setAccessibleName("Consultar municípios");
    bbCodMunicipio_->setToolTip("Consultar municípios (F4)");
    bbCodMunicipio_->setAutoDefault(false);
    // Wide enough for "..." plus 24 pixels of padding.
    bbCodMunicipio_->setFixedWidth(bbCodMunicipio_->fontMetrics().horizontalAdvance("...") + 24);
    deNomeMunicipio_ = edicao("deNomeMunicipio", 30, 43, municipio);
    deUF_ = edicao("deUF", 2, 44, municipio);
    for (auto* e : {deNomeMunicipio_, deUF_}) {
        // Name and UF accept no typing or focus; they change only through mostra.
        tevora::ui::SoLeitura(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto* telefone = new QGroupBox("Telefone", dados);
    deDDD_ = edicao("deDDD", 2, 45, telefone);
    deTelefone_ = edicao("deTelefone", 8, 45, telefone);
    deCpfResponsavel_ = edicao("deCpfResponsavel", 0, 204, dados);
    deNomeResp_ = edicao("deNomeResp", 52, 170, dados);
    deDataNascResp_ = edicao("deDataNascResp", 0, 209, dados);
    deEmail_ = edicao("deEmail", 45, 205, dados);

    auto rotulo = [](const QString& texto, QWidget* campo, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setBuddy(campo);
        campo->setAccessibleName(QString(texto).remove('&').trimmed());
        return l;
    };
    auto* lInscricao = new QHBoxLayout(inscricao);
    lInscricao->addWidget(dbrTipoInscr_);
    lInscricao->addWidget(rotulo("Nú&mero", mdInscricao_, inscricao));
    lInscricao->addWidget(mdInscricao_, 1);

    auto* lMunicipio = new QGridLayout(municipio);
    lMunicipio->addWidget(rotulo("Cód. M&unic.", deCodMunicipio_, municipio), 0, 0);
    lMunicipio->addWidget(deCodMunicipio_, 1, 0);
    lMunicipio->addWidget(bbCodMunicipio_, 1, 1);
    lMunicipio->addWidget(rotulo("Nome do Município", deNomeMunicipio_, municipio), 0, 2);
    lMunicipio->addWidget(deNomeMunicipio_, 1, 2);
    lMunicipio->addWidget(rotulo("UF", deUF_, municipio), 0, 3);
    lMunicipio->addWidget(deUF_, 1, 3);
    lMunicipio->setColumnStretch(2, 1);

    auto* lTelefone = new QHBoxLayout(telefone);
    lTelefone->addWidget(rotulo("&DDD", deDDD_, telefone));
    lTelefone->addWidget(deDDD_);
    lTelefone->addWidget(rotulo("Núme&ro", deTelefone_, telefone));
    lTelefone->addWidget(deTelefone_);
    lTelefone->addStretch();
    // Fields as wide as what they take.
    const QFontMetrics fm = fontMetrics();
    // Maximum width is the width of n nines plus 18 pixels. For example, the CPF's 15 leaves room
    // for its 11 digits and mask literals.
    auto largura = [&fm](QLineEdit* e, int n) { e->setMaximumWidth(fm.horizontalAdvance(QString(n, '9')) + 18); };
    largura(mdInscricao_, 19);
    largura(deNumero_, 7);
    largura(deCep_, 10);
    largura(deCodMunicipio_, 9);
    largura(deUF_, 3);
    largura(deDDD_, 3);
    largura(deTelefone_, 9);
    largura(deCpfResponsavel_, 15);
    largura(deDataNascResp_, 11);

    auto* f = new QFormLayout;
    f->addRow(rotulo("&Nome/Razão Social", deNome_, dados), deNome_);
    f->addRow(rotulo("Lo&gradouro (rua, avenida, praça,...)", deLogradouro_, dados), deLogradouro_);
    auto* linhaNumero = new QHBoxLayout;
    linhaNumero->addWidget(deNumero_);
    linhaNumero->addWidget(rotulo("Com&plemento", deComplemento_, dados));
    linhaNumero->addWidget(deComplemento_, 1);
    f->addRow(rotulo("Núm&ero", deNumero_, dados), linhaNumero);
    auto* linhaBairro = new QHBoxLayout;
    linhaBairro->addWidget(deBairro_, 1);
    linhaBairro->addWidget(rotulo("CEP", deCep_, dados));
    linhaBairro->addWidget(deCep_);
    f->addRow(rotulo("&Bairro/Distrito", deBairro_, dados), linhaBairro);
    auto* f2 = new QFormLayout;
    f2->addRow(rotulo("CP&F do Responsável", deCpfResponsavel_, dados), deCpfResponsavel_);
    f2->addRow(rotulo("Nome do Responsá&vel", deNomeResp_, dados), deNomeResp_);
    f2->addRow(rotulo("Data de Nasc&imento", deDataNascResp_, dados), deDataNascResp_);
    f2->addRow(rotulo("E-mai&l", deEmail_, dados), deEmail_);

    auto* lDados = new QVBoxLayout(dados);
    lDados->addWidget(inscricao);
    lDados->addLayout(f);
    lDados->addWidget(municipio);
    lDados->addWidget(telefone);
    lDados->addLayout(f2);

    btOk_ = new QPushButton("&Ok", this);
    btOk_->setObjectName("btOk");
    btCancelar_ = new QPushButton("&Cancelar", this);
    btCancelar_->setObjectName("btCancelar");
    // With auto-default off, no button becomes the default, so Enter is not taken as a click.
    for (auto* b : {btOk_, btCancelar_}) b->setAutoDefault(false);
    connect(btOk_, &QPushButton::clicked, this, &TfmDadosResp::ok);
    connect(btCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbCodMunicipio_, &QPushButton::clicked, this, &TfmDadosResp::buscaMunicipio);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk_);
    botoes->addWidget(btCancelar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(dados);
    l->addWidget(new LinhaDeNotas(this));
    l->addLayout(botoes);

    ConsultaPorF4(deCodMunicipio_, bbCodMunicipio_);
    // The read-only name and UF and the search button are left out, so Tab skips them.
    QWidget* ordem[] = {rbCnpj_,         rbCei_,    rbCpf_,         mdInscricao_,      deNome_,
                        deLogradouro_,   deNumero_, deComplemento_, deBairro_,         deCep_,
                        deCodMunicipio_, deDDD_,    deTelefone_,    deCpfResponsavel_, deNomeResp_,
                        deDataNascResp_, deEmail_,  btOk_,          btCancelar_};
    // Links each widget to the one before it, from the first radio button to Cancelar.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    auto campo = [this](QLineEdit* e, const char* coluna, const QString& foco, bool maiusculas) {
        // The CampoTexto is parented to the dialog, which owns it. campos_ is keyed by editor, and
        // campos_.at throws for an editor that was never mapped.
        auto* c = new CampoTexto(e, coluna, foco, {});
        c->setParent(this);
        if (maiusculas) c->maiusculas();
        campos_[e] = c;
    };
    campo(mdInscricao_, "CoCgcCeiResponsavel", "99999999999999;0;_", false);
    campo(deNome_, "NoResponsavelArquivo", {}, true);
    campo(deLogradouro_, "EdLogradouroRespArquivo", {}, true);
    campo(deNumero_, "NuLogradouroRespArquivo", {}, false);
    campo(deComplemento_, "TxComplementoRespArquivo", {}, true);
    campo(deBairro_, "NoBairroRespArquivo", {}, true);
    campo(deCep_, "CoCepRespArquivo", "99999-999;0;", false);
    campo(deCodMunicipio_, "CoMunicipioRespArquivo", "99-99999;0;", false);
    campo(deNomeMunicipio_, "NoMunicipioRespArquivo", {}, false);
    campo(deUF_, "SgUfRespArquivo", {}, false);
    campo(deDDD_, "NuFoneDDD", {}, false);
    campo(deTelefone_, "NuFoneAssinante", {}, false);
    campo(deCpfResponsavel_, "CoCpfResponsavel", "99999999999;0;_", false);
    campo(deNomeResp_, "NoResponsavelDeclaracao", {}, true);
    campo(deDataNascResp_, "DaNascimentoRespArquivo", "99/99/9999;0;", false);
    campo(deEmail_, "TxEMailRespArquivo", {}, false);
    // The masks of the CEP, municipality and date show all the time.
    campos_[deCep_]->defineMascaraExibicao("99999-999;0;");
    campos_[deCodMunicipio_]->defineMascaraExibicao("99-99999;0;");
    campos_[deDataNascResp_]->defineMascaraExibicao("99/99/9999;0;");
    // Watches the number field so entering it before choosing a type can be refused.
    mdInscricao_->installEventFilter(this);
}

void TfmDadosResp::ligaCriticas() {
    criticas_ = new CriticasSaida(this, contexto_.ui, contexto_.referencias());
    // Moving to Cancelar runs no leave check, so the user can always get out.
    criticas_->isenta(btCancelar_);
    const std::pair<QWidget*, C> saidas[] = {{mdInscricao_, C::Inscricao},
                                             {deNome_, C::Nome},
                                             {deLogradouro_, C::Logradouro},
                                             {deNumero_, C::Numero},
                                             {deComplemento_, C::Complemento},
                                             {deBairro_, C::Bairro},
                                             {deCep_, C::Cep},
                                             {deCodMunicipio_, C::Municipio},
                                             {deDDD_, C::Ddd},
                                             {deTelefone_, C::Telefone},
                                             {deEmail_, C::Email},
                                             {deCpfResponsavel_, C::Cpf},
                                             {deNomeResp_, C::NomeResponsavel},
                                             {deDataNascResp_, C::Nascimento}};
    for (auto [w, campo] : saidas) {
        criticas_->registra(
            w, [this, campo = campo] { return verifica(campo, true); }, Momento::Saida);
    }
    // The search button opens the lookup, which checks the municipality itself.
    criticas_->isentaSomente(deCodMunicipio_, {btCancelar_, bbCodMunicipio_});
}

void TfmDadosResp::carrega() {
    registro_ = entrada::LeResponsavel(contexto_.banco());
    atual_ = entrada::RegrasResponsavel::Carrega(registro_);
    mostra(atual_);
    // Type "1" selects CNPJ, "3" CEI and "4" CPF. Any other value leaves no button matched and
    // focus falls to CNPJ.
    QRadioButton* escolhido = atual_.tipo == "1"   ? rbCnpj_
                              : atual_.tipo == "3" ? rbCei_
                              : atual_.tipo == "4" ? rbCpf_
                                                   : nullptr;
    (escolhido ? escolhido : rbCnpj_)->setFocus();
}

entrada::CamposResponsavel TfmDadosResp::campos() const {
    // Starts from atual_, so values with no editor, such as the display mask and inscricao14,
    // carry over.
    entrada::CamposResponsavel c = atual_;
    c.tipo = rbCnpj_->isChecked() ? "1" : rbCei_->isChecked() ? "3" : rbCpf_->isChecked() ? "4" : "";
    auto v = [this](QLineEdit* e) { return campos_.at(e)->valor(); };
    if (v(mdInscricao_) != c.inscricao) c.inscricao14.clear();
    c.inscricao = v(mdInscricao_);
    c.nome = v(deNome_);
    c.logradouro = v(deLogradouro_);
    c.numero = v(deNumero_);
    c.complemento = v(deComplemento_);
    c.bairro = v(deBairro_);
    c.cep = v(deCep_);
    c.municipio = v(deCodMunicipio_);
    c.nomeMunicipio = v(deNomeMunicipio_);
    c.uf = v(deUF_);
    c.ddd = v(deDDD_);
    c.telefone = v(deTelefone_);
    c.email = v(deEmail_);
    c.cpf = v(deCpfResponsavel_);
    c.nomeResponsavel = v(deNomeResp_);
    c.nascimento = v(deDataNascResp_);
    return c;
}

void TfmDadosResp::mostra(const entrada::CamposResponsavel& c) {
    atual_ = c;
    for (auto* b : {rbCnpj_, rbCei_, rbCpf_}) {
        const char* valor = b == rbCnpj_ ? "1" : b == rbCei_ ? "3" : "4";
        // Only an unchecked button is set, so no toggled signal fires when the choice is already
        // right.
        if (c.tipo == valor && !b->isChecked()) b->setChecked(true);
    }
    if (c.tipo.empty() && grupoTipo_.checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted for the
        // moment an empty type must clear the choice.
        grupoTipo_.setExclusive(false);
        grupoTipo_.checkedButton()->setChecked(false);
        grupoTipo_.setExclusive(true);
    }
    auto poe = [this](QLineEdit* e, const std::string& v) {
        // Writes only values that differ, leaving fields that already match untouched.
        if (campos_.at(e)->valor() != v) campos_.at(e)->defineValor(v);
    };
    // Each mask is set before its value, so the value is shown under the mask that fits it.
    campos_.at(mdInscricao_)->defineMascaraExibicao(q(c.mascaraInscricao));
    poe(mdInscricao_, c.inscricao);
    poe(deNome_, c.nome);
    poe(deLogradouro_, c.logradouro);
    poe(deNumero_, c.numero);
    poe(deComplemento_, c.complemento);
    poe(deBairro_, c.bairro);
    poe(deCep_, c.cep);
    poe(deCodMunicipio_, c.municipio);
    poe(deNomeMunicipio_, c.nomeMunicipio);
    poe(deUF_, c.uf);
    poe(deDDD_, c.ddd);
    poe(deTelefone_, c.telefone);
    poe(deEmail_, c.email);
    campos_.at(deCpfResponsavel_)
        ->defineMascaraExibicao(validacao::Apara(c.cpf).size() == 11 ? QString(validacao::kMascaraCpf) : QString());
    poe(deCpfResponsavel_, c.cpf);
    poe(deNomeResp_, c.nomeResponsavel);
    poe(deDataNascResp_, c.nascimento);
}

QWidget* TfmDadosResp::widget(CampoResponsavel campo) const {
    switch (campo) {
    // With no type chosen, a refusal about the type focuses the CNPJ button.
    case C::Tipo: return grupoTipo_.checkedButton() ? grupoTipo_.checkedButton() : rbCnpj_;
    case C::Inscricao: return mdInscricao_;
    case C::Nome: return deNome_;
    case C::Logradouro: return deLogradouro_;
    case C::Numero: return deNumero_;
    case C::Complemento: return deComplemento_;
    case C::Bairro: return deBairro_;
    case C::Cep: return deCep_;
    case C::Municipio: return deCodMunicipio_;
    case C::Ddd: return deDDD_;
    case C::Telefone: return deTelefone_;
    case C::Email: return deEmail_;
    case C::NomeResponsavel: return deNomeResp_;
    case C::Cpf: return deCpfResponsavel_;
    case C::Nascimento: return deDataNascResp_;
    }
    // Reached only for a value outside the listed cases.
    return nullptr;
}

ResultadoCritica TfmDadosResp::verifica(CampoResponsavel campo, bool saindo) {
    entrada::CamposResponsavel c = campos();
    // A refusal focuses the widget the rules name, which may not be the field that was left.
    entrada::CriticaResponsavel r = regras_.critica(campo, c, saindo);
    if (!r.aceito()) return ResultadoCritica::recusa(r.codigo, widget(r.foco));
    // On acceptance the candidate is shown back, so whatever the rules left in it reaches the
    // editors and atual_.
    mostra(c);
    // A warning is shown but the field is still accepted.
    if (r.aviso) criticas_->avisa(r.codigo);
    return ResultadoCritica::ok();
}

void TfmDadosResp::buscaMunicipio() {
    auto codigo = TfmConsultaCodigo::Escolhe(contexto_, Consulta::Municipio, this);
    // Closing the lookup without a choice changes nothing.
    if (!codigo) return;
    campos_.at(deCodMunicipio_)->defineValor(*codigo);
    // The code is checked as if not leaving (saindo false), because the search button is exempt
    // from the field's leave check.
    if (auto r = verifica(C::Municipio, false); !r.aceito()) criticas_->rejeita(deCodMunicipio_, r);
}

bool TfmDadosResp::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && alvo == mdInscricao_ && !grupoTipo_.checkedButton()) {
        // The number needs a type first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && !grupoTipo_.checkedButton() && mdInscricao_->hasFocus())
                    criticas_->rejeita(mdInscricao_, ResultadoCritica::recusa("0049", rbCnpj_));
            },
            Qt::QueuedConnection);
    }
    // The event is not consumed, so the field still receives focus normally.
    return QDialog::eventFilter(alvo, evento);
}

void TfmDadosResp::ok() {
    // Queued leave checks are dropped so only the full check below decides.
    criticas_->descartaPendentes();
    entrada::CamposResponsavel c = campos();
    entrada::CriticaResponsavel r = regras_.criticaTudo(c);
    if (!r.aceito()) {
        // Focus goes to the first field the rules refuse.
        criticas_->rejeita(widget(r.foco), ResultadoCritica::recusa(r.codigo, widget(r.foco)));
        return;
    }
    mostra(c);
    // Shows the accepted values first, then copies them into the row and writes it before closing.
    entrada::RegrasResponsavel::Descarrega(c, registro_);
    entrada::GravaResponsavel(contexto_.banco(), registro_);
    accept();
}

} // namespace tevora::ui
