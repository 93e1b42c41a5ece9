// The entry screens' shared pieces: masks, the binding to a row, the exit checks and the code
// lookups, driven offscreen through their widgets.

#include "DadosTeste.h"
#include "base/ui/EnterComoTab.h"
#include "entry/ui/CriticasSaida.h"
#include "entry/ui/Mascaras.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/Vinculacao.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;

namespace {

// Fixture holding a temporary folder, a copy of the test data inside it, the data module opened on
// that copy, and the program values for the folder. The data module's initializer uses pasta, so
// pasta must stay declared first: members are built in declaration order and destroyed in reverse.
struct Loja {
    QTemporaryDir pasta;
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    // Reads the text of a message code from the TB8MSG reference table. The tests give this text
    // to ui.espera so that the expected dialog matches the stored wording exactly.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
};

// A small screen: three fields, the third on a second tab, and Cancelar. The first field takes
// only "1", the third only "3"; each rejection is message 0050.
struct Tela {
    // Owns every widget below, so they are deleted with it.
    QWidget janela;
    QLineEdit* a = new QLineEdit(&janela);
    QLineEdit* b = new QLineEdit(&janela);
    QTabWidget* abas = new QTabWidget(&janela);
    // Created without a parent. Adding it to the second page's layout reparents it to that page,
    // and janela then deletes it with the tabs.
    QLineEdit* c = new QLineEdit;
    QPushButton* cancelar = new QPushButton("&Cancelar", &janela);
    // Declared after janela, so it is built after the window it is handed and destroyed before it.
    CriticasSaida criticas;
    // Counts runs of b's check. One test uses it to show that bouncing back to a did not check b;
    // another uses it to show that validaTudo checked b once.
    int verificacoesDeB = 0;

    Tela(InteracaoRoteirizada& ui, const tevora::store::Referencias& refs) : criticas(&janela, ui, refs) {
        abas->addTab(new QWidget, "Primeira");
        auto* segunda = new QWidget;
        (new QVBoxLayout(segunda))->addWidget(c);
        abas->addTab(segunda, "Segunda");
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{a, b, abas, cancelar}) l->addWidget(w);
        // Builds a check that accepts only the exact text valor and otherwise refuses with code
        // 0050. valor is a string literal, so capturing the pointer by value stays valid.
        auto so = [](QLineEdit* e, const char* valor) {
            return
                [e, valor] { return e->text() == valor ? ResultadoCritica::ok() : ResultadoCritica::recusa("0050"); };
        };
        criticas.registra(a, so(a, "1"));
        criticas.registra(b, [this] {
            ++verificacoesDeB;
            return ResultadoCritica::ok();
        });
        // c is registered for Momento::Ok. The tests reach its check only through validaTudo.
        criticas.registra(c, so(c, "3"), Momento::Ok);
        // Moving the focus to cancelar must not run the check of the field being left, even when
        // that field holds a bad value.
        criticas.isenta(cancelar);
        // Parented to janela, so it is deleted with the window. It makes Return leave a field as
        // Tab would.
        new EnterComoTab(&janela);
        // The window must be shown before qWaitForWindowActive and setFocus can take effect.
        janela.show();
    }
};

} // namespace

class TstCampos : public QObject {
    Q_OBJECT
    // One copy of the data folder for every test: none of them writes to it.
    std::unique_ptr<Loja> loja_;

private slots:
    // Runs once before all tests, and cleanupTestCase runs once after them. Dropping the fixture
    // deletes the QTemporaryDir, which removes the copied folder.
    void initTestCase() { loja_ = std::make_unique<Loja>(); }
    void cleanupTestCase() { loja_.reset(); }

