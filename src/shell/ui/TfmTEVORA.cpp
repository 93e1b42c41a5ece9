#include "shell/ui/TfmTEVORA.h"

#include "shell/Ajuda.h"
#include "shell/Declaracoes.h"
#include "shell/ui/TfmAjuda.h"
#include "shell/ui/TfmGeraIndice.h"
#include "utilities/ui/TfmBackup00.h"
#include "utilities/ui/TfmInicioRegras.h"
#include "utilities/ui/TfmRestore00.h"
#include "utilities/ui/TfmSobre.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace tevora::ui {

TfmTEVORA::TfmTEVORA(store::TdmTevora& dados, Interacao& ui, shell::ValoresPrograma valores, QWidget* pai)
    : QMainWindow(pai), dados_(dados), ui_(ui), valores_(std::move(valores)) {
    setObjectName("fmTEVORA");
    defineContextoAjuda(this, 1);
    montaMenus();
    montaBarra();
    montaCentro();
    inicioRegras_ = new TfmInicioRegras(dados_.banco(), this);
    setWindowTitle(QString::fromStdString(valores_.legenda()));
    ControlaBotoes();
}

TfmTEVORA::~TfmTEVORA() = default;

QAction* TfmTEVORA::novaAcao(const QString& nome, const QString& texto, int contexto, bool disponivel) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setProperty("helpContext", contexto);
    // A command whose screen is not part of this build stays visible and disabled.
    a->setProperty("disponivel", disponivel);
    a->setEnabled(disponivel);
    acoes_.insert(nome, a);
    return a;
}

void TfmTEVORA::montaMenus() {
    QString anterior = QString::fromStdString(valores_.anoAnterior), atual = QString::fromStdString(valores_.anoBase);
    auto* declaracao = menuBar()->addMenu("&Declaração");
    declaracao->setObjectName("mnDeclaracao");
    declaracao->addAction(novaAcao("miNova", "&Nova...", 831, false));
    declaracao->addAction(novaAcao("miAbrir", "&Abrir...", 903, false));
    declaracao->addAction(novaAcao("miExcluir", "&Excluir...", 886, false));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miVerInco", "&Verificar Inconsistências das Declarações ...", 908, false));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miResp", "&Dados Responsável ...", 905, false));
    declaracao->addAction(novaAcao("miGravar", "&Gravar Declaração...", 890, false));
    declaracao->addAction(novaAcao("miConsDisq", "&Consulta Arquivo do Ano", 933, false));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miRetif", "Gravar &Retificação da Declaração...", 904, false));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miTransmite", "&Transmitir Declaração", 0, false));
    declaracao->addSeparator();
    auto* imprimir = declaracao->addMenu("&Imprimir...");
    imprimir->setObjectName("mnImprimir");
    imprimir->menuAction()->setProperty("helpContext", 895);
    imprimir->addAction(novaAcao("miImpDeclaracao", "Declaração", 895, false));
    imprimir->addAction(novaAcao("miImpProtocolo", "Protocolo de Transmissão", 895, false));
    declaracao->addSeparator();
    auto* importar = declaracao->addMenu("Im&portar...");
    importar->setObjectName("mnImportar");
    importar->menuAction()->setProperty("helpContext", 898);
    importar->addAction(novaAcao("miImpAnterior", "Ano Anterior  " + anterior, 899, false));
    importar->addAction(novaAcao("miImpAtual", "Ano Atual       " + atual, 900, false));
    declaracao->addSeparator();
    auto* sair = novaAcao("miSair", "&Sair", 902, true);
    connect(sair, &QAction::triggered, this, &QWidget::close);
    declaracao->addAction(sair);

    auto* analisador = novaAcao("miAnalisador", "&Analisador", 906, false);
    menuBar()->addAction(analisador);

    auto* utilitarios = menuBar()->addMenu("&Utilitários");
    utilitarios->setObjectName("mnUtilitarios");
    auto* copia = utilitarios->addMenu("Cópia de &Segurança");
    copia->setObjectName("mnCopiaSeguranca");
    auto* backup = novaAcao("miBackup", "&Gravar", 896, true);
    connect(backup, &QAction::triggered, this, &TfmTEVORA::gravaCopia);
    copia->addAction(backup);
    auto* restaura = novaAcao("miRestaura", "&Restaurar", 897, true);
    connect(restaura, &QAction::triggered, this, &TfmTEVORA::restauraCopia);
    copia->addAction(restaura);
    auto* indexar = novaAcao("miIndexar", "&Indexar Arquivos", 907, true);
    connect(indexar, &QAction::triggered, this, &TfmTEVORA::indexaArquivos);
    utilitarios->addAction(indexar);
    utilitarios->addAction(novaAcao("miParticionar", "&Particionar Arquivo", 0, false));

    auto* ajuda = menuBar()->addMenu("A&juda");
    ajuda->setObjectName("mnAjuda");
    auto* conteudo = novaAcao("miAjuda", "&Ajuda do TEVORA", 0, true);
    conteudo->setShortcut(QKeySequence(Qt::Key_F1));
    conteudo->setShortcutContext(Qt::WidgetShortcut); // F1 itself is the application's help filter
    connect(conteudo, &QAction::triggered, this, &TfmTEVORA::ajudaConteudo);
    ajuda->addAction(conteudo);
    auto* uteis = novaAcao("miInformacoes", "&Informações Úteis", 0, true);
    connect(uteis, &QAction::triggered, this, &TfmTEVORA::informacoesUteis);
    ajuda->addAction(uteis);
    auto* comoFazer = novaAcao("miComoFazer", "&Como Fazer Para ...", 0, true);
    connect(comoFazer, &QAction::triggered, this, &TfmTEVORA::comoFazer);
    ajuda->addAction(comoFazer);
    auto* layout = ajuda->addMenu("&Layout Arquivo KIVO");
    layout->setToolTipsVisible(true);
    layout->menuAction()->setToolTip("Emite a especificação do arquivo Kivo98");
    layout->addAction(novaAcao("miVisualizarCartela", "&Visualizar Cartela", 0, false));
    layout->addAction(novaAcao("miEmitirCartela", "&Emitir Cartela", 0, false));
    ajuda->addSeparator();
    auto* sobre = novaAcao("miSobre", "&Sobre o TEVORA", 0, true);
    connect(sobre, &QAction::triggered, this, &TfmTEVORA::sobre);
    ajuda->addAction(sobre);

    acoesDeclaracao_ = {acao("miAbrir"),  acao("miExcluir"), acao("miVerInco"),       acao("miGravar"),
                        acao("miRetif"),  acao("miBackup"),  acao("miImpDeclaracao")};
}

