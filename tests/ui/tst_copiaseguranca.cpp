// The backup and restore windows, driven through their widgets offscreen, and the main window's
// "Cópia de Segurança" menu.

#include "DadosTeste.h"
#include "base/ui/Dialogos.h"
#include "shell/ui/TfmTEVORA.h"
#include "store/Referencias.h"
#include "support/InteracaoRoteirizada.h"
#include "utilities/CopiaFixture.h"
#include "utilities/ui/TfmBackup00.h"
#include "utilities/ui/TfmRestore00.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using tevora::ui::Dialogos;
namespace copia = tevora::teste::copia;

namespace {

// The exact texts the scripted interaction is told to expect from the backup and restore windows.
const char* kGravada = "Gravação da cópia bem sucedida.";
const char* kRestaurada = "Restauração da cópia bem sucedida.";
const char* kConfirma = "Ao restaurar a Base de Dados do TEVORA, os dados existentes nela serão perdidos.\n"
                        "Você confirma a operação?";

// Saves the widget's picture as capturas/<nome>.png in the build's binary folder, creating the
// folder when missing.
void captura(QWidget& w, const QString& nome) {
    QDir(TEVORA_BIN_DIR).mkpath("capturas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/capturas/" + nome + ".png");
}

} // namespace

class TstCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    void janelaDeBackupGravaOArquivoEscolhido() {
        QTemporaryDir pasta, destino;
        copiaDados(pasta);
        copia::preenche(pasta.path().toStdString(), 30);
        InteracaoRoteirizada ui;
        tevora::ui::TfmBackup00 janela(pasta.path().toStdString(), ui, "2009");
        QCOMPARE(janela.windowTitle(), QString("Cópia de Segurança (Gravar)"));
        auto* pb = janela.findChild<QProgressBar*>("pbProgresso");
        auto* lb = janela.findChild<QLabel*>("lbProgresso");
        QVERIFY(pb && lb);
        QCOMPARE(lb->text(), QString("Progresso da cópia de segurança"));
        QCOMPARE(lb->buddy(), pb);
        QVERIFY(janela.findChild<QLabel*>("lbTexto")->text().contains("Importante: Faça uma cópia de segurança"));
        janela.show();
        // The progress bar stays hidden until a copy starts.
        QVERIFY(pb->isHidden());
        captura(janela, "TfmBackup00");

