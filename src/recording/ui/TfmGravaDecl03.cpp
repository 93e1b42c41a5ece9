// The result page: what the consistency run found, the reports of its errors and warnings,
// and, when nothing blocks it, the drive, the generation date (and in a rectification the
// receipt number of the declaration rectified), then the generation itself.

#include "entry/ui/Mascaras.h"
#include "recording/ui/PaginasGravacao.h"
#include "reports/Catalogo.h"
#include "validation/Mensagens.h"
#include "validation/Responsavel.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

const char* const kTextoErros =
    "As informações do(s) estabelecimento(s) selecionado(s) apresentaram ERROS.\n\n"
    "Os erros impedem a geração do arquivo.\n\n"
    "  - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>. "
    "\n\n\n\n"
    "Corrija as informações através da opção Declaração - Abrir...";
const char* const kLinhaAvisosErros =
    "- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.";
const char* const kTextoAvisos =
    "As informações do(s) estabelecimento(s)  não apresentaram erros.\n"
    "Foram gerados AVISOS.\n"
    "Os avisos não impedem a gravação da declaração, são alertas para que o empregador \n"
    "fique atento as informações que não estão nos padrões previstos, como valores muito \n"
    "altos. As ocorrências que geram avisos estão descritas na Ajuda do Sistema.\n\n"
    "   - Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.\n\n"
    "   - Para continuar a gravação do arquivo, informe a data que você está gravando-o, \n"
    "     selecione o drive e clique no botão <Avançar>.";
const char* const kTextoCorreto =
    "As informações do(s) estabelecimento(s) selecionado(s) estão corretamente declaradas.\n\n"
    "Para continuar a gravação do arquivo, informe a data que você está gravando-o, \n"
    "selecione o drive que contêm o arquivo e clique no botão <Avançar>.";

} // namespace