QToolButton* TfmTEVORA::botao(const QString& nome, QAction* a, const QString& dica, QStyle::StandardPixmap icone,
                              const QString& legenda) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setDefaultAction(a);
    b->setToolTip(dica);
    b->setIcon(style()->standardIcon(icone));
    if (!legenda.isEmpty()) {
        b->setText(legenda);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    b->setAutoRaise(true);
    return b;
}

void TfmTEVORA::montaBarra() {
    auto* barra = addToolBar("Botões");
    barra->setObjectName("tbBotoes");
    barra->setMovable(false);
    barra->setIconSize({24, 24});
    QString anterior = QString::fromStdString(valores_.anoAnterior), atual = QString::fromStdString(valores_.anoBase);
    auto* ajuda = new QAction(this);
    connect(ajuda, &QAction::triggered, this, &TfmTEVORA::ajudaConteudo);
    struct Item {
        const char* nome;
        QAction* acao;
        QString dica;
        QStyle::StandardPixmap icone;
        QString legenda;
    };
    const Item itens[] = {
        {"sbNova", acao("miNova"), "Nova Declaração", QStyle::SP_FileIcon, {}},
        {"sbAbrir", acao("miAbrir"), "Abrir Declaração", QStyle::SP_DirOpenIcon, {}},
        {"sbExcluir", acao("miExcluir"), "Excluir Declaração", QStyle::SP_TrashIcon, {}},
        {"sbVerInco", acao("miVerInco"), "Verificar Inconsistências das Declarações", QStyle::SP_FileDialogContentsView, {}},
        {"sbGravar", acao("miGravar"), "Gravar Declaração", QStyle::SP_DialogSaveButton, {}},
        {"sbRetif", acao("miRetif"), "Gravar Retificação da Declaração", QStyle::SP_BrowserReload, {}},
        {"sbResp", acao("miResp"), "Dados do Responsável pela Declaração Kivo", QStyle::SP_FileDialogInfoView, {}},
        {"sbRelatorio", acao("miImpDeclaracao"), "Imprimir Declaração / Protocolo de Transmissão",
         QStyle::SP_FileDialogDetailedView, {}},
        {"sbImpAnoAnterior", acao("miImpAnterior"), "Importar Arquivo Ano-Base " + anterior, QStyle::SP_ArrowLeft,
         QString::fromStdString(shell::legendaAno(valores_.anoAnterior))},
        {"sbImpAnoAtual", acao("miImpAtual"), "Importar Arquivo Ano-Base " + atual, QStyle::SP_ArrowDown,
         QString::fromStdString(shell::legendaAno(valores_.anoBase))},
        {"sbAnalisador", acao("miAnalisador"), "Analisador", QStyle::SP_FileDialogListView, {}},
        {"sbConsDisq", acao("miConsDisq"), "Consultar  Arquivo do Ano", QStyle::SP_DriveHDIcon, {}},
        {"sbTransmite", acao("miTransmite"), "Transmitir Declaração", QStyle::SP_DriveNetIcon, {}},
        {"spHelp", ajuda, "Ajuda do Tevora", QStyle::SP_DialogHelpButton, {}},
    };
    for (const auto& i : itens) barra->addWidget(botao(i.nome, i.acao, i.dica, i.icone, i.legenda));
}