        QString arquivo = destino.filePath("copia"); // no extension: the default one is added
        Dialogos::defineRespostas({arquivo});
        ui.espera(TipoDialogo::Informacao, kGravada);
        // The click runs the whole copy before it returns, so the result, the file and the bar are
        // checked right after it.
        QTest::mouseClick(janela.findChild<QPushButton*>("btIniciar"), Qt::LeftButton);
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(arquivo + ".BKP"));
        QVERIFY(!pb->isHidden());
        QCOMPARE(pb->value(), 100);
    }

    void arquivoExistenteSoESubstituidoComConfirmacao() {
        QTemporaryDir pasta, destino;
        copiaDados(pasta);
        QString arquivo = destino.filePath("Kivo2009_backup.bkp");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        InteracaoRoteirizada ui;
        tevora::ui::TfmBackup00 janela(pasta.path().toStdString(), ui, "2009");
        // Not replaced: the dialog comes back, and its cancel closes the window.
        Dialogos::defineRespostas({arquivo, QString()});
        ui.espera(TipoDialogo::Confirmacao, "Kivo2009_backup.bkp já existe.\nDeseja substituí-lo?", Botao::Nao);
        janela.show();
        QTest::mouseClick(janela.findChild<QPushButton*>("btIniciar"), Qt::LeftButton);
        QCOMPARE(janela.result(), int(QDialog::Rejected));
        QCOMPARE(copia::le(arquivo.toStdString()), std::string("antigo"));
    }

    void cancelarDuranteACopiaPerguntaEParaSemDeixarArquivo() {
        QTemporaryDir pasta, destino;
        copiaDados(pasta);
        // The larger count here keeps the copy running long enough for the Cancelar clicks to land
        // during it.
        copia::preenche(pasta.path().toStdString(), 3000);
        InteracaoRoteirizada ui;
        tevora::ui::TfmBackup00 janela(pasta.path().toStdString(), ui, "2009");
        janela.show();
        Dialogos::defineRespostas({destino.filePath("Kivo2009_backup.bkp")});
        // The user presses Cancelar while the copy runs: first keeps it going, then stops it.
        ui.espera(TipoDialogo::Confirmacao, "Cancelar o processo de Backup ?", Botao::Nao)
            .espera(TipoDialogo::Confirmacao, "Cancelar o processo de Backup ?", Botao::Sim);
        auto* cancelar = janela.findChild<QPushButton*>("btCancelar");
        // A zero timer runs only when the event loop turns, which happens inside the copy started
        // by the click below, so it is set up before that click.
        QTimer::singleShot(0, &janela, [&]() {
            QVERIFY(janela.emAndamento());
            captura(janela, "TfmBackup00-em-andamento");
            cancelar->click();
            // After the first answer, No, the window must still be showing; the second click,
            // answered Sim, stops the copy.
            QVERIFY(janela.isVisible());
            cancelar->click();
        });
        QTest::mouseClick(janela.findChild<QPushButton*>("btIniciar"), Qt::LeftButton);
        QCOMPARE(janela.result(), int(QDialog::Rejected));
        // A stopped copy leaves nothing in the destination and no Work folder in the data folder.
        QVERIFY(QDir(destino.path()).isEmpty());
        QVERIFY(!QDir(pasta.filePath("Work")).exists());
    }

    void janelaDeRestauracaoPedeConfirmacaoERestaura() {
        QTemporaryDir pasta, destino;
        copiaDados(pasta);
        std::filesystem::path dados = pasta.path().toStdString();
        copia::preenche(dados, 12);
        QString arquivo = destino.filePath("Kivo2009_backup.bkp");
        {
            InteracaoRoteirizada ui;
            ui.espera(TipoDialogo::Informacao, kGravada);
            tevora::ui::TfmBackup00 janela(dados, ui, "2009");
            Dialogos::defineRespostas({arquivo});
            janela.inicia();
        }
        tevora::store::TdmTevora tdm(dados);
        // The table starts empty here; after the restore it must count 12, the number given to
        // preenche before the backup.
        tdm.banco().criaTabela("BD8VINC");
        InteracaoRoteirizada ui;
        tevora::ui::TfmRestore00 janela(tdm.banco(), ui, "2009");
        QCOMPARE(janela.windowTitle(), QString("Restaurar Cópia de Segurança "));
        QCOMPARE(janela.findChild<QLabel*>("lbProgresso")->text(),
                 QString("Progresso restauração da cópia de segurança"));
        janela.show();
        captura(janela, "TfmRestore00");

        // "No" does nothing: the window stays as it was.
        ui.espera(TipoDialogo::Confirmacao, kConfirma, Botao::Nao);
        QTest::mouseClick(janela.findChild<QPushButton*>("btIniciar"), Qt::LeftButton);
        QVERIFY(janela.isVisible());
        QVERIFY(janela.findChild<QProgressBar*>("pbProgresso")->isHidden());

        // Expectations are consumed in order: the confirmation first, then the success message.
        ui.espera(TipoDialogo::Confirmacao, kConfirma, Botao::Sim).espera(TipoDialogo::Informacao, kRestaurada);
        Dialogos::defineRespostas({arquivo});
        QTest::mouseClick(janela.findChild<QPushButton*>("btIniciar"), Qt::LeftButton);
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QVERIFY(janela.restaurou());
        QCOMPARE(tdm.banco().abre("BD8VINC").conta(), 12);
    }

    void restauracaoReavaliaOsComandosDaJanelaPrincipal() {
        QTemporaryDir pasta, destino;
        copiaDados(pasta);
        std::filesystem::path dados = pasta.path().toStdString();
        copia::preenche(dados, 3);
        QString arquivo = destino.filePath("Kivo2009_backup.bkp");
        {
            InteracaoRoteirizada ui;
            ui.espera(TipoDialogo::Informacao, kGravada);
            tevora::ui::TfmBackup00 janela(dados, ui, "2009");
            Dialogos::defineRespostas({arquivo});
            janela.inicia();
        }
        tevora::store::TdmTevora tdm(dados);
        tdm.banco().criaTabela("BD8EMP");
        InteracaoRoteirizada ui;
        tevora::ui::TfmTEVORA principal(tdm, ui, tevora::ValoresPrograma::para(pasta.path().toStdString()));
        // Before the restore the program holds no declaration, so backup is off and restore is on.
        QVERIFY(principal.valores().semDeclaracao);
        QVERIFY(!principal.acao("miBackup")->isEnabled());
        QVERIFY(principal.acao("miRestaura")->isEnabled());

        ui.espera(TipoDialogo::Confirmacao, kConfirma, Botao::Sim).espera(TipoDialogo::Informacao, kRestaurada);
        Dialogos::defineRespostas({arquivo});
        // miRestaura opens the restore window modally and trigger blocks until it closes, so the
        // zero timer finds that window as the active modal and starts the restore.
        QTimer::singleShot(0, &principal, []() {
            auto* janela = qobject_cast<tevora::ui::TfmRestore00*>(QApplication::activeModalWidget());
            QVERIFY(janela);
            janela->findChild<QPushButton*>("btIniciar")->click();
        });
        principal.acao("miRestaura")->trigger();
        // After the restore the main window's commands are evaluated again: it now holds a
        // declaration, and backup is on.
        QVERIFY(!principal.valores().semDeclaracao);
        QVERIFY(principal.acao("miBackup")->isEnabled());
    }
};

QTEST_MAIN(TstCopiaSeguranca)
#include "tst_copiaseguranca.moc"
