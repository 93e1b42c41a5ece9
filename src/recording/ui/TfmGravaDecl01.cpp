// The responsible party's page: BD8RESP edited in place with the field rules of the responsible
// party, saved on "&Avançar >", then the consistency run over the chosen establishments.

#include "base/ui/CaixaSoLeitura.h"
#include "base/ui/LinhaDeNotas.h"
#include "entry/ui/ConsultaPorF4.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "recording/Retificacao.h"
#include "recording/ui/PaginasGravacao.h"
#include "store/Tabela.h"
#include "validation/Mensagens.h"
#include "validation/Responsavel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::ui {

using C = entrada::CampoResponsavel;

namespace {

// A named line edit. A largura of 0 leaves the length unlimited; any other value caps the
// characters typed.
QLineEdit* campo(const char* nome, QWidget* pai, int largura = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (largura > 0) e->setMaxLength(largura);
    return e;
}

// Masks used while the field has focus: 14 digits for the inscription and 11 for the CPF. The
// display masks come from validacao.
const char* const kMascaraFocoInscricao = "99999999999999;0;_";
const char* const kMascaraFocoCpf = "99999999999;0;_";

} // namespace

// regras_ needs the base year as a number, so std::stoi throws if anoBase is not one. As a commit
// page, passing it leaves no way back to the earlier pages. The widgets must exist before
// registraCriticas registers them.
TfmGravaDecl01::TfmGravaDecl01(AssistenteGravacao& a)
    : a_(a), regras_(a.contexto().referencias(), std::stoi(a.dados().anoBase)) {
    setObjectName("TfmGravaDecl01");
    setCommitPage(true);
    montaCampos();
    registraCriticas();
}

