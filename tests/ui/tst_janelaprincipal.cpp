// The main window, its notices and the about box, driven through their widgets offscreen.

#include "DadosTeste.h"
#include "shell/Declaracoes.h"
#include "shell/ui/Icones.h"
#include "shell/ui/TfmAjuda.h"
#include "shell/ui/TfmTEVORA.h"
#include "store/Referencias.h"
#include "support/InteracaoRoteirizada.h"
#include "utilities/ui/TfmInicioRegras.h"
#include "utilities/ui/TfmSobre.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// No dialog is expected from these screens unless a test scripts it.
using SemDialogos = tevora::teste::InteracaoRoteirizada;

// Builds the main window on a copied test store in a temporary folder and checks its command
// states, button captions, icons and accessible names, then the opening-notices dialog, the about
// box and context help. A scripted user with nothing scripted stands in for dialogs, so any
// unplanned message box fails a test. kAcoesDeclaracao names the commands tied to having a
// declaration: an empty store must leave all of them disabled, and a single establishment row must
// enable them by rule. The remaining tests drive widgets directly with key clicks, mouse clicks
// and timer ticks and read back their state.
const char* kAcoesDeclaracao[] = {"miAbrir", "miExcluir", "miVerInco",      "miGravar",
                                  "miRetif", "miBackup",  "miImpDeclaracao"};

} // namespace

