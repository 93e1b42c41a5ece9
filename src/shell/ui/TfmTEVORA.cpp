/*
 * Builds and drives the main window. Each command is a QAction made by novaAcao from the command
 * definitions and the command registry: the caption and help topic come from the definition, the
 * action is enabled only when a screen is registered under its name, and triggering it runs
 * executa, which opens that screen. Actions whose definition needs a declaration are collected so
 * ControlaBotoes can enable them only when ExisteDeclaracao finds one. The toolbar buttons reuse
 * the same actions, and ExecutaPrograma ties the window, the F1 filter, the splash and the event
 * loop together.
 */
#include "shell/ui/TfmTEVORA.h"

#include "base/ui/InteracaoQt.h"

#include "shell/Ajuda.h"
#include "shell/Declaracoes.h"
#include "shell/ui/Icones.h"
#include "shell/ui/TfmAjuda.h"
#include "utilities/ui/TfmInicioRegras.h"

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

TfmTEVORA::TfmTEVORA(store::TdmTevora& dados, Interacao& ui, ValoresPrograma valores, QWidget* pai)
    : QMainWindow(pai), dados_(dados), ui_(ui), valores_(std::move(valores)), contexto_{dados_, ui_, valores_, this} {
    setObjectName("fmTEVORA");
    defineContextoAjuda(this, 1);
    // Menus come before the toolbar because montaBarra looks actions up by name in acoes_ and
    // reuses any icon montaMenus gave them.
    montaMenus();
    montaBarra();
    montaCentro();
    // Kept as a child of the window and reused by the first showing and by the help menu's
    // useful-information item.
    inicioRegras_ = new TfmInicioRegras(dados_.banco(), this);
    setWindowTitle(QString::fromStdString(valores_.legenda()));
    ControlaBotoes();
}

TfmTEVORA::~TfmTEVORA() = default;

QAction* TfmTEVORA::novaAcao(const QString& nome) {
    auto* a = new QAction(this);
    a->setObjectName(nome);
    // Linear search by action name; a name without a definition keeps an empty caption, no help
    // topic, and is never counted as needing a declaration.
    auto def = std::find_if(definicoes_.begin(), definicoes_.end(), [&](const auto& d) { return nome == d.acao; });
    if (def != definicoes_.end()) {
        a->setText(def->legenda);
        a->setProperty("helpContext", def->contextoAjuda);
        if (def->habilitacao == Habilitacao::ComDeclaracao) acoesDeclaracao_.append(a);
    }
    // A command whose screen is not part of this build stays visible and disabled.
    bool disponivel = RegistroComandos::global().tela(nome) != nullptr;
    a->setProperty("disponivel", disponivel);
    a->setEnabled(disponivel);
    // The name is captured by value, so each action runs its own command.
    if (disponivel) connect(a, &QAction::triggered, this, [this, nome] { executa(nome); });
    acoes_.insert(nome, a);
    return a;
}

QAction* TfmTEVORA::acaoPropria(const QString& nome, void (TfmTEVORA::*tratador)()) {
    auto* a = novaAcao(nome);
    // Commands the window handles itself have no registered screen, so they are forced enabled and
    // marked available; that way ControlaBotoes would still enable them when a declaration exists.
    a->setProperty("disponivel", true);
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, tratador);
    return a;
}

void TfmTEVORA::executa(const QString& nome) {
    const TelaComando* tela = RegistroComandos::global().tela(nome);
    if (!tela) return;
    tela->abre(contexto_);
    if (tela->depois == Depois::ControlaBotoes) ControlaBotoes();
}

