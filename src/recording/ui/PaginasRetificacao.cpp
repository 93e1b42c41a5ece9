// The rectification's own pages: its rules, its welcome (the work copies made anew) and the
// choice of establishments and, of each, the bonds to send again.

#include "recording/ui/PaginasGravacao.h"
#include "validation/Mensagens.h"

#include <QDialogButtonBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tevora::ui {

// --- rules --------------------------------------------------------------------------------

TfmRetifRegras::TfmRetifRegras(QWidget* pai) : QDialog(pai) {
    setObjectName("TfmRetifRegras");
    setWindowTitle("Retificação da Declaração");
    const char* const texto = "A Retificação da Declaração trata exclusivamente da correção das informações  \n"
                              "referentes aos empregados/servidores entregues anteriormente pelo  empregador \n"
                              "( prioritariamente salariais ).\n"
                              "O empregador poderá retificar um, mais de um ou todos os empregados/servidores\n"
                              " de um estabelecimento.\n"
                              "\n"
                              "Atenção !\n"
                              "A correção das informações já deve ter sido concluída através da opção \n"
                              "Declaração - Abrir ...\n"
                              "\n"
                              "Caso você tenha empregados/servidores para retificar em mais de um \n"
                              "estabelecimento, poderão ser enviados no mesmo arquivo (arquivo KIVO - \n"
                              "Retificação), identificando para cada estabelecimento quais os \n"
                              "empregados/ servidores que deverão ser reenviados para correção das informações \n"
                              "na base da KIVO.";
    auto* lb = new QLabel(texto, this);
    lb->setObjectName("lbRegras");
    auto* botoes = new QDialogButtonBox(this);
    // The default button, so Enter accepts and closes the window.
    auto* ok = botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    // The only role offered is accept, so Ok always ends the dialog accepted.
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lb);
    l->addWidget(botoes);
}

// --- welcome ------------------------------------------------------------------------------

TfmRetifDecl01::TfmRetifDecl01(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmRetifDecl01");
    auto* l = new QVBoxLayout(this);
    // Shows the base year the wizard was opened with.
    l->addWidget(TextoPagina("Declaração Ano-Base " + QString::fromStdString(a.dados().anoBase), this, "lbAnoBase"));
    l->addSpacing(16);
    l->addWidget(TextoPagina("Clique em <Avançar> para selecionar os estabelecimentos e os empregados/servidores que "
                             "devem ser retificados",
                             this));
    l->addSpacing(16);
    l->addWidget(
        TextoPagina("Para retificar informações que pertencem somente ao estabelecimento (endereço, atividade, "
                    "natureza jurídica e outras),\nligue para o atendimento da KIVO: 0800 000 2009.",
                    this));
    l->addStretch();
}

// Runs on every entry and makes the work copies anew. On failure the close is queued on a zero
// timer, so it happens after the wizard has finished entering the page rather than inside
// initializePage.
void TfmRetifDecl01::initializePage() {
    if (!recording::CriaCopiasTrabalho(a_.contexto().banco())) {
        a_.contexto().ui.mostra(TipoDialogo::Erro, "Erro na inicialização dos arquivos para gravação de declaração.\n"
                                                   "Processo será interrompido");
        QTimer::singleShot(0, &a_, &QWizard::reject);
    }
}

// Loads the base year's establishments into the shared data. With none, message 1700 is shown and
// the wizard stays here. Otherwise marcados is reset to one false flag per establishment, matching
// the list's size before the next page fills it.
bool TfmRetifDecl01::validatePage() {
    auto& d = a_.dados();
    d.estabelecimentos = recording::EstabelecimentosDoAno(a_.contexto().banco(), d.anoBase);
    if (d.estabelecimentos.empty()) {
        validacao::MostraMensagem(a_.contexto().ui, a_.contexto().referencias(), "1700");
        return false;
    }
    d.marcados.assign(d.estabelecimentos.size(), false);
    return true;
}

// --- establishments and bonds -------------------------------------------------------------

