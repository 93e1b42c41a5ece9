// The establishment and employee browsers and the responsible screen, driven through their
// widgets offscreen with a scripted user; the screens they open are replaced by recorders.

#include "DadosTeste.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmConEmpreg.h"
#include "entry/ui/TfmConEstab.h"
#include "shell/Ajuda.h"
#include "shell/ui/TfmAjuda.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>
#include <type_traits>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;
namespace store = tevora::store;

namespace {

// Each constant is used as a stored inscription. The grouping letters of the browsers depend on
// the names paired with them in each test, not on these numbers.
const char* kCnpjA = "11222333000181";
const char* kCnpjB = "12345678000195";
const char* kInvalida = "44555666000103"; // neither CNPJ nor CEI
const char* kCei14 = "00492605249129";
const char* kAmbos = "00000100002080"; // valid as CNPJ and as CEI

// mkpath runs before every save so that a capture never targets a missing folder; a later capture
// with the same name replaces the earlier one.
void captura(QWidget& w, const QString& nome) {
    QDir(TEVORA_BIN_DIR).mkpath("capturas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/capturas/" + nome + ".png");
}

// Members are built in declaration order: pasta feeds dados and valores, and ctx binds the three
// members declared before it. This Loja writes nothing when built; each test fills it through
// grava.
struct Loja {
    QTemporaryDir pasta;
    store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    InteracaoRoteirizada ui;
    ContextoTela ctx{dados, ui, valores};

    // One establishment to insert: its inscription, its prefix, the value stored as
    // InInscrEstabelecimento, and its name.
    struct E {
        const char *inscricao, *prefixo, *tipo, *nome;
    };
    // Establishments of 2009 and `n` bonds of the first, in one transaction.
    void grava(const std::vector<E>& estabs, int n = 0, bool umSemPis = false) {
        auto& b = dados.banco();
        store::Tabela emp = b.abre("BD8EMP");
        store::Tabela vinc = b.abre("BD8VINC");
        store::Transacao t(b, {"BD8EMP", "BD8VINC"});
        for (const auto& e : estabs) {
            auto r = emp.novo();
            r.define("AnBase", "2009");
            r.define("CoCgcCeiEstabelecimento", e.inscricao);
            r.define("NuPrefixoEstabelecimento", e.prefixo);
            r.define("InInscrEstabelecimento", e.tipo);
            r.define("InKivoNegEstabelecimento", "0");
            r.define("CoCgcVinculado", "00000000000000");
            r.define("NoRazaoEstabelecimento", e.nome);
            char conta[8];
            // The address comparison picks out the first element, which works because the loop
            // binds each element by reference. Only the first establishment records n,
            // zero-padded; for example, n = 3 gives "000003" and every other establishment gets
            // "000000".
            std::snprintf(conta, sizeof conta, "%06d", &e == &estabs[0] ? n : 0);
            r.define("NuVinculosEstabelecimento", conta);
            emp.insere(r);
        }
        // Names cycle through the five entries with the index appended, for example i = 10 gives
        // "ANA 10" and i = 11 gives "VITOR 11".
        const char* nomes[] = {"ANA", "VITOR", "WANDA", "XAVIER", "BRUNO"};
        for (int i = 0; i < n; ++i) {
            auto v = vinc.novo();
            v.define("AnBase", "2009");
            v.define("CoCgcCeiEstabelecimento", estabs[0].inscricao);
            v.define("NuPrefixoEstabelecimento", estabs[0].prefixo);
            char pis[16];
            // The PIS is "1200" followed by i in seven digits, for example i = 6 gives
            // "12000000006".
            std::snprintf(pis, sizeof pis, "1200%07d", i);
            // With umSemPis set, only bond 0 is stored with an empty PIS.
            v.define("CoPisPasepEmpregado", umSemPis && i == 0 ? "" : pis);
            v.define("DaAdmissaoEmpregado", "01022009");
            v.define("NoEmpregado", std::string(nomes[i % 5]) + " " + std::to_string(i));
            // Adding 100000 and dropping the first character pads i to five digits, for example i
            // = 7 gives "100007" and then "00007". This holds while i is below 100000.
            v.define("NuSequencialRegistro", std::to_string(100000 + i).substr(1));
            v.define("InInscrEstabelecimento", estabs[0].tipo);
            v.define("CoCgcVinculado", "00000000000000");
            v.define("CoCbo", "252105");
            vinc.insere(v);
        }
        t.confirma();
    }
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // Maps the message's TpMensagem code to a dialog kind. Any code other than CNF, WAR or INF is
    // treated as an error.
    TipoDialogo tipo(const char* codigo) const {
        std::string k = dados.referencias().campo("TB8MSG", codigo, "TpMensagem");
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    // Returns the column of the row busca finds for the key, or the marker "(nenhum)" when busca
    // finds nothing.
    std::string coluna(const char* tabela, std::vector<std::string> chave, const char* c) {
        auto r = dados.banco().abre(tabela).busca(chave);
        return r ? (*r)[c] : std::string("(nenhum)");
    }
};

// The names a browser's grid shows (column `coluna`), after reading every window.
QStringList nomes(ModeloLista* m, int coluna) {
    while (m->canFetchMore({})) m->fetchMore({});
    // The rows are read only after fetching has stopped, because rowCount counts only the windows
    // already read.
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, coluna).data().toString();
    return r;
}

// Replaces a hook for the life of a test and puts the previous one back.
template <class F> struct Troca {
    // A reference to the hook itself, so that assigning to gancho changes the global hook and not
    // a copy.
    F& gancho;
    F antes;
    // type_identity_t keeps F from being deduced from the second argument. F comes from the hook
    // alone, and a lambda or {} is then converted to F; with {} the hook is left empty for the
    // test.
    Troca(F& g, std::type_identity_t<F> novo) : gancho(g), antes(g) { gancho = std::move(novo); }
    // The previous hook is restored when the Troca goes out of scope. It must therefore be a named
    // local that lives as long as the replacement is needed.
    ~Troca() { gancho = antes; }
};

// Runs `f` on the modal window named `nome` once it shows (checked every few milliseconds).
void quandoModal(const QString& nome, std::function<void(QWidget*)> f) {
    // The timer has no parent. It is deleted through deleteLater once it has matched, and it polls
    // every 5 ms from the event loop that the modal window runs.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, nome, f] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != nome) return;
        // The timer is stopped before f runs, so f runs only once even if the window stays active
        // over later ticks.
        t->stop();
        t->deleteLater();
        f(d);
    });
    t->start(5);
}

