// The establishment screen: keyed through its widgets offscreen, with the scripted user.

#include "DadosTeste.h"
#include "entry/DadosEstabelecimento.h"
#include "entry/NovaDeclaracao.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmConsultaCodigo.h"
#include "entry/ui/TfmDadosEstab.h"
#include "entry/ui/TfmNovaDecl.h"
#include "store/Tabela.h"
#include "suporte/Atalhos.h"
#include "support/InteracaoRoteirizada.h"

#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::entrada::ChaveEstab;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;

namespace {

// Default inscription for every row the fixture writes. The screen is expected to show it as
// "11.222.333/0001-81", and the centralisation test relies on its first eight digits, 11222333.
const char* kCnpj = "11222333000181";
const char* kCei = "492605249129"; // 12 digits, stored with "00" in front

// Fixture that owns a temporary folder holding a copy of the data, the store opened on that copy,
// and the program values for that folder. Member order matters: `pasta` is declared first, so it
// exists before `dados` copies into it, and it is destroyed after `dados` has gone.
struct Loja {
    QTemporaryDir pasta;
    // Uses `pasta`, which is already constructed because members are initialised in declaration
    // order.
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());

    // Reads a message's text from TB8MSG by code. The tests tell the scripted user to expect the
    // text stored in the table rather than hard-coding it.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // Maps TB8MSG's TpMensagem to a dialog type: "CNF", "WAR" and "INF" have their own types, and
    // anything else, including an empty value for an unknown code, is treated as an error dialog.
    TipoDialogo tipo(const char* codigo) const {
        std::string k = dados.referencias().campo("TB8MSG", codigo, "TpMensagem");
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    // Looks up the establishment by year 2009, inscription and prefix, in the same order as the
    // ChaveEstab the writers return. An empty optional means no row, which is what the cancel
    // tests check. Every helper calls fechaTudo after touching the store, before the screen uses
    // it again.
    std::optional<tevora::store::Registro> emp(const std::string& prefixo = "00", const std::string& insc = kCnpj) {
        auto r = dados.banco().abre("BD8EMP").busca({"2009", insc, prefixo});
        dados.banco().fechaTudo();
        return r;
    }
    // A row as "Nova Declaração" stores it, with `ajuste` applied before it is written.
    ChaveEstab novo(const std::function<void(tevora::store::Registro&)>& ajuste = {}, const std::string& insc = kCnpj,
                    const std::string& tipo = "1", const std::string& prefixo = "00") {
        // Builds a row, sets the key and a few fields, and lets CompletaNovaDeclaracao fill in the
        // rest. `ajuste` runs after that, so its values override the completed ones before
        // GravaNovaDeclaracao writes the row.
        auto r = dados.banco().abre("BD8EMP").novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", insc);
        r.define("NuPrefixoEstabelecimento", prefixo);
        r.define("InInscrEstabelecimento", tipo);
        r.define("NoRazaoEstabelecimento", "PADARIA BOA VISTA LTDA");
        // Starts at "0". The no-employees test expects "1" after rbSemEmpregados, and
        // novoTerminaNoNavegador sets '1' directly to get that case.
        r.define("InKivoNegEstabelecimento", "0");
        r.define("InAtividadeAnoBase", "1");
        tevora::entrada::CompletaNovaDeclaracao(r);
        if (ajuste) ajuste(r);
        tevora::entrada::GravaNovaDeclaracao(dados.banco(), r);
        dados.banco().fechaTudo();
        // Returns the key that the default emp() looks up, so a test can write a row and read it
        // back without repeating the key.
        return {"2009", insc, prefixo};
    }
    // A complete establishment, as the screen would have saved it.
    ChaveEstab completo(const std::string& prefixo = "00") {
        // Fills every field the screen's checks look at. InOpcaoAberta is set to "", so the row
        // starts without the marker that opening the screen writes ("0" in the keyboard test).
        return novo(
            [](tevora::store::Registro& r) {
                const std::pair<const char*, const char*> v[] = {{"EdEstabelecimento", "RUA DAS FLORES"},
                                                                 {"NuEnderecoEstabelecimento", "000120"},
                                                                 {"CoCepEstabelecimento", "01310100"},
                                                                 {"CoMunicipio", "3550308"},
                                                                 {"NoMunicEstabelecimento", "SAO PAULO"},
                                                                 {"SgUf", "SP"},
                                                                 {"NuDDD", "11"},
                                                                 {"NuTelefone", "32145678"},
                                                                 {"CoCnae2", "4711301"},
                                                                 {"CoNaturezaJuridica", "2062"},
                                                                 {"NuProprietEstabelecimento", "02"},
                                                                 {"MeDataBase", "05"},
                                                                 {"InPorte", "1"},
                                                                 {"InOptanteSimples", "2"},
                                                                 {"InParticipaPAT", "2"},
                                                                 {"InCentralizada", "2"},
                                                                 {"InSindicalizada", "2"},
                                                                 {"CoCNPJSindical", "37115367003500"},
                                                                 {"InOpcaoAberta", ""}};
                // Structured bindings over an array of two-pointer pairs; each pair sets one
                // column.
                for (auto [c, valor] : v) r.define(c, valor);
            },
            kCnpj, "1", prefixo);
    }
    // The no-employees notice asked not to be shown again.
    void semDicas() {
        // Called by the tests whose path runs through Ok of a new establishment or through
        // choosing no employees. The scripted user then only meets the dialogs those tests
        // declare.
        dados.banco().executa("insert into BD8RESP (InDicasSemEmpregados) values (1)");
        dados.banco().fechaTudo();
    }
    // Writes `n` bond rows under key `c`. All inserts run inside one Transacao on BD8VINC and are
    // committed together by confirma.
    void vinculos(const ChaveEstab& c, int n) {
        auto vinc = dados.banco().abre("BD8VINC");
        tevora::store::Transacao t(dados.banco(), {"BD8VINC"});
        for (int i = 0; i < n; ++i) {
            auto r = vinc.novo();
            r.define("AnBase", c.anBase);
            r.define("CoCgcCeiEstabelecimento", c.inscricao);
            r.define("NuPrefixoEstabelecimento", c.prefixo);
            // Only the last digit varies (i % 10): i = 0 gives "12011122230" and i = 12 gives
            // "12011122232". PIS numbers are therefore distinct only for n ≤ 10.
            r.define("CoPisPasepEmpregado", "1201112223" + std::to_string(i % 10));
            r.define("DaAdmissaoEmpregado", "01022009");
            r.define("NoEmpregado", "EMPREGADO " + std::to_string(i));
            r.define("NuSequencialRegistro", "000001");
            r.define("InInscrEstabelecimento", "1");
            // All zeros. The alteration test expects every bond's value to be rewritten to "00"
            // plus kCei.
            r.define("CoCgcVinculado", "00000000000000");
            // Only the first row differs. With three bonds, the alteration test expects
            // NuEstrangeirosEstabelec "00001".
            r.define("CoNacionalidade", i == 0 ? "20" : "10");
            vinc.insere(r);
        }
        t.confirma();
        dados.banco().fechaTudo();
    }
    // Walks the establishment's bonds with a cursor over c.chave() and returns one CoCgcVinculado
    // per row. The size is the bond count, and it is empty once the bonds are deleted.
    std::vector<std::string> ceisDosVinculos(const ChaveEstab& c) {
        std::vector<std::string> r;
        auto cursor = dados.banco().abre("BD8VINC").percorre(c.chave());
        while (cursor.proximo()) r.push_back(cursor.registro()["CoCgcVinculado"]);
        dados.banco().fechaTudo();
        return r;
    }
};

// The screen shown and active, with shortcuts to its fields.
struct Tela {
    // Declared before `tela` so that it is constructed first; the screen is built from it in the
    // initialiser list.
    ContextoTela contexto;
    TfmDadosEstab tela;
    // Shows the dialog and waits until its window is active. Every key helper sends to
    // QApplication::focusWidget, which only points into the screen once the window is active.
    Tela(Loja& l, InteracaoRoteirizada& ui, const ChaveEstab& c, TfmDadosEstab::Modo modo = TfmDadosEstab::Modo::Novo)
        : contexto{l.dados, ui, l.valores}, tela(contexto, modo, c) {
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }
    // Finds a child by object name, as a QLineEdit unless another type is given. A misspelt or
    // mistyped name stops the run with qFatal instead of returning null to the test.
    template <class T = QLineEdit> T* w(const char* nome) {
        auto* x = tela.findChild<T*>(nome);
        if (!x) qFatal("no widget %s", nome);
        return x;
    }
    QWidget* foco() const { return QApplication::focusWidget(); }
    // processEvents after the key lets queued focus moves and exit checks run before the test's
    // next assertion.
    void tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // Keys `texto` where the focus is and leaves with Enter (Tab for the program).
    void digitaAqui(const QString& texto) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(Qt::Key_Return);
    }
    // Keys `texto` into the field and leaves it with Tab; the exit check runs after the focus change.
    void digita(const char* campo, const QString& texto) {
        auto* e = w(campo);
        // The field's page is brought to the front first, because a widget on a hidden page does
        // not take the focus. selectAll makes the typed text replace what the field held.
        mostraPagina(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    int pagina() { return w<QTabWidget>("pcDados")->currentIndex(); }
    // Climbs from `e` through its parents. Only the widget that is a page of pcDados gives an
    // index of 0 or more, and that page is made current. A widget on no page leaves the tabs as
    // they are.
    void mostraPagina(QWidget* e) {
        auto* abas = w<QTabWidget>("pcDados");
        for (QWidget* x = e; x; x = x->parentWidget())
            if (int i = abas->indexOf(x); i >= 0) abas->setCurrentIndex(i);
    }
    void clica(const char* botao) {
        QTest::mouseClick(w<QAbstractButton>(botao), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void grava(const char* nome) {
        QDir(TEVORA_BIN_DIR).mkpath("telas");
        // TEVORA_BIN_DIR is joined to "/telas/" by literal concatenation, so it must expand to a
        // string literal. mkpath creates the folder if it is absent.
        tela.grab().save(QString(TEVORA_BIN_DIR "/telas/") + nome + ".png");
    }
};

} // namespace

// `guardadas_` holds the global Aberturas as it was before each test, so every test starts and
// ends with the same hooks.
class TstDadosEstab : public QObject {
    Q_OBJECT
    Aberturas guardadas_;

private slots:
    // The bonds' screens are other screens: saving goes on to them only where a test asks.
    void init() {
        guardadas_ = Aberturas::global();
        Aberturas::global().conEmpreg = nullptr;
        Aberturas::global().dadosEmpreg = nullptr;
        Aberturas::global().conEstab = nullptr;
    }
    void cleanup() { Aberturas::global() = guardadas_; }

    // Checks that Nova Declaração's hand-over and this screen's opener are both set in the saved
    // hooks.
    void novaDeclaracaoEntregaAEstaTela() {
        QVERIFY(bool(TfmNovaDecl::entrega()));
        QVERIFY(bool(guardadas_.dadosEstab));
    }

    // The month lookup lists twelve months plus "99" as item 13 (index 12). Activating that item
    // yields just the code "99", taken from the text "99  - Parcela Única".
    void mesesDoAnoComAParcelaUnica() {
        Loja loja;
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TfmConsultaCodigo d(contexto, Consulta::Meses);
        QCOMPARE(d.arvore()->topLevelItemCount(), 13);
        QCOMPARE(d.arvore()->topLevelItem(0)->text(0), QString("01  - Janeiro"));
        auto* unica = d.arvore()->topLevelItem(12);
        QCOMPARE(unica->text(0), QString("99  - Parcela Única"));
        d.ativa(unica);
        QCOMPARE(QString::fromStdString(d.escolhido()), QString("99"));
    }

    // The first opening in Alteração shows btVinculos disabled; the second, after the first was
    // closed with done(Rejected), shows it enabled. The conEmpreg hook records the row it
    // receives, so "000003 RUA NOVA" proves the row was saved with the edited address and the
    // three bonds counted before the bond browser was called.
    void vinculosSalvaESegueParaOsVinculos() {
        Loja loja;
        auto chave = loja.completo();
        loja.vinculos(chave, 3);
        InteracaoRoteirizada ui;
        {
            Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
            QVERIFY(!t.w<QPushButton>("btVinculos")->isEnabled());
            t.tela.done(QDialog::Rejected); // closed: the marker of the entry in progress is emptied
        }
        std::string vista;
        Aberturas::global().conEmpreg = [&](ContextoTela&, const tevora::store::Registro& r, const std::string&,
                                            QWidget*) {
            vista = r["NuVinculosEstabelecimento"] + " " + r["EdEstabelecimento"];
        };
        {
            Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
            QVERIFY(t.w<QPushButton>("btVinculos")->isEnabled());
            // setText sends no key or focus events, so no exit check runs; the value still reaches
            // the store through btVinculos.
            t.w("deLogradouro")->setText("RUA NOVA");
            t.clica("btVinculos");
            QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        }
        // Cleared before the comparisons, so the lambda that captures `vista` is not left
        // installed.
        Aberturas::global().conEmpreg = nullptr;
        QCOMPARE(QString::fromStdString(vista), QString("000003 RUA NOVA"));
        QCOMPARE(QString::fromStdString((*loja.emp())["EdEstabelecimento"]), QString("RUA NOVA"));
    }

    // Enters a whole new establishment using only keys and saves it with Ok, then compares every
    // column against the expected stored form. Screenshots of each page are saved along the way.
    void estabelecimentoDigitadoSoComOTecladoEGravado() {
        Loja loja;
        auto chave = loja.novo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave);
        QCOMPARE(t.tela.windowTitle(), QString("Tevora - Informações Referentes ao Estabelecimento"));
        QCOMPARE(t.w<QLabel>("paAnoBase")->text(), QString("Ano-Base 2009"));
        QCOMPARE(t.w("mdInscricao")->text(), QString("11.222.333/0001-81"));
        QCOMPARE(t.w("edTotalEmpreg")->text(), QString("0"));
        QCOMPARE(t.w<QTabWidget>("pcDados")->currentIndex(), 0);
        QCOMPARE(t.foco(), t.w("deLogradouro"));
        // Opening the screen in Novo mode has already written "0" here, while completo's rows hold
        // "".
        QCOMPARE(QString::fromStdString((*loja.emp())["InOpcaoAberta"]), QString("0"));
        t.grava("fmDadosEstab-0-vazia");

        // Typed in lower case; the expected table holds "RUA DAS FLORES", "SALA 3" and "CENTRO" in
        // upper case. The e-mail, typed with capitals, is expected in lower case.
        t.digitaAqui("rua das flores");
        QCOMPARE(t.foco(), t.w("deNumero"));
        // Stored zero-padded to six digits as "000120".
        t.digitaAqui("120");
        t.digitaAqui("sala 3");
        t.digitaAqui("centro");
        t.digitaAqui("01310100");
        // Leaving the municipality code fills in the name and UF from the code; they are not
        // typed.
        t.digitaAqui("3550308");
        QCOMPARE(t.w("deNomeMunicipio")->text(), QString("SAO PAULO"));
        QCOMPARE(t.w("deSiglaUF")->text(), QString("SP"));
        t.digitaAqui("11");
        t.digitaAqui("32145678");
        QCOMPARE(t.foco(), t.w("deEmail"));
        t.grava("fmDadosEstab-1-cadastrais");
        // Enter on the last field of page 0 moves on to page 1 with the focus in deCNAE.
        t.digitaAqui("Contato@Padaria.com.br");
        QCOMPARE(t.w<QTabWidget>("pcDados")->currentIndex(), 1);
        QCOMPARE(t.foco(), t.w("deCNAE"));
        t.digitaAqui("4711301");
        QVERIFY(t.w("edTxCNAE")->text().startsWith("Comércio varejista"));
        t.digitaAqui("2062");
        QCOMPARE(t.w("edTxNatJuridica")->text(), QString("Sociedade Empresária Limitada"));
        // "2" is stored as "02", and the "5" typed next as "05". After the "5" the focus moves to
        // page 2.
        t.digitaAqui("2");
        t.grava("fmDadosEstab-2-economicas");
        t.digitaAqui("5");
        QCOMPARE(t.w<QTabWidget>("pcDados")->currentIndex(), 2);
        QCOMPARE(t.foco(), t.w<QRadioButton>("rbPorte1"));
        // Space checks the focused radio button; choosing porte 1 enables the Simples group.
        t.tecla(Qt::Key_Space);
        QVERIFY(t.w<QGroupBox>("dgOptanteSimples")->isEnabled());
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), t.w<QRadioButton>("rbSimplesNao"));
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), t.w<QRadioButton>("rbPatSim"));
        // Checks "Sim" for PAT, giving InParticipaPAT "1" and the PAT page (index 3) on the next
        // Enter.
        t.tecla(Qt::Key_Space);
        t.grava("fmDadosEstab-3-porte");
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.w<QTabWidget>("pcDados")->currentIndex(), 3);
        QCOMPARE(t.foco(), t.w("dePATVincMaior5"));
        // The two counts become "000003" and "000007". Of the six percentages, the first, second
        // and fourth entries are expected in PoServicoProprio "060", PoAdmCozinha "000" and
        // PoRefeicaoConvenio "040".
        t.digitaAqui("3");
        t.digitaAqui("7");
        for (const char* p : {"60", "0", "0", "40", "0", "0"}) t.digitaAqui(p);
        t.grava("fmDadosEstab-4-pat");
        QCOMPARE(t.w<QTabWidget>("pcDados")->currentIndex(), 4);
        QCOMPARE(t.foco(), t.w<QRadioButton>("rbCentralizadaSim"));
        t.tecla(Qt::Key_Right); // "Não"
        t.tecla(Qt::Key_Space);
        QVERIFY(t.w<QRadioButton>("rbCentralizadaNao")->isChecked());
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), t.w("deSindical"));
        QVERIFY(!t.w("dbeCNPJCentralizada")->isEnabled());
        t.digitaAqui("37115367003500"); // the one branch accepted, no union-table question
        // Dot as thousands separator and comma as decimal: "1.234,56" is stored as cents padded to
        // nine digits, "000123456".
        t.digitaAqui("1.234,56");
        QCOMPARE(t.w("deValorSindical")->text(), QString("1.234,56"));
        QCOMPARE(t.foco(), t.w<QRadioButton>("rbSindicatoSim"));
        t.tecla(Qt::Key_Right); // "Não"
        t.tecla(Qt::Key_Space);
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), t.w("deAssistencial"));
        // With "Não" for sindicalizada, the associative field is disabled. The four Enters that
        // follow pass the remaining fields and reach btOk.
        QVERIFY(!t.w("deAssociativa")->isEnabled());
        t.tecla(Qt::Key_Return);
        t.tecla(Qt::Key_Return);
        t.tecla(Qt::Key_Return);
        t.tecla(Qt::Key_Return);
        t.grava("fmDadosEstab-5-sindicais");
        QCOMPARE(t.foco(), t.w<QPushButton>("btOk"));
        // Space presses the focused button, the keyboard's way of clicking Ok.
        t.tecla(Qt::Key_Space);
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));

        auto r = loja.emp();
        QVERIFY(r);
        const std::pair<const char*, const char*> esperados[] = {{"EdEstabelecimento", "RUA DAS FLORES"},
                                                                 {"NuEnderecoEstabelecimento", "000120"},
                                                                 {"TxComplemEstabelecimento", "SALA 3"},
                                                                 {"NoBairroEstabelecimento", "CENTRO"},
                                                                 {"CoCepEstabelecimento", "01310100"},
                                                                 {"CoMunicipio", "3550308"},
                                                                 {"NoMunicEstabelecimento", "SAO PAULO"},
                                                                 {"SgUf", "SP"},
                                                                 {"NuDDD", "11"},
                                                                 {"NuTelefone", "32145678"},
                                                                 {"TxEmailEstabelecimento", "contato@padaria.com.br"},
                                                                 {"CoCnae2", "4711301"},
                                                                 {"CoNaturezaJuridica", "2062"},
                                                                 {"TxtNatJur", "Sociedade Empresária Limitada"},
                                                                 {"NuProprietEstabelecimento", "02"},
                                                                 {"MeDataBase", "05"},
                                                                 {"InPorte", "1"},
                                                                 {"InOptanteSimples", "2"},
                                                                 {"InParticipaPAT", "1"},
                                                                 {"NuVinculoPatMaior5", "000003"},
                                                                 {"NuVinculoPatMenor5", "000007"},
                                                                 {"PoServicoProprio", "060"},
                                                                 {"PoAdmCozinha", "000"},
                                                                 {"PoRefeicaoConvenio", "040"},
                                                                 {"InCentralizada", "2"},
                                                                 {"CoCNPJCentralizada", ""},
                                                                 {"CoCNPJSindical", "37115367003500"},
                                                                 {"VaGlobalSindical", "000123456"},
                                                                 {"InSindicalizada", "2"},
                                                                 {"VaGlobalAssociativa", "000000000"},
                                                                 {"CoCgcVinculado", "00000000000000"},
                                                                 {"NuVinculosEstabelecimento", "000000"},
                                                                 {"NuEstrangeirosEstabelec", "00000"},
                                                                 {"InAtividadeAnoBase", "1"},
                                                                 {"InEncerramentoAtividade", "2"},
                                                                 {"InOpcaoAberta", ""}};
        // The message names the column and the value actually stored, so a failure shows which
        // field differed.
        for (auto [coluna, valor] : esperados)
            QVERIFY2((*r)[coluna] == valor, (std::string(coluna) + " = " + (*r)[coluna]).c_str());
    }

    // Each row gives the field to type into, the text, the message code expected on leaving, the
    // widget expected to hold the focus afterwards, and the page expected in front. Pages are 0
    // for the registration data, 1 for the economic data and 4 for the union data.
    void saidaRecusadaMostraOCodigoEFicaNoCampo_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("pagina");
        QTest::newRow("logradouro") << "deLogradouro"
                                    << "AAAA"
                                    << "3100"
                                    << "deLogradouro" << 0;
        QTest::newRow("cep") << "deCEP"
                             << "00123456"
                             << "0080"
                             << "deCEP" << 0;
        QTest::newRow("municipio") << "deMunicipio"
                                   << "9999999"
                                   << "0090"
                                   << "deMunicipio" << 0;
        QTest::newRow("telefone") << "deTelefone"
                                  << "123"
                                  << "3101"
                                  << "deTelefone" << 0;
        QTest::newRow("email") << "deEmail"
                               << "x@"
                               << "3627"
                               << "deEmail" << 0;
        // Twelve digits like kCei, which the alteration test shows is accepted; this number is
        // refused with 0430.
        QTest::newRow("cei vinculado") << "meCeiVinc"
                                       << "123456789012"
                                       << "0430"
                                       << "meCeiVinc" << 0;
        QTest::newRow("cnae") << "deCNAE"
                              << "1234567"
                              << "0361"
                              << "deCNAE" << 1;
        QTest::newRow("natureza") << "deNatJuridica"
                                  << "9999"
                                  << "0371"
                                  << "deNatJuridica" << 1;
        QTest::newRow("mes") << "deDataBase"
                             << "13"
                             << "0071"
                             << "deDataBase" << 1;
        // The establishment's own CNPJ typed as the union's CNPJ is refused with 3742.
        QTest::newRow("sindical proprio") << "deSindical" << kCnpj << "3742"
                                          << "deSindical" << 4;
        QTest::newRow("valor") << "deValorSindical"
                               << "12a"
                               << "0040"
                               << "deValorSindical" << 4;
        // This is 9999999999 cents, ten digits, one more than the nine of the stored form
        // "000123456".
        QTest::newRow("valor longo") << "deValorSindical"
                                     << "99.999.999,99"
                                     << "0315"
                                     << "deValorSindical" << 4;
        // Typed into the value field, but the focus is expected in deAssistencial, the field next
        // to it, not in the field that was left.
        QTest::newRow("valor sem cnpj") << "deValorAssistencial"
                                        << "10,00"
                                        << "3744"
                                        << "deAssistencial" << 4;
    }
    // On every page, Alt with a letter reaches one control: "&Vínculos" and "&Ajuda" among them.
    void cadaAtalhoLevaAUmSoControle() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui, loja.completo(), TfmDadosEstab::Modo::Alteracao);
        // Each page is made current in turn, because the repeated-shortcut check is run for each
        // page separately. An empty joined string means no letter reaches two controls; otherwise
        // the "; "-joined list names them all.
        for (int i = 0; i < t.tela.paginas()->count(); ++i) {
            t.tela.paginas()->setCurrentIndex(i);
            QCOMPARE(tevora::teste::AtalhosRepetidos(&t.tela).join("; "), QString());
        }
    }

    // Opens a complete establishment, types one refused value and leaves with Tab. The scripted
    // user must see exactly the expected message, and the focus and page must stay on the refused
    // field.
    void saidaRecusadaMostraOCodigoEFicaNoCampo() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, foco);
        QFETCH(int, pagina);
        Loja loja;
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        const std::string c = codigo.toStdString();
        // Registered before typing, because the message appears during the exit check that the Tab
        // inside digita triggers. verificaFim then requires that nothing expected was left
        // unshown.
        ui.espera(loja.tipo(c.c_str()), loja.mensagem(c.c_str()));
        t.digita(campo.toUtf8().constData(), texto);
        QCOMPARE(t.foco(), t.w<QWidget>(foco.toUtf8().constData()));
        QCOMPARE(t.pagina(), pagina);
        ui.verificaFim();
        // Nothing is posted by a refusal: the row is as stored.
        QCOMPARE(QString::fromStdString((*loja.emp())["EdEstabelecimento"]), QString("RUA DAS FLORES"));
    }

    // Leaving a refused field by the page tabs does not leave its page: the message is shown once
    // and the field's page is back in front with the focus in the field.
    void trocaDePaginaComCampoRecusadoVoltaAoCampo() {
        Loja loja;
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        auto* cnae = t.w("deCNAE");
        t.mostraPagina(cnae);
        cnae->setFocus();
        cnae->selectAll();
        // Keys only, with no Tab, so the exit check has not run yet; it runs when the tab click
        // takes the focus away.
        QTest::keyClicks(cnae, "1234567");
        ui.espera(loja.tipo("0361"), loja.mensagem("0361"));
        auto* abas = t.w<QTabWidget>("pcDados");
        auto* barra = abas->tabBar();
        // Clicks the centre of tab 3's rectangle on the tab bar, as a user would.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());
        // QTRY_COMPARE waits until page 1 is in front. The following processEvents and second
        // compare catch a page change that arrives only afterwards.
        QTRY_COMPARE(t.pagina(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(t.pagina(), 1);
        QCOMPARE(t.foco(), static_cast<QWidget*>(cnae));
        ui.verificaFim();
        // The refused CNAE is not stored; the row keeps completo's value.
        QCOMPARE(QString::fromStdString((*loja.emp())["CoCnae2"]), QString("4711301"));
    }

    // A new empty establishment saved with Ok from page 4 stops at the first refusal, 0120 on
    // deLogradouro. The page and focus move there, the screen stays open, and nothing is written.
    void okParaNaPrimeiraRecusaNaPaginaDoCampo() {
        Loja loja;
        auto chave = loja.novo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave);
        ui.espera(loja.tipo("0120"), loja.mensagem("0120"));
        t.w<QTabWidget>("pcDados")->setCurrentIndex(4);
        t.clica("btOk");
        QCOMPARE(t.pagina(), 0);
        QCOMPARE(t.foco(), t.w("deLogradouro"));
        QVERIFY(t.tela.isVisible());
        QCOMPARE(QString::fromStdString((*loja.emp())["EdEstabelecimento"]), QString(""));
        ui.verificaFim();

        // A complete establishment whose CNAE was emptied stops on the economic page.
        Loja outra;
        auto c2 = outra.completo();
        InteracaoRoteirizada ui2;
        Tela t2(outra, ui2, c2, TfmDadosEstab::Modo::Alteracao);
        t2.w("deCNAE")->clear();
        t2.w<QTabWidget>("pcDados")->setCurrentIndex(4);
        ui2.espera(outra.tipo("0360"), outra.mensagem("0360"));
        t2.clica("btOk");
        QCOMPARE(t2.pagina(), 1);
        QCOMPARE(t2.foco(), t2.w("deCNAE"));
        QCOMPARE(QString::fromStdString((*outra.emp())["CoCnae2"]), QString("4711301"));
    }

    // In Novo mode, Cancelar asks for confirmation. "Não" keeps the screen and the row, with the
    // focus in deRazao. "Sim" closes with Rejected and deletes the row that Nova Declaração had
    // written.
    void cancelarNoModoNovoApagaALinha() {
        Loja loja;
        auto chave = loja.novo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave);
        const char* pergunta = "As informações não salvas serão perdidas. Deseja sair?";
        ui.espera(TipoDialogo::Confirmacao, pergunta, Botao::Nao);
        t.clica("btCancelar");
        QVERIFY(t.tela.isVisible());
        QCOMPARE(t.foco(), t.w("deRazao"));
        QVERIFY(loja.emp());
        ui.espera(TipoDialogo::Confirmacao, pergunta, Botao::Sim);
        t.clica("btCancelar");
        QCOMPARE(t.tela.result(), int(QDialog::Rejected));
        QVERIFY(!loja.emp());
    }

    // A new establishment opened by "Nova Declaração" has no browser below it: cancelled with
    // others in the store, or saved without employees by Ok, it ends in the browser of the year.
    void novoTerminaNoNavegador_data() {
        QTest::addColumn<bool>("outroNaLoja");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("navegador");
        QTest::newRow("cancelado, sozinho") << false << "btCancelar" << false;
        QTest::newRow("cancelado, com outro") << true << "btCancelar" << true;
        QTest::newRow("sem empregados, Ok") << false << "btOk" << true;
        QTest::newRow("com empregados, Ok") << false << "btOk" << false;
    }
    // Ok rows use a complete establishment so Ok is accepted. "sem empregados, Ok" sets
    // InKivoNegEstabelecimento to '1' on the prefix "00" row, while "com empregados, Ok" keeps
    // completo's "0". conEstab only counts its calls.
    void novoTerminaNoNavegador() {
        QFETCH(bool, outroNaLoja);
        QFETCH(QString, botao);
        QFETCH(bool, navegador);
        Loja loja;
        loja.semDicas();
        if (outroNaLoja) loja.completo("01");
        const bool cancela = botao == "btCancelar";
        auto chave = cancela ? loja.novo() : loja.completo();
        if (!cancela && navegador)
            loja.dados.banco().executa(
                "update BD8EMP set InKivoNegEstabelecimento = '1' where NuPrefixoEstabelecimento = '00'");
        InteracaoRoteirizada ui;
        if (cancela)
            ui.espera(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair?", Botao::Sim);
        int aberturas = 0;
        Aberturas::global().conEstab = [&](ContextoTela&, QWidget*) { ++aberturas; };
        // Abre runs the screen modally and does not return until it closes. This zero-delay timer
        // therefore fires inside that modal loop and finds the screen as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* tela = qobject_cast<TfmDadosEstab*>(QApplication::activeModalWidget());
            QVERIFY(tela);
            auto* b = tela->findChild<QAbstractButton*>(botao);
            // Closes the screen before the check, so that a failing QVERIFY still lets Abre
            // return.
            if (!b->isEnabled()) tela->done(QDialog::Rejected); // no hang: the check below fails
            QVERIFY(b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            // Closes the screen if the click left it open, so that Abre returns and the counts can
            // be checked.
            if (tela->isVisible()) tela->done(QDialog::Rejected);
        });
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TfmDadosEstab::Abre(contexto, TfmDadosEstab::Modo::Novo, chave, nullptr);
        ui.verificaFim();
        QCOMPARE(aberturas, navegador ? 1 : 0);
        // The row is gone after a confirmed cancel and kept after Ok.
        QCOMPARE(bool(loja.emp()), !cancela);
    }

    // Ok of a new establishment opens its first bond; once it is saved the employee browser is
    // shown anew, and a PIS/PASEP the user chose to look up there (1050 answered "Não") opens it on
    // that number; a first bond cancelled leads to no browser of bonds.
    void primeiroVinculoComPisProcuradoSegueParaONavegador_data() {
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<QString>("pis");
        QTest::newRow("PIS procurado") << false << "12000000019";
        QTest::newRow("vínculo gravado") << true << "";
        QTest::newRow("cancelado") << false << "";
    }
    // The dadosEmpreg hook stands in for the first bond's screen: it returns whether the bond was
    // saved and the PIS looked up. conEmpreg records the inscription and the PIS it was opened on.
    void primeiroVinculoComPisProcuradoSegueParaONavegador() {
        QFETCH(bool, gravado);
        QFETCH(QString, pis);
        Loja loja;
        loja.semDicas();
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        int empregados = 0;
        Aberturas::global().dadosEmpreg = [&](ContextoTela&, const tevora::store::Registro&,
                                              const tevora::store::Registro* v, QWidget*) {
            ++empregados;
            // QVERIFY expands to a return, and the hook must return a SaidaEmpreg, so the check
            // runs in an inner lambda returning void. It requires that no existing bond is passed
            // for the first bond.
            [&] { QVERIFY(!v); }();
            SaidaEmpreg s(gravado);
            s.pisProcurado = pis.toStdString();
            return s;
        };
        QStringList navegados;
        Aberturas::global().conEmpreg = [&](ContextoTela&, const tevora::store::Registro& r, const std::string& p,
                                            QWidget*) {
            navegados << QString::fromStdString(r["CoCgcCeiEstabelecimento"] + " " + p);
        };
        QTimer::singleShot(0, [&] {
            auto* tela = qobject_cast<TfmDadosEstab*>(QApplication::activeModalWidget());
            QVERIFY(tela);
            QTest::mouseClick(tela->findChild<QAbstractButton*>("btOk"), Qt::LeftButton);
            if (tela->isVisible()) tela->done(QDialog::Rejected);
        });
        ContextoTela contexto{loja.dados, ui, loja.valores};
        TfmDadosEstab::Abre(contexto, TfmDadosEstab::Modo::Novo, chave, nullptr);
        ui.verificaFim();
        QCOMPARE(empregados, 1);
        // No browser when the bond was neither saved nor given a PIS. Otherwise there is exactly
        // one call: for a saved bond with no PIS the entry is the inscription followed by a single
        // space.
        QCOMPARE(navegados, pis.isEmpty() && !gravado
                                ? QStringList()
                                : QStringList{QString::fromStdString(chave.inscricao) + " " + pis});
    }

    void cancelarNaAlteracaoNaoGravaNada() {
        Loja loja;
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        // Changed with setText, so no exit check runs. The confirmed cancel must still write
        // nothing, and it must leave InOpcaoAberta empty again.
        t.w("deLogradouro")->setText("RUA MUDADA");
        ui.espera(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair?", Botao::Sim);
        t.clica("btCancelar");
        auto r = loja.emp();
        QVERIFY(r);
        QCOMPARE(QString::fromStdString((*r)["EdEstabelecimento"]), QString("RUA DAS FLORES"));
        QCOMPARE(QString::fromStdString((*r)["InOpcaoAberta"]), QString(""));
    }

    // A stored row opened and saved without a change is stored as it was, whatever its answers
    // disable on the screen (an imported establishment of size 3 keeps Simples "2").
    void abrirESalvarSemMudarGuardaALinha_data() {
        QTest::addColumn<QStringList>("valores"); // column=value pairs over the complete row
        QTest::addColumn<QString>("botao");
        QTest::newRow("porte 3, Simples Não, por Ok") << QStringList{"InPorte=3", "InOptanteSimples=2"} << "btOk";
        QTest::newRow("porte 3, Simples Não, por Vínculos")
            << QStringList{"InPorte=3", "InOptanteSimples=2"} << "btVinculos";
        QTest::newRow("porte 3, Simples Não, Enter no Ok")
            << QStringList{"InPorte=3", "InOptanteSimples=2"} << "Enter:btOk";
        QTest::newRow("microempresa optante") << QStringList{"InPorte=1", "InOptanteSimples=1"} << "btOk";
        QTest::newRow("encerrado com data")
            << QStringList{"InEncerramentoAtividade=1", "DaEncerramentoAtividade=15062009"} << "btOk";
        QTest::newRow("PAT com contagens") << QStringList{"InParticipaPAT=1", "NuVinculoPatMaior5=000003",
                                                          "NuVinculoPatMenor5=000001", "PoServicoProprio=100"}
                                           << "btOk";
        QTest::newRow("sindicalizado com associativa")
            << QStringList{"InSindicalizada=1", "CoCNPJAssociativa=37115367000160", "VaGlobalAssociativa=000012345"}
            << "btOk";
        QTest::newRow("não sindicalizado") << QStringList{"InSindicalizada=2"} << "btOk";
    }
    void abrirESalvarSemMudarGuardaALinha() {
        QFETCH(QStringList, valores);
        QFETCH(QString, botao);
        Loja loja;
        auto chave = loja.completo();
        loja.vinculos(chave, 2);
        // A no-op, so that the btVinculos case goes on into it and returns without opening
        // anything.
        Aberturas::global().conEmpreg = [](ContextoTela&, const tevora::store::Registro&, const std::string&,
                                           QWidget*) {};
        InteracaoRoteirizada ui;
        auto abreESalva = [&] {
            Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
            // "Enter:btOk" presses Enter on the focused button instead of clicking; mid(6) drops
            // the six characters of "Enter:" to get the name.
            if (botao.startsWith("Enter:")) { // the keyboard's way: Enter on the focused button
                auto* b = t.w<QPushButton>(botao.mid(6).toUtf8().constData());
                b->setFocus();
                t.tecla(Qt::Key_Return);
            } else {
                t.clica(botao.toUtf8().constData());
            }
            QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        };
        abreESalva(); // the numbers in the form the screen (and an import) writes them
        {
            auto emp = loja.dados.banco().abre("BD8EMP");
            auto r = *emp.busca(chave.chave());
            for (const QString& v : valores)
                r.define(v.section('=', 0, 0).toStdString(), v.section('=', 1).toStdString());
            emp.grava(r);
            loja.dados.banco().fechaTudo();
        }
        const auto antes = *loja.emp();
        abreESalva();
        const auto depois = *loja.emp();
        // Compares by column index over the list of `antes`. The failure message gives the column
        // and both values.
        for (size_t i = 0; i < antes.colunas().size(); ++i) {
            const std::string& nome = antes.colunas()[i].nome;
            if (nome == "InOpcaoAberta" || nome == "NuVinculosEstabelecimento" || nome == "NuEstrangeirosEstabelec")
                continue; // the entry's marker and the recount
            QVERIFY2(antes.valor(i) == depois.valor(i),
                     (nome + ": \"" + antes.valor(i) + "\" virou \"" + depois.valor(i) + "\"").c_str());
        }
    }

    // Opening in Alteração recounts the bonds. A new CEI typed in meCeiVinc is saved on the
    // establishment and rewritten on each of its bonds.
    void alteracaoRecontaERegravaOCeiDosVinculos() {
        Loja loja;
        auto chave = loja.completo();
        loja.vinculos(chave, 3);
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        QCOMPARE(t.w("edTotalEmpreg")->text(), QString("3"));
        // Stored as "000120" but shown without the leading zeros.
        QCOMPARE(t.w("deNumero")->text(), QString("120"));
        QCOMPARE(t.w("deValorSindical")->text(), QString("0,00"));
        t.digita("meCeiVinc", kCei);
        // The field's mask shows the 12 digits as "49260.52491-29"; text() and the stored value
        // are compared elsewhere.
        QCOMPARE(t.w("meCeiVinc")->displayText(), QString("49260.52491-29"));
        t.digita("deValorSindical", "1.234,56");
        t.clica("btOk");
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        auto r = loja.emp();
        QCOMPARE(QString::fromStdString((*r)["CoCgcVinculado"]), QString("00") + kCei);
        QCOMPARE(QString::fromStdString((*r)["VaGlobalSindical"]), QString("000123456"));
        QCOMPARE(QString::fromStdString((*r)["NuVinculosEstabelecimento"]), QString("000003"));
        // Of the three bonds that vinculos writes, one has CoNacionalidade "20" and two have "10";
        // the recount gives 00001.
        QCOMPARE(QString::fromStdString((*r)["NuEstrangeirosEstabelec"]), QString("00001"));
        QCOMPARE(loja.ceisDosVinculos(chave), std::vector<std::string>(3, std::string("00") + kCei));
    }

    // Two establishments of the same CNPJ have bonds. Choosing "no employees" on one shows 1007,
    // and Ok then asks 1005. Enter keeps the bonds and the screen, while "Sim" deletes only this
    // establishment's bonds and saves it with no employees.
    void semEmpregadosComVinculosPergunta1005() {
        Loja loja;
        loja.semDicas();
        auto chave = loja.completo();
        // Prefix "01" gives a second establishment, whose bond must survive the deletion.
        auto outro = loja.completo("01");
        loja.vinculos(chave, 2);
        loja.vinculos(outro, 1);
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        ui.espera(loja.tipo("1007"), loja.mensagem("1007"));
        t.clica("rbSemEmpregados");
        QVERIFY(t.w<QGroupBox>("dgEmAtividade")->isEnabled());
        // Enter answers with the dialog's default button; the screen is expected to stay open with
        // both bonds kept.
        ui.esperaEnter(loja.tipo("1005"), loja.mensagem("1005")); // Enter keeps the bonds
        t.clica("btOk");
        QVERIFY(t.tela.isVisible());
        QCOMPARE(loja.ceisDosVinculos(chave).size(), size_t(2));
        ui.espera(loja.tipo("1005"), loja.mensagem("1005"), Botao::Sim);
        t.clica("btOk");
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        QVERIFY(loja.ceisDosVinculos(chave).empty());
        QCOMPARE(loja.ceisDosVinculos(outro).size(), size_t(1));
        QCOMPARE(QString::fromStdString((*loja.emp())["InKivoNegEstabelecimento"]), QString("1"));
        QCOMPARE(QString::fromStdString((*loja.emp())["NuVinculosEstabelecimento"]), QString("000000"));
    }

    // Runs once for each answer, each time with a fresh store, user and screen. With "Não", the
    // 2010 closing date is dropped: the box is unchecked, the year stays 2009 and nothing is
    // stored. With "Sim", a reminder follows, the year becomes 2010 and the date is saved with
    // InEncerramentoAtividade "1".
    void encerramentoNoAnoSeguinteConfirmado() {
        for (Botao resposta : {Botao::Nao, Botao::Sim}) {
            Loja loja;
            auto chave = loja.completo();
            InteracaoRoteirizada ui;
            Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
            t.w<QCheckBox>("cbEncerramento")->click();
            QVERIFY(t.w("deDataEncerramento")->isEnabled());
            // Both dialogs are registered before typing, because they appear during the date's
            // exit check, which the Tab in digita triggers.
            ui.esperaContendo(TipoDialogo::Confirmacao, "declarando a KIVO, ano-base 2010 antecipada", resposta);
            if (resposta == Botao::Sim)
                ui.espera(TipoDialogo::Aviso,
                          "Não se esqueça de entregar também a declaração referente ao ano-base 2009");
            t.digita("deDataEncerramento", "15032010");
            ui.verificaFim();
            const bool sim = resposta == Botao::Sim;
            QCOMPARE(t.w<QCheckBox>("cbEncerramento")->isChecked(), sim);
            QCOMPARE(t.w<QLabel>("paAnoBase")->text(), QString(sim ? "Ano-Base 2010" : "Ano-Base 2009"));
            QCOMPARE(t.w("deDataEncerramento")->isEnabled(), sim);
            t.clica("btOk");
            QCOMPARE(QString::fromStdString((*loja.emp())["DaEncerramentoAtividade"]), QString(sim ? "15032010" : ""));
            QCOMPARE(QString::fromStdString((*loja.emp())["InEncerramentoAtividade"]), QString(sim ? "1" : "2"));
        }
    }

    // Answering "Sim" for centralised moves Enter to the centralising CNPJ, which is pre-filled
    // with this establishment's eight-digit root, and disables the union CNPJ. A CNPJ with the
    // same root is accepted and saved, and the union CNPJ that completo had stored is emptied.
    void centralizacaoPreencheARaizDoEstabelecimento() {
        Loja loja;
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        t.mostraPagina(t.w<QWidget>("dbrCentralizada"));
        t.w<QRadioButton>("rbCentralizadaSim")->setFocus();
        t.clica("rbCentralizadaSim");
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), t.w("dbeCNPJCentralizada"));
        QCOMPARE(t.w("dbeCNPJCentralizada")->text().left(10), QString("11.222.333"));
        QVERIFY(!t.w("deSindical")->isEnabled());
        // Another company's root: 3740.
        ui.espera(loja.tipo("3740"), loja.mensagem("3740"));
        t.digita("dbeCNPJCentralizada", "44555666000103");
        QCOMPARE(t.foco(), t.w("dbeCNPJCentralizada"));
        ui.verificaFim();
        // Same root 11222333 as kCnpj, a different branch; accepted with no dialog.
        t.digita("dbeCNPJCentralizada", "11222333000262");
        t.clica("btOk");
        QCOMPARE(t.tela.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString((*loja.emp())["CoCNPJCentralizada"]), QString("11222333000262"));
        QCOMPARE(QString::fromStdString((*loja.emp())["InCentralizada"]), QString("1"));
        QCOMPARE(QString::fromStdString((*loja.emp())["CoCNPJSindical"]), QString(""));
    }

    // The lookup button opens the code dialog modally, so this zero-delay timer runs inside its
    // loop. It picks the first item, searched through the whole tree, whose text starts with
    // "3304557".
    void consultaDeMunicipioPreencheOCodigo() {
        Loja loja;
        auto chave = loja.completo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, chave, TfmDadosEstab::Modo::Alteracao);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmConsultaCodigo*>(QApplication::activeModalWidget());
            QVERIFY(d);
            visto = true;
            auto itens = d->arvore()->findItems("3304557", Qt::MatchStartsWith | Qt::MatchRecursive);
            QVERIFY(!itens.isEmpty());
            d->ativa(itens.front());
        });
        // The CEP is of São Paulo: the evaluation of Rio de Janeiro with it moves the focus to the CEP.
        ui.espera(loja.tipo("0083"), loja.mensagem("0083"));
        t.clica("sbCodMunicipio");
        QVERIFY(visto);
        // The chosen code is shown in the field's mask as "33-04557", and the name is filled from
        // it.
        QCOMPARE(t.w("deMunicipio")->text(), QString("33-04557"));
        QCOMPARE(t.w("deNomeMunicipio")->text(), QString("RIO DE JANEIRO"));
        // The screen's focus (the window becomes active again after the lookup closes).
        QCOMPARE(t.tela.focusWidget(), t.w("deCEP"));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file. QTEST_MAIN creates the application and runs each private slot, with init and
// cleanup around every test.
QTEST_MAIN(TstDadosEstab)
#include "tst_dadosestab.moc"
