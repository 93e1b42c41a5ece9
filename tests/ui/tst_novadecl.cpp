// "Nova Declaração": keyed through its widgets offscreen, with the scripted user.

#include "DadosTeste.h"
#include "entry/ui/TfmNovaDecl.h"
#include "shell/Declaracoes.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"
#include "validation/Inscricoes.h"

#include <QAccessible>
#include <QGroupBox>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;

namespace {

// Both numbers are accepted by the screen in the tests below. The CNPJ has fourteen digits and the
// CEI has twelve; the CEI is stored as fourteen digits with two leading zeros.
const char* kCnpj = "11222333000181";
const char* kCei = "492605249129";

// Each test builds its own store: the data is copied into a fresh temporary folder, and the
// program values point at that same folder. Rows written by one test therefore never reach
// another.
struct Loja {
    QTemporaryDir pasta;
    // Declared after pasta because members are built in declaration order, so the folder exists
    // before copiaDados uses it. They are destroyed in reverse order, so the data is released
    // before the folder goes away.
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    // Reads the text of a message code from TB8MSG. Tests hand this text to the scripted user, so
    // the expected dialog matches what the screen shows word for word.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // Looks up BD8EMP by the key of base year "2009", the digits of the inscription and the
    // prefix. An empty result means no row was stored under that key.
    std::optional<tevora::store::Registro> emp(const std::string& inscricao, const std::string& prefixo) {
        auto t = dados.banco().abre("BD8EMP");
        auto r = t.busca({"2009", inscricao, prefixo});
        return r;
    }
    // Counts every row of BD8EMP. Since each Loja starts from its own copy, 0 proves the screen
    // stored nothing, and 1 proves only the row from insere is there.
    int64_t quantos() { return dados.banco().abre("BD8EMP").conta(); }
    // Maps the TpMensagem column of a message to a dialog type, so tests don't hard-code how each
    // code is shown. Any value other than CNF, WAR or INF, including an empty one, falls through
    // to Erro.
    TipoDialogo tipo(const QString& codigo) const {
        std::string k = dados.referencias().campo("TB8MSG", codigo.toStdString(), "TpMensagem");
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    // An establishment already declared under another prefix, with its address and codes.
    void insere(const std::string& inscricao, const std::string& prefixo, const std::string& tipo) {
        // The base year is fixed at '2009', the same value emp() searches with, so the row is
        // found by the screen and by the tests. Its name, address, municipality, CNAE, legal
        // nature and bond count are what outroPrefixoCopiaOsDados checks on the copy.
        dados.banco().executa(
            "insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, InInscrEstabelecimento, "
            "NoRazaoEstabelecimento, EdEstabelecimento, CoMunicipio, CoCnae2, CoNaturezaJuridica, "
            "NuVinculosEstabelecimento) values ('2009', ?, ?, ?, 'PADARIA ORIGINAL', 'RUA DAS FLORES', '3550308', "
            "'1091101', '2062', '000042')",
            {inscricao, prefixo, tipo});
        dados.banco().fechaTudo();
    }
};

// The screen shown and active, with shortcuts to its fields.
struct Tela {
    // Declared before tela because tela is built from it. Members are initialized in declaration
    // order, not in the order of the initializer list.
    ContextoTela contexto;
    TfmNovaDecl tela;
    explicit Tela(Loja& l, InteracaoRoteirizada& ui) : contexto{l.dados, ui, l.valores}, tela(contexto) {
        tela.show();
        // Key and focus events only reach the widgets once the window is active. Without this
        // wait, the focus checks in the tests would see the wrong widget.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }
    // Finds a child by objectName and defaults to QLineEdit. It returns null when the name or the
    // type does not match.
    template <class T = QLineEdit> T* w(const char* nome) { return tela.findChild<T*>(nome); }
    // Keys `texto` into the field and leaves it with Tab; the exit check runs after the focus change.
    void digita(const char* campo, const QString& texto) {
        auto* e = w(campo);
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        // Lets the queued focus change and the exit check run, so any dialog it raises has been
        // answered before the caller asserts.
        QCoreApplication::processEvents();
    }
};

} // namespace

class TstNovaDecl : public QObject {
    Q_OBJECT
private slots:
    // The classification results are pinned here because later tests expect the stored
    // InInscrEstabelecimento values "1" and "3" for these same numbers.
    void initTestCase() {
        // This screen alone: what it hands a stored row to (the establishment screen) has its own tests.
        TfmNovaDecl::entrega() = {};
        QCOMPARE(QString::fromStdString(tevora::validacao::ClassificaInscricao(kCnpj)), QString("0051"));
        QCOMPARE(QString::fromStdString(tevora::validacao::ClassificaInscricao(std::string("00") + kCei)),
                 QString("0052"));
        QCOMPARE(QString::fromStdString(tevora::validacao::ClassificaInscricao("00000000000191")), QString("0051"));
    }