void TfmGravaDecl01::montaCampos() {
    campos_ = new QGroupBox("Dados do Responsável", this);
    campos_->setObjectName("gbResponsavel");
    auto* g = new QGridLayout(campos_);
    // Puts a label in column col, buddied to w, and puts w in the next column spanning span
    // columns.
    auto linha = [&](int row, int col, const QString& rotulo, QWidget* w, int span = 1) {
        auto* l = new QLabel(rotulo, campos_);
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1, 1, span);
    };

    auto* tipo = new QGroupBox("Inscrição", campos_);
    tipo->setObjectName("dbrTipoInscr");
    rbCnpj_ = new QRadioButton("CNPJ", tipo);
    rbCnpj_->setObjectName("rbCnpj");
    rbCei_ = new QRadioButton("CEI", tipo);
    rbCei_->setObjectName("rbCei");
    rbCpf_ = new QRadioButton("CPF", tipo);
    rbCpf_->setObjectName("rbCpf");
    grupoTipo_ = new QButtonGroup(this);
    mdInscricao_ = campo("mdInscricao", tipo);
    auto* lt = new QHBoxLayout(tipo);
    for (auto* r : {rbCnpj_, rbCei_, rbCpf_}) {
        grupoTipo_->addButton(r);
        lt->addWidget(r);
    }
    auto* lbNumero = new QLabel("Número", tipo);
    lbNumero->setBuddy(mdInscricao_);
    lt->addSpacing(12);
    lt->addWidget(lbNumero);
    lt->addWidget(mdInscricao_, 1);
    g->addWidget(tipo, 0, 0, 1, 6);

    deNome_ = campo("deNome", campos_, 52);
    deLogradouro_ = campo("deLogradouro", campos_, 40);
    deNumero_ = campo("deNumero", campos_, 6);
    deComplemento_ = campo("deComplemento", campos_, 21);
    deBairro_ = campo("deBairro", campos_, 19);
    deCep_ = campo("deCep", campos_);
    deCodMunicipio_ = campo("deCodMunicipio", campos_);
    bbCodMunicipio_ = new QPushButton("...", campos_);
    bbCodMunicipio_->setObjectName("bbCodMunicipio");
    bbCodMunicipio_->setToolTip("Consulta de municípios (F4)");
    bbCodMunicipio_->setAccessibleName("Consulta de municípios");
    deNomeMunicipio_ = campo("deNomeMunicipio", campos_);
    deUF_ = campo("deUF", campos_);
    // Name and state are filled by the municipality check, not typed, so they are read-only and
    // skipped by Tab.
    for (auto* e : {deNomeMunicipio_, deUF_}) {
        tevora::ui::SoLeitura(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    deDDD_ = campo("deDDD", campos_, 2);
    deTelefone_ = campo("deTelefone", campos_, 8);
    deEmail_ = campo("deEmail", campos_, 45);
    deNomeResp_ = campo("deNomeResp", campos_, 52);
    deCpfResponsavel_ = campo("deCpfResponsavel", campos_);
    deDataNascResp_ = campo("deDataNascResp", campos_);

    linha(1, 0, "Razão Social/Nome ", deNome_, 5);
    linha(2, 0, "Logradouro (rua, avenida, praça,...)", deLogradouro_, 5);
    linha(3, 0, "Número", deNumero_);
    linha(3, 2, "Complemento", deComplemento_);
    linha(3, 4, "Bairro/Distrito", deBairro_);
    linha(4, 0, "CEP", deCep_);
    auto* mun = new QWidget(campos_);
    auto* lm = new QHBoxLayout(mun);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(deCodMunicipio_);
    lm->addWidget(bbCodMunicipio_);
    auto* lbMun = new QLabel("Cód. Munic.", campos_);
    lbMun->setBuddy(deCodMunicipio_);
    g->addWidget(lbMun, 4, 2);
    g->addWidget(mun, 4, 3);
    linha(5, 0, "Nome do Município", deNomeMunicipio_, 3);
    linha(5, 4, "UF", deUF_);
    linha(6, 0, "DDD", deDDD_);
    linha(6, 2, "Telefone", deTelefone_);
    linha(7, 0, "E-mail", deEmail_, 5);
    linha(8, 0, "Nome do Responsável", deNomeResp_, 5);
    linha(9, 0, "CPF do Responsável", deCpfResponsavel_);
    linha(9, 2, "Data de Nascimento", deDataNascResp_);

    // Short fields as wide as what they hold; the long ones share what is left.
    auto largura = [](QLineEdit* e, int caracteres) {
        // Example: deCep_ gets the width of 10 zeros plus 16 pixels, enough for the masked
        // 99999-999.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(caracteres, QChar('0'))) + 16);
    };
    largura(deNumero_, 7);
    largura(deCep_, 10);
    largura(deCodMunicipio_, 9);
    largura(deDDD_, 3);
    largura(deTelefone_, 9);
    largura(deCpfResponsavel_, 15);
    largura(deDataNascResp_, 11);
    largura(deBairro_, 14);
    largura(deComplemento_, 12);
    bbCodMunicipio_->setFixedWidth(bbCodMunicipio_->fontMetrics().horizontalAdvance("...") + 24);
    // Columns 1, 3 and 5 hold the widgets, so they take the spare width.
    for (int coluna : {1, 3, 5}) g->setColumnStretch(coluna, 1);

    // Each radio stores its code in InInscrResponsavel: CNPJ as 1, CEI as 3, CPF as 4.
    vinculacao_.opcoes(grupoTipo_, "InInscrResponsavel", {{rbCnpj_, "1"}, {rbCei_, "3"}, {rbCpf_, "4"}});
    // The inscription is bound apart from vinculacao_ because its display mask depends on the
    // type. mostraInscricao and campos() move its value, and setParent makes the page delete it.
    campoInscricao_ =
        new CampoTexto(mdInscricao_, "CoCgcCeiResponsavel", kMascaraFocoInscricao, validacao::kMascaraCnpj);
    campoInscricao_->setParent(this);
    vinculacao_.texto(deNome_, "NoResponsavelArquivo").maiusculas();
    vinculacao_.texto(deLogradouro_, "EdLogradouroRespArquivo").maiusculas();
    vinculacao_.texto(deNumero_, "NuLogradouroRespArquivo");
    vinculacao_.texto(deComplemento_, "TxComplementoRespArquivo").maiusculas();
    vinculacao_.texto(deBairro_, "NoBairroRespArquivo").maiusculas();
    vinculacao_.texto(deCep_, "CoCepRespArquivo", "99999\\-999;0;_", "99999\\-999;0;_");
    vinculacao_.texto(deCodMunicipio_, "CoMunicipioRespArquivo", "99\\-99999;0;_", "99\\-99999;0;_");
    vinculacao_.texto(deNomeMunicipio_, "NoMunicipioRespArquivo");
    vinculacao_.texto(deUF_, "SgUfRespArquivo");
    vinculacao_.texto(deDDD_, "NuFoneDDD");
    vinculacao_.texto(deTelefone_, "NuFoneAssinante");
    vinculacao_.texto(deEmail_, "TxEMailRespArquivo");
    vinculacao_.texto(deNomeResp_, "NoResponsavelDeclaracao").maiusculas();
    // vinculacao_ returns a reference to the field it keeps, so campoCpf_ points into it.
    campoCpf_ = &vinculacao_.texto(deCpfResponsavel_, "CoCpfResponsavel", kMascaraFocoCpf, validacao::kMascaraCpf);
    vinculacao_.texto(deDataNascResp_, "DaNascimentoRespArquivo", "99\\/99\\/9999;0;_", "99\\/99\\/9999;0;_");

    // Tab runs through the radios, then the number, then the fields in screen order. The lookup
    // button and the read-only fields are left out.
    setTabOrder(rbCnpj_, rbCei_);
    setTabOrder(rbCei_, rbCpf_);
    setTabOrder(rbCpf_, mdInscricao_);
    ConsultaPorF4(deCodMunicipio_, bbCodMunicipio_);
    QWidget* ordem[] = {mdInscricao_, deNome_,     deLogradouro_,     deNumero_,      deComplemento_,
                        deBairro_,    deCep_,      deCodMunicipio_,   deDDD_,         deTelefone_,
                        deEmail_,     deNomeResp_, deCpfResponsavel_, deDataNascResp_};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    painel_ = new PainelProgresso(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(campos_);
    l->addWidget(new LinhaDeNotas(this));
    l->addWidget(painel_);
    l->addStretch();

    // A picked code is judged at once, because focus may never leave the field to run its exit
    // check. Cancelling the lookup changes nothing.
    connect(bbCodMunicipio_, &QPushButton::clicked, this, [this] {
        auto codigo = TfmConsultaCodigo::Escolhe(a_.contexto(), Consulta::Municipio, this);
        if (!codigo) return;
        deCodMunicipio_->setText(QString::fromStdString(*codigo));
        auto r = criticaSaida(C::Municipio);
        if (!r.aceito()) criticas_->rejeita(deCodMunicipio_, r);
    });
}

// Maps a rule's field to the widget that gets focus. The type goes to the first radio, and a value
// outside the cases gives nullptr.
QWidget* TfmGravaDecl01::widgetDe(C campo) const {
    switch (campo) {
    case C::Tipo: return rbCnpj_;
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
    return nullptr;
}

// Cancel and Back are exempt, so leaving the page never runs an exit check. The municipality code
// also exempts its own lookup button, so the button can be clicked while the code is rejected.
void TfmGravaDecl01::registraCriticas() {
    criticas_ = std::make_unique<CriticasSaida>(this, a_.contexto().ui, a_.contexto().referencias());
    criticas_->isenta(a_.button(QWizard::CancelButton));
    criticas_->isenta(a_.button(QWizard::BackButton));
    criticas_->registra(
        mdInscricao_, [this] { return criticaSaida(C::Inscricao); }, Momento::Saida);
    for (C c : {C::Nome, C::Logradouro, C::Numero, C::Complemento, C::Bairro, C::Cep, C::Municipio, C::Ddd, C::Telefone,
                C::Email, C::NomeResponsavel, C::Cpf, C::Nascimento})
        criticas_->registra(
            widgetDe(c), [this, c] { return criticaSaida(c); }, Momento::Saida);
    criticas_->isentaSomente(deCodMunicipio_,
                             {a_.button(QWizard::CancelButton), a_.button(QWizard::BackButton), bbCodMunicipio_});
}

void TfmGravaDecl01::leCampos() { vinculacao_.descarrega(r_); }

// Copies the row to the widgets, then sets the number and the inscription, which are shown by
// rules of their own.
void TfmGravaDecl01::mostraCampos() {
    vinculacao_.carrega(r_);
    // Only when it changed: rewriting the text of the field being keyed would lose its selection.
    const QString numero = QString::fromStdString(entrada::RegrasResponsavel::Carrega(r_).numero);
    if (deNumero_->text() != numero) deNumero_->setText(numero);
    mostraInscricao();
}

// The mask follows the stored type. When ExibeInscricaoResponsavel gives no mask, the previous
// display mask stays.
void TfmGravaDecl01::mostraInscricao() {
    auto exibida =
        entrada::ExibeInscricaoResponsavel(r_["CoCgcCeiResponsavel"], validacao::Apara(r_["InInscrResponsavel"]));
    if (!exibida.mascara.empty()) campoInscricao_->defineMascaraExibicao(QString::fromStdString(exibida.mascara));
    campoInscricao_->defineValor(exibida.digitos);
}

// Reads the widgets into r_ and takes the rules' view of it, with the inscription taken from its
// own field.
entrada::CamposResponsavel TfmGravaDecl01::campos() {
    leCampos();
    entrada::CamposResponsavel c = entrada::RegrasResponsavel::Carrega(r_);
    // A number typed since it was last judged has no stored form yet.
    const std::string digitado = campoInscricao_->valor();
    if (digitado != c.inscricao) c.inscricao14.clear();
    c.inscricao = digitado;
    return c;
}

// Writes the rules' values back to r_ and refreshes every widget from it.
void TfmGravaDecl01::mostra(const entrada::CamposResponsavel& c) {
    entrada::RegrasResponsavel::Descarrega(c, r_);
    mostraCampos();
}

// Judges one field against the whole row. A refusal carries the code and the widget to focus, and
// nothing is written back. A warning code is shown without refusing.
ResultadoCritica TfmGravaDecl01::criticaSaida(C campo) {
    entrada::CamposResponsavel c = campos();
    entrada::CriticaResponsavel r = regras_.critica(campo, c, true);
    if (!r.aceito()) return ResultadoCritica::recusa(r.codigo, widgetDe(r.foco));
    mostra(c);
    if (r.aviso) criticas_->avisa(r.codigo);
    return ResultadoCritica::ok();
}

// Runs on each entry: the title comes from the wizard's data and r_ is read afresh from the store.
// The fields are shown again because validatePage hides them during consistency. Focus goes to the
// checked type, or to CNPJ, after the page appears, hence the zero timer.
void TfmGravaDecl01::initializePage() {
    a_.setWindowTitle(QString::fromStdString(a_.dados().titulo));
    r_ = entrada::LeResponsavel(a_.contexto().banco());
    campos_->show();
    mostraCampos();
    QWidget* foco = grupoTipo_->checkedButton() ? grupoTipo_->checkedButton() : rbCnpj_;
    QTimer::singleShot(0, foco, qOverload<>(&QWidget::setFocus));
}

bool TfmGravaDecl01::validatePage() {
    // Pending exit checks are dropped because criticaGravacao judges every field together. The
    // first refusal focuses its widget and keeps the page.
    criticas_->descartaPendentes();
    auto& c = a_.contexto();
    entrada::CamposResponsavel campos = this->campos();
    entrada::CriticaResponsavel recusa = regras_.criticaGravacao(campos);
    if (!recusa.aceito()) {
        criticas_->rejeita(widgetDe(recusa.foco), ResultadoCritica::recusa(recusa.codigo, widgetDe(recusa.foco)));
        return false;
    }
    mostra(campos);
    // The responsible party is saved before the later steps, so it stays saved even if what
    // follows stops the wizard.
    entrada::GravaResponsavel(c.banco(), r_);

    auto& d = a_.dados();
    // In a rectification, the chosen bonds fill the work copies. Any code other than kValido is
    // shown and the wizard is closed after this call returns.
    if (d.retificacao) {
        std::string codigo = recording::PreencheCopiasTrabalho(c.banco(), d.escolhas);
        if (codigo != validacao::kValido) {
            validacao::MostraMensagem(c.ui, c.referencias(), codigo);
            d.escolhas.clear();
            QTimer::singleShot(0, &a_, &QWizard::reject);
            return false;
        }
    }

    // A recording judges the marked establishments; a rectification judges the work copies
    // instead, with no selection.
    consistencia::ParametrosConsistencia p;
    p.copiasDeTrabalho = d.retificacao;
    if (!d.retificacao) p.selecao = consistencia::Selecao{d.marcados, false};
    p.anoBase = d.anoBase;
    // The fields are hidden so the progress panel takes the page while consistency runs.
    campos_->hide();
    auto resultado = a_.executa(*painel_, "Verificando Informações . . .", [&](Interacao& ui) {
        return consistencia::ConsisteDeclaracao(c.banco(), c.referencias(), ui, a_.contador(), p);
    });
    // When interrupted, the fields come back and the page stays for another try.
    if (resultado == consistencia::ResultadoConsistencia::Interrompida) {
        c.ui.mostra(TipoDialogo::Informacao, "Consistência interrompida pelo usuário");
        campos_->show();
        return false;
    }
    // The result is kept for the next page, and the rectification's choices are cleared now that
    // they have been used.
    d.resultado = resultado;
    if (d.retificacao) d.escolhas.clear();
    return true;
}

} // namespace tevora::ui
