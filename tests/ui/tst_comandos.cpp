// The main window's command registry and the wizard base, driven offscreen.

#include "DadosTeste.h"
#include "base/ui/Assistente.h"
#include "base/ui/CaixaSoLeitura.h"
#include "base/ui/Comandos.h"
#include "base/ui/EnterComoTab.h"
#include "base/ui/InteracaoQt.h"
#include "base/ui/LinhaDeNotas.h"
#include "base/ui/TecladoDoPrograma.h"
#include "shell/ui/TfmTEVORA.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;

namespace {

// A registration for the length of a test, restoring what was there.
class RegistroTemporario {
public:
    // troca puts the new screen in the global registry and returns the one it replaced, kept in
    // antes_. The destructor swaps it back, so the registry is restored even when a failed QVERIFY
    // returns early.
    RegistroTemporario(const QString& acao, TelaComando tela)
        : acao_(acao), antes_(RegistroComandos::global().troca(acao, std::move(tela))) {}
    ~RegistroTemporario() { RegistroComandos::global().troca(acao_, std::move(antes_)); }

private:
    QString acao_;
    TelaComando antes_;
};

// Built inside each test that uses it, not shared, because these tests write a declaration into
// their copy.
struct Loja {
    QTemporaryDir pasta;
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
};

// Adds one BD8EMP row for base year 2009, moving the window from having no declaration to having
// one.
void insereDeclaracao(tevora::store::Banco& banco) {
    banco.executa("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) "
                  "values ('2009', '00000000000191', '00')");
}

} // namespace

class TstComandos : public QObject {
    Q_OBJECT
private slots:
    // The program's message box: Enter presses the first button given, so a deletion question
    // (kExclusao) answers "Não" and an ordinary one "Sim".
    void enterNaCaixaDeMensagemPressionaOPrimeiroBotao_data() {
        QTest::addColumn<bool>("exclusao");
        QTest::addColumn<int>("esperado");
        QTest::newRow("exclusão") << true << int(Botao::Nao);
        QTest::newRow("pergunta comum") << false << int(Botao::Sim);
    }
    // mostra blocks until the box is answered. A timer therefore polls every 10 ms for the modal
    // box and presses Return on it once, with teclou preventing a second press.
    void enterNaCaixaDeMensagemPressionaOPrimeiroBotao() {
        QFETCH(bool, exclusao);
        QFETCH(int, esperado);
        QWidget janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        InteracaoQt ui(&janela);
        bool teclou = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            if (!caixa || teclou) return;
            teclou = true;
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        vigia.start(10);
        const auto botoes = exclusao ? tevora::kExclusao : std::vector<Botao>{Botao::Sim, Botao::Nao};
        // The button mostra returns must be the first of the list given: Não for kExclusao, Sim
        // for the ordinary pair.
        QCOMPARE(int(ui.mostra(TipoDialogo::Confirmacao, "Excluir?", botoes)), esperado);
        QVERIFY(teclou);
    }