void TfmTEVORA::montaMenus() {
    QString anterior = QString::fromStdString(valores_.anoAnterior), atual = QString::fromStdString(valores_.anoBase);
    auto* declaracao = menuBar()->addMenu("&Declaração");
    declaracao->setObjectName("mnDeclaracao");
    declaracao->addAction(novaAcao("miNova"));
    declaracao->addAction(novaAcao("miAbrir"));
    declaracao->addAction(novaAcao("miExcluir"));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miVerInco"));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miResp"));
    declaracao->addAction(novaAcao("miGravar"));
    declaracao->addAction(novaAcao("miConsDisq"));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miRetif"));
    declaracao->addSeparator();
    declaracao->addAction(novaAcao("miTransmite"));
    declaracao->addSeparator();
    auto* imprimir = declaracao->addMenu("&Imprimir...");
    imprimir->setObjectName("mnImprimir");
    imprimir->menuAction()->setProperty("helpContext", 895);
    imprimir->addAction(novaAcao("miImpDeclaracao"));
    imprimir->addAction(novaAcao("miImpProtocolo"));
    declaracao->addSeparator();
    auto* importar = declaracao->addMenu("Im&portar...");
    importar->setObjectName("mnImportar");
    importar->menuAction()->setProperty("helpContext", 898);
    importar->addAction(novaAcao("miImpAnterior"));
    importar->addAction(novaAcao("miImpAtual"));
    declaracao->addSeparator();
    declaracao->addAction(acaoPropria("miSair", &TfmTEVORA::sair));

    // Added directly to the menu bar as a top-level item; botao checks for that and keeps its icon
    // off this action.
    auto* analisador = novaAcao("miAnalisador");
    menuBar()->addAction(analisador);

    auto* utilitarios = menuBar()->addMenu("&Utilitários");
    utilitarios->setObjectName("mnUtilitarios");
    auto* copia = utilitarios->addMenu("Cópia de &Segurança");
    copia->setObjectName("mnCopiaSeguranca");
    copia->addAction(novaAcao("miBackup"));
    copia->addAction(novaAcao("miRestaura"));
    utilitarios->addAction(novaAcao("miIndexar"));
    utilitarios->addAction(novaAcao("miParticionar"));

    auto* ajuda = menuBar()->addMenu("A&juda");
    ajuda->setObjectName("mnAjuda");
    auto* conteudo = acaoPropria("miAjuda", &TfmTEVORA::ajudaConteudo);
    conteudo->setShortcut(QKeySequence(Qt::Key_F1));
    conteudo->setShortcutContext(Qt::WidgetShortcut); // F1 itself is the application's help filter
    ajuda->addAction(conteudo);
    ajuda->addAction(acaoPropria("miInformacoes", &TfmTEVORA::informacoesUteis));
    ajuda->addAction(acaoPropria("miComoFazer", &TfmTEVORA::comoFazer));
    auto* layout = ajuda->addMenu("&Layout Arquivo KIVO");
    layout->setToolTipsVisible(true);
    layout->menuAction()->setToolTip("Emite a especificação do arquivo Kivo98");
    layout->addAction(novaAcao("miVisualizarCartela"));
    layout->addAction(novaAcao("miEmitirCartela"));
    ajuda->addSeparator();
    ajuda->addAction(novaAcao("miSobre"));

    // Items without a button of their own; the buttons give theirs to their items.
    const std::pair<const char*, const char*> icones[] = {
        {"miSair", "application-exit"},    {"miImpDeclaracao", "document-print"}, {"miBackup", "document-save"},
        {"miRestaura", "document-revert"}, {"miIndexar", "view-refresh"},         {"miAjuda", "help-contents"},
        {"miSobre", "help-about"}};
    // acoes_.value gives null for a name that was never created, and such an entry is skipped.
    for (const auto& [item, icone] : icones)
        if (QAction* a = acoes_.value(item)) a->setIcon(IconeDoTema(icone));
}

