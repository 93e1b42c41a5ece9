// The transmission screen in both modes, driven through its widgets offscreen, with the
// stand-in transmitter installed in a temporary root laid out as an installation:
// <raiz>/programa/{DADOS,Transmite}, <raiz>/Tramix2009/Tramix2009, <raiz>/Tramix.ini.

#include "base/ValoresPrograma.h"
#include "base/ui/Dialogos.h"
#include "entry/ui/Aberturas.h"
#include "reports/ui/Visualizacao.h"
#include "shell/ui/TfmAjuda.h"
#include "shell/ui/TfmTEVORA.h"
#include "store/Referencias.h"
#include "support/ArquivosGravados.h"
#include "support/InteracaoRoteirizada.h"
#include "support/gerador/LojaGerada.h"
#include "transmission/Envio.h"
#include "transmission/Transmissao.h"
#include "transmission/ui/TfmTransmite.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

namespace fs = std::filesystem;
using namespace tevora;
using teste::InteracaoRoteirizada;
using transmission::Situacao;
using ui::TfmTransmite;

namespace {

// Member order matters: raiz is built first, then programa from its path, then valores from
// programa. dados is filled only in the constructor, after the data files are copied. The
// temporary root and everything in it are removed when the object is destroyed.
struct Instalacao {
    QTemporaryDir raiz;
    fs::path programa = fs::path(raiz.path().toStdString()) / "programa";
    ValoresPrograma valores = ValoresPrograma::para(programa);
    std::unique_ptr<store::TdmTevora> dados;

