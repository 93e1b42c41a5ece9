// The consultation of a declaration file, driven through its widgets offscreen with a scripted
// user: the file choice and its error state, and the five browse screens over the work tables.

#include "DadosTeste.h"
#include "base/ui/Comandos.h"
#include "base/ui/Dialogos.h"
#include "entry/ui/Aberturas.h"
#include "fileformat/ui/ConsultaTelas.h"
#include "fileformat/ui/TfmConsultaDisquete.h"
#include "reports/TextoPlano.h"
#include "reports/ui/AssistenteImpressao.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <sstream>

using namespace tevora;
using namespace tevora::fileformat::ui;
using teste::InteracaoRoteirizada;
using D = fileformat::TArquivoKivoTipoDois;
using U = fileformat::TArquivoKivoTipoUm;

namespace {

void captura(QWidget& w, const QString& nome) {
    QDir(TEVORA_BIN_DIR).mkpath("capturas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/capturas/" + nome + ".png");
}

// Runs `f` on the modal window named `nome` once it shows (checked every few milliseconds). A
// test that expects the window never to show deletes the returned watch before it ends.
QPointer<QTimer> quandoModal(const QString& nome, std::function<void(QWidget*)> f) {
    // The timer has no parent, so it is freed only by the deleteLater below once its window shows,
    // or by the caller through the returned QPointer. That pointer turns null after such a
    // deletion, so a later delete of its data does nothing.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, nome, f] {
        QWidget* d = QApplication::activeModalWidget();
        // Only the topmost modal window is matched, so a watch for a window that is open but
        // covered by another modal waits until the one above it closes.
        if (!d || d->objectName() != nome) return;
        // Stopping before calling f matters: f usually clicks a button that opens another modal
        // window, and inside that nested event loop the timer would keep firing and run f a second
        // time.
        t->stop();
        t->deleteLater();
        f(d);
    });
    t->start(5);
    return t;
}

// A missing control aborts the whole test run, so callers use the pointer without checking it.
template <class W> W* filho(QWidget* tela, const char* nome) {
    W* w = tela->findChild<W*>(nome);
    if (!w) qFatal("controle ausente: %s", nome);
    return w;
}

// Closes the window when the step that drives it ends early (a failed check), so that the test
// fails instead of waiting on it.
struct FechaAoSair {
    QWidget* janela;
    // A failed QVERIFY or QCOMPARE returns from the callback; closing here lets the modal loop
    // that showed the window return, so the test ends instead of waiting on it.
    ~FechaAoSair() {
        if (janela->isVisible()) janela->close();
    }
};

// Focus moves only inside the active window: a test that types and tabs waits for it.
void ativa(QWidget* janela) {
    janela->activateWindow();
    // A window that does not become active only leaves a warning; the typing and tab checks that
    // follow then fail on their own.
    if (!QTest::qWaitForWindowActive(janela)) qWarning("janela não ficou ativa: %s", qPrintable(janela->objectName()));
}

QString texto(QWidget* tela, const char* nome) { return filho<QLineEdit>(tela, nome)->text(); }

void clica(QWidget* tela, const char* nome) {
    auto* b = filho<QAbstractButton>(tela, nome);
    // A failed check here returns only from clica and the caller goes on; the warning puts the
    // button's name in the log next to that failure.
    if (!b->isEnabled()) qWarning("botão desabilitado: %s", nome);
    QVERIFY2(b->isEnabled(), nome);
    b->click();
}

// Column `coluna` of every row of a grid, after reading all its windows.
QStringList coluna(QWidget* tela, const char* grade, int coluna) {
    // The model hands out rows in windows, and fetching until canFetchMore is false makes rowCount
    // cover every row, not only the first window.
    auto* modelo = qobject_cast<ModeloLista*>(filho<QTableView>(tela, grade)->model());
    while (modelo->canFetchMore({})) modelo->fetchMore({});
    QStringList r;
    for (int i = 0; i < modelo->rowCount(); ++i) r << modelo->index(i, coluna).data().toString();
    return r;
}

// Members are built in declaration order: the data store is copied into pasta, and ctx takes
// dados, ui and valores, so it has to stay declared after those three.
struct Ambiente {
    QTemporaryDir pasta;
    store::TdmTevora dados{copiaDados(pasta).toStdString()};
    ValoresPrograma valores = ValoresPrograma::para(pasta.path().toStdString());
    InteracaoRoteirizada ui;
    tevora::ui::ContextoTela ctx{dados, ui, valores};