    // Each row gives a mask in the program's notation: pattern, keep-literals flag and blank
    // character. It also gives the Qt input mask expected for it and the flag. For example,
    // "99\.999\.999\/9999\-99;0;_" gives "00.000.000/0000-00;_": each 9 becomes 0, each escaped
    // literal loses its backslash, and the 0 flag means literals are not kept.
    void mascarasTraduzidas_data() {
        QTest::addColumn<QString>("notacao");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<bool>("guarda");
        QTest::newRow("cnpj") << "99\\.999\\.999\\/9999\\-99;0;_"
                              << "00.000.000/0000-00;_" << false;
        QTest::newRow("cei") << "99\\.999\\.999\\.999\\-9;0;_"
                             << "00.000.000.000-0;_" << false;
        QTest::newRow("digitos") << "99999999999999;0;_"
                                 << "00000000000000;_" << false;
        // In this row the roles swap: 0 becomes 9, and the flag 1 sets guardaLiterais.
        QTest::newRow("obrigatorios") << "00/00;1;_"
                                      << "99/99;_" << true;
        // L becomes A, and the leading > is kept as it is.
        QTest::newRow("letras") << ">LL;0; "
                                << ">AA; " << false;
        QTest::newRow("sem") << ""
                             << "" << false;
    }
    void mascarasTraduzidas() {
        QFETCH(QString, notacao);
        QFETCH(QString, qt);
        QFETCH(bool, guarda);
        Mascara m = TraduzMascara(notacao);
        QCOMPARE(m.qt, qt);
        QCOMPARE(m.guardaLiterais, guarda);
    }

    // The field has two masks: an edit mask of fourteen plain digits and a display mask with the
    // punctuation. valor() always returns the bare digits.
    void campoMostraAMascaraEGuardaOsCaracteres() {
        QWidget janela;
        auto* edit = new QLineEdit(&janela);
        auto* outro = new QLineEdit(&janela);
        (new QVBoxLayout(&janela))->addWidget(edit);
        janela.layout()->addWidget(outro);
        CampoTexto campo(edit, "CoCgcCeiEstabelecimento", "99999999999999;0;_", "99\\.999\\.999\\/9999\\-99;0;_");
        campo.defineValor("12345678000195");
        QCOMPARE(edit->displayText(), QString("12.345.678/0001-95"));
        QCOMPARE(campo.valor(), std::string("12345678000195"));
        janela.show();
        // Focus is given only inside an active window, so the test waits for that before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        edit->setFocus();
        // With the focus inside, the field switches to the edit mask and shows the digits without
        // punctuation.
        QCOMPARE(edit->displayText(), QString("12345678000195"));
        QCOMPARE(campo.valor(), std::string("12345678000195"));
        edit->clear();
        QTest::keyClicks(edit, "123456789012"); // a CEI: twelve of the fourteen places
        // Leaving the field brings back the display mask. The test then changes that mask while
        // the field is unfocused.
        outro->setFocus();
        campo.defineMascaraExibicao("99\\.999\\.999\\.999\\-9;0;_");
        QCOMPARE(edit->displayText(), QString("12.345.678.901-2"));
        QCOMPARE(campo.valor(), std::string("123456789012"));
    }