class TstJanelaPrincipal : public QObject {
    Q_OBJECT
private slots:
    void lojaVaziaDesabilitaOsComandosDaDeclaracao() {
        QTemporaryDir pasta;
        tevora::store::TdmTevora dados(copiaDados(pasta).toStdString());
        SemDialogos ui;
        tevora::ui::TfmTEVORA janela(dados, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        // The empty copy has no declaration, so each listed command must be disabled and have
        // habilitadaPelaRegra false.
        QVERIFY(janela.valores().semDeclaracao);
        for (const char* nome : kAcoesDeclaracao) {
            QVERIFY2(!janela.acao(nome)->isEnabled(), nome);
            QVERIFY2(!janela.acao(nome)->property("habilitadaPelaRegra").toBool(), nome);
        }
    }

    void estabelecimentoDe2010HabilitaOsComandos() {
        QTemporaryDir pasta;
        tevora::store::TdmTevora dados(copiaDados(pasta).toStdString());
        // A single BD8EMP row with base year, inscription and prefix is enough for the window to
        // see a declaration. Only the rule property is checked here, not isEnabled.
        dados.banco().executa("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) "
                              "values ('2010', '00000000000191', '00')");
        SemDialogos ui;
        tevora::ui::TfmTEVORA janela(dados, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        QVERIFY(!janela.valores().semDeclaracao);
        for (const char* nome : kAcoesDeclaracao)
            QVERIFY2(janela.acao(nome)->property("habilitadaPelaRegra").toBool(), nome);
    }

    void legendasDosBotoesDeImportacao() {
        QTemporaryDir pasta;
        tevora::store::TdmTevora dados(copiaDados(pasta).toStdString());
        SemDialogos ui;
        tevora::ui::TfmTEVORA janela(dados, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        // The captions put & before the last digit as the mnemonic. Only the start and end of the
        // window title are checked.
        auto* anterior = janela.findChild<QToolButton*>("sbImpAnoAnterior");
        auto* atual = janela.findChild<QToolButton*>("sbImpAnoAtual");
        QVERIFY(anterior && atual);
        QCOMPARE(anterior->text(), QString("200&8"));
        QCOMPARE(atual->text(), QString("200&9"));
        QCOMPARE(anterior->toolTip(), QString("Importar Arquivo Ano-Base 2008"));
        QCOMPARE(janela.findChild<QToolButton*>("sbVerInco")->toolTip(),
                 QString("Verificar Inconsistências das Declarações"));
        QVERIFY(janela.windowTitle().startsWith("Tevora2009 - "));
        QVERIFY(janela.windowTitle().endsWith("[Versão: 2009.01.00] "));
    }

    void cadaBotaoTemIconeDesenhadoMesmoSemTema() {
        QTemporaryDir pasta;
        tevora::store::TdmTevora dados(copiaDados(pasta).toStdString());
        SemDialogos ui;
        tevora::ui::TfmTEVORA janela(dados, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        auto botoes = janela.findChild<QToolBar*>("tbBotoes")->findChildren<QToolButton*>();
        // At least 14 buttons are expected on tbBotoes; unnamed ones are skipped below.
        QVERIFY(botoes.size() >= 14);
        for (auto* b : botoes) {
            if (b->objectName().isEmpty()) continue; // the toolbar's own extension button
            // Drawn, not merely named: a missing drawing or SVG plugin gives an empty picture.
            QImage imagem = b->icon().pixmap(24, 24).toImage();
            QVERIFY2(!imagem.isNull(), qPrintable(b->objectName()));
            bool desenhado = false;
            // A button passes as soon as one pixel of its 24x24 image has nonzero alpha, so only a
            // fully transparent image fails.
            for (int y = 0; y < imagem.height() && !desenhado; ++y)
                for (int x = 0; x < imagem.width() && !desenhado; ++x) desenhado = qAlpha(imagem.pixel(x, y)) > 0;
            QVERIFY2(desenhado, qPrintable(b->objectName()));
        }
        // Menu items must carry an icon as well, including ones checked only through their
        // actions.
        for (const char* item : {"miNova", "miGravar", "miSair", "miSobre", "miIndexar"})
            QVERIFY2(!janela.acao(item)->icon().isNull(), item);
        // A screen reader names every button, the icon-only help button among them.
        for (auto* b : botoes)
            if (!b->objectName().isEmpty() && !b->objectName().startsWith("qt_"))
                QVERIFY2(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).isEmpty(),
                         qPrintable(b->objectName()));
        // The icon-only help button must still report exactly this accessible name.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(janela.findChild<QToolButton*>("spHelp"))->text(QAccessible::Name),
            QString("Ajuda do Tevora"));
        // Screenshot at 1024x400 for inspection; nothing is compared.
        QDir(TEVORA_BIN_DIR).mkpath("capturas");
        janela.resize(1024, 400);
        janela.grab().save(TEVORA_BIN_DIR "/capturas/fmTEVORA.png");
    }

    void oTemaDoDesktopVemAntesDoDesenhoProprio() {
        // Builds a one-directory icon theme in a temporary folder with a red document-new and
        // switches Qt to it. The previous search paths and theme name are restored before any
        // comparison, so a failing check still leaves the global icon settings as they were.
        QTemporaryDir temas;
        QDir(temas.path()).mkpath("teste/24x24/actions");
        QFile indice(temas.path() + "/teste/index.theme");
        QVERIFY(indice.open(QIODevice::WriteOnly));
        indice.write("[Icon Theme]\nName=teste\nDirectories=24x24/actions\n\n[24x24/actions]\nSize=24\n");
        indice.close();
        QImage vermelho(24, 24, QImage::Format_ARGB32);
        vermelho.fill(Qt::red);
        QVERIFY(vermelho.save(temas.path() + "/teste/24x24/actions/document-new.png"));
        const QStringList caminhos = QIcon::themeSearchPaths();
        const QString tema = QIcon::themeName();
        QIcon::setThemeSearchPaths({temas.path()});
        QIcon::setThemeName("teste");
        // document-new exists in the theme and must come back red. document-open does not exist
        // there, so IconeDoTema must fall back to a drawing of its own, which must be non-empty
        // and not red at the centre.
        QImage doTema = tevora::ui::IconeDoTema("document-new").pixmap(24, 24).toImage();
        QImage proprio = tevora::ui::IconeDoTema("document-open").pixmap(24, 24).toImage();
        QIcon::setThemeSearchPaths(caminhos);
        QIcon::setThemeName(tema);
        QCOMPARE(doTema.pixelColor(12, 12), QColor(Qt::red));
        QVERIFY(!proprio.isNull());
        QVERIFY(proprio.pixelColor(12, 12) != QColor(Qt::red));
    }

    void informacoesUteisEsperamSeisSegundosEGuardamAEscolha() {
        QTemporaryDir pasta;
        tevora::store::TdmTevora dados(copiaDados(pasta).toStdString());
        SemDialogos ui;
        tevora::ui::TfmTEVORA janela(dados, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        // A fresh store shows the notices at start-up.
        QVERIFY(janela.mostraInformacoesNoInicio());

        tevora::ui::TfmInicioRegras regras(dados.banco());
        // Opened for start-up, OK stays locked for a countdown: five calls to tique leave it
        // disabled, and the sixth enables it.
        regras.preparaParaInicio();
        auto* ok = regras.findChild<QPushButton*>("btOk");
        for (int segundo = 1; segundo <= 5; ++segundo) {
            regras.tique();
            QVERIFY2(!ok->isEnabled(), qPrintable(QString::number(segundo)));
        }
        regras.tique();
        QVERIFY(ok->isEnabled());

        // Ticking cbNaoMostrar and then pressing OK stores the choice: the window stops offering
        // the notices and the InDicas preference reads true.
        regras.findChild<QCheckBox*>("cbNaoMostrar")->setChecked(true);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(regras.result(), int(QDialog::Accepted));
        QVERIFY(!janela.mostraInformacoesNoInicio());
        QVERIFY(tevora::shell::LePreferencia(dados.banco(), "InDicas"));

        // From the menu there is no wait.
        tevora::ui::TfmInicioRegras outra(dados.banco());
        // Opened from the menu, OK is enabled at once and the check box shows the saved choice.
        outra.preparaParaMenu();
        QVERIFY(outra.findChild<QPushButton*>("btOk")->isEnabled());
        QVERIFY(outra.findChild<QCheckBox*>("cbNaoMostrar")->isChecked());
    }

    void creditosComCtrlTEVORA() {
        tevora::ValoresPrograma v;
        tevora::ui::TfmSobre sobre(v);
        sobre.show();
        QVERIFY(!sobre.creditosVisiveis());
        for (char c : std::string("TETEVOR"))
            QTest::keyClick(&sobre, Qt::Key(Qt::Key_A + (c - 'A')), Qt::ControlModifier);
        QVERIFY(!sobre.creditosVisiveis());
        QTest::keyClick(&sobre, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(sobre.creditosVisiveis());
        // The marquee text begins with 63 spaces before the credits line.
        QVERIFY(sobre.letreiro().startsWith(QString(63, ' ') + "TEVORA - "));
        QVERIFY(sobre.findChild<QLabel*>("lbVersao")->text() == "Versão 2009.01.00");
    }

    void semCtrlNaoHaCreditos() {
        tevora::ValoresPrograma v;
        tevora::ui::TfmSobre sobre(v);
        sobre.show();
        // The same letters typed without Ctrl show no credits.
        for (char c : std::string("TEVORA")) QTest::keyClick(&sobre, Qt::Key(Qt::Key_A + (c - 'A')));
        QVERIFY(!sobre.creditosVisiveis());
    }

    void ajudaPorContexto() {
        QWidget pai;
        // A help context set on a parent is found from its child, and a widget with none set gives
        // 0.
        tevora::ui::defineContextoAjuda(&pai, 907);
        auto* filho = new QLineEdit(&pai);
        QCOMPARE(tevora::ui::contextoAjuda(filho), 907);
        QWidget solto;
        QCOMPARE(tevora::ui::contextoAjuda(&solto), 0);
        tevora::ui::TfmAjuda ajuda;
        ajuda.mostraTopico(907);
        QCOMPARE(ajuda.topicoAtual(), 907);
        ajuda.mostraTopico(12345); // no page: the contents
        QCOMPARE(ajuda.topicoAtual(), 0);
        // The contents are titled once; Voltar walks back over the topics seen, Conteúdo goes home.
        QCOMPARE(ajuda.windowTitle(), QString("Ajuda do TEVORA"));
        ajuda.show();
        // Once the window is shown, displaying a topic appends its title to the window title and
        // enables Voltar.
        ajuda.mostraTopico(907);
        QVERIFY(ajuda.windowTitle().startsWith("Ajuda do TEVORA - "));
        auto* voltar = ajuda.findChild<QPushButton*>("btVoltar");
        QVERIFY(voltar->isEnabled());
        // Voltar returns to the contents and is then disabled, with no earlier topic recorded.
        voltar->click();
        QCOMPARE(ajuda.topicoAtual(), 0);
        QVERIFY(!voltar->isEnabled());
        ajuda.mostraTopico(907);
        // Conteúdo goes to the contents but records the topic it left, so Voltar brings back 907.
        ajuda.findChild<QPushButton*>("btConteudo")->click();
        QCOMPARE(ajuda.topicoAtual(), 0);
        voltar->click();
        QCOMPARE(ajuda.topicoAtual(), 907);
    }

    void f1AbreOTopicoDoControleComFoco() {
        tevora::ui::FiltroAjuda filtro;
        // The filter is installed on the whole application so F1 on any widget reaches it; it is
        // removed at the end.
        qApp->installEventFilter(&filtro);
        QWidget janela;
        tevora::ui::defineContextoAjuda(&janela, 907);
        auto* campo = new QLineEdit(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F1);
        // The help window is looked for first among the application object's children, then among
        // the top-level widgets.
        auto* ajuda = qApp->findChild<tevora::ui::TfmAjuda*>();
        if (!ajuda)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<tevora::ui::TfmAjuda*>(w)) ajuda = a;
        QVERIFY(ajuda);
        QCOMPARE(ajuda->topicoAtual(), 907);
        qApp->removeEventFilter(&filtro);
    }
};

QTEST_MAIN(TstJanelaPrincipal)
#include "tst_janelaprincipal.moc"