void digita(QLineEdit* e, const QString& texto) {
    // Focus is set first, and the text is then sent as key events, so the field reacts as it would
    // to typing rather than to setText.
    e->setFocus();
    QTest::keyClicks(e, texto);
}

} // namespace

// Each slot builds its own Loja, and any hook it replaces is restored when its Troca is destroyed
// at the end of the test.
class TstNavegacao : public QObject {
    Q_OBJECT
private slots:
    void estabelecimentosFiltradosPorNumeroENomeELetra() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"},
                    {kCnpjA, "01", "1", "VIVA"},
                    {kCnpjB, "00", "1", "WAVE"},
                    {kCei14, "00", "3", "XIS"}});
        TfmConEstab b(loja.ctx, TfmConEstab::Modo::Exibicao);
        b.show();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QCOMPARE(b.findChild<QLabel*>("pnAnoBase")->text(), QString("Declaração Ano-Base 2009"));
        // Column 2 of the grid holds the name, and all four establishments are listed before any
        // filter is set.
        QCOMPARE(nomes(b.modelo(), 2), (QStringList{"XIS", "ALFA", "VIVA", "WAVE"}));
        captura(b, "TfmConEstab");
        // The CEI's digits as the user sees them find it, stored with "00" in front.
        digita(b.findChild<QLineEdit*>("mdInscricao"), "4926");
        QCOMPARE(nomes(b.modelo(), 2), QStringList{"XIS"});
        // The CEI is shown formatted, without the two leading zeros it is stored with.
        QCOMPARE(b.modelo()->index(0, 0).data().toString(), QString("49260.52491-29"));
        // A letter button clears the number box, lists the names starting with its letters, and
        // moves focus to the grid.
        b.findChild<QAbstractButton*>("sbVW")->click();
        QCOMPARE(b.findChild<QLineEdit*>("mdInscricao")->text().remove(QRegularExpression("[^0-9]")), QString());
        QCOMPARE(nomes(b.modelo(), 2), (QStringList{"VIVA", "WAVE"}));
        QCOMPARE(QApplication::focusWidget(), b.grade());
        b.findChild<QAbstractButton*>("sbX")->click();
        QCOMPARE(nomes(b.modelo(), 2), QStringList{"XIS"});
        // Typing a name selects "Todos".
        digita(b.findChild<QLineEdit*>("edRazao"), "al");
        QVERIFY(b.findChild<QAbstractButton*>("sbTodos")->isChecked());
        QCOMPARE(nomes(b.modelo(), 2), QStringList{"ALFA"});
    }

    // F1 in either browser's search boxes opens the browser's own help page.
    void ajudaDosNavegadores() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}});
        auto estab = *loja.dados.banco().abre("BD8EMP").busca({"2009", kCnpjA, "00"});
        loja.dados.banco().fechaTudo();
        TfmConEstab estabelecimentos(loja.ctx, TfmConEstab::Modo::Exibicao);
        TfmConEmpreg empregados(loja.ctx, estab);
        const std::pair<QWidget*, const char*> casos[] = {{&estabelecimentos, "edRazao"}, {&empregados, "edPisPasep"}};
        QSet<int> topicos;
        for (auto [janela, campo] : casos) {
            const int topico = tevora::ui::contextoAjuda(janela->findChild<QWidget*>(campo));
            // paginaAjuda must return a page carrying the same topic, so each topic has a page of
            // its own.
            QCOMPARE(tevora::shell::paginaAjuda(topico).topico, topico);
            topicos << topico;
        }
        // Two distinct topics, neither of them 0, show that the two browsers do not share a help
        // page and that neither falls back to topic 0.
        QCOMPARE(topicos.size(), 2);
        QVERIFY(!topicos.contains(0));
    }

    void exibirAbreOEstabelecimentoPeloGancho() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"},
                    {kAmbos, "00", "2", "BETA"},
                    {kCnpjB, "00", "3", "GAMA"},
                    {kInvalida, "00", "1", "ZETA"}});
        std::vector<std::string> abertos;
        // The hook is replaced by a recorder of name and stored type, so no real establishment
        // screen opens.
        Troca t(Aberturas::global().dadosEstab, [&](ContextoTela&, const store::Registro& e, QWidget*) {
            abertos.push_back(e["NoRazaoEstabelecimento"] + "/" + e["InInscrEstabelecimento"]);
        });
        TfmConEstab b(loja.ctx, TfmConEstab::Modo::Exibicao);
        b.show();
        QVERIFY(b.findChild<QAbstractButton*>("bbExibir")->isEnabled());
        // A number valid both ways with a type that is none: the user says which.
        b.findChild<QAbstractButton*>("sbB")->click();
        // The scripted user answers the "Tipo de Inscrição" choice with option 1, which is why
        // BETA is then recorded and stored with type 3.
        loja.ui.esperaEscolha("Tipo de Inscrição", 1);
        // Enter in the grid opens the current row, just as bbExibir does.
        QTest::keyClick(b.grade(), Qt::Key_Return);
        // A CNPJ stored as CEI is repaired without asking.
        b.findChild<QAbstractButton*>("sbGH")->click();
        b.findChild<QAbstractButton*>("bbExibir")->click();
        QCOMPARE(abertos, (std::vector<std::string>{"BETA/3", "GAMA/1"}));
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kAmbos, "00"}, "InInscrEstabelecimento"), std::string("3"));
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpjB, "00"}, "InInscrEstabelecimento"), std::string("1"));
        // Neither CNPJ nor CEI: 1002 and nothing opens.
        b.findChild<QAbstractButton*>("sbYZ")->click();
        // The dialog kind is read from the message table, so the expectation matches whatever kind
        // 1002 has.
        loja.ui.espera(loja.tipo("1002"), loja.mensagem("1002"));
        b.findChild<QAbstractButton*>("bbExibir")->click();
        // Nothing listed: 1301.
        b.findChild<QAbstractButton*>("sbKL")->click();
        loja.ui.espera(loja.tipo("1301"), loja.mensagem("1301"));
        b.findChild<QAbstractButton*>("bbExibir")->click();
        QCOMPARE(abertos.size(), size_t(2));
        // verificaFim checks that every queued expectation was used.
        loja.ui.verificaFim();
    }

    void semGanchoOBotaoFicaDesabilitado() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}});
        // With {} the hook is left empty, which is why bbExibir is disabled.
        Troca t(Aberturas::global().dadosEstab, {});
        TfmConEstab b(loja.ctx, TfmConEstab::Modo::Exibicao);
        b.show();
        QVERIFY(!b.findChild<QAbstractButton*>("bbExibir")->isEnabled());
    }

    void modoExclusaoApagaPeloDialogo() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}, {kCnpjA, "01", "1", "BETA"}}, 3);
        TfmConEstab b(loja.ctx, TfmConEstab::Modo::Exclusao);
        b.show();
        // In deletion mode, bbExibir is hidden and bbExcluir is the active action.
        QVERIFY(!b.findChild<QAbstractButton*>("bbExibir")->isVisible());
        QVERIFY(b.findChild<QAbstractButton*>("bbExcluir")->isEnabled());
        // The deletion dialog is modal: it is answered once it shows.
        bool viu = false;
        // The watcher is armed before the click, because the dialog runs modally and the click
        // returns only after it closes.
        quandoModal("TfmExcluir", [&](QWidget* d) {
            QCOMPARE(d->findChild<QLineEdit*>("edTotal")->text(), QString("3"));
            captura(*d, "TfmExcluir");
            viu = true;
            d->findChild<QAbstractButton*>("bbExcluir")->click();
        });
        // These expectations are for the confirmation and success dialogs raised from inside the
        // deletion dialog.
        loja.ui.esperaContendo(TipoDialogo::Confirmacao, "A exclusão remove da base", Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "Estabelecimento excluído com sucesso.");
        b.findChild<QAbstractButton*>("bbExcluir")->click();
        QVERIFY(viu);
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpjA, "00"}, "AnBase"), std::string("(nenhum)"));
        QCOMPARE(loja.dados.banco().abre("BD8VINC").conta({"2009", kCnpjA, "00"}), 0LL);
        // After the deletion, the list is refreshed to the remaining establishment and the browser
        // stays open.
        QCOMPARE(nomes(b.modelo(), 2), QStringList{"BETA"});
        QVERIFY(b.isVisible());
    }

    // Each wizard opens by its Alt+F key, by the access key its caption shows (Alt+F4 is taken by
    // the window manager on Linux desktops) and by its button.
    void atalhosAbremOsAssistentesEFecham() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}});
        struct Caso {
            int tecla;
            const char* botao;
            // A pointer to a member of Aberturas, so each case names which hook its wizard opens
            // through.
            std::function<void(ContextoTela&, QWidget*)> Aberturas::*gancho;
        };
        enum class Modo { TeclaF, Acesso, Clique };
        for (const Caso& c : {Caso{Qt::Key_F3, "bbTransferir", &Aberturas::copEstab},
                              Caso{Qt::Key_F4, "bbExclMult", &Aberturas::exclMult},
                              Caso{Qt::Key_F5, "bbAltVinculo", &Aberturas::altVinculo}}) {
            for (Modo modo : {Modo::TeclaF, Modo::Acesso, Modo::Clique}) {
                int abertos = 0;
                // The Troca is built anew for each mode and destroyed at the end of the iteration,
                // so every mode starts from the real hook.
                Troca t(Aberturas::global().*c.gancho, [&](ContextoTela&, QWidget*) { ++abertos; });
                TfmConEstab b(loja.ctx, TfmConEstab::Modo::Exibicao);
                b.show();
                QVERIFY(QTest::qWaitForWindowActive(&b));
                auto* botao = b.findChild<QAbstractButton*>(c.botao);
                // The access key is taken from the button's caption. The check that follows
                // requires the caption to end with that key in parentheses.
                const QKeySequence acesso = QKeySequence::mnemonic(botao->text());
                QVERIFY2(botao->text().endsWith("(" + acesso.toString(QKeySequence::PortableText) + ")"),
                         qPrintable(botao->text()));
                if (modo == Modo::TeclaF)
                    QTest::keyClick(&b, Qt::Key(c.tecla), Qt::AltModifier);
                else if (modo == Modo::Acesso)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key(acesso[0].key()),
                                    acesso[0].keyboardModifiers());
                else
                    botao->click();
                // An access key clicks the button as animated: the click comes a moment later.
                QTRY_VERIFY2(abertos == 1, qPrintable(botao->text() + ", modo " + QString::number(int(modo))));
                // Opening a wizard hides the browser.
                QVERIFY(!b.isVisible());
            }
        }
    }

    void empregadosFiltradosEAbertosPeloGancho() {
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}}, 12);
        std::vector<std::string> abertos;
        Troca t(Aberturas::global().dadosEmpreg,
                [&](ContextoTela&, const store::Registro& e, const store::Registro* v, QWidget*) {
                    abertos.push_back(e["NuPrefixoEstabelecimento"] + ":" + (v ? (*v)["CoPisPasepEmpregado"] : "novo"));
                    return false;
                });
        auto estab = *loja.dados.banco().abre("BD8EMP").busca({"2009", kCnpjA, "00"});
        TfmConEmpreg b(loja.ctx, estab);
        b.show();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QCOMPARE(b.findChild<QLineEdit*>("edInscricao")->text(), QString("11.222.333/0001-81"));
        QCOMPARE(b.modelo()->rowCount(), 12);
        // Row 0 shows the PIS of bond 0 formatted.
        QCOMPARE(b.modelo()->index(0, 0).data().toString(), QString("120.00000.00.0"));
        QCOMPARE(QApplication::focusWidget(), b.findChild<QLineEdit*>("edPisPasep"));
        captura(b, "TfmConEmpreg");
        // Typing the digits keeps only the PIS values that start with them: i = 10 gives
        // 12000000010 and i = 11 gives 12000000011, that is, ANA 10 and VITOR 11.
        digita(b.findChild<QLineEdit*>("edPisPasep"), "1200000001");
        QCOMPARE(nomes(b.modelo(), 1), (QStringList{"ANA 10", "VITOR 11"}));
        // sbVW clears the PIS filter and keeps the names starting with V or W, which are the bonds
        // where i % 5 is 1 or 2.
        b.findChild<QAbstractButton*>("sbVW")->click();
        QCOMPARE(nomes(b.modelo(), 1), (QStringList{"VITOR 1", "WANDA 2", "VITOR 6", "WANDA 7", "VITOR 11"}));
        // Row 2 of the lettered list is VITOR 6, whose PIS 12000000006 is the first one recorded.
        b.grade()->selectRow(2);
        QTest::keyClick(b.grade(), Qt::Key_Return);
        // bbNovo calls the hook with no bond, which the recorder writes as "novo".
        b.findChild<QAbstractButton*>("bbNovo")->click();
        QCOMPARE(abertos, (std::vector<std::string>{"00:12000000006", "00:novo"}));
        // Back from the employee screen the list is whole again, on the bond last opened.
        QCOMPARE(b.modelo()->rowCount(), 12);
        QCOMPARE(b.grade()->selectionModel()->selectedRows().first().row(), 2);
    }

    void vinculoSemPisOferecidoParaExclusao() {
        Loja loja;
        // Three bonds are written, and bond 0 has an empty PIS.
        loja.grava({{kCnpjA, "00", "1", "ALFA"}}, 3, true);
        Troca t(Aberturas::global().dadosEmpreg,
                [&](ContextoTela&, const store::Registro&, const store::Registro*, QWidget*) { return false; });
        auto estab = *loja.dados.banco().abre("BD8EMP").busca({"2009", kCnpjA, "00"});
        TfmConEmpreg b(loja.ctx, estab);
        b.show();
        b.findChild<QAbstractButton*>("sbKL")->click();
        loja.ui.espera(TipoDialogo::Confirmacao, "Este empregado deve ser excluído. Deseja excluir ?", Botao::Sim);
        // Answering Sim deletes the bond without a PIS, leaving two rows and the establishment's
        // count rewritten as "000002".
        b.findChild<QAbstractButton*>("bbExibir")->click();
        QCOMPARE(b.modelo()->rowCount(), 2);
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpjA, "00"}, "NuVinculosEstabelecimento"), std::string("000002"));
        b.findChild<QAbstractButton*>("sbKL")->click();
        loja.ui.espera(TipoDialogo::Informacao, "Você deve selecionar um empregado.");
        b.findChild<QAbstractButton*>("bbExibir")->click();
        QVERIFY(b.findChild<QAbstractButton*>("sbTodos")->isChecked());
        QCOMPARE(b.modelo()->rowCount(), 2);
    }

    void vinculosDoEstabelecimentoPeloGanchoDaTela() {
        // The establishment screen's "&Vínculos" opens this browser through the hook it sets.
        Loja loja;
        loja.grava({{kCnpjA, "00", "1", "ALFA"}}, 2);
        auto estab = *loja.dados.banco().abre("BD8EMP").busca({"2009", kCnpjA, "00"});
        QString aberta;
        // The watcher is armed before the hook is called, because the browser it opens runs
        // modally; its bbRetornar closes it so the call can return.
        quandoModal("fmConEmpreg", [&](QWidget* d) {
            aberta = d->objectName();
            d->findChild<QAbstractButton*>("bbRetornar")->click();
        });
        // The hook is checked to be already set, since the test calls the global hook directly.
        QVERIFY(static_cast<bool>(Aberturas::global().conEmpreg));
        Aberturas::global().conEmpreg(loja.ctx, estab, {}, nullptr);
        QCOMPARE(aberta, QString("fmConEmpreg"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TstNavegacao)
#include "tst_navegacao.moc"