TfmRetifDecl02::TfmRetifDecl02(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmRetifDecl02");
    auto* lbEst = TextoPagina("Selecione a empresa que terá seus empregados/servidores retificados", this);
    clEstabelecimentos_ = new ListaMarcavel(this);
    clEstabelecimentos_->setObjectName("clEstabelecimentos");
    lbEst->setBuddy(clEstabelecimentos_);
    auto* lbVinc = TextoPagina("Selecione os vínculos que serão retificados", this);
    clVinculos_ = new ListaMarcavel(this);
    clVinculos_->setObjectName("clVinculos");
    lbVinc->setBuddy(clVinculos_);
    cbTodos_ = new QCheckBox("Seleciona / Desmarca todos os vínculos.", this);
    cbTodos_->setObjectName("cbTodos");
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbEst);
    // The stretch factors give the bond list twice the spare height of the establishment list.
    l->addWidget(clEstabelecimentos_, 1);
    l->addWidget(lbVinc);
    l->addWidget(clVinculos_, 2);
    l->addWidget(cbTodos_);
    // Checking an item in either list fires itemChanged; the slots use preenchendo_ to tell user
    // clicks from fills made by the code.
    connect(clEstabelecimentos_, &QListWidget::itemChanged, this, &TfmRetifDecl02::estabelecimentoMudou);
    connect(clVinculos_, &QListWidget::itemChanged, this, &TfmRetifDecl02::vinculoMudou);
    connect(cbTodos_, &QCheckBox::clicked, this, &TfmRetifDecl02::todosMudou);
}

