/*
 * Lets the user pick a declaration file, runs the structure analysis on it into the work tables,
 * and then opens the browse screens or shows an error page. ConsultaArquivo runs the choice dialog
 * and calls NavegaArquivo only when the dialog ends with Consultar. A registered opener reuses the
 * same dialog for callers that already ran the analysis, going straight to its error page when the
 * structure failed. The analysis starts from Localizar or when focus leaves the file box, and
 * sends its progress to the screen's bar through InteracaoAnalise. While it runs, analise_ points
 * at the local analysis so Cancelar can interrupt it, and consultando_ blocks a second start.
 */
#include "fileformat/ui/TfmConsultaDisquete.h"

#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "entry/ui/Aberturas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/ui/ConsultaTelas.h"
#include "recording/Unidades.h"
#include "reports/Catalogo.h"
#include "reports/ui/Visualizacao.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tevora::fileformat::ui {

namespace fs = std::filesystem;
using tevora::ui::ContextoTela;

namespace {

const char* kTextoEscolha = "Essa opção do sistema permite visualizar os dados dos estabelecimentos e seus "
                            "empregados/servidores que estão gravados na declaração do arquivo.\n\n"
                            "Digite o nome do arquivo a ser consultado ou clique no botão <Localizar> para "
                            "selecionar o arquivo.";
const char* kTextoErro = "O arquivo  não poderá ser consultado, não está de acordo "
                         "com a  especificação do arquivo para o ano-base.";

// The analysis's progress goes to the screen's bar, its questions to the screen's dialogs.
class InteracaoAnalise : public Interacao {
public:
    InteracaoAnalise(Interacao& ui, QProgressBar* barra) : ui_(ui), barra_(barra) {}
    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes) override {
        return ui_.mostra(tipo, texto, std::move(botoes));
    }
    // The maximum is at least 1 and the value is clamped to it: progresso(0, 0) gives 0 of 1, and
    // progresso(7, 5) gives 5 of 5.
    void progresso(long atual, long maximo) override {
        barra_->setMaximum(static_cast<int>(std::max(maximo, 1L)));
        barra_->setValue(static_cast<int>(std::min(atual, maximo)));
    }
    // Keeps the event loop running during the analysis, so a Cancelar click reaches reject and
    // calls Interrompe.
    void processaEventos() override { QCoreApplication::processEvents(); }

private:
    Interacao& ui_;
    QProgressBar* barra_;
};

// The main window's command, and the transmission screen's "Consultar &Arquivo" (which ran the
// analysis itself): the browse screens, or the file choice in its error state.
const tevora::ui::RegistroComando registro{"miConsDisq", [](ContextoTela& c) { ConsultaArquivo(c, c.janela); }};
// The constructor reads registrado, so the opener is installed before the first dialog is built
// even where dynamic initialisation is deferred.
const bool registrado = [] {
    tevora::ui::Aberturas::global().consultaArquivo = [](ContextoTela& c, bool erroEstrutura, QWidget* pai) {
        // Without a structure error the browse screens open directly. With one, a fresh dialog
        // shows its error page, and Visualizar Erros reports from the tables the caller's analysis
        // filled.
        if (!erroEstrutura) {
            NavegaArquivo(c, pai);
            return;
        }
        TfmConsultaDisquete tela(c, pai);
        tela.mostraErro();
        tela.exec();
    };
    return true;
}();

// autoDefault is off so Enter in the file box clicks no button; returnPressed moves focus to
// Localizar instead.
QPushButton* Botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// done(Consultar) follows only a correct or rectification analysis; Cancelar and Voltar end as
// Rejected, and no browse screen opens.
void ConsultaArquivo(ContextoTela& contexto, QWidget* pai) {
    TfmConsultaDisquete escolha(contexto, pai);
    if (escolha.exec() == TfmConsultaDisquete::Consultar) NavegaArquivo(contexto, pai);
}

