// Start-up pieces of the program: the single-instance lock and the splash window.

#include "shell/ui/Inicio.h"
#include "support/InteracaoRoteirizada.h"

#include "base/ui/InteracaoQt.h"
#include <QTemporaryDir>

#include <QTimer>
#include <QtTest>

using tevora::teste::InteracaoRoteirizada;

class TstInicio : public QObject {
    Q_OBJECT
private slots:
    void segundaCopiaEhRecusada() {
        QTemporaryDir pasta;
        InteracaoRoteirizada ui;
        auto primeira = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(primeira);
        QVERIFY(ui.mostrados.empty());
        ui.espera(tevora::TipoDialogo::Erro, "Este programa já está sendo executado.");
        auto segunda = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(!segunda);
        ui.verificaFim();
        primeira.reset();
        auto terceira = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(terceira);
    }

    // The program holds the data folder for its whole life; a command line run holding it keeps
    // the program out, named in the message.
    void pastaDeDadosEmUsoEhRecusada() {
        QTemporaryDir pasta;
        InteracaoRoteirizada ui;
        std::unique_ptr<tevora::store::TravaPasta> trava;
        {
            tevora::store::TravaPasta outro(pasta.path().toStdString(), "tevora-cli gravar");
            QVERIFY(outro.obtida());
            ui.espera(tevora::TipoDialogo::Erro, "A pasta de dados \"" + pasta.path().toStdString() +
                                                     "\" está em uso por outro programa (tevora-cli gravar, processo " +
                                                     std::to_string(QCoreApplication::applicationPid()) + ").");
            QVERIFY(!tevora::ui::TravaPastaDados(ui, pasta.path(), trava));
            QVERIFY(!trava);
            ui.verificaFim();
        }
        QVERIFY(tevora::ui::TravaPastaDados(ui, pasta.path(), trava));
        QVERIFY(trava && trava->obtida());
        tevora::store::TravaPasta cli(pasta.path().toStdString(), "tevora-cli analisar");
        QCOMPARE(cli.situacao(), tevora::store::TravaPasta::Situacao::Ocupada);
        QCOMPARE(cli.dono(), "TEVORA, processo " + std::to_string(QCoreApplication::applicationPid()));
        // No folder: the start-up verification tells what is missing.
        QVERIFY(tevora::ui::TravaPastaDados(ui, pasta.path() + "/nenhuma", trava));
        QVERIFY(ui.mostrados.size() == 1);
    }

    void travaDeCopiaMortaEhRetomada() {
        QTemporaryDir pasta;
        // A lock file naming a process that no longer exists.
        QFile f(pasta.path() + "/Tevora.lock");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("999999\n") + QCoreApplication::applicationName().toUtf8() + "\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        InteracaoRoteirizada ui;
        QVERIFY(tevora::ui::TravaInstanciaUnica(ui, pasta.path()));
        QVERIFY(ui.mostrados.empty());
    }

    // The scripted user is what makes every screen test fail on a dialog nobody expected.
    void dialogoInesperadoFalhaOTeste() {
        InteracaoRoteirizada ui;
        QEXPECT_FAIL("", "um diálogo fora do roteiro reprova o teste", Continue);
        QCOMPARE(ui.mostra(tevora::TipoDialogo::Aviso, "Disco cheio."), tevora::Botao::Ok);
        QCOMPARE(ui.mostrados, std::vector<std::string>{"Disco cheio."});
    }

    void aberturaTemOTamanhoDaFigura() {
        auto abertura = tevora::ui::CriaAbertura();
        QCOMPARE(abertura->pixmap().size(), QSize(386, 251));
        QVERIFY(abertura->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(abertura->pixmap().toImage().pixelColor(5, 5), QColor(0, 128, 128));
    }

    // The start-up picture stays on top: it goes before any message box shows.
    void aberturaFechaAntesDeUmaMensagem() {
        auto abertura = tevora::ui::CriaAbertura();
        abertura->show();
        QVERIFY(QTest::qWaitForWindowExposed(abertura.get()));
        tevora::ui::InteracaoQt ui;
        bool aberturaVisivel = true;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* caixa = QApplication::activeModalWidget()) {
                aberturaVisivel = abertura->isVisible();
                QTest::keyClick(caixa, Qt::Key_Return);
            }
        });
        vigia.start(10);
        ui.mostra(tevora::TipoDialogo::Informacao, "Bem-vindo.");
        QVERIFY(!aberturaVisivel);
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
