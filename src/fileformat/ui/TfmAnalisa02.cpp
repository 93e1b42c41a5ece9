// The analyser's result page: what the run found, its reports, and the recording again (or, in
// partition mode, the split into volumes); and the rules page that leads a file with errors into
// the import.

#include "fileformat/ui/AssistenteAnalisador.h"
#include "recording/DadosResp.h"
#include "recording/ui/ConclusaoGravacao.h"
#include "reports/Catalogo.h"
#include "validation/Mensagens.h"
#include "validation/Responsavel.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace {

// Builds a word-wrapped label; the object name is set only when one is given.
QLabel* texto(const QString& t, QWidget* pai, const char* nome = nullptr) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    if (nome) l->setObjectName(nome);
    return l;
}

// Creates a named button flagged with the "enterProprio" property, so every button built here
// carries the same flag.
QPushButton* botao(const QString& t, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(t, pai);
    b->setObjectName(nome);
    b->setProperty("enterProprio", true);
    return b;
}

// initializePage picks one of these bodies in order of precedence: partition first, then errors,
// then warnings, then the case with nothing found.
const char* const kTextoCorreto = "Os estabelecimentos presentes no arquivo estão corretos.\n\n"
                                  "Para proceder uma nova gravação do arquivo analisado, em disquete ou no drive C, "
                                  "selecione o drive e clique no botão <Gravar>.";
const char* const kTextoAvisos =
    "Não foram encontrados erros nos estabelecimentos presentes no arquivo. Foram gerados apenas AVISOS.\n\n"
    "Os avisos não impedem a gravação da declaração, são alertas para que o empregador fique atento às "
    "informações que não estão nos padrões previstos, como valores muito altos. As ocorrências que geram "
    "avisos estão descritas na Ajuda do Sistema.\n\n"
    "   - Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.\n\n"
    "   - Para proceder uma nova gravação do arquivo analisado, em disquete ou no drive C, "
    "selecione o drive e clique no botão <Gravar>.";
const char* const kTextoErros =
    "Os estabelecimentos presentes no arquivo possuem ERROS.\n\n"
    "Os erros impedem a aceitação do arquivo nos Locais destinados a recepção da KIVO.\n\n"
    "   - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>.";
// Shown under the error text only when the run also produced warnings, because the error text has
// no line about the warnings report.
const char* const kLinhaAvisos =
    "   - Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.";
// %1 is filled once, in the constructor, with the base year from the context values.
const char* const kTextoCorrecao = "Corrija as informações no sistema que gerou o arquivo e submeta-o novamente ao "
                                   "Analisador.\n\n"
                                   "Observação: Caso você deseje corrigir as informações e gerar novo arquivo através "
                                   "do TEVORA%1, você deve clicar no botão <Corrigir no Tevora>.";
const char* const kTextoParticao = "A estrutura do arquivo está correta.\n\n"
                                   "Para proceder a partição do arquivo, clique no botão <Gravar>.";

} // namespace