TfmConsultaDisquete::TfmConsultaDisquete(ContextoTela& contexto, QWidget* pai) : QDialog(pai), contexto_(contexto) {
    (void)registrado;
    setObjectName("TfmConsultaDisquete");
    setWindowTitle("Consulta Arquivo do Ano-Base");
    paginas_ = new QStackedWidget(this);
    auto* escolha = new QWidget(paginas_);
    escolha->setObjectName("pnEscolha");
    auto* erro = new QWidget(paginas_);
    erro->setObjectName("pnErro");
    montaEscolha(escolha);
    montaErro(erro);
    paginas_->addWidget(escolha);
    paginas_->addWidget(erro);
    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas_);
    // Reports open in view mode, parented to this dialog.
    mostraRelatorio = [this](relatorios::Documento d) {
        relatorios::ui::MostraRelatorio(this, std::move(d), relatorios::ui::Destino::Visualizar, contexto_.ui);
    };
    // Watches application-wide focus changes, which is how saiuDoArquivo learns that the file box
    // was left.
    connect(qApp, &QApplication::focusChanged, this, &TfmConsultaDisquete::saiuDoArquivo);
    resize(560, sizeHint().height());
}

void TfmConsultaDisquete::montaEscolha(QWidget* pagina) {
    auto* texto = new QLabel(kTextoEscolha, pagina);
    texto->setObjectName("lbTexto");
    texto->setWordWrap(true);
    edArquivo_ = new QLineEdit(pagina);
    edArquivo_->setObjectName("edArquivo");
    edArquivo_->setAccessibleName("Arquivo");
    auto* rotulo = new QLabel("&Arquivo:", pagina);
    rotulo->setBuddy(edArquivo_);
    btLocalizar_ = Botao("&Localizar", "btLocalizar", pagina);
    lbVerificando_ = new QLabel("Verificando arquivo ...", pagina);
    lbVerificando_->setObjectName("lbVerificando");
    pbVerificando_ = new QProgressBar(pagina);
    pbVerificando_->setObjectName("pbVerificando");
    lbVerificando_->setBuddy(pbVerificando_);
    lbVerificando_->hide();
    pbVerificando_->hide();
    btCancelar_ = Botao("&Cancelar", "btCancelar", pagina);

    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(edArquivo_, 1);
    linha->addWidget(btLocalizar_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btCancelar_);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(texto);
    l->addLayout(linha);
    l->addWidget(lbVerificando_);
    l->addWidget(pbVerificando_);
    l->addStretch();
    l->addLayout(botoes);
    setTabOrder(edArquivo_, btLocalizar_);
    setTabOrder(btLocalizar_, btCancelar_);
    connect(btLocalizar_, &QPushButton::clicked, this, &TfmConsultaDisquete::localiza);
    connect(btCancelar_, &QPushButton::clicked, this, &TfmConsultaDisquete::reject);
    // Moving focus to Localizar makes saiuDoArquivo start the consultation if the box is not
    // empty.
    connect(edArquivo_, &QLineEdit::returnPressed, this, [this] { btLocalizar_->setFocus(); });
}