    Instalacao() {
        fs::create_directories(valores.pastaDados);
        fs::create_directories(valores.pastaTransmite);
        // Every file of the model data folder is copied into DADOS, so each test opens its own
        // copy and may change it freely.
        QDir modelo(TEVORA_DADOS_MODELO);
        for (const QString& nome : modelo.entryList(QDir::Files))
            QFile::copy(modelo.filePath(nome),
                        QString::fromStdString((valores.pastaDados / nome.toStdString()).string()));
        dados = std::make_unique<store::TdmTevora>(valores.pastaDados);
    }
    void instalaTramix() {
        // fs::copy_file with default options throws if the target exists, so call this at most
        // once per installation.
        fs::create_directories(valores.transmissor.parent_path());
        fs::copy_file(TEVORA_TRAMIX, valores.transmissor);
    }
    // A declaration recorded as the program records it: generated, analysed and written again
    // with its seal into Transmite/.
    fs::path gravaDeclaracao() {
        QString gerado = QString::fromStdString((programa / "gerado.txt").string());
        // Returns an empty path if the generator exits non-zero; callers treat an empty path as
        // "nothing recorded".
        if (QProcess::execute(TEVORA_BIN_DIR "/bench/gera-declaracao", {"3", gerado}) != 0) return {};
        // The CLI's exit status is not checked: success is judged only by a .dec file appearing in
        // Transmite/.
        QProcess::execute(TEVORA_BIN_DIR "/tevora-cli",
                          {"gravar", gerado, "--destino", QString::fromStdString(valores.pastaTransmite.string()),
                           "--dados", QString::fromStdString(valores.pastaDados.string()), "--data", "15012010"});
        // Returns the first .dec in directory iteration order, whose order is unspecified; the
        // tests call this with Transmite/ otherwise empty.
        for (const auto& e : fs::directory_iterator(valores.pastaTransmite))
            if (e.path().extension() == ".dec") return e.path();
        return {};
    }
    std::unique_ptr<TfmTransmite> tela(Interacao& ui, std::vector<fs::path> removiveis = {}) {
        // The screen reads files from the Transmite folder plus any removable paths given, and
        // asks the user through ui.
        return std::make_unique<TfmTransmite>(*dados, ui, valores,
                                              recording::Unidades(valores.pastaTransmite, std::move(removiveis)));
    }
};

template <class W> W* filho(QWidget& tela, const char* nome) {
    W* w = tela.findChild<W*>(nome);
    // A missing control aborts the whole run with its name instead of returning null to be
    // dereferenced.
    if (!w) qFatal("controle ausente: %s", nome);
    return w;
}

QString coluna(TfmTransmite& tela, int linha, int col) {
    return filho<QTreeWidget>(tela, "lvArquivos")->topLevelItem(linha)->text(col);
}

void seleciona(TfmTransmite& tela, int linha) {
    auto* lista = filho<QTreeWidget>(tela, "lvArquivos");
    // Clearing first ensures exactly the one row is selected, which is what the buttons react to.
    lista->clearSelection();
    lista->topLevelItem(linha)->setSelected(true);
}

QString pdfTexto(const QString& pdf) {
    QProcess p;
    // Writes the PDF's text to standard output ("-") keeping the layout. If pdftotext cannot
    // start, the result is empty and the text checks fail.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void guardaFigura(QWidget& w, const char* nome) { w.grab().save(QString(TEVORA_BIN_DIR "/") + nome + ".png"); }

} // namespace

class TstTransmissao : public QObject {
    Q_OBJECT
private slots:
    // In transmit mode the print button is hidden. With nothing selected, both transmit and
    // consult are disabled. The mode is changed while hidden and takes effect when shown again.
    void modosLegendasEBotoes() {
        Instalacao inst;
        InteracaoRoteirizada ui;
        auto tela = inst.tela(ui);
        tela->show();
        QCOMPARE(tela->windowTitle(), QString("Transmissão via Internet"));
        QVERIFY(filho<QPushButton>(*tela, "btTransmitir")->isVisible());
        QVERIFY(!filho<QPushButton>(*tela, "btImprime")->isVisible());
        QVERIFY(filho<QLabel>(*tela, "lbInstrucao")->text().endsWith("Clique no botão Transmitir."));
        QVERIFY(!filho<QPushButton>(*tela, "btTransmitir")->isEnabled());
        QVERIFY(!filho<QPushButton>(*tela, "btConsultar")->isEnabled());
        tela->hide();
        tela->preparaModo(TfmTransmite::Modo::Imprimir);
        tela->show();
        QCOMPARE(tela->windowTitle(), QString("Imprimir Protocolo de Transmissão"));
        QVERIFY(!filho<QPushButton>(*tela, "btTransmitir")->isVisible());
        QVERIFY(filho<QPushButton>(*tela, "btImprime")->isVisible());
        QVERIFY(filho<QLabel>(*tela, "lbInstrucao")->text().endsWith("Clique no botão Imprimir."));
    }

    void f1MostraAAjudaDaTelaNosDoisModos() {
        Instalacao inst;
        InteracaoRoteirizada ui;
        auto tela = inst.tela(ui);
        ui::FiltroAjuda filtro;
        // F1 reaches the help through the application-wide filter, so it is installed on qApp
        // rather than on the screen.
        qApp->installEventFilter(&filtro);
        for (auto modo : {TfmTransmite::Modo::Transmitir, TfmTransmite::Modo::Imprimir}) {
            tela->preparaModo(modo);
            tela->show();
            QVERIFY(QTest::qWaitForWindowActive(tela.get()));
            auto* lista = filho<QTreeWidget>(*tela, "lvArquivos");
            lista->setFocus();
            QTest::keyClick(lista, Qt::Key_F1);
            ui::TfmAjuda* ajuda = nullptr;
            // The help window is found among the visible top-level widgets, since nothing returns
            // it to the test.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<ui::TfmAjuda*>(w); a && a->isVisible()) ajuda = a;
            QVERIFY(ajuda);
            QCOMPARE(ajuda->windowTitle(), QString("Ajuda do TEVORA - Transmissão da declaração e recibo de entrega"));
            QString texto = ajuda->findChild<QTextBrowser*>("txAjuda")->toPlainText();
            QVERIFY(texto.contains("Transmitir com Certificação"));
            QVERIFY(texto.contains("Protocolo de Transmissão"));
            ajuda->close();
            tela->hide();
        }
        qApp->removeEventFilter(&filtro);
    }

