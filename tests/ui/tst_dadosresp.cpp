// The responsible screen keyed through its widgets offscreen with the scripted user: a row keyed
// from scratch, each refusal of the Ok button, and the CPF responsible.

#include "DadosTeste.h"
#include "entry/DadosResponsavel.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/TfmDadosResp.h"
#include "shell/Ajuda.h"
#include "shell/ui/TfmAjuda.h"
#include "store/Tabela.h"
#include "suporte/Atalhos.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;
namespace store = tevora::store;

namespace {

// Drives the responsible-party dialog through its real widgets against a fresh copy of the store.
// Loja owns a temporary folder, the store opened on a copy inside it, program values for that
// folder and the scripted interaction, all bundled into the screen context. Tela builds the dialog
// on that context, shows it and keys text into it. Tests then read the stored row back through
// Loja. Each expected message is queued on the scripted interaction before the action that raises
// it. verificaFim afterwards checks that every queued message was used.
struct Loja {
    QTemporaryDir pasta;
    // Declared after pasta so the folder exists when the copy is made; the store opens on what
    // copiaDados returns for it.
    store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    InteracaoRoteirizada ui;
    // Built last because it holds references to dados, ui and valores; members initialise in
    // declaration order.
    ContextoTela ctx{dados, ui, valores};

    // Expected texts come from the TB8MSG reference table, so tests follow the stored messages
    // instead of repeating them.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // CNF, WAR and INF map to confirmation, warning and information; any other stored value falls
    // to Erro.
    TipoDialogo tipo(const char* codigo) const {
        std::string k = dados.referencias().campo("TB8MSG", codigo, "TpMensagem");
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    // Reads the row straight from the database, not through the dialog.
    store::Registro responsavel() { return tevora::entrada::LeResponsavel(dados.banco()); }
    // Every column of the single row, to compare before and after.
    std::vector<std::string> linha() {
        store::Registro r = responsavel();
        std::vector<std::string> v;
        for (size_t i = 0; i < r.tamanho(); ++i) v.push_back(r.valor(i));
        return v;
    }
};

struct Tela {
    TfmDadosResp tela;
    // QVERIFY inside a constructor only returns from the constructor, so a failed activation is
    // recorded but the test carries on with the object.
    explicit Tela(Loja& l) : tela(l.ctx) {
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }
    // Finds a child by object name, as a line edit unless another type is asked for; yields null
    // when no child has that name.
    template <class T = QLineEdit> T* w(const char* nome) { return tela.findChild<T*>(nome); }
    // Keys `texto` into the field and leaves it with Tab; the exit check runs after the focus change.
    void digita(const char* campo, const QString& texto) {
        auto* e = w(campo);
        e->setFocus();
        // Selecting first makes the keyed text replace the field's contents instead of being
        // inserted into them.
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        // Lets any check or dialog triggered by leaving the field finish before the next step.
        QCoreApplication::processEvents();
    }
    // click() fires the button without moving keyboard focus onto it.
    void ok() { w<QAbstractButton>("btOk")->click(); }
    // A responsible party every rule accepts, keyed field by field.
    void preencheBom() {
        // The type is chosen first: semTipoONumeroPedeOTipo shows the number field turns focus
        // away while no type is set.
        w<QRadioButton>("rbCnpj")->click();
        digita("mdInscricao", "11222333000181");
        digita("deNome", "empresa responsavel");
        digita("deLogradouro", "RUA DAS FLORES");
        digita("deNumero", "12");
        digita("deBairro", "CENTRO");
        digita("deCep", "01310100");
        digita("deCodMunicipio", "3550308");
        digita("deDDD", "11");
        digita("deTelefone", "32345678");
        digita("deCpfResponsavel", "21586328956");
        digita("deNomeResp", "JOSE DA SILVA");
        digita("deDataNascResp", "15051970");
        digita("deEmail", "contato@empresa.com.br");
    }
};

} // namespace

// Each private slot is one test, and each builds its own Loja so no test sees another's saved row.
class TstDadosResp : public QObject {
    Q_OBJECT
private slots:
    void digitadaDoInicioEGravada() {
        Loja loja;
        {
            Tela t(loja);
            QCOMPARE(t.tela.windowTitle(), QString("Informações do Responsável pela Declaração da Kivo"));
            t.preencheBom();
            // Name and state were filled in from the code 3550308 keyed in preencheBom.
            QCOMPARE(t.w("deNomeMunicipio")->text(), QString("SAO PAULO"));
            QCOMPARE(t.w("deUF")->text(), QString("SP"));
            // Saves a picture of the filled dialog under the build folder.
            QDir(TEVORA_BIN_DIR).mkpath("capturas");
            t.tela.grab().save(QString(TEVORA_BIN_DIR) + "/capturas/TfmDadosResp.png");
            t.ok();
            QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        }
        loja.ui.verificaFim();
        store::Registro r = loja.responsavel();
        // The number keyed as 12 is stored padded to six digits, and the name is stored
        // upper-cased.
        QCOMPARE(r["NuLogradouroRespArquivo"], std::string("000012"));
        QCOMPARE(r["CoCgcCeiResponsavel"], std::string("11222333000181"));
        QCOMPARE(r["InInscrResponsavel"], std::string("1"));
        QCOMPARE(r["NoResponsavelArquivo"], std::string("EMPRESA RESPONSAVEL"));
        QCOMPARE(r["CoMunicipioRespArquivo"], std::string("3550308"));
        QCOMPARE(r["NoMunicipioRespArquivo"], std::string("SAO PAULO"));
        QCOMPARE(r["DaNascimentoRespArquivo"], std::string("15051970"));
        // Shown again without the zeros.
        Tela t(loja);
        QCOMPARE(t.w("deNumero")->text(), QString("12"));
        QCOMPARE(t.w("mdInscricao")->text(), QString("11.222.333/0001-81"));
        // A reopened CNPJ row starts with focus on the CNPJ radio button.
        QCOMPARE(QApplication::focusWidget(), t.w<QWidget>("rbCnpj"));
    }