// Next is relabelled "&Gravar": advancing from this page is what starts the recording, through
// validatePage and grava.
TfmAnalisa02::TfmAnalisa02(AssistenteAnalisador& a) : a_(a) {
    setObjectName("TfmAnalisa02");
    setButtonText(QWizard::NextButton, "&Gravar");
    // Everything except the progress panel lives in conteudo_, so grava can hide it as a block
    // while the recording runs.
    conteudo_ = new QWidget(this);
    lbTexto_ = texto({}, conteudo_, "lbTexto");
    lbLinhaAvisos_ = texto(kLinhaAvisos, conteudo_, "lbLinhaAvisos");
    lbCorrecao_ = texto(QString(kTextoCorrecao).arg(QString::fromStdString(a.contexto().valores.anoBase)), conteudo_,
                        "lbCorrecao");
    btErros_ = botao("Relatório &Erros", "btErros", conteudo_);
    btAvisos_ = botao("Relatório Av&isos", "btAvisos", conteudo_);
    btCorrigir_ = botao("C&orrigir no Tevora", "btCorrigir", conteudo_);

    // Groups the drive choice and the receipt-number field; initializePage shows it only for a run
    // that is neither a partition nor has errors.
    pnGravacao_ = new QWidget(conteudo_);
    pnGravacao_->setObjectName("pnGravacao");
    cbDrive_ = new QComboBox(pnGravacao_);
    cbDrive_->setObjectName("cbDrive");
    edCrea_ = new QLineEdit(pnGravacao_);
    edCrea_->setObjectName("edCrea");
    edCrea_->setMaxLength(12);
    auto* lbDrive = new QLabel("Selecione o drive:", pnGravacao_);
    lbDrive->setBuddy(cbDrive_);
    lbCrea_ = new QLabel("Retifica o CREA", pnGravacao_);
    lbCrea_->setBuddy(edCrea_);
    auto* f = new QFormLayout(pnGravacao_);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(lbDrive, cbDrive_);
    f->addRow(lbCrea_, edCrea_);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btErros_);
    botoes->addWidget(btAvisos_);
    botoes->addWidget(btCorrigir_);
    botoes->addStretch();
    auto* lc = new QVBoxLayout(conteudo_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(lbTexto_);
    lc->addWidget(lbLinhaAvisos_);
    lc->addSpacing(8);
    lc->addWidget(lbCorrecao_);
    lc->addSpacing(8);
    lc->addLayout(botoes);
    lc->addSpacing(8);
    lc->addWidget(pnGravacao_);
    // The panel that a_.executa drives while grava records or partitions the file.
    painel_ = new tevora::ui::PainelProgresso(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(conteudo_);
    l->addWidget(painel_);
    l->addStretch();

    // Both report buttons share relatorio; the flag picks warnings (true) or errors (false).
    connect(btErros_, &QPushButton::clicked, this, [this] { relatorio(false); });
    connect(btAvisos_, &QPushButton::clicked, this, [this] { relatorio(true); });
    connect(btCorrigir_, &QPushButton::clicked, this, &TfmAnalisa02::corrige);
}

// Every visibility is recomputed each time the page is entered. For example, with errors and
// warnings outside partition mode, the error text, the warnings line, the correction text and all
// three buttons show, and the recording panel stays hidden.
void TfmAnalisa02::initializePage() {
    using consistencia::TemAvisos;
    using consistencia::TemErros;
    const bool particao = a_.particao();
    // Partition mode forces both flags to false, so no report or correction controls appear and
    // the partition text is chosen.
    const bool erros = !particao && TemErros(a_.consistencia);
    const bool avisos = !particao && TemAvisos(a_.consistencia);
    lbTexto_->setText(particao ? kTextoParticao : erros ? kTextoErros : avisos ? kTextoAvisos : kTextoCorreto);
    lbLinhaAvisos_->setVisible(erros && avisos);
    lbCorrecao_->setVisible(erros);
    btErros_->setVisible(erros);
    btAvisos_->setVisible(avisos);
    btCorrigir_->setVisible(erros);
    pnGravacao_->setVisible(!particao && !erros);

    // The CREA field appears only for a rectification, preloaded with the receipt number read from
    // the file.
    const bool retificacao = a_.analise.retificacao;
    lbCrea_->setVisible(retificacao);
    edCrea_->setVisible(retificacao);
    edCrea_->setText(retificacao ? QString::fromStdString(a_.analise.creaDoArquivo) : QString());
    // The combo is rebuilt from a_.unidades() in the same order as letras_, so a combo index maps
    // straight into letras_ in grava.
    cbDrive_->clear();
    letras_ = a_.unidades().lista();
    for (const auto& letra : letras_) cbDrive_->addItem(QString::fromStdString(recording::Unidades::legenda(letra)));
    // No drive is preselected, so validatePage demands an explicit choice.
    cbDrive_->setCurrentIndex(-1);
    conteudo_->show();
    if (erros)
        btErros_->setFocus();
    else if (!particao)
        cbDrive_->setFocus();
}

// Leaving the page clears the flag, so a later Next goes to the completion page again.
void TfmAnalisa02::cleanupPage() { corrigir_ = false; }

// Next stays disabled while a run outside partition mode has errors; corrige is the only route
// onward in that case.
bool TfmAnalisa02::isComplete() const { return a_.particao() || !consistencia::TemErros(a_.consistencia); }

int TfmAnalisa02::nextId() const { return corrigir_ ? AssistenteAnalisador::Regras : AssistenteAnalisador::Conclusao; }

// The button is disabled while the report is built and shown, so a second click cannot start
// another one.
void TfmAnalisa02::relatorio(bool avisos) {
    QPushButton* b = avisos ? btAvisos_ : btErros_;
    b->setEnabled(false);
    auto& c = a_.contexto();
    a_.mostra(relatorios::RelatorioErros(c.banco(), c.referencias(), avisos, {c.valores.anoBase, c.valores.versao}));
    b->setEnabled(true);
}

// corrigir_ holds only for the duration of next(): validatePage then skips the recording and
// nextId picks the rules page. It is reset afterwards so Next records as usual.
void TfmAnalisa02::corrige() {
    corrigir_ = true;
    a_.next();
    corrigir_ = false;
}

// Outside partition mode a drive must be chosen and, for a rectification, the CREA must validate
// before grava runs; partition mode skips both checks.
bool TfmAnalisa02::validatePage() {
    if (corrigir_) return true;
    auto& c = a_.contexto();
    if (!a_.particao()) {
        if (cbDrive_->currentIndex() < 0) {
            validacao::MostraMensagem(c.ui, c.referencias(), "0600");
            cbDrive_->setFocus();
            return false;
        }
        // The trimmed CREA text is stored in the context values even when it is not a
        // rectification.
        c.valores.crea = edCrea_->text().trimmed().toStdString();
        if (a_.analise.retificacao) {
            // ValidaCrea returns a message code; any code other than kValido is shown and keeps
            // the user on the page.
            std::string codigo = validacao::ValidaCrea(c.valores.crea, true);
            if (codigo != validacao::kValido) {
                validacao::MostraMensagem(c.ui, c.referencias(), codigo);
                edCrea_->setFocus();
                return false;
            }
        }
    }
    return grava();
}

// Builds the recording request, runs it under the progress panel and reads the result; it returns
// true only on success, which lets the wizard advance.
bool TfmAnalisa02::grava() {
    auto& c = a_.contexto();
    GravacaoAnalisado g;
    g.particao = a_.particao();
    // A partition always writes to drive C; otherwise the combo index, already checked to be
    // nonnegative in validatePage, selects from letras_.
    g.drive = g.particao ? "C" : letras_[static_cast<size_t>(cbDrive_->currentIndex())];
    g.retificacao = a_.analise.retificacao;
    // A volume of a partition carries the receipt number the file itself carries.
    g.crea = g.particao ? a_.analise.creaDoArquivo : c.valores.crea;
    // Two-digit day, two-digit month and four-digit year, with no separators.
    g.data = QDate::currentDate().toString("ddMMyyyy").toStdString();
    const QTime agora = QTime::currentTime();
    g.hora = recording::HoraGeracao(agora.hour(), agora.minute(), agora.second());
    g.versao = c.valores.versao;
    g.codigoSistemaOperacional = c.valores.codigoSistemaOperacional;
    // The units are copied before the run so the lambda works on a value that cannot change during
    // it.
    const recording::Unidades unidades = a_.unidades();
    conteudo_->hide();
    auto r = a_.executa(*painel_, g.particao ? "Particionando o arquivo." : "Gravando declaração.",
                        [&](Interacao& ui) { return GravaArquivoAnalisado(c.banco(), unidades, ui, g); });
    conteudo_->show();
    // On cancel the page must go back to the file, but validatePage is still running; the step
    // back is deferred to the event loop. It is skipped if the wizard is no longer on this page by
    // then.
    if (r.codigo == recording::ResultadoGravacao::Cancelada) {
        c.ui.mostra(TipoDialogo::Informacao, tevora::ui::TextoGravacaoInterrompida(c.valores.anoBase));
        // The page closes: back to the file.
        QTimer::singleShot(0, &a_, [this] {
            if (a_.currentId() == AssistenteAnalisador::Resultado) a_.back();
        });
        return false;
    }
    // The page stays open so the user can retry after changing the disk.
    if (r.codigo == recording::ResultadoGravacao::Erro) {
        c.ui.mostra(TipoDialogo::Informacao, "Ocorreu um erro durante a gravação do arquivo \"KIVO" +
                                                 c.valores.anoBase + "\".\nSubstitua o disquete e tente novamente.");
        return false;
    }
    // The result is kept in the context values, which the completion page reads.
    tevora::ui::GuardaGravacao(c.valores, r);
    return true;
}

// --- the rules page -------------------------------------------------------------------------

TfmAnalisaRegras::TfmAnalisaRegras(AssistenteAnalisador& a) : a_(a) {
    // Finish reads "C&onfirma" and Back reads "&Cancelar", so cancelling returns to the result
    // page.
    setObjectName("TfmAnalisaRegras");
    setTitle("Acertando o arquivo através do TEVORA");
    setButtonText(QWizard::FinishButton, "C&onfirma");
    setButtonText(QWizard::BackButton, "&Cancelar");
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Todos os estabelecimentos presentes no arquivo serão importados para a base de dados do "
                       "TEVORA.",
                       this));
    l->addWidget(texto("   - O estabelecimento que já existir na base de dados mantém os seus dados cadastrais e "
                       "recebe apenas os empregados que ainda não possui.",
                       this));
    l->addWidget(texto("   - O estabelecimento que não existir na base de dados será importado por inteiro, com "
                       "todos os seus empregados.",
                       this));
    l->addSpacing(8);
    l->addWidget(texto("Após a importação, corrija as informações através da opção Declaração - Abrir..., "
                       "verifique as inconsistências e grave a declaração novamente.",
                       this));
    l->addSpacing(8);
    l->addWidget(texto("Para continuar, clique no botão <Confirma>.", this));
    l->addStretch();
}

// Finishing runs the import only when a callback is set, passing the rectification flag. The page
// stays open if no callback is set or the import returns false.
bool TfmAnalisaRegras::validatePage() { return a_.importa && a_.importa(a_.analise.retificacao); }

} // namespace tevora::fileformat::ui