    // One inscription twice: without a prefix (three bonds), and with prefix "01" (one bond),
    // closing in the year after the base year.
    QString arquivo(bool comErro = false) {
        teste::Declaracao d;
        d.cabecalho(teste::kCnpjA, "  ").estabelecimento(teste::kCnpjA, "  ", false);
        // With comErro, the base year field of the first establishment record is set to 2008;
        // apart from that and the file name, the two files are built the same way.
        if (comErro) fileformat::Coloca(d.registros.back(), d.layout().um[U::AnBase], "2008");
        const std::pair<const char*, const char*> vinculos[] = {
            {"13000000003", "CARLA NUNES"}, {"12000000001", "BRUNO ALVES"}, {"14000000004", "ANA PRADO"}};
        // The bonds are written in PIS order 13, 12, 14, so the PIS ordering (12 BRUNO, 13 CARLA,
        // 14 ANA) and the name ordering (ANA, BRUNO, CARLA) both differ from the order in the
        // file.
        for (const auto& [pis, nome] : vinculos) {
            d.vinculo(pis);
            fileformat::Coloca(d.registros.back(), d.layout().dois[D::NoEmpregado], nome);
        }
        d.estabelecimento(teste::kCnpjA, "01", false);
        fileformat::Coloca(d.registros.back(), d.layout().um[U::InEncerramentoAtividade], "1");
        // The prefix "01" establishment gets closing date 15032010; the first test expects its
        // screen to read as the advance for year 2010.
        fileformat::Coloca(d.registros.back(), d.layout().um[U::DaEncerramentoAtividade], "15032010");
        d.vinculo("15000000005");
        fileformat::Coloca(d.registros.back(), d.layout().dois[D::NoEmpregado], "DIEGO COSTA");
        d.fechamento();
        QString caminho = pasta.filePath(comErro ? "ERRADO.DEC" : "CONSULTA.DEC");
        d.grava(caminho.toStdString());
        return caminho;
    }
};

} // namespace