    void cnpjDigitadoDoZeroChegaAoBd8empComOsValoresIniciais() {
        Loja loja;
        InteracaoRoteirizada ui;
        // The dialog is queued before Tela is built, so the scripted user expects it whenever the
        // screen raises it during this test.
        ui.espera(TipoDialogo::Informacao, loja.mensagem("3625"));
        Tela t(loja, ui);
        QCOMPARE(t.w<QLabel>("lbAnoBase")->text(), QString("Declaração Ano-Base 2009"));
        // Focus must start on the type radio, and neither type is chosen yet.
        QCOMPARE(QApplication::focusWidget(), t.w<QRadioButton>("rbCnpj"));
        QVERIFY(!t.w<QRadioButton>("rbCnpj")->isChecked());
        QVERIFY(!t.w("deCeiVinc")->isEnabled());
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("deInscricao", kCnpj);
        // The linked-CEI field is enabled only once a CNPJ has been accepted. The CEI test below
        // checks that it stays disabled for a CEI.
        QVERIFY(t.w("deCeiVinc")->isEnabled());
        // The field keeps the digits but displays them with the CNPJ mask. emp() later searches by
        // the bare digits.
        QCOMPARE(t.w("deInscricao")->displayText(), QString("11.222.333/0001-81"));
        t.digita("dePrefixo", "");
        // An empty prefix is filled to "00" when the field is left, and that is the prefix the row
        // is stored under.
        QCOMPARE(t.w("dePrefixo")->text(), QString("00"));
        t.digita("deRazao", "padaria boa vista ltda");
        QCOMPARE(QApplication::focusWidget(), t.w("deUsoEmpresa"));
        t.digita("deUsoEmpresa", "loja 1");
        // mkpath creates the screenshot folder if it is missing, so save() has a place to write.
        QDir(TEVORA_BIN_DIR).mkpath("telas");
        t.tela.grab().save(TEVORA_BIN_DIR "/telas/fmNovaDecl.png");
        QTest::mouseClick(t.w<QPushButton>("btOk"), Qt::LeftButton);
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));

        // The name and the company-use text were typed in lower case; the table below expects them
        // in upper case.
        auto r = loja.emp(kCnpj, "00");
        QVERIFY(r);
        const std::pair<const char*, const char*> esperados[] = {{"InInscrEstabelecimento", "1"},
                                                                 {"CoCgcVinculado", "00000000000000"},
                                                                 {"NoRazaoEstabelecimento", "PADARIA BOA VISTA LTDA"},
                                                                 {"TxUsoEstabelecimento", "LOJA 1"},
                                                                 {"InKivoNegEstabelecimento", "0"},
                                                                 {"InAtividadeAnoBase", "1"},
                                                                 {"NuEnderecoEstabelecimento", "000000"},
                                                                 {"CoCepEstabelecimento", "00000000"},
                                                                 {"CoMunicipio", "0000000"},
                                                                 {"CoNaturezaJuridica", "0000"},
                                                                 {"NuProprietEstabelecimento", "00"},
                                                                 {"MeDataBase", "00"},
                                                                 {"NuVinculosEstabelecimento", "000000"},
                                                                 {"NuEstrangeirosEstabelec", "00000"},
                                                                 {"InEncerramentoAtividade", "2"},
                                                                 {"InOpcaoAberta", "0"},
                                                                 {"VaGlobalSindical", "000000000"},
                                                                 {"VaGlobalConfederativa", "000000000"},
                                                                 {"CoCnae2", ""},
                                                                 {"SgUf", ""}};
        // Every column the screen fills by itself is listed with its initial value. QVERIFY2 names
        // the column that differs.
        for (auto [coluna, valor] : esperados) QVERIFY2((*r)[coluna] == valor, coluna);
    }

