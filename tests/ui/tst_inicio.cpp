// Start-up pieces of the program: the single-instance lock and the splash window.

#include "shell/ui/Inicio.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct UsuarioAnotado : tevora::Interacao {
    QStringList textos;
    tevora::Botao mostra(tevora::TipoDialogo tipo, const std::string& texto, std::vector<tevora::Botao>) override {
        textos << QString::number(static_cast<int>(tipo)) + ":" + QString::fromStdString(texto);
        return tevora::Botao::Ok;
    }
};

} // namespace

class TstInicio : public QObject {
    Q_OBJECT
private slots:
    void segundaCopiaEhRecusada() {
        QTemporaryDir pasta;
        UsuarioAnotado ui;
        auto primeira = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(primeira);
        QVERIFY(ui.textos.isEmpty());
        auto segunda = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(!segunda);
        QCOMPARE(ui.textos, QStringList{QString::number(static_cast<int>(tevora::TipoDialogo::Erro)) +
                                        ":Este programa já está sendo executado."});
        primeira.reset();
        auto terceira = tevora::ui::TravaInstanciaUnica(ui, pasta.path());
        QVERIFY(terceira);
    }

    void travaDeCopiaMortaEhRetomada() {
        QTemporaryDir pasta;
        // A lock file naming a process that no longer exists.
        QFile f(pasta.path() + "/Tevora.lock");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("999999\n") + QCoreApplication::applicationName().toUtf8() + "\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        UsuarioAnotado ui;
        QVERIFY(tevora::ui::TravaInstanciaUnica(ui, pasta.path()));
        QVERIFY(ui.textos.isEmpty());
    }

    void aberturaTemOTamanhoDaFigura() {
        auto abertura = tevora::ui::CriaAbertura();
        QCOMPARE(abertura->pixmap().size(), QSize(386, 251));
        QVERIFY(abertura->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(abertura->pixmap().toImage().pixelColor(5, 5), QColor(0, 128, 128));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