    // Enter after the municipality code goes on to the DDD (the lookup button is not in the chain);
    // F4 in the code opens the municipality lookup, whose choice is written and checked.
    void municipioEnterSegueEF4AbreAConsulta() {
        Loja loja;
        Tela t(loja);
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("deCep", "01310100");
        auto* codigo = t.w("deCodMunicipio");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(codigo));
        QCOMPARE(t.w<QWidget>("bbCodMunicipio")->focusPolicy(), Qt::NoFocus);
        QString aberta;
        // The zero-delay timer fires inside the lookup's modal loop started by F4: it records the
        // title and activates the entry starting with 3550308, or rejects the dialog so the loop
        // ends and the test cannot hang.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmConsultaCodigo*>(QApplication::activeModalWidget());
            if (!d) return;
            aberta = d->windowTitle();
            for (QTreeWidgetItemIterator i(d->arvore()); *i; ++i)
                if ((*i)->text(0).startsWith("3550308")) return d->ativa(*i);
            d->reject();
        });
        QTest::keyClick(codigo, Qt::Key_F4);
        QCoreApplication::processEvents();
        QCOMPARE(aberta, QString("Relação de Unidades da Federação"));
        QCOMPARE(t.w("deNomeMunicipio")->text(), QString("SAO PAULO"));
        QCOMPARE(t.w("deUF")->text(), QString("SP"));
        // Offscreen the window is not activated again after the lookup: it and the focus are put back by hand.
        QApplication::setActiveWindow(&t.tela);
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), t.w<QWidget>("deDDD"));
        loja.ui.verificaFim();
    }

    // Alt with a letter reaches one control.
    void cadaAtalhoLevaAUmSoControle() {
        Loja loja;
        Tela t(loja);
        // AtalhosRepetidos lists clashing shortcuts; an empty joined string means there are none.
        QCOMPARE(tevora::teste::AtalhosRepetidos(&t.tela).join("; "), QString());
    }

    // Every field's help context has a page of its own (none falls back to the contents).
    void cadaCampoTemSuaAjuda() {
        Loja loja;
        Tela t(loja);
        // Counting the line edits makes any added or removed field break the expected 16.
        int campos = 0;
        for (QLineEdit* e : t.tela.findChildren<QLineEdit*>()) {
            const int topico = tevora::ui::contextoAjuda(e);
            // A zero topic means the field has no help context; the object name is printed on
            // failure.
            QVERIFY2(topico != 0, qPrintable(e->objectName()));
            // A page reporting another topic means the lookup fell back instead of finding this
            // one.
            QVERIFY2(tevora::shell::paginaAjuda(topico).topico == topico, qPrintable(e->objectName()));
            ++campos;
        }
        QCOMPARE(campos, 16);
        // The CPF radio is not a line edit, so its topic, 133, is checked on its own.
        QCOMPARE(tevora::shell::paginaAjuda(tevora::ui::contextoAjuda(t.w<QWidget>("rbCpf"))).topico, 133);
    }

    void okRecusaENaoGrava() {
        // Each case pairs a field, a value that breaks one rule, and the code of the message Ok
        // must show.
        struct Caso {
            const char* campo;
            const char* valor;
            const char* codigo;
        };
        const Caso casos[] = {
            {"deNome", "", "0110"},
            {"deLogradouro", "AAAA", "3100"},
            {"deTelefone", "1234567", "3101"},
            {"deEmail", "sem-arroba", "3627"},
            {"deNomeResp", "JOSE", "3716"},
            {"deCpfResponsavel", "", "3718"},
            {"deDataNascResp", "01011992", "0179"},
        };
        for (const Caso& c : casos) {
            Loja loja;
            {
                Tela t(loja);
                t.preencheBom();
                // A full good row is saved first, so the later comparison has complete data that
                // must stay unchanged.
                t.ok();
            }
            const auto antes = loja.linha();
            Tela t(loja);
            auto* campo = t.w(c.campo);
            // setText sends no focus events, so only the check run by Ok can catch the value.
            campo->setText(c.valor);
            // Queued before Ok so the scripted interaction can answer the message when it appears.
            loja.ui.espera(loja.tipo(c.codigo), loja.mensagem(c.codigo));
            t.ok();
            QCoreApplication::processEvents();
            QVERIFY2(t.tela.isVisible(), c.campo);
            // After the refusal the focus goes back to the field that broke the rule.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(campo));
            loja.ui.verificaFim();
            QVERIFY2(loja.linha() == antes, c.campo);
        }
    }

    void semTipoONumeroPedeOTipo() {
        Loja loja;
        Tela t(loja);
        // Queued before focusing the number field, because entering it without a type raises the
        // message straight away.
        loja.ui.espera(loja.tipo("0049"), loja.mensagem("0049"));
        t.w("mdInscricao")->setFocus();
        // QTRY_COMPARE waits, since focus returns to the CNPJ radio only after events are
        // processed.
        QTRY_COMPARE(QApplication::focusWidget(), t.w<QWidget>("rbCnpj"));
        loja.ui.verificaFim();
        // Ok without a type: the same.
        loja.ui.espera(loja.tipo("0049"), loja.mensagem("0049"));
        t.ok();
        loja.ui.verificaFim();
        QVERIFY(t.tela.isVisible());
    }

    void cpfDoResponsavelNasDuasCaixas() {
        Loja loja;
        Tela t(loja);
        // With CPF chosen, the 11 keyed digits are shown masked and copied into the responsible's
        // CPF field.
        t.w<QRadioButton>("rbCpf")->click();
        t.digita("mdInscricao", "21586328956");
        QCOMPARE(t.w("mdInscricao")->text(), QString("215.863.289-56"));
        QCOMPARE(t.w("deCpfResponsavel")->text(), QString("215.863.289-56"));
        // Leaving the municipality blank clears its name and state.
        t.digita("deDDD", "11");
        t.digita("deTelefone", "32345678");
        t.digita("deCodMunicipio", "3550308");
        QCOMPARE(t.w("deUF")->text(), QString("SP"));
        // Cleared first because digita with empty text only selects and tabs away; the exit check
        // then sees a blank code.
        t.w("deCodMunicipio")->clear();
        t.digita("deCodMunicipio", "");
        QCOMPARE(t.w("deUF")->text(), QString());
        QCOMPARE(t.w("deNomeMunicipio")->text(), QString());
        loja.ui.verificaFim();
    }

    void cancelarNaoGrava() {
        Loja loja;
        // Read before the dialog opens, from the freshly copied store.
        const auto antes = loja.linha();
        {
            Tela t(loja);
            t.w<QRadioButton>("rbCnpj")->click();
            t.digita("mdInscricao", "11222333000181");
            // Cancel after keying a CNPJ must leave the row exactly as it was.
            t.w<QAbstractButton>("btCancelar")->click();
            QCOMPARE(t.tela.result(), int(QDialog::Rejected));
        }
        QVERIFY(loja.linha() == antes);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TstDadosResp)
#include "tst_dadosresp.moc"