    void soComOTeclado() {
        Loja loja;
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, loja.mensagem("3625"));
        Tela t(loja, ui);
        // Keys go to whichever widget has focus at that moment, so each step also checks the focus
        // order. Return moves on the same way Tab does.
        auto tecla = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCoreApplication::processEvents();
        };
        auto digita = [&](const char* texto) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            tecla(Qt::Key_Return);
        };
        // Space checks the radio button that has focus at start.
        tecla(Qt::Key_Space); // CNPJ
        QVERIFY(t.w<QRadioButton>("rbCnpj")->isChecked());
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.w("deInscricao"));
        digita(kCnpj);
        QCOMPARE(QApplication::focusWidget(), t.w("dePrefixo"));
        digita("02");
        QCOMPARE(QApplication::focusWidget(), t.w("deCeiVinc"));
        tecla(Qt::Key_Return); // left empty: on to the company name, the type keeps its answer
        QCOMPARE(QApplication::focusWidget(), t.w("deRazao"));
        // The type group already has rbComEmpregados checked, with no key pressed for it.
        QVERIFY(t.w<QRadioButton>("rbComEmpregados")->isChecked());
        digita("MERCADO DO BAIRRO");
        QCOMPARE(QApplication::focusWidget(), t.w("deUsoEmpresa"));
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.w<QPushButton>("btOk"));
        // Space clicks the focused Ok button, so the whole form is sent without the mouse.
        tecla(Qt::Key_Space);
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        QVERIFY(loja.emp(kCnpj, "02"));
    }

    void ceiDeDozeAlgarismosGuardadoComZerosNaFrente() {
        Loja loja;
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, loja.mensagem("3625"));
        Tela t(loja, ui);
        t.w<QRadioButton>("rbCei")->click();
        t.digita("deInscricao", kCei);
        // For a CEI, the linked-CEI field stays disabled after the number is accepted.
        QVERIFY(!t.w("deCeiVinc")->isEnabled());
        QCOMPARE(t.w("deInscricao")->displayText(), QString("49.260.524.912-9"));
        t.digita("dePrefixo", "01");
        t.digita("deRazao", "OBRA DA RUA DEZ");
        QTest::mouseClick(t.w<QPushButton>("btOk"), Qt::LeftButton);
        // The key holds the twelve typed digits with "00" in front, e.g. 492605249129 becomes
        // 00492605249129.
        auto r = loja.emp(std::string("00") + kCei, "01");
        QVERIFY(r);
        QCOMPARE((*r)["CoCgcVinculado"], std::string("00000000000000"));
        QCOMPARE((*r)["InInscrEstabelecimento"], std::string("3"));
    }

    // Each row gives the type to pick, the number to key, the message code expected and the widget
    // that must hold focus afterwards. When the number belongs to the other type, focus goes back
    // to the radio; when the length is wrong, focus stays in deInscricao.
    void numeroRecusadoFicaComOFocoENadaEGravado_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("foco");
        QTest::newRow("cei no tipo cnpj") << "rbCnpj" << QString(kCei) << "0134"
                                          << "rbCnpj";
        QTest::newRow("cnpj no tipo cei") << "rbCei" << QString(kCnpj) << "0135"
                                          << "rbCei";
        QTest::newRow("cnpj de 12") << "rbCnpj"
                                    << "000000000191"
                                    << "1003"
                                    << "deInscricao";
        QTest::newRow("cei de 14") << "rbCei" << QString("00") + kCei << "1004"
                                   << "deInscricao";
    }
    void numeroRecusadoFicaComOFocoENadaEGravado() {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, codigo);
        QFETCH(QString, foco);
        Loja loja;
        InteracaoRoteirizada ui;
        // The dialog type is read from the message table, so a row whose code is a warning or an
        // error is matched either way.
        ui.espera(loja.tipo(codigo), loja.mensagem(qPrintable(codigo)));
        Tela t(loja, ui);
        t.w<QRadioButton>(qPrintable(tipo))->click();
        t.digita("deInscricao", numero);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QVERIFY(!t.w("deCeiVinc")->isEnabled());
        // The first dialog must have been consumed before Ok is pressed. The second espera then
        // requires the same message to appear again.
        ui.verificaFim();
        // Ok runs the same check and stores nothing.
        ui.espera(loja.tipo(codigo), loja.mensagem(qPrintable(codigo)));
        QTest::mouseClick(t.w<QPushButton>("btOk"), Qt::LeftButton);
        // The screen still showing, with an empty table, means Ok was refused.
        QVERIFY(t.tela.isVisible());
        QCOMPARE(loja.quantos(), int64_t(0));
    }

    // Each group is named by its own title for a screen reader.
    void gruposTemOsSeusNomes() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        const std::pair<const char*, const char*> grupos[] = {
            {"dgTipoKivo", "Tipo de Declaração"},
            {"gbUsoEmpresa", "Para uso da empresa"},
            {"dgEmAtividade", "Estabelecimento/entidade exerceu atividade no ano-base?"},
            {"gbInformacoes", "Informações Iniciais do Estabelecimento"},
        };
        for (auto [nome, titulo] : grupos) {
            auto* g = t.w<QGroupBox>(nome);
            QVERIFY2(g, nome);
            QCOMPARE(QAccessible::queryAccessibleInterface(g)->text(QAccessible::Name), QString(titulo));
        }
    }

    void cancelarNaoVerificaENaoGrava() {
        Loja loja;
        // No dialog is queued, so leaving with the three-digit number must not run the exit check
        // on it.
        InteracaoRoteirizada ui; // nothing shown
        Tela t(loja, ui);
        t.w<QRadioButton>("rbCnpj")->click();
        t.w("deInscricao")->setFocus();
        QTest::keyClicks(t.w("deInscricao"), "123");
        QTest::mouseClick(t.w<QPushButton>("btCancelar"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(t.tela.result(), int(QDialog::Rejected));
        QCOMPARE(loja.quantos(), int64_t(0));
    }

    // Focusing the number field before a type is chosen gives warning 0050. Focus then goes back
    // to rbCnpj, which stays unchecked.
    void numeroSemTipoPedeOTipo() {
        Loja loja;
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Aviso, loja.mensagem("0050"));
        Tela t(loja, ui);
        t.w("deInscricao")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), t.w<QRadioButton>("rbCnpj"));
        QVERIFY(!t.w<QRadioButton>("rbCnpj")->isChecked());
    }

    // The same CNPJ and prefix are stored beforehand. With type "1", message 1000 is expected.
    // With type "3", no dialog is queued, yet the key is still refused.
    void mesmaChaveRecusada_data() {
        QTest::addColumn<QString>("tipoGravado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("mesmo tipo") << "1"
                                    << "1000";
        QTest::newRow("outro tipo, número só CNPJ") << "3"
                                                    << "";
    }
    void mesmaChaveRecusada() {
        QFETCH(QString, tipoGravado);
        QFETCH(QString, codigo);
        Loja loja;
        loja.insere(kCnpj, "05", tipoGravado.toStdString());
        InteracaoRoteirizada ui;
        // An empty code means no dialog is expected at all.
        if (!codigo.isEmpty()) ui.espera(loja.tipo(codigo), loja.mensagem(qPrintable(codigo)));
        Tela t(loja, ui);
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("deInscricao", kCnpj);
        t.digita("dePrefixo", "05");
        // Focus stays on the prefix, and only the inserted row exists.
        QCOMPARE(QApplication::focusWidget(), t.w("dePrefixo"));
        ui.verificaFim();
        QCOMPARE(loja.quantos(), int64_t(1));
    }

    // With Sim, the address, municipality and bond count also come across. With Não, only the
    // name, CNAE and legal nature are copied.
    void outroPrefixoCopiaOsDados_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("tudo");
        QTest::newRow("sim") << int(Botao::Sim) << true;
        QTest::newRow("não") << int(Botao::Nao) << false;
    }
    void outroPrefixoCopiaOsDados() {
        QFETCH(int, resposta);
        QFETCH(bool, tudo);
        Loja loja;
        loja.insere(kCnpj, "00", "1");
        InteracaoRoteirizada ui;
        // Botao(resposta) is the button the scripted user presses on confirmation 1001.
        ui.espera(TipoDialogo::Confirmacao, loja.mensagem("1001"), Botao(resposta));
        Tela t(loja, ui);
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("deInscricao", kCnpj);
        t.digita("dePrefixo", "07");
        // The screen closes on its own after the answer, without Ok. QTRY_VERIFY keeps the event
        // loop running until then or until its timeout.
        QTRY_VERIFY(!t.tela.isVisible());
        auto r = loja.emp(kCnpj, "07");
        QVERIFY(r);
        QCOMPARE((*r)["NoRazaoEstabelecimento"], std::string("PADARIA ORIGINAL"));
        QCOMPARE((*r)["CoCnae2"], std::string("1091101"));
        QCOMPARE((*r)["CoNaturezaJuridica"], std::string("2062"));
        QCOMPARE((*r)["EdEstabelecimento"], tudo ? std::string("RUA DAS FLORES") : std::string());
        QCOMPARE((*r)["CoMunicipio"], tudo ? std::string("3550308") : std::string());
        // The count comes across as "000000", not the stored "000042"; with Não the column is
        // empty.
        QCOMPARE((*r)["NuVinculosEstabelecimento"], tudo ? std::string("000000") : std::string());
    }
};

// QTEST_MAIN creates the QApplication that the widgets and focus handling need, then runs every
// private slot in order.
QTEST_MAIN(TstNovaDecl)
#include "tst_novadecl.moc"