// Rebuilds the page on every entry, including when coming Back, and discards earlier choices.
// Items are added under preenchendo_ so setCheckState does not run estabelecimentoMudou. Row 0
// always exists because TfmRetifDecl01 refuses an empty list.
void TfmRetifDecl02::initializePage() {
    const auto& d = a_.dados();
    preenchendo_ = true;
    clEstabelecimentos_->clear();
    clVinculos_->clear();
    for (const auto& e : d.estabelecimentos) {
        auto* it = new QListWidgetItem(QString::fromStdString(e.linhaGravacao()), clEstabelecimentos_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    preenchendo_ = false;
    escolhas_.clear();
    chavesListadas_.clear();
    atual_ = -1;
    cbTodos_->setChecked(false);
    cbTodos_->setEnabled(false);
    clEstabelecimentos_->setCurrentRow(0);
    clEstabelecimentos_->setFocus();
}

// Lists the bonds of the establishment at the given row and keeps their keys in chavesListadas_ in
// the same order, so a row of clVinculos_ indexes its key. The 'all' box is unchecked and is
// enabled only when something is listed. When the store's total exceeds kLimiteVinculosListados, a
// warning about the screen is shown.
void TfmRetifDecl02::listaVinculos(int estabelecimento) {
    auto& c = a_.contexto();
    auto lista =
        recording::VinculosDoEstabelecimento(c.banco(), a_.dados().estabelecimentos[size_t(estabelecimento)].chave);
    preenchendo_ = true;
    clVinculos_->clear();
    chavesListadas_.clear();
    for (auto& v : lista.vinculos) {
        auto* it = new QListWidgetItem(QString::fromStdString(v.linha), clVinculos_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        chavesListadas_.push_back(std::move(v.chave));
    }
    preenchendo_ = false;
    cbTodos_->setChecked(false);
    cbTodos_->setEnabled(!chavesListadas_.empty());
    if (lista.total > recording::kLimiteVinculosListados)
        c.ui.mostra(TipoDialogo::Aviso, "Pode ocorrer problemas na visualização dos dados na tela,\n"
                                        "devido a quantidade de empregados cadastrados.");
}

// Refuses to leave the current establishment chosen with nothing to send: that is, it declares
// employees, 'all' is off and no bond is chosen. In that case message 1304 is shown, its choice is
// dropped, and its box is unchecked under preenchendo_ so estabelecimentoMudou does not run again.
// Example: row 2 is checked with no bond marked and the user checks row 5; row 2 comes back
// unchecked. Returns true only in that case.
bool TfmRetifDecl02::recusaSemVinculos() {
    if (atual_ < 0) return false;
    auto it = escolhas_.find(atual_);
    if (it == escolhas_.end()) return false;
    const auto& e = a_.dados().estabelecimentos[size_t(atual_)];
    if (!e.declaraEmpregados || it->second.todos || !it->second.vinculos.empty()) return false;
    validacao::MostraMensagem(a_.contexto().ui, a_.contexto().referencias(), "1304");
    escolhas_.erase(it);
    preenchendo_ = true;
    clEstabelecimentos_->item(atual_)->setCheckState(Qt::Unchecked);
    preenchendo_ = false;
    return true;
}

// A check makes that row current. The establishment being left is first judged by
// recusaSemVinculos. The new row's choice then starts with its key, 'all' off and no bonds, and
// its bonds are listed.
void TfmRetifDecl02::estabelecimentoMudou(QListWidgetItem* item) {
    if (preenchendo_) return;
    const int linha = clEstabelecimentos_->row(item);
    if (item->checkState() == Qt::Checked) {
        if (atual_ != linha) recusaSemVinculos();
        atual_ = linha;
        escolhas_[linha] = {a_.dados().estabelecimentos[size_t(linha)].chave, false, {}};
        listaVinculos(linha);
    } else {
        escolhas_.erase(linha);
        if (atual_ == linha) atual_ = -1;
        preenchendo_ = true;
        clVinculos_->clear();
        preenchendo_ = false;
        chavesListadas_.clear();
        cbTodos_->setChecked(false);
        cbTodos_->setEnabled(false);
    }
}

// Tracks one bond's box in the current establishment's choice, using the key at the item's row.
// Adding skips a key already present, so repeated signals leave no duplicates.
void TfmRetifDecl02::vinculoMudou(QListWidgetItem* item) {
    if (preenchendo_ || atual_ < 0) return;
    auto it = escolhas_.find(atual_);
    if (it == escolhas_.end()) return;
    auto& escolha = it->second;
    const auto& chave = chavesListadas_[size_t(clVinculos_->row(item))];
    if (escolha.todos) {
        // Leaving "all" by unmarking one: the others listed stay chosen, one by one.
        escolha.todos = false;
        escolha.vinculos = chavesListadas_;
        cbTodos_->setChecked(false);
    }
    auto pos = std::find(escolha.vinculos.begin(), escolha.vinculos.end(), chave);
    if (item->checkState() == Qt::Checked) {
        if (pos == escolha.vinculos.end()) escolha.vinculos.push_back(chave);
    } else if (pos != escolha.vinculos.end()) {
        escolha.vinculos.erase(pos);
    }
}

// Marks or unmarks every listed bond under the guard, then records this as the single 'all' flag
// with an empty key list instead of one key per bond. Unchecking therefore leaves nothing chosen.
// With no current choice, only the boxes change.
void TfmRetifDecl02::todosMudou(bool marcado) {
    auto it = escolhas_.find(atual_);
    preenchendo_ = true;
    clVinculos_->marcaTodos(marcado);
    preenchendo_ = false;
    if (it == escolhas_.end()) return;
    it->second.todos = marcado;
    it->second.vinculos.clear();
}

// Needs at least one establishment chosen, else message 1301. The current one must not be left
// without bonds (1304); on that refusal its bonds are also cleared from view and the page stays.
bool TfmRetifDecl02::validatePage() {
    if (escolhas_.empty()) {
        validacao::MostraMensagem(a_.contexto().ui, a_.contexto().referencias(), "1301");
        return false;
    }
    if (recusaSemVinculos()) {
        atual_ = -1;
        clVinculos_->clear();
        chavesListadas_.clear();
        cbTodos_->setEnabled(false);
        return false;
    }
    auto& d = a_.dados();
    d.escolhas.clear();
    d.marcados.assign(d.estabelecimentos.size(), false);
    // escolhas_ is a map keyed by row, so d.escolhas comes out in list order and marcados flags
    // those same rows.
    for (const auto& [linha, escolha] : escolhas_) {
        d.escolhas.push_back(escolha);
        d.marcados[size_t(linha)] = true;
    }
    return true;
}

} // namespace tevora::ui
