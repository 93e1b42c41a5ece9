// The partition wizard over a declaration of 120,000 bonds: at least three volumes in Transmite/,
// each marked " P" and left without a seal.

#include "LojaGravacao.h"
#include "fileformat/ui/AssistenteAnalisador.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <QProgressBar>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace tevora;
using teste::LojaGravacao;
using tevora::fileformat::ui::AssistenteAnalisador;
using tevora::fileformat::ui::TfmAnalisa01;
using P = AssistenteAnalisador::Pagina;

namespace {

// Saves a picture of w as telas/analisador_<nome>.png under the build folder, creating the folder
// first.
void grava(QWidget& w, const char* nome) {
    QDir().mkpath(TEVORA_BIN_DIR "/telas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/telas/analisador_" + nome + ".png");
}

// Reads n bytes from offset inicio. If the file ends earlier, the rest of the string stays '\0',
// so the comparison fails instead of reading past the end.
std::string trecho(const QString& arquivo, long inicio, int n) {
    std::ifstream in(arquivo.toStdString(), std::ios::binary);
    in.seekg(inicio);
    std::string s(static_cast<size_t>(n), '\0');
    in.read(s.data(), n);
    return s;
}

} // namespace

class TstParticaoLonga : public QObject {
    Q_OBJECT
private slots:
    void arquivoDe120000VinculosViraTresVolumes() {
        LojaGravacao loja(0);
        const QString f = loja.pasta.filePath("Kivo2009_grande.dec");
        {
            // The inner block closes the stream, so the whole file is written before the wizard
            // opens it.
            std::ofstream out(f.toStdString(), std::ios::binary);
            gerador::GeradorDeclaracao g(&loja.dados->referencias());
            g.gera(120000, out);
        }
        AssistenteAnalisador a(*loja.tela, AssistenteAnalisador::Modo::Particao);
        a.mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
        // Reports are collected into loja.mostrados instead of shown, and no removable drives are
        // offered.
        a.removiveis = [] { return std::vector<std::filesystem::path>{}; };
        a.show();
        QTest::keyClicks(static_cast<TfmAnalisa01*>(a.page(P::Arquivo))->arquivo(), f);
        // Next runs the whole analysis before returning, so the page can be checked right away.
        a.button(QWizard::NextButton)->click();
        QCOMPARE(a.currentId(), int(P::Resultado));
        QCOMPARE(a.windowTitle(), QString("Assistente para Particionar um Arquivo KIVO2009"));
        QVERIFY(a.currentPage()->findChild<QLabel*>("lbTexto")->text().startsWith("A estrutura do arquivo está "
                                                                                  "correta."));
        QVERIFY(!a.currentPage()->findChild<QWidget*>("pnGravacao")->isVisible());
        grava(a, "8_particao_resultado");

        // Only the start of the text is matched, since the number of volumes is not fixed.
        loja.ui.esperaContendo(TipoDialogo::Aviso, "A declaração foi particionada em ");
        a.button(QWizard::NextButton)->click();
        loja.ui.verificaFim();
        QCOMPARE(a.currentId(), int(P::Conclusao));
        QCOMPARE(a.currentPage()->findChild<QLabel*>("lbSucesso")->text(),
                 QString("Arquivo particionado com SUCESSO !"));
        QVERIFY(!a.currentPage()->findChild<QWidget*>("btTransmitir")->isVisible());
        grava(a, "9_particao_concluida");

        const QStringList volumes = loja.arquivos();
        QVERIFY2(volumes.size() >= 3, qPrintable(volumes.join(",")));
        QCOMPARE(loja.valores.quantidadeArquivos, volumes.size());
        for (const QString& nome : volumes) {
            const QString v = loja.pasta.filePath("Transmite/" + nome);
            const auto tamanho = static_cast<long>(QFileInfo(v).size());
            // Each volume carries " P" at bytes 396–397. Its 32 bytes ending two bytes before the
            // end are blank: in a 1000-byte file, bytes 966 to 997.
            QCOMPARE(trecho(v, 396, 2), std::string(" P"));
            QCOMPARE(trecho(v, tamanho - 34, 32), std::string(32, ' '));
        }
        a.button(QWizard::FinishButton)->click();
        QCOMPARE(a.result(), int(QDialog::Accepted));
    }

    // On 100,000 bonds the structure bar moves, and Cancelar is answered while the analysis runs:
    // "Não" goes on, "Sim" stops it and the file is to be chosen again.
    void barraAndaECancelarResponde() {
        LojaGravacao loja(0);
        const QString f = loja.pasta.filePath("Kivo2009_cem_mil.dec");
        {
            std::ofstream out(f.toStdString(), std::ios::binary);
            gerador::GeradorDeclaracao g(&loja.dados->referencias());
            g.gera(100000, out);
        }
        AssistenteAnalisador a(*loja.tela, AssistenteAnalisador::Modo::Particao);
        a.removiveis = [] { return std::vector<std::filesystem::path>{}; };
        a.show();
        auto& pagina = *static_cast<TfmAnalisa01*>(a.page(P::Arquivo));
        QProgressBar* barra = pagina.estrutura()->barra();
        QSet<int> valores;
        int pedidos = 0, valorDoPedido = -1;
        QTimer vigia;
        // With a zero interval, the timer fires on every pass of the event loop that the analysis
        // lets run, and records each bar value while the bar is shown.
        connect(&vigia, &QTimer::timeout, [&] {
            if (!barra->isVisible()) return;
            valores.insert(barra->value());
            // Once the bar has moved past the copy of the file (its first 8 %), Cancelar; then once more
            // when the run has gone on after the "Não".
            if ((pedidos == 0 && barra->value() > 10) || (pedidos == 1 && barra->value() != valorDoPedido)) {
                ++pedidos;
                valorDoPedido = barra->value();
                if (pedidos == 1) grava(a, "1c_estrutura_100000");
                // Rejecting the wizard asks whether to interrupt. The answers are consumed in the
                // order they were queued below: Não first, then Sim.
                a.reject();
            }
        });
        vigia.start(0);
        loja.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao);
        loja.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        QTest::keyClicks(pagina.arquivo(), f);
        a.button(QWizard::NextButton)->click();
        // Next returns once the Sim answer has stopped the run.
        vigia.stop();
        loja.ui.verificaFim();
        QCOMPARE(pedidos, 2);
        // At least three distinct values show the bar moved in steps, not only from start to end.
        QVERIFY2(valores.size() >= 3, qPrintable(QString::number(valores.size())));
        QCOMPARE(a.currentId(), int(P::Arquivo));
        QVERIFY(a.isVisible());
        // After Sim, the wizard is back on the file page with an empty field and no volumes
        // written.
        QVERIFY(pagina.arquivo()->text().isEmpty());
        QVERIFY(loja.arquivos().isEmpty());
    }
};

QTEST_MAIN(TstParticaoLonga)
#include "tst_particao_longa.moc"