class TstConsultaArquivo : public QObject {
    Q_OBJECT
private slots:
    // Each watch is registered inside the previous one and before the click that opens its window,
    // because that click enters a modal loop and returns only when the window closes. Values are
    // copied out and compared after ConsultaArquivo returns, because a check inside a callback
    // returns only from that callback.
    void consultaDoArquivoPercorreAsCincoTelas() {
        Ambiente amb;
        const QString arquivo = amb.arquivo();
        tevora::ui::Dialogos::defineRespostas({arquivo});
        QStringList porPis, porNome, vinculosVistos;
        QString anoSeguinte, anoBase, responsavel, crea;
        bool empregadosSemEmpregados = true, relatorioNasTabelasDeTrabalho = false;

        quandoModal("TfmConsultaDisquete", [&](QWidget* d) {
            captura(*d, "TfmConsultaDisquete");
            quandoModal("TfmConsultaResponsavel", [&](QWidget* r) {
                responsavel = texto(r, "edRazao");
                crea = texto(r, "edCrea");
                captura(*r, "TfmConsultaResponsavel");
                quandoModal("AssistenteImpressao", [&](QWidget* a) {
                    auto* assistente = static_cast<relatorios::ui::AssistenteImpressao*>(a);
                    relatorioNasTabelasDeTrabalho = assistente->impressao().tabelaVinculos == "te8Vinc" &&
                                                    assistente->impressao().tabelaEstabelecimentos == "te8Emp" &&
                                                    assistente->impressao().tabelaResponsavel == "te8Resp";
                    // After the assistant closes, the responsible screen is the topmost modal
                    // again; the first watch for that name has already stopped, so a new one is
                    // needed to reach its btConteudo.
                    quandoModal("TfmConsultaResponsavel", [&](QWidget* r2) {
                        quandoModal("TfmConsultaEstabelecimentos", [&](QWidget* l) {
                            captura(*l, "TfmConsultaEstabelecimentos");
                            // Column 1 holds the prefix: the first establishment has none and the
                            // second has "01", so row 1 selects the closing establishment.
                            QCOMPARE(coluna(l, "dbgEstabelecimentos", 1), QStringList({"", "01"}));
                            filho<QTableView>(l, "dbgEstabelecimentos")->selectRow(1);
                            quandoModal("TfmConsultaEstabelecimento", [&](QWidget* e) {
                                anoSeguinte = filho<QLabel>(e, "pnAnoBase")->text();
                                // The selected establishment is the last one, so btProximo is off.
                                // btAnterior moves to the first one, the one without a prefix, and
                                // there btAnterior turns off.
                                QVERIFY(!filho<QAbstractButton>(e, "btProximo")->isEnabled());
                                captura(*e, "TfmConsultaEstabelecimento");
                                clica(e, "btAnterior");
                                anoBase = texto(e, "edAnoBase");
                                QVERIFY(!filho<QAbstractButton>(e, "btAnterior")->isEnabled());
                                empregadosSemEmpregados = !filho<QAbstractButton>(e, "btEmpregados")->isEnabled();
                                quandoModal("TfmConsultaVinculos", [&](QWidget* v) {
                                    porPis = coluna(v, "dbgVinculos", 2);
                                    captura(*v, "TfmConsultaVinculos");
                                    clica(v, "rbNome");
                                    porNome = coluna(v, "dbgVinculos", 2);
                                    captura(*v, "TfmConsultaVinculosNome");
                                    // Traced: in PIS order row 1 would be CARLA, but after
                                    // switching to name order row 1 is BRUNO. btProximo then shows
                                    // CARLA, the last of three names, which leaves btProximo off.
                                    filho<QTableView>(v, "dbgVinculos")->selectRow(1);
                                    quandoModal("TfmConsultaVinculo", [&](QWidget* b) {
                                        vinculosVistos << texto(b, "edNome");
                                        captura(*b, "TfmConsultaVinculo");
                                        auto* abas = filho<QTabWidget>(b, "tabFicha");
                                        for (int i = 1; i < abas->count(); ++i) {
                                            abas->setCurrentIndex(i);
                                            captura(*b, "TfmConsultaVinculo" + QString::number(i));
                                        }
                                        clica(b, "btProximo");
                                        vinculosVistos << texto(b, "edNome");
                                        QVERIFY(!filho<QAbstractButton>(b, "btProximo")->isEnabled());
                                        clica(b, "btFechar");
                                    });
                                    clica(v, "btConsultar");
                                });
                                clica(e, "btEmpregados");
                            });
                            clica(l, "btConsultar");
                        });
                        clica(r2, "btConteudo");
                    });
                    a->close();
                });
                clica(r, "btRelatorio");
            });
            clica(d, "btLocalizar");
        });
        fileformat::ui::ConsultaArquivo(amb.ctx, nullptr);

        QCOMPARE(responsavel, QString("CONTABIL EXEMPLO LTDA"));
        QCOMPARE(crea, QString("590123456789"));
        QVERIFY(relatorioNasTabelasDeTrabalho);
        QCOMPARE(anoSeguinte, QString("Antecipação Ano-Base 2010 - KIVO com Empregados"));
        QCOMPARE(anoBase, QString("Declaração Ano-Base 2009"));
        QVERIFY(!empregadosSemEmpregados);
        // The establishment without a prefix lists its own bonds, not the other prefix's.
        QCOMPARE(porPis, QStringList({"BRUNO ALVES", "CARLA NUNES", "ANA PRADO"}));
        QCOMPARE(porNome, QStringList({"ANA PRADO", "BRUNO ALVES", "CARLA NUNES"}));
        QCOMPARE(vinculosVistos, QStringList({"BRUNO ALVES", "CARLA NUNES"}));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void arquivoComErroDeEstruturaMostraOsErros() {
        Ambiente amb;
        const QString arquivo = amb.arquivo(true);
        std::vector<relatorios::Documento> mostrados;
        bool emErro = false, browseAberto = false;
        quandoModal("TfmConsultaDisquete", [&](QWidget* d) {
            FechaAoSair fecha{d};
            ativa(d);
            auto* tela = static_cast<TfmConsultaDisquete*>(d);
            // Reports are collected instead of shown, so the error report can be read as text
            // after the run.
            tela->mostraRelatorio = [&](relatorios::Documento doc) { mostrados.push_back(std::move(doc)); };
            auto* ed = filho<QLineEdit>(d, "edArquivo");
            ed->setFocus();
            QTest::keyClicks(ed, arquivo);
            // Leaving the box starts the consultation.
            QTest::keyClick(ed, Qt::Key_Tab);
            // QTRY_VERIFY keeps the event loop running until the analysis sets the error state or
            // its timeout passes.
            QTRY_VERIFY(tela->emErro());
            emErro = true;
            QVERIFY(filho<QLabel>(d, "lbErro")->isVisible());
            captura(*d, "TfmConsultaDisqueteErro");
            // btErros hands one report to mostraRelatorio, and btVoltar then closes the file
            // screen without opening the browse screens.
            clica(d, "btErros");
            clica(d, "btVoltar");
        });
        // The responsible screen must not show; if it did, this watch records it and closes it so
        // the run still ends.
        QPointer<QTimer> vigia = quandoModal("TfmConsultaResponsavel", [&](QWidget* r) {
            browseAberto = true;
            r->close();
        });
        fileformat::ui::ConsultaArquivo(amb.ctx, nullptr);
        // The unparented timer would otherwise keep polling into later tests; if it already fired
        // and was freed, the QPointer is null and the delete does nothing.
        delete vigia.data();
        QVERIFY(emErro);
        QVERIFY(!browseAberto);
        QCOMPARE(mostrados.size(), size_t(1));
        std::ostringstream relatorio;
        relatorios::EscreveTexto(mostrados[0], relatorio);
        // On failure the whole report text is printed with the check.
        QVERIFY2(relatorio.str().find("1911") != std::string::npos, relatorio.str().c_str());
    }

    void arquivoInexistenteAvisaEVoltaAoCampo() {
        Ambiente amb;
        // Set beforehand so the last check can see Cancelar overwrite it.
        amb.valores.crea = "590123456789";
        amb.ui.espera(TipoDialogo::Aviso,
                      "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
        QString focoDepois;
        quandoModal("TfmConsultaDisquete", [&](QWidget* d) {
            FechaAoSair fecha{d};
            ativa(d);
            auto* ed = filho<QLineEdit>(d, "edArquivo");
            ed->setFocus();
            QTest::keyClicks(ed, amb.pasta.filePath("NENHUM.DEC"));
            QTest::keyClick(ed, Qt::Key_Tab);
            QTRY_COMPARE(amb.ui.mostrados.size(), size_t(1));
            QTRY_VERIFY(QApplication::focusWidget() == ed);
            focoDepois = QApplication::focusWidget()->objectName();
            clica(d, "btCancelar");
        });
        fileformat::ui::ConsultaArquivo(amb.ctx, nullptr);
        QCOMPARE(focoDepois, QString("edArquivo"));
        // Cancelar forgets the receipt number of the last file consulted.
        QCOMPARE(QString::fromStdString(amb.valores.crea), QString(" "));
    }

    void ganchoDaTransmissaoAbreNavegacaoOuEstadoDeErro() {
        Ambiente amb;
        // The transmission side opens the consultation through this global hook. Its second
        // argument chooses the error state (true) or the browse screens over the work tables
        // (false).
        auto& abre = tevora::ui::Aberturas::global().consultaArquivo;
        QVERIFY(abre);
        QVERIFY(tevora::ui::RegistroComandos::global().tela("miConsDisq"));
        bool erro = false, responsavel = false;
        quandoModal("TfmConsultaDisquete", [&](QWidget* d) {
            erro = static_cast<TfmConsultaDisquete*>(d)->emErro();
            clica(d, "btVoltar");
        });
        // With true, the file screen opens already in the error state, which is read before
        // btVoltar closes it.
        abre(amb.ctx, true, nullptr);
        QVERIFY(erro);
        // The transmission screen ran the analysis: the work tables hold the file.
        tevora::ui::Dialogos::defineRespostas({amb.arquivo()});
        quandoModal("TfmConsultaDisquete", [&](QWidget* d) { clica(d, "btLocalizar"); });
        quandoModal("TfmConsultaResponsavel", [&](QWidget* r) { clica(r, "btFechar"); });
        fileformat::ui::ConsultaArquivo(amb.ctx, nullptr);
        quandoModal("TfmConsultaResponsavel", [&](QWidget* r) {
            responsavel = texto(r, "edRazao") == "CONTABIL EXEMPLO LTDA";
            clica(r, "btFechar");
        });
        // With false, only the responsible screen is driven, filled from the tables that the run
        // above loaded.
        abre(amb.ctx, false, nullptr);
        QVERIFY(responsavel);
    }
};

QTEST_MAIN(TstConsultaArquivo)
#include "tst_consultaarquivo.moc"