    // The limit of a free text counts what is kept: blanks at its start go as they are keyed,
    // and never take the place of the text's last characters.
    void limiteDeTextoContaSoOQueFica_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("brancos antes do nome") << "   ABCDEFGH"
                                               << "ABCDEFGH";
        QTest::newRow("nome inteiro") << "ABCDEFGH"
                                      << "ABCDEFGH";
        QTest::newRow("além do limite") << "ABCDEFGHIJ"
                                        << "ABCDEFGH";
        QTest::newRow("brancos no meio ficam") << " AB  CD"
                                               << "AB  CD";
        QTest::newRow("só brancos") << "   "
                                    << "";
    }
    void limiteDeTextoContaSoOQueFica() {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QLineEdit e;
        // Limit of 8. "ABCDEFGHIJ" keeps "ABCDEFGH", and "   ABCDEFGH" drops its three leading
        // blanks and still keeps all eight letters.
        LimitaTexto(e, 8);
        e.show();
        QTest::keyClicks(&e, digitado);
        QCOMPARE(e.text(), fica);
    }

    // Vinculacao ties widgets to named fields of a row. carrega copies row to widgets; descarrega
    // copies widgets back to the row.
    void vinculacaoLeEEscreveALinha() {
        Loja& loja = *loja_;
        auto tabela = loja.dados.banco().abre("BD8EMP");
        tevora::store::Registro r = tabela.novo();
        r.define("NoRazaoEstabelecimento", "PADARIA");
        r.define("InInscrEstabelecimento", "3");
        QWidget janela;
        auto* razao = new QLineEdit(&janela);
        auto* cnpj = new QRadioButton("CNPJ", &janela);
        auto* cei = new QRadioButton("CEI", &janela);
        // An exclusive group by default, so clicking cnpj unchecks cei.
        QButtonGroup grupo;
        Vinculacao v;
        // maiusculas makes the typed " pao" arrive as " PAO", so the written field reads "PADARIA
        // PAO".
        v.texto(razao, "NoRazaoEstabelecimento").maiusculas();
        // Each radio button stands for a stored value. The row's "3" checks cei, and clicking cnpj
        // later writes "1".
        auto& tipo = v.opcoes(&grupo, "InInscrEstabelecimento", {{cnpj, "1"}, {cei, "3"}});
        v.carrega(r);
        QCOMPARE(razao->text(), QString("PADARIA"));
        QVERIFY(cei->isChecked());
        // carrega set the text, which leaves the cursor at its end, so the keys are appended.
        QTest::keyClicks(razao, " pao");
        cnpj->click();
        v.descarrega(r);
        QCOMPARE(r["NoRazaoEstabelecimento"], std::string("PADARIA PAO"));
        QCOMPARE(r["InInscrEstabelecimento"], std::string("1"));
        // An empty value is expected to clear both buttons rather than leave one checked.
        tipo.defineValor("");
        QVERIFY(!cnpj->isChecked() && !cei->isChecked());
    }

    void saidaRecusadaMostraAMensagemEVoltaAoCampo() {
        Loja& loja = *loja_;
        InteracaoRoteirizada ui;
        // The script expects one warning carrying message 0050's text. ui.mostrados records what
        // was shown.
        ui.espera(TipoDialogo::Aviso, loja.mensagem("0050"));
        Tela t(ui, loja.dados.referencias());
        QVERIFY(QTest::qWaitForWindowActive(&t.janela));
        t.a->setFocus();
        QTest::keyClicks(t.a, "2");
        QTest::keyClick(t.a, Qt::Key_Return); // Enter moves on like Tab
        // QTRY_COMPARE waits while events are processed, so a message shown after the focus change
        // is still counted.
        QTRY_COMPARE(ui.mostrados.size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), t.a);
        QCOMPARE(t.verificacoesDeB, 0); // the bounce back did not check the field it left
        ui.verificaFim();

        t.a->setText("1");
        QTest::keyClick(t.a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.b);
        // Lets any pending event run before the count is read, so a late second message would be
        // caught.
        QTest::qWait(0);
        QCOMPARE(ui.mostrados.size(), size_t(1)); // accepted: nothing more shown
    }

    void focoParaUmControleIsentoNaoVerifica() {
        Loja& loja = *loja_;
        // Nothing is scripted here, so any dialog would appear in ui.mostrados.
        InteracaoRoteirizada ui; // no dialog expected
        Tela t(ui, loja.dados.referencias());
        QVERIFY(QTest::qWaitForWindowActive(&t.janela));
        t.a->setFocus();
        QTest::keyClicks(t.a, "9");
        t.cancelar->setFocus();
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), t.cancelar);
        QVERIFY(ui.mostrados.empty());
    }

    // validaTudo walks the registered checks. It stops at the first refusal, shows its message,
    // brings that field's tab forward and focuses the field.
    void okParaNaPrimeiraRecusaETrazSuaPagina() {
        Loja& loja = *loja_;
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Aviso, loja.mensagem("0050"));
        Tela t(ui, loja.dados.referencias());
        QVERIFY(QTest::qWaitForWindowActive(&t.janela));
        t.a->setText("1");
        t.c->setText("x");
        QVERIFY(!t.criticas.validaTudo());
        QCOMPARE(t.abas->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), t.c);
        // b was checked once on the way from a to c.
        QCOMPARE(t.verificacoesDeB, 1);
        ui.verificaFim();
        t.c->setText("3");
        QVERIFY(t.criticas.validaTudo());
        // With both a and c bad, only a's refusal is scripted. A second message would break the
        // script, and the focus lands on a, the first field.
        t.a->setText("5"); // the first rejection stops the path: only one message
        t.c->setText("x");
        ui.espera(TipoDialogo::Aviso, loja.mensagem("0050"));
        QVERIFY(!t.criticas.validaTudo());
        QCOMPARE(QApplication::focusWidget(), t.a);
    }

    void consultaAgrupadaEscolheSoALinhaDoUltimoNivel() {
        Loja& loja = *loja_;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        // Municipio query: top-level lines are the 27 states, and their children are
        // municipalities.
        TfmConsultaCodigo d(contexto, Consulta::Municipio);
        QCOMPARE(d.objectName(), QString("frmT8Munic"));
        QCOMPARE(d.windowTitle(), QString("Relação de Unidades da Federação"));
        QCOMPARE(d.arvore()->topLevelItemCount(), 27);
        // Expands one state and selects a child only for the screenshot below. mkpath creates the
        // telas folder if it is missing.
        d.arvore()->topLevelItem(24)->setExpanded(true);
        d.arvore()->setCurrentItem(d.arvore()->topLevelItem(24)->child(3));
        QDir(TEVORA_BIN_DIR).mkpath("telas");
        d.grab().save(TEVORA_BIN_DIR "/telas/frmT8Munic.png");
        QTreeWidgetItem* estado = d.arvore()->topLevelItem(0);
        QVERIFY(estado->text(0).startsWith("11  - "));
        // Activating a state line chooses nothing: the dialog is not accepted, and the line is
        // opened instead.
        d.ativa(estado);
        QVERIFY(d.escolhido().empty());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(estado->isExpanded());
        QTreeWidgetItem* municipio = estado->child(0);
        // A municipality line carries its seven-character code in Qt::UserRole. Activating it
        // returns that code and accepts the dialog.
        QCOMPARE(municipio->data(0, Qt::UserRole).toString().size(), 7);
        d.ativa(municipio);
        QCOMPARE(QString::fromStdString(d.escolhido()), municipio->data(0, Qt::UserRole).toString());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // Search across the whole tree: btProxima moves to the next line containing the text, ignoring
    // case. Past the last match, an information message "Fim da Pesquisa" is shown and the current
    // line stays put.
    void pesquisaSemCaixaAteOFim() {
        Loja& loja = *loja_;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TfmConsultaCodigo d(contexto, Consulta::NaturezaJuridica);
        auto* localizar = d.findChild<QLineEdit*>("edLocalizar");
        QVERIFY(localizar);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), localizar); // the keys typed first go to the search
        // Every line holding the word, in tree order.
        QStringList esperadas;
        // QTreeWidgetItemIterator visits parents before children, top to bottom, which is the
        // order btProxima is expected to follow.
        for (QTreeWidgetItemIterator it(d.arvore()); *it; ++it)
            if ((*it)->text(0).contains("SOCIEDADE", Qt::CaseInsensitive)) esperadas << (*it)->text(0);
        // At least two matches are needed so anterior has an earlier match to go back to.
        QVERIFY(esperadas.size() >= 2);
        localizar->setText("sociedade");
        for (const QString& linha : esperadas) {
            d.findChild<QPushButton*>("btProxima")->click();
            QCOMPARE(d.arvore()->currentItem()->text(0), linha);
            QVERIFY(d.arvore()->currentItem()->isSelected());
        }
        ui.espera(TipoDialogo::Informacao, "Fim da Pesquisa");
        d.proxima();
        QCOMPARE(d.arvore()->currentItem()->text(0), esperadas.last()); // stays on the last one
        d.anterior();
        QCOMPARE(d.arvore()->currentItem()->text(0), esperadas[esperadas.size() - 2]);
    }

    // Flat queries: one line per row of the named reference table, no search box, and the code
    // expected from the first line.
    void consultasPlanasTemTodasAsLinhas_data() {
        QTest::addColumn<int>("consulta");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("primeiro");
        QTest::newRow("raça") << int(Consulta::Raca) << "TB8RACA"
                              << "1";
        QTest::newRow("deficiência") << int(Consulta::Deficiencia) << "tbDefi"
                                     << "0";
        QTest::newRow("vínculo") << int(Consulta::Vinculo) << "TB8VINC"
                                 << "10";
    }
    void consultasPlanasTemTodasAsLinhas() {
        QFETCH(int, consulta);
        QFETCH(QString, tabela);
        QFETCH(QString, primeiro);
        Loja& loja = *loja_;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TfmConsultaCodigo d(contexto, Consulta(consulta));
        QVERIFY(!d.findChild<QLineEdit*>("edLocalizar"));
        // The tree must hold exactly as many top-level lines as the reference data counts for the
        // table.
        QCOMPARE(size_t(d.arvore()->topLevelItemCount()), loja.dados.referencias().quantidade(tabela.toStdString()));
        d.ativa(d.arvore()->topLevelItem(0));
        QCOMPARE(QString::fromStdString(d.escolhido()), primeiro);
    }
};

// QTEST_MAIN builds the application and runs every private slot in order. The .moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstCampos)
#include "tst_campos.moc"