    void menusAbremAMesmaTelaNosDoisModos() {
        Instalacao inst;
        InteracaoRoteirizada ui;
        ui::TfmTEVORA janela(*inst.dados, ui, inst.valores);
        TfmTransmite* primeira = nullptr;
        // Each menu action opens the screen modally, so trigger() returns only after the dialog
        // closes.
        for (auto [acao, titulo] : {std::pair{"miTransmite", "Transmissão via Internet"},
                                    std::pair{"miImpProtocolo", "Imprimir Protocolo de Transmissão"}}) {
            QString visto;
            // The zero-delay timer runs inside the modal's event loop. It records the title and
            // rejects so trigger() returns. Comparing with the first screen checks that one
            // TfmTransmite instance serves both menus.
            QTimer::singleShot(0, &janela, [&] {
                auto* tela = qobject_cast<TfmTransmite*>(QApplication::activeModalWidget());
                if (!tela) return;
                visto = tela->windowTitle();
                if (!primeira) primeira = tela;
                QVERIFY(tela == primeira); // kept for the whole run
                tela->reject();
            });
            QVERIFY(janela.acao(acao)->isEnabled());
            janela.acao(acao)->trigger();
            QCOMPARE(visto, QString(titulo));
        }
    }

    void botoesDaJanelaSeguemADeclaracaoTrazidaPeloAnalisador() {
        // The analyser, standing in: its "C&orrigir no Tevora" imports the file's establishments.
        auto restaura = qScopeGuard(
            [antes = ui::Aberturas::global().analisaArquivo] { ui::Aberturas::global().analisaArquivo = antes; });
        bool importou = false;
        ui::Aberturas::global().analisaArquivo = [&](ui::ContextoTela& c, const fs::path&, QWidget*) {
            // The hook loads a generated store into the screen context's data, which is what
            // enables "Abrir".
            importou = gerador::CarregaLoja(c.dados, 5);
        };
        for (const char* acao : {"miTransmite", "miImpProtocolo"}) {
            Instalacao inst;
            // Each action gets a fresh installation with a partitioned file, and "Abrir" starts
            // disabled on an empty store.
            GravaArquivo(inst.valores.pastaTransmite, teste::Declaracao::limpa(), teste::Gravado::Particionado);
            InteracaoRoteirizada ui;
            ui::TfmTEVORA janela(*inst.dados, ui, inst.valores);
            QVERIFY(!janela.acao("miAbrir")->isEnabled());
            QTimer::singleShot(0, &janela, [&] {
                auto* tela = qobject_cast<TfmTransmite*>(QApplication::activeModalWidget());
                if (!tela) return;
                QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
                // The file is analysed only if the screen listed it; otherwise importou stays
                // false and the test fails.
                if (!tela->linhas().empty()) {
                    seleciona(*tela, 0);
                    QTest::mouseClick(filho<QPushButton>(*tela, "btAnalisar"), Qt::LeftButton);
                }
                tela->reject();
            });
            importou = false;
            janela.acao(acao)->trigger();
            QVERIFY(importou);
            QVERIFY2(janela.acao("miAbrir")->isEnabled(), acao);
        }
    }

    void unidadesSemDeclaracao() {
        Instalacao inst;
        InteracaoRoteirizada ui;
        // Expectations are consumed in order. Drive C yields the empty-unit warning. Drive A
        // yields the problem message answered Cancel, then the interrupt question answered Yes.
        ui.espera(TipoDialogo::Aviso, "Unidade não contém declaração do Tevora2009.")
            .espera(TipoDialogo::Informacao, "Disquete com problema ou não há disquete no drive A:", Botao::Cancelar)
            .espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        auto tela = inst.tela(ui);
        tela->show();
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        QCOMPARE(filho<QTreeWidget>(*tela, "lvArquivos")->topLevelItemCount(), 0);
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveA"), Qt::LeftButton);
        // After interrupting the drive A read, the drive C button is enabled again.
        QVERIFY(filho<QPushButton>(*tela, "btDriveC")->isEnabled());
    }