    // A notice given as a field is left goes to the window's notice line: no dialog, the focus and
    // the keys typed on stay in the field. A window without the line gets an ordinary box.
    void notaVaiParaALinhaDeNotasSemTirarOFoco() {
        QWidget janela;
        auto* campo = new QLineEdit(&janela);
        auto* linha = new LinhaDeNotas(&janela);
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(campo);
        l->addWidget(linha);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        // Built without a window. The test expects it to find the visible notice line of the
        // window holding the focus.
        InteracaoQt ui;
        bool caixa = false;
        QTimer vigia;
        // Any modal box is recorded and closed with Return, so the test cannot hang. caixa shows
        // whether a box appeared.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* m = QApplication::activeModalWidget()) {
                caixa = true;
                QTest::keyClick(m, Qt::Key_Return);
            }
        });
        vigia.start(10);
        ui.nota(TipoDialogo::Aviso, "Contribuição sindical não informada.");
        QCOMPARE(linha->texto(), QString("Contribuição sindical não informada."));
        QVERIFY(!caixa);
        // The keys go to whatever widget has the focus, so landing in campo proves the focus never
        // left it.
        QTest::keyClicks(QApplication::focusWidget(), "123");
        QCOMPARE(campo->text(), QString("123"));

        // With the notice line hidden, the same call must fall back to a modal box. QTRY_VERIFY
        // waits for the timer to see it.
        linha->hide();
        ui.nota(TipoDialogo::Aviso, "Sem linha de notas.");
        QTRY_VERIFY(caixa);
    }

    // A read-only box given a text longer than itself shows its start, as it is read.
    void caixaSoDeLeituraMostraOInicio() {
        QLineEdit caixa;
        SoLeitura(&caixa);
        caixa.resize(60, caixa.sizeHint().height());
        caixa.show();
        caixa.setText("COMERCIO DE TESTES PAULISTA LTDA");
        // QLineEdit::setText normally leaves the cursor at the end. Position 0 shows the read-only
        // setup keeps the start of the long text in view.
        QCOMPARE(caixa.cursorPosition(), 0);
        QVERIFY(caixa.isReadOnly());
    }

    void telasRegistradasFicamDisponiveisAsOutrasNao() {
        Loja loja;
        InteracaoRoteirizada ui;
        TfmTEVORA janela(loja.dados, ui, loja.valores);
        // These four actions are expected available and enabled with no declaration in the data.
        for (const char* nome : {"miSobre", "miIndexar", "miSair", "miAjuda"}) {
            QVERIFY2(janela.acao(nome)->property("disponivel").toBool(), nome);
            QVERIFY2(janela.acao(nome)->isEnabled(), nome);
        }
        QCOMPARE(janela.acao("miIndexar")->text(), QString("&Indexar Arquivos"));
        QCOMPARE(janela.acao("miIndexar")->property("helpContext").toInt(), 907);
        // The caption carries the base year read from the data copy.
        QCOMPARE(janela.acao("miImpAtual")->text(), QString("Ano Atual       2009"));
        // Every action of the main window has its definition: caption and help context.
        for (const auto& d : DefinicoesComandos(loja.valores)) QVERIFY2(janela.acao(d.acao), d.acao);
    }

    void comandoRegistradoAbreComOContextoERespeitaARegra() {
        Loja loja;
        int aberturas = 0;
        // The callback receives the window's context: the same data module and values the window
        // was given. r is declared after loja and aberturas, so it is destroyed first and restores
        // the registry before they go.
        RegistroTemporario r("miVerInco", {Depois::ControlaBotoes, [&](ContextoTela& c) {
                                               ++aberturas;
                                               QCOMPARE(&c.dados, &loja.dados);
                                               QCOMPARE(c.valores.anoBase, std::string("2009"));
                                           }});
        // Registers an empty screen for miAbrir during this test.
        RegistroTemporario sem("miAbrir", {});
        InteracaoRoteirizada ui;
        // Built after the temporary registrations, so it is destroyed before they restore the
        // registry.
        TfmTEVORA janela(loja.dados, ui, loja.valores);
        QAction* verInco = janela.acao("miVerInco");
        QVERIFY(verInco->property("disponivel").toBool());
        // Registered but disabled: its rule needs a declaration, and the data has none yet.
        QVERIFY(!verInco->isEnabled()); // no declaration yet
        QVERIFY(!janela.acao("miAbrir")->property("disponivel").toBool());

        insereDeclaracao(loja.dados.banco());
        // The row was written straight to the database, outside the window, so the buttons are
        // re-evaluated by hand.
        janela.ControlaBotoes();
        QVERIFY(verInco->isEnabled());
        // Enabled takes both the rule and a registered screen. The rule alone, shown by
        // habilitadaPelaRegra, is not enough.
        QVERIFY(!janela.acao("miAbrir")->isEnabled()); // the rule allows it, but nothing opens it
        QVERIFY(janela.acao("miAbrir")->property("habilitadaPelaRegra").toBool());
        verInco->trigger();
        QCOMPARE(aberturas, 1);
    }

    void depoisDaTelaOsBotoesSaoRecontrolados() {
        Loja loja;
        // The screen writes a declaration. Depois::ControlaBotoes should make the window recheck
        // its buttons after the screen returns, with no manual ControlaBotoes call.
        RegistroTemporario r("miNova", {Depois::ControlaBotoes, [](ContextoTela& c) { insereDeclaracao(c.banco()); }});
        InteracaoRoteirizada ui;
        TfmTEVORA janela(loja.dados, ui, loja.valores);
        QVERIFY(janela.valores().semDeclaracao);
        QVERIFY(janela.acao("miNova")->isEnabled());
        janela.acao("miNova")->trigger();
        QVERIFY(!janela.valores().semDeclaracao);
        QVERIFY(janela.acao("miGravar")->property("habilitadaPelaRegra").toBool());
    }

    void assistenteTemOsBotoesEAFiguraDaDeclaracao() {
        Loja loja;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TAssistente a(contexto, "Teste");
        a.addPage(new QWizardPage);
        a.addPage(new QWizardPage);
        QCOMPARE(a.buttonText(QWizard::BackButton), QString("< &Voltar"));
        QCOMPARE(a.buttonText(QWizard::NextButton), QString("&Avançar >"));
        QCOMPARE(a.buttonText(QWizard::CancelButton), QString("&Cancelar"));
        QCOMPARE(a.buttonText(QWizard::FinishButton), QString("C&oncluir"));
        // usaFechar(true) replaces the Finish caption with &Fechar.
        a.usaFechar(true);
        QCOMPARE(a.buttonText(QWizard::FinishButton), QString("&Fechar"));
        QVERIFY(!a.pixmap(QWizard::WatermarkPixmap).isNull());
    }

    void enterPassaAoProximoCampo() {
        Loja loja;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TAssistente a(contexto, "Teste");
        auto* pagina = new QWizardPage;
        auto* primeiro = new QLineEdit(pagina);
        auto* segundo = new QLineEdit(pagina);
        auto* l = new QVBoxLayout(pagina);
        l->addWidget(primeiro);
        l->addWidget(segundo);
        a.addPage(pagina);
        a.addPage(new QWizardPage);
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        primeiro->setFocus();
        // Enter in a dialog normally presses its default button. In the wizard it must instead
        // move to the next field and stay on page 0.
        QTest::keyClick(primeiro, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), segundo);
        QCOMPARE(a.currentId(), 0); // Enter did not go to the next page
    }

    // Enter on a focused button presses it: in a window of Enter-as-Tab, and anywhere in the
    // program (the application's filter), also for a button that is not its dialog's default.
    void enterNoBotaoComFocoOPressiona_data() {
        QTest::addColumn<bool>("enterComoTab");
        QTest::newRow("janela com Enter como Tab") << true;
        QTest::newRow("qualquer janela") << false;
    }
    // Two sources of the rule: EnterComoTab on this window, or the program-wide TecladoDoPrograma
    // filter on qApp. The unique_ptr removes the filter when the test ends.
    void enterNoBotaoComFocoOPressiona() {
        QFETCH(bool, enterComoTab);
        QDialog janela;
        auto* campo = new QLineEdit(&janela);
        auto* ok = new QPushButton("&Ok", &janela);
        // With autoDefault off, QDialog does not make ok the default when it takes the focus. The
        // click must therefore come from the keyboard code under test.
        ok->setAutoDefault(false);
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(campo);
        l->addWidget(ok);
        std::unique_ptr<TecladoDoPrograma> programa;
        if (enterComoTab)
            new EnterComoTab(&janela);
        else
            programa = std::make_unique<TecladoDoPrograma>(qApp);
        int cliques = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++cliques; });
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QCOMPARE(cliques, 1);
        // Keypad Enter in the field, with ok disabled, must not press ok, so the count stays 1.
        ok->setEnabled(false);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Enter);
        QCOMPARE(cliques, 1);
    }

    // Tab or Shift+Tab into a group of radio buttons lands on its answer, or on its first button
    // while it has none.
    void tabNumGrupoDeOpcoesVaiAoMarcado_data() {
        QTest::addColumn<int>("marcado"); // -1: none
        QTest::addColumn<bool>("voltando");
        QTest::addColumn<int>("esperado");
        QTest::newRow("Não marcado, Tab") << 1 << false << 1;
        QTest::newRow("Não marcado, Shift+Tab") << 1 << true << 1;
        QTest::newRow("Sim marcado, Shift+Tab") << 0 << true << 0;
        QTest::newRow("sem resposta, Tab") << -1 << false << 0;
        QTest::newRow("sem resposta, Shift+Tab") << -1 << true << 0;
    }
    void tabNumGrupoDeOpcoesVaiAoMarcado() {
        QFETCH(int, marcado);
        QFETCH(bool, voltando);
        QFETCH(int, esperado);
        // Installed on the application for this test only, and removed when filtro leaves scope.
        TecladoDoPrograma filtro(qApp);
        QWidget janela;
        auto* antes = new QLineEdit(&janela);
        QRadioButton* opcoes[] = {new QRadioButton("Sim", &janela), new QRadioButton("Não", &janela)};
        auto* depois = new QLineEdit(&janela);
        QButtonGroup grupo;
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(antes);
        for (int i = 0; i < 2; ++i) {
            // Ids 0 and 1 match the indexes used by marcado and esperado.
            grupo.addButton(opcoes[i], i);
            l->addWidget(opcoes[i]);
        }
        l->addWidget(depois);
        if (marcado >= 0) opcoes[marcado]->setChecked(true);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // Shift+Tab starts below the group and Tab above it, so the group is entered from either
        // side.
        QWidget* de = voltando ? depois : antes;
        de->setFocus();
        QTest::keyClick(de, Qt::Key_Tab, voltando ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), opcoes[esperado]);
    }

    // A dialog that closes gives the keyboard back to the window that opened it, its focus where
    // it was, even when nothing else would activate it.
    void aoFecharODialogoOFocoVoltaAQuemOAbriu() {
        // The filter is what must reactivate janela. The test clears the active window itself, and
        // QTRY_COMPARE waits for the window to come back.
        TecladoDoPrograma filtro(qApp);
        QWidget janela;
        auto* campo = new QLineEdit(&janela);
        (new QVBoxLayout(&janela))->addWidget(campo);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        QDialog dialogo(&janela);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        dialogo.hide();
        // As some window managers leave it: no window active after the dialog went.
        QApplication::setActiveWindow(nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), &janela);
        QCOMPARE(QApplication::focusWidget(), campo);
    }

    // A window shows its focus mark from the start, before any key moved the focus.
    void janelaAbreComOFocoVisivel() {
        TecladoDoPrograma filtro(qApp);
        QDialog janela;
        auto* opcao = new QRadioButton("&Sim", &janela);
        (new QVBoxLayout(&janela))->addWidget(opcao);
        opcao->setFocus();
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // Qt sets this attribute when focus moves by keyboard, and styles use it to draw the focus
        // mark. Here it is expected set with no key pressed.
        QVERIFY(janela.testAttribute(Qt::WA_KeyboardFocusChange));
    }

    // Alt+A / Alt+V leave the focus on the button pressed; the new page's field takes it: the one
    // the page chose, else its first.
    void avancarPelaTeclaPoeOFocoNaPagina() {
        Loja loja;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TAssistente a(contexto, "Teste");
        auto* p1 = new QWizardPage;
        (new QVBoxLayout(p1))->addWidget(new QLineEdit(p1));
        auto* p2 = new QWizardPage;
        auto* primeiro = new QLineEdit(p2);
        auto* escolhido = new QLineEdit(p2);
        auto* l = new QVBoxLayout(p2);
        l->addWidget(primeiro);
        l->addWidget(escolhido);
        auto* p3 = new QWizardPage;
        auto* unico = new QLineEdit(p3);
        (new QVBoxLayout(p3))->addWidget(unico);
        a.addPage(p1);
        a.addPage(p2);
        a.addPage(p3);
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        escolhido->setFocus(); // what a page's initializePage does, before the page is shown
        // The pressed button takes the focus, as a click would. The keyboard code must then move
        // it into the new page.
        a.button(QWizard::NextButton)->setFocus();
        // Alt+A is the mnemonic of &Avançar. The first press reaches page 1, where escolhido was
        // given the focus beforehand. The second reaches page 2, where only the first field can
        // take it.
        QTest::keyClick(&a, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(a.currentId(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(escolhido));
        QTest::keyClick(&a, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(a.currentId(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(unico));
        // A page that sends the focus to Cancelar keeps it there.
        a.back();
        // Queued before next(), the focus change to Cancelar imitates a page that moves the focus
        // as it opens. The two processEvents calls let the queued work run before the check, and
        // the focus must still be on Cancelar.
        QTimer::singleShot(0, &a, [&] { a.button(QWizard::CancelButton)->setFocus(); });
        a.next();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.button(QWizard::CancelButton)));
    }

    void cancelarDuranteACorridaPerguntaPelaInteracaoDaCorrida() {
        Loja loja;
        InteracaoRoteirizada ui;
        // Two scripted answers to the same question: Não at the first Cancelar, then Sim at the
        // second.
        ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao)
            .espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TAssistente a(contexto, "Teste");
        auto* pagina = new QWizardPage;
        auto* painel = new PainelProgresso(pagina);
        (new QVBoxLayout(pagina))->addWidget(painel);
        a.addPage(pagina);
        a.addPage(new QWizardPage);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QAbstractButton* cancelar = a.button(QWizard::CancelButton);

        int passos = 0, valorNaPergunta = -1;
        bool painelVisivel = false, avancarDesabilitado = false;
        // executa shows the progress panel and runs the body. Its result is true when the body
        // reports an interruption.
        bool interrompida = a.executa(*painel, "Verificando...", [&](tevora::Interacao& corrida) -> bool {
            for (passos = 1; passos <= 100; ++passos) {
                // The bar follows the step, so at the step-20 question it reads 20.
                corrida.progresso(passos, 100);
                corrida.processaEventos();
                // The user presses Cancelar at the 10th and at the 20th step.
                if (passos == 10 || passos == 20) {
                    painelVisivel = painel->isVisible();
                    avancarDesabilitado = !a.button(QWizard::NextButton)->isEnabled();
                    QTest::mouseClick(cancelar, Qt::LeftButton);
                }
                if (corrida.cancelamentoPedido()) {
                    valorNaPergunta = painel->barra()->value();
                    if (tevora::Interromper(corrida)) return true;
                    // After Não, the request is cleared. Without this, step 11 would ask again,
                    // use up the Sim answer and stop at 11 instead of 20.
                    corrida.limpaCancelamento();
                }
            }
            return false;
        });
        QVERIFY(interrompida);
        QVERIFY(painelVisivel);
        QVERIFY(avancarDesabilitado);
        // The return happens inside the loop before the increment, so passos stays at 20.
        QCOMPARE(passos, 20);
        QCOMPARE(valorNaPergunta, 20);
        QVERIFY(a.isVisible()); // the run stopped, the wizard stays
        // After the run, the panel is hidden and Avançar is enabled again. Cancelar then does its
        // normal job: it rejects the wizard and closes it.
        QVERIFY(!painel->isVisible());
        QVERIFY(a.button(QWizard::NextButton)->isEnabled());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        QCOMPARE(a.result(), int(QDialog::Rejected));
        QVERIFY(!a.isVisible());
    }
};

// QTEST_MAIN builds the application and runs each private slot. The .moc include serves the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