QToolButton* TfmTEVORA::botao(const QString& nome, QAction* a, const QString& dica, const QString& icone,
                              const QString& legenda) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    // An icon already set on the action wins over the button's own freedesktop name, so item and
    // button show one drawing.
    QIcon figura = a->icon().isNull() ? IconeDoTema(icone) : a->icon();
    // A menu item shows the button's icon too; an item of the menu bar itself would show it
    // instead of its caption, so the button keeps that icon to itself. A change of the action
    // resets the button from it: the icon and tip are put back then.
    bool naBarraDeMenus = a->associatedObjects().contains(menuBar());
    if (!naBarraDeMenus) a->setIcon(figura);
    b->setDefaultAction(a);
    b->setToolTip(dica);
    // A button that shows only its icon has no text for a screen reader: its tip names it.
    b->setAccessibleName(QString(dica).remove('&'));
    b->setIcon(figura);
    if (naBarraDeMenus)
        connect(a, &QAction::changed, b, [b, figura, dica] {
            b->setIcon(figura);
            b->setToolTip(dica);
        });
    if (!legenda.isEmpty()) {
        b->setText(legenda);
        // Only the two import buttons have captions, from legendaAno of their years; every other
        // button shows its icon alone.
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
    // The help button gets an action of its own, kept out of acoes_ and without a definition or
    // shortcut, that opens the contents page.
    auto* ajuda = new QAction(this);
    connect(ajuda, &QAction::triggered, this, &TfmTEVORA::ajudaConteudo);
    struct Item {
        const char* nome;
        QAction* acao;
        QString dica;
        const char* icone; // freedesktop name
        QString legenda;
    };
    // Every name passed to acao() here is created in montaMenus, so none of these is null;
    // sbRelatorio instead makes a new command action through novaAcao, which also enters acoes_.
    const Item itens[] = {
        {"sbNova", acao("miNova"), "Nova Declaração", "document-new", {}},
        {"sbAbrir", acao("miAbrir"), "Abrir Declaração", "document-open", {}},
        {"sbExcluir", acao("miExcluir"), "Excluir Declaração", "edit-delete", {}},
        {"sbVerInco", acao("miVerInco"), "Verificar Inconsistências das Declarações", "dialog-warning", {}},
        {"sbGravar", acao("miGravar"), "Gravar Declaração", "document-save", {}},
        {"sbRetif", acao("miRetif"), "Gravar Retificação da Declaração", "document-save-as", {}},
        {"sbResp", acao("miResp"), "Dados do Responsável pela Declaração Kivo", "contact-new", {}},
        {"sbRelatorio",
         novaAcao("acAssistenteImpressao"),
         "Imprimir Declaração / Protocolo de Transmissão",
         "document-print",
         {}},
        {"sbImpAnoAnterior", acao("miImpAnterior"), "Importar Arquivo Ano-Base " + anterior, "go-previous",
         QString::fromStdString(legendaAno(valores_.anoAnterior))},
        {"sbImpAnoAtual", acao("miImpAtual"), "Importar Arquivo Ano-Base " + atual, "go-down",
         QString::fromStdString(legendaAno(valores_.anoBase))},
        {"sbAnalisador", acao("miAnalisador"), "Analisador", "edit-find", {}},
        {"sbConsDisq", acao("miConsDisq"), "Consultar  Arquivo do Ano", "drive-harddisk", {}},
        {"sbTransmite", acao("miTransmite"), "Transmitir Declaração", "network-transmit", {}},
        {"spHelp", ajuda, "Ajuda do Tevora", "help-contents", {}},
    };
    for (const auto& i : itens) barra->addWidget(botao(i.nome, i.acao, i.dica, i.icone, i.legenda));
}