// Builds the page once: the result text, the two report buttons, the panel of drive, date and
// rectified receipt fields, and a progress panel under the content. It then hooks up the buttons
// and the date check.
TfmGravaDecl03::TfmGravaDecl03(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmGravaDecl03");
    // As a commit page, once validatePage accepts and the recording is done, QWizard does not let
    // the user come back to this page.
    setCommitPage(true);
    conteudo_ = new QWidget(this);
    // The text starts empty; initializePage picks one of the three texts from the consistency
    // result.
    lbTexto_ = TextoPagina({}, conteudo_, "lbTexto");
    lbLinhaAvisos_ = TextoPagina(kLinhaAvisosErros, conteudo_, "lbLinhaAvisos");
    btErros_ = new QPushButton("Relatório &Erros", conteudo_);
    btErros_->setObjectName("btErros");
    btAvisos_ = new QPushButton("Relatório Av&isos", conteudo_);
    btAvisos_->setObjectName("btAvisos");
    for (auto* b : {btErros_, btAvisos_}) b->setProperty("enterProprio", true);

    campos_ = new QWidget(conteudo_);
    campos_->setObjectName("pnCampos");
    cbDrive_ = new QComboBox(campos_);
    cbDrive_->setObjectName("cbDrive");
    deDataGeracao_ = new QLineEdit(campos_);
    deDataGeracao_->setObjectName("deDataGeracao");
    // The masked text keeps its literal separators, so wherever the date is read or checked below
    // it goes through TextoSemLiterais first.
    AplicaMascara(*deDataGeracao_, TraduzMascara("99\\/99\\/9999;0;_"));
    edCrea_ = new QLineEdit(campos_);
    edCrea_->setObjectName("edCrea");
    // The rectified receipt takes at most 12 characters; validatePage trims it and checks it with
    // ValidaCrea.
    edCrea_->setMaxLength(12);
    auto* f = new QFormLayout(campos_);
    f->addRow("Selecione o drive", cbDrive_);
    f->addRow("Data da geração", deDataGeracao_);
    lbCrea_ = new QLabel("Retifica o CREA", campos_);
    f->addRow(lbCrea_, edCrea_);
    // addRow with a string creates the QLabel itself, so labelForField is the only way to reach it
    // and make its mnemonic move focus to the field.
    for (QWidget* w : {static_cast<QWidget*>(cbDrive_), static_cast<QWidget*>(deDataGeracao_)})
        if (auto* l = qobject_cast<QLabel*>(f->labelForField(w))) l->setBuddy(w);
    lbCrea_->setBuddy(edCrea_);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btErros_);
    botoes->addWidget(btAvisos_);
    botoes->addStretch();
    auto* lc = new QVBoxLayout(conteudo_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(lbTexto_);
    lc->addWidget(lbLinhaAvisos_);
    lc->addLayout(botoes);
    lc->addWidget(campos_);
    // The progress panel sits below the content; gera hides the content while the recording runs,
    // so the panel is left alone on the page.
    painel_ = new PainelProgresso(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(conteudo_);
    l->addWidget(painel_);
    l->addStretch();

    // One slot serves both buttons; the flag chooses between the error report and the warning
    // report.
    connect(btErros_, &QPushButton::clicked, this, [this] { mostraRelatorio(false); });
    connect(btAvisos_, &QPushButton::clicked, this, [this] { mostraRelatorio(true); });

    // Cancel, Back and the two report buttons are exempted from the field checks. The date check
    // is registered to run at Momento::Saida.
    criticas_ = std::make_unique<CriticasSaida>(this, a_.contexto().ui, a_.contexto().referencias());
    for (QWidget* w : {static_cast<QWidget*>(a_.button(QWizard::CancelButton)),
                       static_cast<QWidget*>(a_.button(QWizard::BackButton)), static_cast<QWidget*>(btErros_),
                       static_cast<QWidget*>(btAvisos_)})
        criticas_->isenta(w);
    criticas_->registra(
        deDataGeracao_, [this] { return criticaData(); }, Momento::Saida);
}

// Shows the page according to the consistency result. With errors only: the error text, the error
// button, and the warning button visible but disabled, with the fields hidden. With warnings only:
// the warning text and an enabled warning button, with the fields shown. With neither: the correct
// text and no buttons.
void TfmGravaDecl03::initializePage() {
    using consistencia::TemAvisos;
    using consistencia::TemErros;
    const auto& d = a_.dados();
    const bool erros = TemErros(d.resultado), avisos = TemAvisos(d.resultado);
    lbTexto_->setText(erros ? kTextoErros : avisos ? kTextoAvisos : kTextoCorreto);
    // The extra warnings line is needed only under the error text, which has no line of its own
    // about warnings.
    lbLinhaAvisos_->setVisible(erros && avisos);
    btErros_->setVisible(erros);
    btAvisos_->setText(erros ? "Retatório Av&isos" : "Relatório Av&isos");
    btAvisos_->setVisible(erros || avisos);
    // Visible whenever there are errors, but clickable only when there are warnings to report.
    btAvisos_->setEnabled(avisos);
    // Errors block generation, so the fields are hidden; isComplete also stays false in that case.
    campos_->setVisible(!erros);
    lbCrea_->setVisible(d.retificacao);
    edCrea_->setVisible(d.retificacao);
    // Outside a rectification the receipt is emptied, so a value typed on an earlier visit does
    // not linger hidden.
    if (!d.retificacao) edCrea_->clear();

    cbDrive_->clear();
    // letras_ is kept parallel to the combo rows, so validatePage can turn the chosen index back
    // into a drive letter.
    letras_ = a_.unidades().lista();
    for (const auto& letra : letras_) cbDrive_->addItem(QString::fromStdString(recording::Unidades::legenda(letra)));
    // No drive is preselected; index -1 makes validatePage refuse until the user picks one.
    cbDrive_->setCurrentIndex(-1);
    // A date is suggested only when the field holds no digits, so a date typed earlier survives
    // going Back and Next. The suggestion comes from DataGeracaoSugerida, given the stored
    // generation date and today as ddMMyyyy.
    if (TextoSemLiterais(*deDataGeracao_).isEmpty()) {
        const std::string hoje = QDate::currentDate().toString("ddMMyyyy").toStdString();
        deDataGeracao_->setText(
            QString::fromStdString(recording::DataGeracaoSugerida(a_.contexto().valores.dataGeracao, hoje)));
    }
    conteudo_->show();
    // Focus goes to the drive only when the fields are shown.
    if (!erros) cbDrive_->setFocus();
}

// Advancing needs a result with no errors and no run in progress through the assistant.
bool TfmGravaDecl03::isComplete() const { return !consistencia::TemErros(a_.dados().resultado) && !a_.emExecucao(); }

// The clicked button is disabled while the report is built and shown, so it cannot be pressed
// again meanwhile. It is re-enabled afterwards.
void TfmGravaDecl03::mostraRelatorio(bool avisos) {
    QPushButton* b = avisos ? btAvisos_ : btErros_;
    b->setEnabled(false);
    auto& c = a_.contexto();
    relatorios::Parametros p{c.valores.anoBase, c.valores.versao};
    a_.mostra(relatorios::RelatorioErros(c.banco(), c.referencias(), avisos, p));
    b->setEnabled(true);
}

// ValidaDataDaGeracao returns "0000" for an accepted date; any other code becomes a refusal tied
// to the date field.
ResultadoCritica TfmGravaDecl03::criticaData() {
    std::string codigo = recording::ValidaDataDaGeracao(TextoSemLiterais(*deDataGeracao_).toStdString());
    return codigo == "0000" ? ResultadoCritica::ok() : ResultadoCritica::recusa(codigo, deDataGeracao_);
}

// Checks run in order (date, then drive, then the receipt in a rectification only), stopping at
// the first refusal. Then the choices are stored and the file is generated. Returning gera's
// result keeps the wizard on this page when the recording is cancelled or fails.
bool TfmGravaDecl03::validatePage() {
    // Pending checks are dropped first; the date is then checked here directly, not through the
    // exit check.
    criticas_->descartaPendentes();
    if (auto r = criticaData(); !r.aceito()) {
        criticas_->rejeita(deDataGeracao_, r);
        return false;
    }
    if (cbDrive_->currentIndex() < 0) {
        criticas_->rejeita(cbDrive_, ResultadoCritica::recusa("0600", cbDrive_));
        return false;
    }
    auto& d = a_.dados();
    if (d.retificacao) {
        std::string codigo = validacao::ValidaCrea(edCrea_->text().trimmed().toStdString(), true);
        if (codigo != validacao::kValido) {
            criticas_->rejeita(edCrea_, ResultadoCritica::recusa(codigo, edCrea_));
            return false;
        }
    }
    // The index is known to be non-negative here, and letras_ matches the combo rows.
    d.drive = letras_[static_cast<size_t>(cbDrive_->currentIndex())];
    d.data = TextoSemLiterais(*deDataGeracao_).toStdString();
    // The date is written back to the context, so the next initializePage suggests it through
    // DataGeracaoSugerida.
    a_.contexto().valores.dataGeracao = d.data;
    d.crea = d.retificacao ? edCrea_->text().trimmed().toStdString() : std::string();
    // The time is taken at the moment of validation and passed as hour, minute and second to
    // HoraGeracao.
    QTime agora = QTime::currentTime();
    d.hora = recording::HoraGeracao(agora.hour(), agora.minute(), agora.second());
    return gera();
}

// Builds the generation parameters from the chosen data. In a rectification, semSelecao,
// copiasDeTrabalho and retificacao are all true and no selection is passed; otherwise the
// selection is d.escolhidos(). The recording then runs under executa on the progress panel.
bool TfmGravaDecl03::gera() {
    auto& c = a_.contexto();
    auto& d = a_.dados();
    recording::ParametrosGeracao p;
    p.semSelecao = d.retificacao;
    if (!d.retificacao) p.selecao = d.escolhidos();
    p.drive = d.drive;
    p.crea = d.crea;
    p.hora = d.hora;
    p.data = d.data;
    p.copiasDeTrabalho = d.retificacao;
    p.retificacao = d.retificacao;
    p.anoBase = d.anoBase;
    p.versao = c.valores.versao;
    p.codigoSistemaOperacional = c.valores.codigoSistemaOperacional;
    // The lambda captures by reference; c, p and this local copy of the units all live until
    // executa returns.
    const recording::Unidades unidades = a_.unidades();
    conteudo_->hide();
    auto r = a_.executa(*painel_, "Gravando declaração.",
                        [&](Interacao& ui) { return recording::GeraArquivoDeclaracao(c.banco(), unidades, ui, p); });
    conteudo_->show();
    // The file name in the error message is the fixed prefix followed by the base year.
    const std::string ano = "KIVO" + d.anoBase;
    if (r.codigo == recording::ResultadoGravacao::Cancelada) {
        c.ui.mostra(TipoDialogo::Informacao, TextoGravacaoInterrompida(d.anoBase));
        return false;
    }
    if (r.codigo == recording::ResultadoGravacao::Erro) {
        c.ui.mostra(TipoDialogo::Informacao,
                    "Ocorreu um erro durante a gravação do arquivo de declaração " + ano + ".");
        return false;
    }
    // Any result other than Cancelada or Erro counts as success; GuardaGravacao records it in the
    // context's values before the wizard moves on.
    GuardaGravacao(c.valores, r);
    return true;
}

} // namespace tevora::ui