void TfmTEVORA::montaCentro() {
    auto* centro = new QWidget(this);
    centro->setObjectName("pnCentro");
    centro->setStyleSheet("#pnCentro { background: #008080; }");
    auto* figura = new QLabel(centro);
    figura->setObjectName("imFigura");
    figura->setText("<div style='color:white'><p style='font-size:54px; font-weight:bold'>TEVORA</p>"
                    "<p style='font-size:20px'>Declaração KIVO &mdash; Ano-base " +
                    QString::fromStdString(valores_.anoBase) + "</p></div>");
    figura->setAlignment(Qt::AlignCenter);
    auto endereco = QString::fromStdString(valores_.enderecoInternet);
    auto* lbEndereco = new QLabel("<a style='color:white' href=\"" + endereco + "\">" + endereco + "</a>", centro);
    lbEndereco->setObjectName("lbEndereco");
    lbEndereco->setOpenExternalLinks(true);
    lbEndereco->setCursor(Qt::PointingHandCursor);
    lbEndereco->setAlignment(Qt::AlignCenter);
    edRevezamento_ = new QLineEdit(centro);
    edRevezamento_->setObjectName("edRevezamento");
    edRevezamento_->setMaxLength(1);
    edRevezamento_->hide();
    connect(edRevezamento_, &QLineEdit::returnPressed, this, &TfmTEVORA::transmiteViaRevezamento);
    auto* l = new QVBoxLayout(centro);
    l->addStretch();
    l->addWidget(figura);
    l->addWidget(lbEndereco);
    l->addWidget(edRevezamento_, 0, Qt::AlignHCenter);
    l->addStretch();
    setCentralWidget(centro);
}

void TfmTEVORA::ControlaBotoes() {
    bool existe = shell::ExisteDeclaracao(dados_.banco(), valores_.anoBase);
    dados_.banco().fechaTudo();
    valores_.semDeclaracao = !existe;
    for (QAction* a : acoesDeclaracao_) {
        a->setProperty("habilitadaPelaRegra", existe);
        a->setEnabled(existe && a->property("disponivel").toBool());
    }
}

bool TfmTEVORA::mostraInformacoesNoInicio() {
    bool naoMostrar = shell::LePreferencia(dados_.banco(), "InDicas");
    dados_.banco().fechaTudo();
    return !naoMostrar;
}

void TfmTEVORA::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    setWindowTitle(QString::fromStdString(valores_.legenda()));
    ControlaBotoes();
    if (!ativada_) {
        ativada_ = true;
        QTimer::singleShot(0, this, &TfmTEVORA::primeiraAtivacao);
    }
}

void TfmTEVORA::primeiraAtivacao() {
    if (mostraInformacoesNoInicio()) {
        inicioRegras_->preparaParaInicio();
        inicioRegras_->exec();
    }
    activateWindow();
}

void TfmTEVORA::informacoesUteis() {
    inicioRegras_->preparaParaMenu();
    inicioRegras_->exec();
}

void TfmTEVORA::sobre() {
    TfmSobre caixa(valores_, this);
    caixa.exec();
}

void TfmTEVORA::indexaArquivos() {
    dados_.banco().fechaTudo();
    TfmGeraIndice janela(dados_.banco(), ui_, valores_.anoBase, this);
    janela.exec();
    ControlaBotoes();
}

void TfmTEVORA::gravaCopia() {
    dados_.banco().fechaTudo();
    TfmBackup00 janela(dados_.banco().pasta(), ui_, valores_.anoBase, this);
    janela.exec();
}

void TfmTEVORA::restauraCopia() {
    dados_.banco().fechaTudo();
    TfmRestore00 janela(dados_.banco(), ui_, valores_.anoBase, this);
    janela.exec();
    // The restored store may hold declarations the old one did not, or none.
    ControlaBotoes();
}

void TfmTEVORA::ajudaConteudo() { TfmAjuda::abre(shell::kTopicoConteudo); }

void TfmTEVORA::comoFazer() { TfmAjuda::abre(shell::kTopicoComoFazer); }

void TfmTEVORA::transmiteViaRevezamento() {
    edRevezamento_->hide();
    if (QAction* t = acao("miTransmite"); t && t->isEnabled()) t->trigger();
}

int ExecutaPrograma(QApplication& app, const QString& pastaDados, Interacao& ui, QSplashScreen& abertura) {
    store::TdmTevora dados(pastaDados.toStdString());
    auto valores = shell::ValoresPrograma::para(QDir(pastaDados).absoluteFilePath("..").toStdString());
    valores.pastaPrograma = QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString();
    valores = shell::ValoresPrograma::para(valores.pastaPrograma);
    TfmTEVORA janela(dados, ui, valores);
    FiltroAjuda filtro;
    app.installEventFilter(&filtro);
    if (auto* tela = janela.screen()) janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
    abertura.finish(&janela);
    return app.exec();
}

} // namespace tevora::ui