    void transmiteEImprimeOReciboDeUmaDeclaracaoGravada() {
        Instalacao inst;
        inst.instalaTramix();
        // The declaration goes through the real generator and CLI, so the screen sees a file as
        // the program records it.
        fs::path arquivo = inst.gravaDeclaracao();
        QVERIFY2(!arquivo.empty(), "a gravação não deixou arquivo em Transmite/");
        InteracaoRoteirizada ui;
        auto tela = inst.tela(ui);
        tela->show();
        // The recorded file is listed as the screen opens, the focus on it, nothing selected yet.
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
        auto* arquivos = filho<QTreeWidget>(*tela, "lvArquivos");
        QCOMPARE(arquivos->topLevelItemCount(), 1);
        // Focus is on the file list as the screen opens, and transmit stays disabled until a row
        // is selected.
        QCOMPARE(QApplication::focusWidget(), arquivos);
        QVERIFY(!filho<QPushButton>(*tela, "btTransmitir")->isEnabled());
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        QCOMPARE(tela->linhas().size(), size_t(1));
        QCOMPARE(tela->linhas()[0].situacao, Situacao::Gravada);
        seleciona(*tela, 0);
        QVERIFY(filho<QPushButton>(*tela, "btTransmitir")->isEnabled());
        filho<QCheckBox>(*tela, "cbCertificacao")->setChecked(true);
        // Only the prefix is fixed because the receipt number is produced by the transmitter.
        ui.esperaContendo(TipoDialogo::Informacao, "Declaração transmitida com sucesso.\nRecibo de entrega nº ");
        QTest::mouseClick(filho<QPushButton>(*tela, "btTransmitir"), Qt::LeftButton);
        ui.verificaFim();

        auto entrega =
            transmission::LeArquivoEntrega(inst.valores.transmissor.parent_path().parent_path() / "Tramix.ini");
        QVERIFY(entrega && entrega->certificacao);
        QCOMPARE(entrega->arquivo, arquivo);
        QCOMPARE(tela->linhas().size(), size_t(1));
        QCOMPARE(tela->linhas()[0].situacao, Situacao::Transmitida);
        QString crea = coluna(*tela, 0, 1);
        // The receipt number shows in column 1 as 12 characters starting with "5905".
        QVERIFY2(crea.startsWith("5905") && crea.size() == 12, qPrintable(crea));
        auto recibo = transmission::LeRecibo(transmission::CaminhoRecibo(arquivo));
        QVERIFY(recibo);

        // The receipt, through the report's preview as every report, on a machine without a printer:
        // the preview without printing (its status line says why), saved as PDF.
        relatorios::ui::DefineHaImpressora([] { return false; });
        tela->hide();
        tela->preparaModo(TfmTransmite::Modo::Imprimir);
        QString pdf = QString(TEVORA_BIN_DIR "/tst_transmissao_recibo.pdf");
        QFile::remove(pdf);
        tela->show();
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        seleciona(*tela, 0);
        bool imprimeDesabilitado = false, podiaImprimir = true;
        QString situacao;
        QTimer previa;
        previa.setInterval(20);
        // The click blocks while the preview runs modally, so a 20 ms timer polls for it. The
        // timer records the button and action states, saves a PDF through the scripted file-dialog
        // answer, and accepts the preview.
        connect(&previa, &QTimer::timeout, tela.get(), [&] {
            auto* v = qobject_cast<relatorios::ui::TfmVisualizacao*>(QApplication::activeModalWidget());
            if (!v) return;
            previa.stop();
            imprimeDesabilitado = !filho<QPushButton>(*tela, "btImprime")->isEnabled();
            podiaImprimir = v->findChild<QAction*>("acImprimir")->isEnabled();
            situacao = v->situacao();
            guardaFigura(*v, "tst_transmissao_previa");
            ui::Dialogos::defineRespostas({pdf});
            v->findChild<QAction*>("acSalvarPdf")->trigger();
            v->accept();
        });
        previa.start();
        QTest::mouseClick(filho<QPushButton>(*tela, "btImprime"), Qt::LeftButton);
        relatorios::ui::DefineHaImpressora({});
        // A stopped timer proves the preview appeared; otherwise the flags below keep their
        // initial values.
        QVERIFY(!previa.isActive());
        QVERIFY(imprimeDesabilitado);
        QVERIFY(!podiaImprimir);
        // No message box before the preview: the preview says it once, with the way to save.
        QVERIFY2(situacao.contains("não há impressoras instaladas") && situacao.contains("Ctrl+S"),
                 qPrintable(situacao));
        // The print button is re-enabled once the preview closes, after being disabled while it
        // was open.
        QVERIFY(filho<QPushButton>(*tela, "btImprime")->isEnabled());
        QString texto = pdfTexto(pdf);
        QVERIFY2(texto.contains("Recibo de Entrega da Declaração KIVO"), qPrintable(texto));
        QVERIFY2(texto.contains(crea), qPrintable(texto));
        // The PDF must contain the receipt's hash grouped as HashEmGrupos prints it, and its date
        // followed by its time.
        QVERIFY2(texto.contains(QString::fromStdString(transmission::HashEmGrupos(recibo->hash))), qPrintable(texto));
        auto valores = transmission::ValoresDoRecibo(*recibo);
        QVERIFY2(texto.contains(QString::fromStdString(valores.data + valores.hora)), qPrintable(texto));
    }