void TfmTEVORA::montaCentro() {
    auto* centro = new QWidget(this);
    centro->setObjectName("pnCentro");
    // The same teal as the splash: #008080 is the RGB 0, 128, 128 used there.
    centro->setStyleSheet("#pnCentro { background: #008080; }");
    auto* figura = new QLabel(centro);
    figura->setObjectName("imFigura");
    figura->setText("<div style='color:white'><p style='font-size:54px; font-weight:bold'>TEVORA</p>"
                    "<p style='font-size:20px'>Declaração KIVO &mdash; Ano-base " +
                    QString::fromStdString(valores_.anoBase) + "</p></div>");
    figura->setAlignment(Qt::AlignCenter);
    auto endereco = QString::fromStdString(valores_.enderecoInternet);
    // The address becomes both the link and its text; setOpenExternalLinks lets a click open it
    // outside the program.
    auto* lbEndereco = new QLabel("<a style='color:white' href=\"" + endereco + "\">" + endereco + "</a>", centro);
    lbEndereco->setObjectName("lbEndereco");
    lbEndereco->setOpenExternalLinks(true);
    lbEndereco->setCursor(Qt::PointingHandCursor);
    lbEndereco->setAlignment(Qt::AlignCenter);
    edRevezamento_ = new QLineEdit(centro);
    edRevezamento_->setObjectName("edRevezamento");
    // Starts hidden and takes one character; Enter in it leads to transmiteViaRevezamento.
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
    // The flag in valores_ is rewritten on every call, so it follows the store after each command
    // that asks for a refresh.
    valores_.semDeclaracao = !existe;
    for (QAction* a : acoesDeclaracao_) {
        a->setProperty("habilitadaPelaRegra", existe);
        // Needs both the rule and a registered screen; e.g. existe true with disponivel false
        // leaves the action disabled.
        a->setEnabled(existe && a->property("disponivel").toBool());
    }
}

// The window is shown at start unless the preference "InDicas" reads as true.
bool TfmTEVORA::mostraInformacoesNoInicio() { return !shell::LePreferencia(dados_.banco(), "InDicas"); }

void TfmTEVORA::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Default-constructed QLocale objects from here on format for Brazilian Portuguese.
    QLocale::setDefault(brasil);
    // Title and command states are refreshed on every showing, not only the first.
    setWindowTitle(QString::fromStdString(valores_.legenda()));
    ControlaBotoes();
    // ativada_ lets the first-activation work run once; the zero-delay timer runs it after this
    // event is handled, once control is back in the event loop.
    if (!ativada_) {
        ativada_ = true;
        QTimer::singleShot(0, this, &TfmTEVORA::primeiraAtivacao);
    }
}

void TfmTEVORA::primeiraAtivacao() {
    if (mostraInformacoesNoInicio()) {
        FechaAbertura();
        inicioRegras_->preparaParaInicio();
        inicioRegras_->exec();
    }
    // Activated whether or not the modal window ran, so the main window takes the focus back after
    // it.
    activateWindow();
}

void TfmTEVORA::informacoesUteis() {
    inicioRegras_->preparaParaMenu();
    inicioRegras_->exec();
}

void TfmTEVORA::sair() { close(); }

void TfmTEVORA::ajudaConteudo() { TfmAjuda::abre(shell::kTopicoConteudo); }

void TfmTEVORA::comoFazer() { TfmAjuda::abre(shell::kTopicoComoFazer); }

void TfmTEVORA::transmiteViaRevezamento() {
    edRevezamento_->hide();
    // The command runs only if miTransmite exists and is enabled, so the checks of ControlaBotoes
    // and of the registry still apply.
    if (QAction* t = acao("miTransmite"); t && t->isEnabled()) t->trigger();
}

int ExecutaPrograma(QApplication& app, const LocalInstalacao& local, Interacao& ui, QSplashScreen& abertura) {
    // The store and the window are locals that outlive app.exec(); in this order the window is
    // destroyed before the store it refers to.
    store::TdmTevora dados(local.pastaDados);
    TfmTEVORA janela(dados, ui, ValoresPrograma::para(local));
    FiltroAjuda filtro;
    // The filter is a local that stays installed for the whole event loop.
    app.installEventFilter(&filtro);
    // The window's normal geometry is the screen's available area, set before maximising.
    if (auto* tela = janela.screen()) janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
    // finish closes the splash once the main window has been shown.
    abertura.finish(&janela);
    return app.exec();
}

} // namespace tevora::ui