void TfmConsultaDisquete::montaErro(QWidget* pagina) {
    auto* texto = new QLabel(kTextoErro, pagina);
    texto->setObjectName("lbErro");
    texto->setWordWrap(true);
    btErros_ = Botao("Visualizar &Erros", "btErros", pagina);
    btVoltar_ = Botao("&Voltar", "btVoltar", pagina);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btErros_);
    botoes->addWidget(btVoltar_);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(texto);
    l->addStretch();
    l->addLayout(botoes);
    connect(btErros_, &QPushButton::clicked, this, &TfmConsultaDisquete::visualizaErros);
    connect(btVoltar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Index 1 is the error page, the second one added in the constructor.
void TfmConsultaDisquete::mostraErro() {
    paginas_->setCurrentIndex(1);
    btErros_->setFocus();
}

void TfmConsultaDisquete::saiuDoArquivo(QWidget* antes, QWidget* agora) {
    // Leaving the file box starts the consultation, unless towards "&Cancelar" (or out of the screen).
    if (antes != edArquivo_ || consultando_ || !agora || agora == btCancelar_ || agora->window() != this) return;
    if (edArquivo_->text().trimmed().isEmpty()) return;
    // Deferred until the focus change has finished; the flags are checked again because a
    // consultation may have started or the dialog closed in between.
    QTimer::singleShot(0, this, [this] {
        if (!consultando_ && isVisible()) consulta(edArquivo_->text().trimmed());
    });
}

void TfmConsultaDisquete::localiza() {
    // The dialog opens where the file named in the box is, else in the user's folder.
    QString inicio = QDir::homePath();
    // For a box holding "a/b.dec" whose folder exists, the dialog opens in that folder's absolute
    // path; an empty box or a missing folder leaves the home folder.
    if (QFileInfo arquivo(edArquivo_->text().trimmed());
        !edArquivo_->text().trimmed().isEmpty() && arquivo.dir().exists())
        inicio = arquivo.absolutePath();
    const QString escolhido =
        tevora::ui::Dialogos::abreArquivo(this, "Localizar", inicio, "Declarações (*.dec *.DEC);;Todos (*)");
    if (escolhido.isEmpty()) return;
    edArquivo_->setText(QDir::toNativeSeparators(escolhido));
    consulta(escolhido);
}

// The path is made absolute, checked as a regular file, analysed with the controls locked, and
// then the result decides between staying, the error page or closing with Consultar.
void TfmConsultaDisquete::consulta(const QString& nome) {
    const fs::path arquivo = fs::absolute(fs::path(nome.toStdString()));
    std::error_code ec;
    // The error_code overload turns a missing or unreachable path into this message instead of an
    // exception.
    if (!fs::is_regular_file(arquivo, ec)) {
        contexto_.ui.mostra(TipoDialogo::Aviso,
                            "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
        edArquivo_->setFocus();
        edArquivo_->selectAll();
        return;
    }
    // The file box and Localizar are locked, and Cancelar takes focus so it can interrupt the run.
    consultando_ = true;
    btLocalizar_->setEnabled(false);
    edArquivo_->setEnabled(false);
    lbVerificando_->show();
    pbVerificando_->setValue(0);
    pbVerificando_->show();
    btCancelar_->setFocus();
    InteracaoAnalise ui(contexto_.ui, pbVerificando_);
    TAnaliseEstrutura analise(contexto_.referencias());
    // analise_ points at this stack object only while Analisa runs and is cleared right after, so
    // reject never reaches it once it is gone.
    analise_ = &analise;
    long tipo1 = 0, tipo2 = 0;
    const ResultadoAnalise r =
        analise.Analisa(arquivo, contexto_.valores.anoBase, false, false, tipo1, tipo2, contexto_.banco(), ui);
    analise_ = nullptr;
    consultando_ = false;
    lbVerificando_->hide();
    pbVerificando_->hide();
    btLocalizar_->setEnabled(true);
    edArquivo_->setEnabled(true);
    switch (r) {
    // An interrupted run returns to the file box with no message.
    case ResultadoAnalise::Interrompida: edArquivo_->setFocus(); return;
    case ResultadoAnalise::FalhaCopia:
        contexto_.ui.mostra(TipoDialogo::Erro, "Erro: Não é possivel ler o arquivo. Feche todos os programas que "
                                               "possam estar utilizando-o e tente novamente");
        edArquivo_->setFocus();
        return;
    case ResultadoAnalise::ErroEstrutura: mostraErro(); return;
    case ResultadoAnalise::Correta:
    case ResultadoAnalise::Retificacao:
        // The receipt number read from the file is stored in the context before the dialog ends
        // with Consultar.
        contexto_.valores.crea = recording::NumeroRecibo(arquivo);
        done(Consultar);
        return;
    }
}

// Reports the structure errors that the last analysis left in the tables.
void TfmConsultaDisquete::visualizaErros() {
    relatorios::Parametros p{contexto_.valores.anoBase, contexto_.valores.versao};
    mostraRelatorio(relatorios::RelatorioErrosEstrutura(contexto_.banco(), contexto_.referencias(), p));
}

void TfmConsultaDisquete::reject() {
    // "&Cancelar" during the analysis asks it to stop; otherwise the screen closes and the file's
    // receipt number is forgotten.
    if (analise_) {
        analise_->Interrompe();
        return;
    }
    // Outside the error page a single space is stored, not an empty string; on the error page the
    // stored value is left unchanged.
    if (!emErro()) contexto_.valores.crea = " ";
    QDialog::reject();
}

} // namespace tevora::fileformat::ui