    void esperaOTransmissorSemCongelarAJanela() {
        Instalacao inst;
        GravaArquivo(inst.valores.pastaTransmite, teste::Declaracao::limpa());
        // A transmitter that ends only when the test lets it.
        fs::path solta = inst.programa / "solta";
        fs::create_directories(inst.valores.transmissor.parent_path());
        // The script prints one line, loops until the file solta exists, then writes a refusal
        // with an escape sequence to stderr and exits 3 without writing a receipt.
        std::ofstream(inst.valores.transmissor)
            << "#!/bin/sh\necho 'Tramix2009: conectando'\nwhile [ ! -e '" << solta.string()
            << "' ]; do sleep 0.05; done\necho 'Tramix2009: conexão recusada \033[31m' >&2\nexit 3\n";
        // owner_all makes the script executable for its owner.
        fs::permissions(inst.valores.transmissor, fs::perms::owner_all);
        InteracaoRoteirizada ui;
        auto tela = inst.tela(ui);
        tela->show();
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        // At the size it opens with, every column fits: no sideways scrolling.
        QVERIFY(!filho<QTreeWidget>(*tela, "lvArquivos")->horizontalScrollBar()->isVisible());
        seleciona(*tela, 0);
        bool viuEspera = false;
        QTimer espera;
        espera.setInterval(20);
        // This timer can fire only if the event loop runs while the transmitter runs. It waits for
        // the transmitter's first line to appear, checks the waiting state, then creates solta to
        // let the script end.
        connect(&espera, &QTimer::timeout, tela.get(), [&] {
            // The event loop runs while the transmitter runs: the window paints and shows that it
            // waits, with the transmitter's last line.
            auto* aguardando = filho<QLabel>(*tela, "lbAguardando");
            if (!aguardando->text().contains("Tramix2009: conectando")) return;
            espera.stop();
            viuEspera = tela->aguardandoTransmissor() && aguardando->isVisible() &&
                        filho<QProgressBar>(*tela, "pbVerificando")->isVisible() &&
                        !filho<QPushButton>(*tela, "btTransmitir")->isEnabled();
            guardaFigura(*tela, "tst_transmissao_aguardando");
            std::ofstream(solta) << "";
        });
        espera.start();
        // No receipt came: the transmitter's reason, without its control characters.
        ui.esperaContendo(TipoDialogo::Aviso, " não foi transmitida: o transmissor terminou sem gravar o recibo de "
                                              "entrega.\nTramix2009: conexão recusada [31m");
        QTest::mouseClick(filho<QPushButton>(*tela, "btTransmitir"), Qt::LeftButton);
        ui.verificaFim();
        QVERIFY(viuEspera);
        // After the transmitter ends, the waiting state and label are cleared.
        QVERIFY(!tela->aguardandoTransmissor());
        QVERIFY(!filho<QLabel>(*tela, "lbAguardando")->isVisible());
    }

