/*
 * Builds the import wizard's pages and the wizard that links them. Page 1 checks the typed path
 * and then runs the structure analysis under a progress panel. The analysis result decides the
 * next page and sets the wizard's public `retificacao` flag. Page 2 lists the establishments found
 * in the store as checkable items, and each item keeps its registration, its prefix and whether
 * that prefix can be imported. Page 2 then imports the ticked ones. The end pages only show text:
 * the wizard's custom button builds the import report or the structure-error report, and `done`
 * drops the work tables once the window is hidden.
 */
#include "fileformat/ui/AssistenteImportacao.h"

#include "base/ui/Dialogos.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Particao.h"
#include "reports/Catalogo.h"
#include "reports/ui/Visualizacao.h"
#include "store/Banco.h"
#include "validation/Mensagens.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

namespace tevora::fileformat::ui {

namespace fs = std::filesystem;

namespace {

// Returns a word-wrapped label; the parent widget owns it through Qt parenting.
QLabel* texto(const QString& t, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    l->setWordWrap(true);
    return l;
}

// Trims spaces at both ends before converting; values read back from list items pass through here.
std::string limpo(const QString& t) { return t.trimmed().toStdString(); }

} // namespace

// --- page 1 -------------------------------------------------------------------------------

TfmImporta01::TfmImporta01(AssistenteImportacao& a) : a_(a) {
    setObjectName("TfmImporta01");
    // Reads the wizard's mode text, so the wizard must set `modo_` before it creates this page.
    auto* pnModo = new QLabel("Declaração Ano-Base " + a.textoModo(), this);
    pnModo->setObjectName("pnAnoBase");
    pnModo->setFrameShape(QFrame::Panel);
    pnModo->setFrameShadow(QFrame::Sunken);
    pnModo->setAlignment(Qt::AlignCenter);
    edArquivo_ = new QLineEdit(this);
    edArquivo_->setObjectName("edArquivo");
    btLocalizar_ = new QPushButton("&Localizar", this);
    btLocalizar_->setObjectName("btLocalizar");
    auto* lbArquivo = new QLabel("Localização do arquivo a ser importado:", this);
    lbArquivo->setObjectName("lbArquivo");
    // The buddy lets the label's mnemonic move the focus to the path field.
    lbArquivo->setBuddy(edArquivo_);
    painel_ = new tevora::ui::PainelProgresso(this);

    auto* linha = new QHBoxLayout;
    linha->addWidget(edArquivo_, 1);
    linha->addWidget(btLocalizar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pnModo);
    l->addWidget(texto("Este assistente vai auxiliá-lo na Importação da Declaração da Kivo.", this));
    l->addWidget(texto("Digite a localização do arquivo a ser importado ou clique no botão <Localizar>.", this));
    l->addSpacing(12);
    l->addWidget(lbArquivo);
    l->addLayout(linha);
    l->addStretch();
    l->addWidget(painel_);

    // `isComplete` depends on this text, so each edit makes the wizard check the Next button
    // again.
    connect(edArquivo_, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(btLocalizar_, &QPushButton::clicked, this, &TfmImporta01::localiza);
}

void TfmImporta01::localiza() {
    QString escolhido = tevora::ui::Dialogos::abreArquivo(this, "Localizar", QDir::homePath(),
                                                          "Arquivos KIVO (Kivo*);;Texto (*.txt);;Todos (*)");
    // Shows the chosen path with the platform's separators, for example backslashes on Windows.
    if (!escolhido.isEmpty()) edArquivo_->setText(QDir::toNativeSeparators(escolhido));
}

// The wizard asks for this after `validatePage` succeeds, so the flag left by the latest analysis
// picks either the structure-error page or the choice page.
int TfmImporta01::nextId() const {
    return erroEstrutura_ ? AssistenteImportacao::ErroEstrutura : AssistenteImportacao::Escolha;
}

bool TfmImporta01::validatePage() {
    Interacao& ui = a_.contexto().ui;
    // Trims the text the same way `isComplete` does, so a path with stray spaces still resolves.
    const fs::path arquivo = fs::path(edArquivo_->text().trimmed().toStdString());
    std::error_code ec;
    // With the `error_code` overload, a filesystem error counts as "not a regular file" instead of
    // throwing.
    if (!fs::is_regular_file(arquivo, ec)) {
        ui.mostra(TipoDialogo::Aviso, "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
        return false;
    }
    // Each failed check shows its message and returns false, which keeps the user on this page
    // with the path unchanged.
    if (!ArquivoLegivel(arquivo)) {
        ui.mostra(TipoDialogo::Erro, "Erro: Não é possivel ler o arquivo. Feche todos os programas que possam estar "
                                     "utilizando-o e tente novamente");
        return false;
    }
    if (ExcedeLimiteImportacao(arquivo)) {
        ui.mostra(TipoDialogo::Erro, "Declaração com tamanho maior do que é permitido importar. Utilize a função "
                                     "\"Particionar Arquivo\" do menu Utilitários.");
        return false;
    }
    auto& banco = a_.contexto().banco();
    TAnaliseEstrutura analise(a_.contexto().referencias());
    // A file of the previous base year is analysed with that year's layout.
    analise.LayoutAnterior = a_.modo().anterior();
    long tipo1 = 0, tipo2 = 0;
    // `executa` runs the lambda with the page's progress panel and returns whatever the lambda
    // returns. Captures are by reference, so `analise`, `arquivo` and `banco` must outlive the
    // call, which they do as locals here.
    auto resultado = a_.executa(*painel_, "Verificando Estrutura ...", [&](Interacao& corrida) {
        return analise.Analisa(fs::absolute(arquivo), a_.modo().anoBase, true, false, tipo1, tipo2, banco, corrida);
    });
    using R = ResultadoAnalise;
    switch (resultado) {
    // An interrupted analysis empties the field, which through `textChanged` also disables Next
    // until a path is typed again.
    case R::Interrompida: edArquivo_->clear(); return false;
    case R::FalhaCopia:
        ui.mostra(TipoDialogo::Erro, "Erro: Não é possivel ler o arquivo. Feche todos os programas que possam estar "
                                     "utilizando-o e tente novamente");
        return false;
    // A structure error still returns true so that the wizard advances; `nextId` then routes to
    // the error page.
    case R::ErroEstrutura: erroEstrutura_ = true; return true;
    case R::Correta:
    case R::Retificacao:
        erroEstrutura_ = false;
        // Page 2 reads this flag in `initializePage` to build its situation text.
        a_.retificacao = resultado == R::Retificacao;
        return true;
    }
    // Reached only for a result value outside the cases above; the page then does not advance.
    return false;
}

// --- page 2 -------------------------------------------------------------------------------

TfmImporta02::TfmImporta02(AssistenteImportacao& a) : a_(a) {
    setObjectName("TfmImporta02");
    // On this page, pressing Next runs the import, so the button reads "Concluir".
    setButtonText(QWizard::NextButton, "C&oncluir");
    lbSituacao_ = new QLabel(this);
    lbSituacao_->setObjectName("lbSituacao");
    lbSituacao_->setFrameShape(QFrame::Panel);
    lbSituacao_->setFrameShadow(QFrame::Sunken);
    lbSituacao_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    clEstabelecimentos_ = new relatorios::ui::ListaMarcavel(this);
    clEstabelecimentos_->setObjectName("clEstabelecimentos");
    // A fixed-width font keeps the columns of each line's text aligned.
    QFont fixa("DejaVu Sans Mono");
    fixa.setStyleHint(QFont::Monospace);
    clEstabelecimentos_->setFont(fixa);
    auto* lbLista = texto("Selecione as empresas que você deseja importar e clique no botão <Concluir>:", this);
    lbLista->setBuddy(clEstabelecimentos_);
    rbSelecionarTodos_ = new QRadioButton("Selecionar Todos", this);
    rbSelecionarTodos_->setObjectName("rbSelecionarTodos");
    rbLimparTodos_ = new QRadioButton("Limpar Todos", this);
    rbLimparTodos_->setObjectName("rbLimparTodos");
    auto* gbOpcoes = new QGroupBox("Opções", this);
    gbOpcoes->setObjectName("gbOpcoes");
    auto* lo = new QHBoxLayout(gbOpcoes);
    lo->addWidget(rbSelecionarTodos_);
    lo->addWidget(rbLimparTodos_);
    lo->addStretch();
    painel_ = new tevora::ui::PainelProgresso(this);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lbLista);
    l->addWidget(clEstabelecimentos_, 1);
    l->addWidget(gbOpcoes);
    l->addWidget(lbSituacao_);
    l->addWidget(painel_);
    // While the list is hidden for the import, the rest keeps its place at the top.
    l->addStretch();

    connect(clEstabelecimentos_, &relatorios::ui::ListaMarcavel::entradaClicada, this, &TfmImporta02::clicouLinha);
    connect(rbSelecionarTodos_, &QRadioButton::clicked, this, &TfmImporta02::marcaTodos);
    connect(rbLimparTodos_, &QRadioButton::clicked, this, [this] { clEstabelecimentos_->marcaTodos(false); });
}

// Runs each time the page is entered, so the list is rebuilt from the store, not kept from an
// earlier visit.
void TfmImporta02::initializePage() {
    const auto& modo = a_.modo();
    lbSituacao_->setText(QString::fromStdString(TextoSituacaoEscolha(modo.anoArquivo, a_.retificacao)));
    clEstabelecimentos_->clear();
    for (const auto& linha : EstabelecimentosDoArquivo(a_.contexto().banco(), modo.anoArquivo)) {
        auto* item = new QListWidgetItem(QString::fromStdString(TextoLinhaEscolha(linha)), clEstabelecimentos_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The roles hold registration (UserRole), prefix (+1) and whether the prefix is importable
        // (+2); `escolhidos`, `clicouLinha` and `marcaTodos` read them back.
        item->setData(Qt::UserRole, QString::fromStdString(linha.inscricao));
        item->setData(Qt::UserRole + 1, QString::fromStdString(linha.prefixo));
        item->setData(Qt::UserRole + 2, PrefixoImportavel(linha));
    }
    // Set by `comecaNaEscolha`: every row starts ticked when the wizard opens on this page.
    if (a_.marcaTodosAoAbrir())
        for (int i = 0; i < clEstabelecimentos_->count(); ++i) clEstabelecimentos_->item(i)->setCheckState(Qt::Checked);
    // Selects the first row only when the list has one.
    if (clEstabelecimentos_->count() > 0) clEstabelecimentos_->setCurrentRow(0);
    clEstabelecimentos_->setFocus();
}

// Called for each row the user clicks. It resets both radio buttons and refuses to tick a row
// whose prefix cannot be imported.
void TfmImporta02::clicouLinha(QListWidgetItem* item) {
    // A radio button chosen by hand no longer says what the list shows.
    for (auto* r : {rbSelecionarTodos_, rbLimparTodos_}) {
        // Auto-exclusive buttons refuse to become all unchecked, so exclusivity is switched off
        // around the reset.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Only a tick is refused; unticking a row never shows the error.
    if (item->checkState() == Qt::Checked && !item->data(Qt::UserRole + 2).toBool()) {
        item->setCheckState(Qt::Unchecked);
        a_.contexto().ui.mostra(TipoDialogo::Erro, "Este estabelecimento não poderá ser importado. Verifique Prefixo.");
    }
}

// Ticks rows in list order and stops at the first one whose prefix cannot be imported. Rows before
// it stay ticked, that row is unticked and made current, and later rows keep their state. Example:
// with A ok, B bad and C ok, the result is A ticked, B unticked and current, C unchanged.
void TfmImporta02::marcaTodos() {
    for (int i = 0; i < clEstabelecimentos_->count(); ++i) {
        auto* item = clEstabelecimentos_->item(i);
        if (!item->data(Qt::UserRole + 2).toBool()) {
            item->setCheckState(Qt::Unchecked);
            clEstabelecimentos_->setCurrentItem(item);
            a_.contexto().ui.mostra(TipoDialogo::Erro, "Prefixo Inválido. Estabelecimento não poderá ser importado.");
            return;
        }
        item->setCheckState(Qt::Checked);
    }
}

// Returns the ticked rows as registration and prefix pairs, in list order, with spaces trimmed.
std::vector<EstabelecimentoArquivo> TfmImporta02::escolhidos() const {
    std::vector<EstabelecimentoArquivo> r;
    for (int i = 0; i < clEstabelecimentos_->count(); ++i) {
        auto* item = clEstabelecimentos_->item(i);
        if (item->checkState() == Qt::Checked)
            r.push_back({limpo(item->data(Qt::UserRole).toString()), limpo(item->data(Qt::UserRole + 1).toString())});
    }
    return r;
}

bool TfmImporta02::validatePage() {
    auto& c = a_.contexto();
    auto lista = escolhidos();
    // With nothing ticked, the user stays on the page after the message.
    if (lista.empty()) {
        validacao::MostraMensagem(c.ui, c.referencias(), kImpNenhumEscolhido);
        return false;
    }
    // Hides the list while the import runs; the stretch added in the constructor keeps the other
    // widgets at the top.
    clEstabelecimentos_->hide();
    using S = ResultadoImportacao::Situacao;
    // Starts as Interrompida, so a thrown exception leaves the page unvalidated.
    S situacao = S::Interrompida;
    try {
        situacao = a_.executa(*painel_, "Importando Declaração Kivo", [&](Interacao& corrida) {
            return ImportaEstabelecimentos(c.banco(), corrida, a_.modo(), lista).situacao;
        });
    } catch (const std::exception& e) {
        // The run was undone; the user may try again.
        c.ui.mostra(TipoDialogo::Erro, e.what());
    }
    // Shows the list again whatever the outcome, so the user can change the choice and retry.
    clEstabelecimentos_->show();
    // The import can also report that nothing was chosen; this uses the same message as an empty
    // list.
    if (situacao == S::SemEscolha) validacao::MostraMensagem(c.ui, c.referencias(), kImpNenhumEscolhido);
    if (situacao == S::Concluida) ofereceResponsavel();
    // Only a concluded import moves on to the final page.
    return situacao == S::Concluida;
}

// A store without a responsible party may take the one the file's header names, so that it is
// not typed again.
void TfmImporta02::ofereceResponsavel() {
    // Asks only when the store offers a name. Only an answer of Sim writes it, and a failure to
    // write shows an error without undoing the import.
    auto& c = a_.contexto();
    auto nome = ResponsavelDoArquivoAOferecer(c.banco());
    if (!nome) return;
    const std::string pergunta = "A declaração ainda não tem responsável cadastrado.\nDeseja usar o responsável "
                                 "informado no arquivo importado (" +
                                 *nome + ")?";
    if (c.ui.mostra(TipoDialogo::Confirmacao, pergunta, {Botao::Sim, Botao::Nao}) != Botao::Sim) return;
    try {
        TomaResponsavelDoArquivo(c.banco());
    } catch (const std::exception& e) {
        c.ui.mostra(TipoDialogo::Erro, std::string("Não foi possível gravar o responsável: ") + e.what());
    }
}

// --- page 3 and the structure-error page --------------------------------------------------

TfmImportaFim::TfmImportaFim(AssistenteImportacao& a, const char* nome, const QStringList& textos) {
    (void)a;
    setObjectName(nome);
    // Marking the page as final lets the wizard end here, since the page has no next page.
    setFinalPage(true);
    auto* l = new QVBoxLayout(this);
    // Adds one wrapped label per text, in the given order.
    for (const auto& t : textos) l->addWidget(texto(t, this));
    l->addStretch();
}

// --- the wizard ---------------------------------------------------------------------------

AssistenteImportacao::AssistenteImportacao(tevora::ui::ContextoTela& contexto, bool anterior, QWidget* pai)
    : TAssistente(contexto, QString(), pai) {
    setObjectName("AssistenteImportacao");
    const auto& v = contexto.valores;
    // For example, with `anoAnterior` "2008" and `anterior` true, this gives "Anterior - Ano
    // 2008".
    modo_ = anterior ? "Anterior - Ano " + QString::fromStdString(v.anoAnterior)
                     : "Atual - Ano " + QString::fromStdString(v.anoBase);
    // The file's year comes first and the base year second; for a current-year import both are the
    // base year.
    importacao_ = {anterior ? v.anoAnterior : v.anoBase, v.anoBase};
    setWindowTitle("Assistente para Importação de Estabelecimentos (Declaração Ano-Base " + modo_ + ")");
    usaFechar(true);
    // The custom button opens the report; which pages show it is decided by `mudouPagina`'s
    // layouts.
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, "Visualizar &Relatório");
    // Fixed object names let code find the wizard's buttons by name.
    button(QWizard::CustomButton1)->setObjectName("btVisualizar");
    button(QWizard::BackButton)->setObjectName("btVoltar");
    button(QWizard::NextButton)->setObjectName("btAvancar");
    button(QWizard::CancelButton)->setObjectName("btCancelar");
    button(QWizard::FinishButton)->setObjectName("btFechar");

    // The pages are built after `modo_` and `importacao_` are set, because the first page's
    // constructor reads the mode text.
    setPage(Arquivo, new TfmImporta01(*this));
    setPage(Escolha, new TfmImporta02(*this));
    setPage(Concluida, new TfmImportaFim(*this, "TfmImporta03",
                                         {"Os estabelecimentos selecionados foram importados.",
                                          "Para visualizar e imprimir o Relatório de Importação, clicar no botão "
                                          "<Visualizar Relatório> .",
                                          "Para CORRIGIR as informações dos estabelecimentos importados utilize a "
                                          "opção Declaração ... Abrir."}));
    setPage(ErroEstrutura, new TfmImportaFim(*this, "TfmImportaErro",
                                             {"A importação não poderá ser realizada. O arquivo não atende as "
                                              "especificações definidas para o ano-base."}));
    // The wizard starts at the file page unless `comecaNaEscolha` later moves the start.
    setStartId(Arquivo);
    // By default a report opens in the preview window; a caller may replace this function before
    // showing the wizard.
    mostra = [this](relatorios::Documento d) {
        relatorios::ui::MostraRelatorio(this, std::move(d), relatorios::ui::Destino::Visualizar, this->contexto().ui);
    };
    connect(this, &QWizard::currentIdChanged, this, &AssistenteImportacao::mudouPagina);
    connect(button(QWizard::CustomButton1), &QAbstractButton::clicked, this, &AssistenteImportacao::visualiza);
    resize(760, 520);
}

// Changes only the start page and flags, so it has effect only before the wizard is shown.
void AssistenteImportacao::comecaNaEscolha(bool retificacaoDoArquivo) {
    retificacao = retificacaoDoArquivo;
    marcaTodos_ = true;
    setStartId(Escolha);
}

// Runs the base `done` first. If the window is still visible, the close did not happen and the
// tables stay. The second argument tells the cleanup whether the wizard started at the choice
// page.
void AssistenteImportacao::done(int resultado) {
    TAssistente::done(resultado);
    if (isVisible()) return;
    ApagaTabelasImportacao(contexto().banco(), startId() == Escolha);
}

// Neither layout has a Back button, so the user can never return from the choice page or from the
// end pages.
void AssistenteImportacao::mudouPagina(int id) {
    // Neither the file nor the establishments can be chosen again once the analysis or the import ran.
    if (id == Concluida || id == ErroEstrutura)
        setButtonLayout({QWizard::Stretch, QWizard::CustomButton1, QWizard::FinishButton});
    else
        setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CancelButton});
}

// Picks the report by the current page: the structure errors on the error page, and the import
// report on the others.
void AssistenteImportacao::visualiza() {
    auto& c = contexto();
    // Both reports take the base year and the version from the screen's values.
    relatorios::Parametros p{c.valores.anoBase, c.valores.versao};
    if (currentId() == ErroEstrutura)
        mostra(relatorios::RelatorioErrosEstrutura(c.banco(), c.referencias(), p));
    else
        mostra(relatorios::RelatorioImportacao(c.banco(), c.referencias(), p));
}

} // namespace tevora::fileformat::ui
