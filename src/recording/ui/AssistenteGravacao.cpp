#include "recording/ui/AssistenteGravacao.h"

#include "base/ui/Comandos.h"
#include "recording/ui/PaginasGravacao.h"
#include "reports/ui/Visualizacao.h"
#include "validation/Mensagens.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tevora::ui {

namespace {

// Opens a chain and, when it ended with "&Transmitir", the transmission window after it.
void Abre(ContextoTela& c, bool retificacao) {
    if (retificacao && TfmRetifRegras(c.janela).exec() != QDialog::Accepted) return;
    bool transmitir = false;
    {
        AssistenteGravacao a(c, retificacao, c.janela);
        a.exec();
        transmitir = a.transmitir;
    }
    if (transmitir)
        if (const TelaComando* t = RegistroComandos::global().tela("miTransmite")) t->abre(c);
}

const RegistroComando registroGravar{"miGravar", [](ContextoTela& c) { Abre(c, false); }};
const RegistroComando registroRetificar{"miRetif", [](ContextoTela& c) { Abre(c, true); }};

} // namespace

QLabel* TextoPagina(const QString& texto, QWidget* pai, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (nome) l->setObjectName(nome);
    return l;
}

AssistenteGravacao::AssistenteGravacao(ContextoTela& contexto, bool retificacao, QWidget* pai)
    : TAssistente(contexto, "Assistente para Gravação", pai) {
    setObjectName(retificacao ? "AssistenteRetificacao" : "AssistenteGravacao");
    dados_.anoBase = contexto.valores.anoBase;
    dados_.retificacao = retificacao;
    if (retificacao) {
        dados_.titulo = "Assistente para Retificação de Declaração";
        setWindowTitle(QString::fromStdString(dados_.titulo));
    }
    button(QWizard::BackButton)->setObjectName("btVoltar");
    button(QWizard::NextButton)->setObjectName("btAvancar");
    button(QWizard::CommitButton)->setObjectName("btAvancarSemVolta");
    button(QWizard::CancelButton)->setObjectName("btCancelar");
    button(QWizard::FinishButton)->setObjectName("btFechar");
    setButtonText(QWizard::CommitButton, "&Avançar >");
    usaFechar(true);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    mostra = [this](relatorios::Documento d) {
        relatorios::ui::MostraRelatorio(this, std::move(d), relatorios::ui::Destino::Visualizar, this->contexto().ui);
    };
    removiveis = [] { return recording::Unidades::removiveisMontados(); };
    if (retificacao) {
        setPage(RetifBoas, new TfmRetifDecl01(*this));
        setPage(RetifSelecao, new TfmRetifDecl02(*this));
        setStartId(RetifBoas);
    } else {
        setPage(Boas, new TfmGravaDecl00(*this));
        setPage(Estabelecimentos, new TfmGravaDecl02(*this));
        setStartId(Boas);
    }
    setPage(Responsavel, new TfmGravaDecl01(*this));
    setPage(Resultado, new TfmGravaDecl03(*this));
    setPage(Conclusao, new TfmGravaDecl04(*this));
    // The first page's "< &Voltar" is there but never enabled.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == startId()) button(QWizard::BackButton)->setEnabled(false);
    });
    resize(800, 600);
}

consistencia::ContadorErroAviso& AssistenteGravacao::contador() {
    // The rows of te8ErrWa are numbered on from run to run for the life of the program.
    static consistencia::ContadorErroAviso contador;
    return contador;
}

recording::Unidades AssistenteGravacao::unidades() {
    return recording::Unidades(contexto().valores.pastaTransmite,
                               removiveis ? removiveis() : std::vector<std::filesystem::path>{});
}

// --- welcome ------------------------------------------------------------------------------

TfmGravaDecl00::TfmGravaDecl00(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmGravaDecl00");
    auto* l = new QVBoxLayout(this);
    l->addWidget(TextoPagina("Este assistente vai auxiliá-lo na Gravação da Declaração Kivo.", this));
    l->addSpacing(24);
    l->addWidget(TextoPagina("Declaração Ano-Base " + QString::fromStdString(a.dados().anoBase), this, "lbAnoBase"));
    l->addStretch();
}

bool TfmGravaDecl00::validatePage() {
    auto& d = a_.dados();
    d.estabelecimentos = recording::EstabelecimentosDoAno(a_.contexto().banco(), d.anoBase);
    if (d.estabelecimentos.empty()) {
        validacao::MostraMensagem(a_.contexto().ui, a_.contexto().referencias(), "1700");
        QTimer::singleShot(0, &a_, [this] { a_.button(QWizard::CancelButton)->setFocus(); });
        return false;
    }
    d.marcados.assign(d.estabelecimentos.size(), false);
    return true;
}

// --- establishments -----------------------------------------------------------------------

TfmGravaDecl02::TfmGravaDecl02(AssistenteGravacao& a) : a_(a) {
    setObjectName("TfmGravaDecl02");
    auto* titulo = TextoPagina("Selecione as empresas que devem ser gravadas no disquete ou drive C:", this);
    clEstabelecimentos_ = new ListaMarcavel(this);
    clEstabelecimentos_->setObjectName("clEstabelecimentos");
    titulo->setBuddy(clEstabelecimentos_);
    cbTodas_ = new QCheckBox("Seleciona / Desmarca todas as empresas.", this);
    cbTodas_->setObjectName("cbTodas");
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(clEstabelecimentos_, 1);
    l->addWidget(cbTodas_);
    connect(cbTodas_, &QCheckBox::toggled, clEstabelecimentos_, &ListaMarcavel::marcaTodos);
}

void TfmGravaDecl02::initializePage() {
    const auto& d = a_.dados();
    clEstabelecimentos_->clear();
    cbTodas_->setChecked(false);
    for (size_t i = 0; i < d.estabelecimentos.size(); ++i) {
        auto* it =
            new QListWidgetItem(QString::fromStdString(d.estabelecimentos[i].linhaGravacao()), clEstabelecimentos_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(i < d.marcados.size() && d.marcados[i] ? Qt::Checked : Qt::Unchecked);
    }
    clEstabelecimentos_->setCurrentRow(0);
    clEstabelecimentos_->setFocus();
}

bool TfmGravaDecl02::validatePage() {
    auto& d = a_.dados();
    d.marcados.assign(d.estabelecimentos.size(), false);
    bool algum = false;
    for (int i = 0; i < clEstabelecimentos_->count() && i < static_cast<int>(d.marcados.size()); ++i)
        if (clEstabelecimentos_->item(i)->checkState() == Qt::Checked)
            d.marcados[static_cast<size_t>(i)] = algum = true;
    if (!algum) {
        validacao::MostraMensagem(a_.contexto().ui, a_.contexto().referencias(), "1301");
        clEstabelecimentos_->setFocus();
        return false;
    }
    return true;
}

} // namespace tevora::ui