    void figurasDosDoisModos() {
        Instalacao inst;
        fs::path pasta = inst.valores.pastaTransmite;
        // Four files are recorded. 01 is sealed. 02 is sealed and sent through EnviaArquivo. 03 is
        // rectifying, with position 223 set to '1' and suffix R. 04 is partitioned.
        GravaArquivo(pasta, teste::Declaracao::limpa(), teste::Gravado::Selado, teste::NomeGravado("01"));
        auto transmitido =
            GravaArquivo(pasta, teste::Declaracao::limpa(), teste::Gravado::Selado, teste::NomeGravado("02"));
        InteracaoRoteirizada semDialogos;
        transmission::EnviaArquivo(transmitido, "2009", "15032010", "1015", semDialogos);
        teste::Declaracao retificadora = teste::Declaracao::limpa();
        retificadora.poe(0, 223, "1");
        GravaArquivo(pasta, retificadora, teste::Gravado::Selado, teste::NomeGravado("03", "R"));
        GravaArquivo(pasta, teste::Declaracao::limpa(), teste::Gravado::Particionado, teste::NomeGravado("04"));

        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Aviso, "Declaração já transmitida.")
            .espera(TipoDialogo::Aviso, "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar Arquivo\" "
                                        "para validar a declaração");
        auto tela = inst.tela(ui);
        // A fixed size keeps the saved figures comparable between runs.
        tela->resize(1024, 560);
        tela->show();
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        QCOMPARE(tela->linhas().size(), size_t(4));
        // Rows follow the file numbering here. Row 3, the partitioned file, shows "p" in column 0.
        // Column 7 has an icon on the rectifying row 2 and none on row 0.
        QCOMPARE(coluna(*tela, 3, 0), QString("p"));
        QCOMPARE(coluna(*tela, 0, 2), QString("11.222.333/0001-81"));
        QCOMPARE(coluna(*tela, 0, 8), QString("PADARIA BOA VISTA LTDA"));
        QVERIFY(!filho<QTreeWidget>(*tela, "lvArquivos")->topLevelItem(2)->icon(7).isNull());
        QVERIFY(filho<QTreeWidget>(*tela, "lvArquivos")->topLevelItem(0)->icon(7).isNull());
        seleciona(*tela, 1);
        guardaFigura(*tela, "tst_transmissao_transmitir");
        // Transmitted and partitioned rows are refused, each with its message; no transmitter runs.
        auto* lista = filho<QTreeWidget>(*tela, "lvArquivos");
        // Rows 1 (transmitted) and 3 (partitioned) are both selected, so one click produces the
        // two scripted warnings in order.
        lista->topLevelItem(3)->setSelected(true);
        QTest::mouseClick(filho<QPushButton>(*tela, "btTransmitir"), Qt::LeftButton);

        tela->hide();
        tela->preparaModo(TfmTransmite::Modo::Imprimir);
        tela->show();
        QTest::mouseClick(filho<QPushButton>(*tela, "btDriveC"), Qt::LeftButton);
        seleciona(*tela, 1);
        guardaFigura(*tela, "tst_transmissao_imprimir");
    }
};

QTEST_MAIN(TstTransmissao)
#include "tst_transmissao.moc"
