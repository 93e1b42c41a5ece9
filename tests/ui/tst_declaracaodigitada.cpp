// A declaration keyed from nothing through the entry screens as a person would (the new
// declaration, its establishment, three bonds, the responsible party), then recorded through the
// recording wizard; the file written is analysed again from its bytes: sealed, structure sound,
// and the consistency run finds no error in it.

#include "LojaGravacao.h"
#include "consistency/ConsisteDeclaracao.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmDadosEmpreg.h"
#include "entry/ui/TfmDadosEstab.h"
#include "entry/ui/TfmDadosResp.h"
#include "entry/ui/TfmNovaDecl.h"
#include "fileformat/Analisador.h"
#include "recording/Selo.h"
#include "recording/ui/AssistenteGravacao.h"
#include "reports/Catalogo.h"
#include "store/Consulta.h"
#include "support/InteracaoCalada.h"
#include "support/gerador/Digitos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace tevora;
using namespace tevora::ui;
using store::Registro;
using teste::LojaGravacao;
using P = AssistenteGravacao::Pagina;

namespace {

// Every inscription keyed in this file, for the declaration, the establishment and the responsible
// party, and the establishment column in the expected rows of te8Vinc.
const char* kCnpj = "11222333000181";

// Builds a distinct PIS for bond `n` by trying bases "120" plus a seven-digit counter that starts
// at n*10, and returns the first one for which comDigitoPis gives a non-empty result, so bases it
// rejects are skipped. For n=1 the first base tried is "1200000010". The loop has no bound and
// ends only when a base is accepted.
std::string pis(int n) {
    for (int k = n * 10;; ++k) {
        auto p = gerador::comDigitoPis("120" + QString::number(k).rightJustified(7, '0').toStdString());
        if (!p.empty()) return p;
    }
}
// Builds a CPF for bond `n` from the nine-digit base "3" plus n padded to eight digits; for n=2
// the base is "300000002", and comDigitosCpf supplies the check digits.
QString cpf(int n) {
    return QString::fromStdString(
        gerador::comDigitosCpf("3" + QString::number(n).rightJustified(8, '0').toStdString()));
}

// Keys into the named fields of one screen, leaving each with Tab as a person would.
struct Teclado {
    // The screen whose children are looked up by object name; the reference must outlive the
    // Teclado.
    QWidget& tela;
    // Finds a child of type T by object name; a missing control stops the whole run through qFatal
    // rather than failing a single check, since every later step would act on a null pointer.
    template <class T = QLineEdit> T* w(const char* nome) {
        auto* x = tela.findChild<T*>(nome);
        if (!x) qFatal("sem o controle %s", nome);
        return x;
    }
    // Object name of the widget holding the focus, or "-" when none does, so the focus checkpoints
    // compare plain strings.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-"; }
    // Sends the key to whatever widget has the focus and then processes events, so any focus move
    // the key causes has settled before the next key or check.
    void tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // Keys `texto` where the focus is and leaves with Enter.
    void aqui(const QString& texto) {
        // With empty text only Enter is sent, which leaves a field as it stands.
        if (!texto.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(Qt::Key_Return);
    }
    // Keys into a named field as a person would: it first shows the tab page that holds the field,
    // then selects the old text so the typed text replaces it, and leaves with Tab so the field's
    // exit handling runs before the next field.
    void digita(const char* campo, const QString& texto) {
        auto* e = w(campo);
        mostraPagina(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Makes `e` visible by setting the current page of every QTabWidget on the screen whose page
    // contains it; nested tab widgets are each handled because findChildren returns all of them.
    void mostraPagina(QWidget* e) {
        for (auto* abas : tela.findChildren<QTabWidget*>())
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(e)) abas->setCurrentIndex(i);
    }
    // A real mouse click on the named button, followed by event processing so that dialogs and
    // results it triggers are handled before returning.
    void clica(const char* botao) {
        QTest::mouseClick(w<QAbstractButton>(botao), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

// te8ErrWa's rows of one kind, one a line with the catalogue's text, for a failing comparison.
QString falhas(LojaGravacao& loja, const char* tipo) {
    // Stays empty when the table does not exist, so a run that wrote no errors yields an empty
    // failure message.
    QString r;
    // The query would fail without te8ErrWa, so the table's existence is checked first.
    if (!loja.banco().existeTabela("te8ErrWa")) return r;
    auto q = loja.banco().consulta("SELECT tiporegistro, copispasep, retorno, lbl, Conteudo FROM te8ErrWa "
                                   "WHERE errwar = ? ORDER BY Sequencial, rid");
    // `tipo` selects the row kind, such as "err"; rows come in Sequencial order, then rid.
    q.liga(1, tipo);
    while (q.proxima())
        r += QString::fromStdString(q.texto(0) + " " + q.texto(1) + " " + q.texto(2) + " " + q.texto(3) + " [" +
                                    q.texto(4) + "] " + loja.mensagem(q.texto(2))) +
             "\n";
    // One line per row: record type, PIS, return code, label, the content in brackets, then the
    // catalogue text for that return code.
    return r;
}

// One bond as the employee screen keys it.
struct Vinculo {
    // Keyed into dePisPasep and listed in the expected te8Vinc rows.
    std::string pis;
    // Dates are keyed as digits without separators (for example "15061980"), and amounts in the
    // screen's own format ("1.500,00"). An empty dataDesligamento skips the termination steps, and
    // an empty aviso skips the notice field and its confirmation.
    QString nome, nascimento, sexo, cpf, admissao, tipoAdmissao, cbo, causa, dataDesligamento, aviso;
    // Inclusive range of the months whose salary field is keyed with `salario`.
    int primeiroMes, ultimoMes; // 1..12
    QString salario;
};

} // namespace

// Drives the entry screens and the recording wizard in one test. The screens hand over to one
// another through the hooks in TfmNovaDecl::entrega and Aberturas::global, which the test
// replaces, so these globals are saved first and restored at the end.
class TstDeclaracaoDigitada : public QObject {
    Q_OBJECT
    TfmNovaDecl::Entrega entregaGuardada_;
    // Copies of the global hooks taken in initTestCase and put back in cleanupTestCase, so the
    // replacements made by the test functions do not outlive this test case.
    Aberturas aberturasGuardadas_;

    // Fills in the new-declaration screen. The entrega hook is replaced so that Ok stores the
    // record it hands over in `entregue` instead of opening the next screen, and the test then
    // checks that record's inscription.
    void novaDeclaracao(LojaGravacao& loja) {
        std::optional<Registro> entregue;
        TfmNovaDecl::entrega() = [&](ContextoTela&, const Registro& r, QWidget*) { entregue = r; };
        // Registers the message with code 3625 as expected before the screen is opened, because it
        // comes up during the steps that follow.
        loja.esperaMensagem("3625");
        TfmNovaDecl tela(*loja.tela);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        Teclado t{tela};
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("deInscricao", kCnpj);
        t.digita("dePrefixo", "");
        t.digita("deRazao", "padaria boa vista ltda");
        t.digita("deUsoEmpresa", "matriz");
        t.clica("btOk");
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QVERIFY(entregue);
        QCOMPARE(QString::fromStdString((*entregue)["CoCgcCeiEstabelecimento"]), QString(kCnpj));
    }

    // Ok of a new establishment goes on to the employee screen of its first bond: `primeiro`.
    void estabelecimento(LojaGravacao& loja, const Vinculo& primeiro) {
        bool aberta = false;
        // The checks sit in a lambda that is called at once because QVERIFY and QCOMPARE return
        // from the enclosing function, and this hook must return a bool.
        Aberturas::global().dadosEmpreg = [&](ContextoTela&, const Registro& estab, const Registro* v, QWidget*) {
            aberta = true;
            [&] {
                // A null bond pointer means a new bond, and the name keyed in lower case must
                // arrive in upper case.
                QVERIFY(!v);
                QCOMPARE(QString::fromStdString(estab["NoRazaoEstabelecimento"]), QString("PADARIA BOA VISTA LTDA"));
            }();
            vinculo(loja, primeiro);
            return true;
        };
        // Once the first bond is saved the establishment's bonds are listed; the next ones are keyed
        // here straight into the employee screen.
        std::string navegador = "não aberto";
        Aberturas::global().conEmpreg = [&](ContextoTela&, const Registro&, const std::string& pis, QWidget*) {
            navegador = pis;
        };
        TfmDadosEstab tela(*loja.tela, TfmDadosEstab::Modo::Novo, {"2009", kCnpj, "00"});
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        Teclado t{tela};
        // The new screen must open with the focus on the first address field, since every later
        // aqui() depends on this order.
        QCOMPARE(t.foco(), QString("deLogradouro"));
        t.aqui("rua das flores");
        t.aqui("120");
        t.aqui("sala 3");
        t.aqui("centro");
        t.aqui("01310100");
        t.aqui("3550308");
        // Keying the municipality code must fill in the municipality's name field.
        QCOMPARE(t.w("deNomeMunicipio")->text(), QString("SAO PAULO"));
        t.aqui("11");
        t.aqui("32145678");
        t.aqui("contato@padaria.com.br");
        QCOMPARE(t.foco(), QString("deCNAE"));
        t.aqui("1091100"); // bakery
        t.aqui("2062");
        t.aqui("2");
        t.aqui("5");
        QCOMPARE(t.foco(), QString("rbPorte1"));
        // Space checks the focused radio button and Enter moves on; Right moves among the buttons
        // of one group, which is how "Não" is chosen in the groups below.
        t.tecla(Qt::Key_Space);
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("rbSimplesNao"));
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("rbPatSim"));
        t.tecla(Qt::Key_Right); // "Não"
        t.tecla(Qt::Key_Space);
        QVERIFY(t.w<QRadioButton>("rbPatNao")->isChecked());
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("rbCentralizadaSim"));
        t.tecla(Qt::Key_Right);
        t.tecla(Qt::Key_Space);
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("deSindical"));
        t.aqui("37115367003500");
        t.aqui("1.234,56");
        QCOMPARE(t.foco(), QString("rbSindicatoSim"));
        t.tecla(Qt::Key_Right);
        t.tecla(Qt::Key_Space);
        t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("deAssistencial"));
        // Four Enters pass the remaining fields unchanged, leaving the focus on Ok, which Space
        // presses.
        for (int i = 0; i < 4; ++i) t.tecla(Qt::Key_Return);
        QCOMPARE(t.foco(), QString("btOk"));
        t.tecla(Qt::Key_Space);
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QVERIFY(aberta);
        // An empty string means conEmpreg was called with an empty PIS, not a specific bond.
        QCOMPARE(QString::fromStdString(navegador), QString());
    }

    void vinculo(LojaGravacao& loja, const Vinculo& b) {
        // Throws if no establishment is recorded; the bond always goes to the first one.
        Registro estab = loja.estabelecimentos().at(0);
        // A null bond makes this a new bond on the employee screen.
        TfmDadosEmpreg tela(*loja.tela, estab, nullptr);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        Teclado t{tela};
        t.digita("dePisPasep", QString::fromStdString(b.pis));
        t.digita("deNomeEmpregado", b.nome);
        t.digita("deNascimento", b.nascimento);
        t.digita("deRaca", "2");
        t.w<QRadioButton>("dgDeficienciaNao")->setChecked(true);
        // Index 0 is chosen for sex "1" and index 1 for anything else.
        t.w<QComboBox>("cbSexo")->setCurrentIndex(b.sexo == "1" ? 0 : 1);
        t.digita("deNacionalidade", "10");
        t.digita("deInstrucao", "07");
        t.digita("deCarteiraTrab", "01234567");
        t.digita("deCarteiraTrabSerie", "00123");
        t.digita("deCPF", b.cpf);
        t.digita("deAdmissao", b.admissao);
        t.digita("deTipoAdmissao", b.tipoAdmissao);
        t.digita("edSalario", b.salario);
        t.digita("deHoras", "44");
        t.digita("deTipoSalContratual", "1");
        t.digita("deCBO", b.cbo);
        t.digita("deVinculo", "10");
        t.digita("deCodDeslig", b.causa);
        if (!b.dataDesligamento.isEmpty()) {
            // The confirmation is registered before the termination date is keyed because it comes
            // up when that field is left, and only for bonds with a notice amount.
            if (!b.aviso.isEmpty())
                loja.ui.espera(TipoDialogo::Confirmacao, "O Aviso Prévio foi indenizado?", Botao::Sim);
            t.digita("deDataDeslig", b.dataDesligamento);
            // Leaving the termination date must fill in its year field; the lambda keeps a failed
            // QCOMPARE from returning out of vinculo.
            [&] { QCOMPARE(t.w("deAnoDeslig")->text(), QString("2009")); }();
        }
        if (!b.aviso.isEmpty()) t.digita("edAvisoPrevio", b.aviso);
        t.digita("deMunicipioTrabalho", "3550308");
        // The "not unionised" button may sit on another tab, so its page is shown before it is
        // clicked.
        t.mostraPagina(t.w<QRadioButton>("dbrSindicalizadoNao"));
        t.clica("dbrSindicalizadoNao");
        static const char* kMeses[] = {"edJaneiro",  "edFevereiro", "edMarco",    "edAbril",
                                       "edMaio",     "edJunho",     "edJulho",    "edAgosto",
                                       "edSetembro", "edOutubro",   "edNovembro", "edDezembro"};
        // Keys the salary into each month from primeiroMes to ultimoMes; for the bond admitted in
        // February (2 to 12) the fields run from edFevereiro to edDezembro, and kMeses[m - 1]
        // turns the 1-based month into an index.
        for (int m = b.primeiroMes; m <= b.ultimoMes; ++m) t.digita(kMeses[m - 1], b.salario);
        // No termination amount was keyed: Ok reminds of them, and records.
        if (!b.dataDesligamento.isEmpty()) loja.esperaMensagem("3758");
        t.clica("btOk");
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        // Accepted alone does not prove that the bond was recorded, so the exit state is checked
        // as well.
        QVERIFY(tela.saida() == TfmDadosEmpreg::Saida::Gravado);
    }

    // Fills in the responsible party's screen with the same inscription as the declaration; the
    // CEP and municipality are keyed as digits only.
    void responsavel(LojaGravacao& loja) {
        TfmDadosResp tela(*loja.tela);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        Teclado t{tela};
        t.w<QRadioButton>("rbCnpj")->click();
        t.digita("mdInscricao", kCnpj);
        t.digita("deNome", "padaria boa vista ltda");
        t.digita("deLogradouro", "RUA DAS FLORES");
        t.digita("deNumero", "120");
        t.digita("deBairro", "CENTRO");
        t.digita("deCep", "01310100");
        t.digita("deCodMunicipio", "3550308");
        t.digita("deDDD", "11");
        t.digita("deTelefone", "32145678");
        t.digita("deCpfResponsavel", "21586328956");
        t.digita("deNomeResp", "JOSE DA SILVA");
        t.digita("deDataNascResp", "15051970");
        t.digita("deEmail", "contato@padaria.com.br");
        t.clica("btOk");
        QCOMPARE(tela.result(), int(QDialog::Accepted));
    }

    // The recording wizard from its welcome page to the file; the path of the file written.
    QString grava(LojaGravacao& loja) {
        // false opens the wizard for an ordinary recording rather than a rectification.
        AssistenteGravacao a(*loja.tela, false);
        // Reports the wizard would show are stored in loja.mostrados instead of being opened.
        a.mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
        // No removable drives are offered, so only the hard disk can be chosen on the result page.
        a.removiveis = [] { return std::vector<std::filesystem::path>{}; };
        a.show();
        a.next();
        // Each page check sits in a lambda called at once, because QCOMPARE returns and this
        // function must return a QString.
        [&] { QCOMPARE(a.currentId(), int(P::Estabelecimentos)); }();
        a.currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
        a.next();
        [&] {
            QCOMPARE(a.currentId(), int(P::Responsavel));
            QCOMPARE(a.currentPage()->findChild<QLineEdit*>("deNumero")->text(), QString("120"));
        }();
        a.next();
        [&] {
            QCOMPARE(a.currentId(), int(P::Resultado));
            // Reaching the result page runs the consistency check; on failure the message lists
            // the error rows through falhas().
            QVERIFY2(relatorios::ContaErros(loja.banco(), false) == 0, qPrintable(falhas(loja, "err")));
        }();
        auto* drive = a.currentPage()->findChild<QComboBox*>("cbDrive");
        drive->setCurrentIndex(drive->findText("Drive C:"));
        a.currentPage()->findChild<QLineEdit*>("deDataGeracao")->setText("15012010");
        a.next();
        [&] { QCOMPARE(a.currentId(), int(P::Conclusao)); }();
        QStringList arquivos = loja.arquivos();
        // The path is given only when exactly one file was written, and an empty string otherwise,
        // which the caller checks.
        return arquivos.size() == 1 ? loja.pasta.filePath("Transmite/" + arquivos[0]) : QString();
    }

private slots:
    void initTestCase() {
        entregaGuardada_ = TfmNovaDecl::entrega();
        aberturasGuardadas_ = Aberturas::global();
    }
    void cleanupTestCase() {
        TfmNovaDecl::entrega() = entregaGuardada_;
        Aberturas::global() = aberturasGuardadas_;
    }

    // Keys a complete declaration, records it, then reads the file back as one coming from
    // elsewhere and compares what the store holds with what was keyed.
    void declaracaoDigitadaGravadaEAnalisadaSemErros() {
        LojaGravacao loja(0);
        novaDeclaracao(loja);
        // Three bonds cover a full year, an admission during the year and a dismissal with the
        // notice paid.
        const Vinculo vinculos[] = {
            // All year, admitted before it.
            {pis(1), "maria da silva", "15061980", "2", cpf(1), "10032005", "2", "848305", "", "", "", 1, 12,
             "1.500,00"},
            // Admitted in February.
            {pis(2), "joao pereira", "02021990", "1", cpf(2), "02022009", "2", "848305", "", "", "", 2, 12, "1.100,00"},
            // Dismissed without cause in June, the notice paid.
            {pis(3), "ana souza", "20111975", "2", cpf(3), "01082007", "2", "411005", "11", "1506", "1.300,00", 1, 6,
             "1.300,00"},
        };
        estabelecimento(loja, vinculos[0]);
        for (const auto& b : {vinculos[1], vinculos[2]}) {
            // A QVERIFY failing inside a helper only returns from that helper, so the test checks
            // for a failure itself before going on.
            if (QTest::currentTestFailed()) return;
            vinculo(loja, b);
        }
        if (QTest::currentTestFailed()) return;
        auto e = loja.estabelecimentos();
        QCOMPARE(e.size(), size_t(1));
        // The establishment's bond count must be three once all the bonds have been recorded.
        QCOMPARE(QString::fromStdString(e[0]["NuVinculosEstabelecimento"]), QString("000003"));
        responsavel(loja);
        loja.valores.semDeclaracao = false;

        const QString arquivo = grava(loja);
        QVERIFY(!arquivo.isEmpty());
        QVERIFY(arquivo.endsWith("G.dec"));
        // The recorded file must carry a valid seal.
        QVERIFY(recording::ComparaHash(arquivo.toStdString()));

        // The file read back as the analyser reads a file from elsewhere.
        teste::InteracaoCalada calada;
        consistencia::ContadorErroAviso contador;
        // The analyser reads the file with a silent interaction and a counter of errors and
        // warnings; it must reach the "consistida" state, and the consistency result must hold no
        // errors.
        auto r = fileformat::AnalisaArquivo(arquivo.toStdString(), *loja.dados, calada, contador);
        QVERIFY(r.situacao == fileformat::ResultadoAnalisador::Situacao::Consistida);
        QVERIFY2(!consistencia::TemErros(r.consistencia), qPrintable(falhas(loja, "err")));
        // What was keyed is what the file holds.
        QStringList lidos;
        // Rows are sorted by PIS so that they line up with the expected list; its order follows
        // pis(1..3), whose first bases grow with n.
        auto q = loja.banco().consulta("SELECT CoCgcCeiEstabelecimento, CoPisPasepEmpregado, NoEmpregado, "
                                       "VaJaneiroEmpregado, VaDezembroEmpregado, CoCausaDesligamento, "
                                       "DaDesligamentoEmpregado, VaAvisoPrevioEmpregado, CoMunicipioTrabalho FROM "
                                       "te8Vinc ORDER BY CoPisPasepEmpregado");
        while (q.proxima()) {
            QStringList linha;
            // The nine selected columns are joined with spaces into one line per bond.
            for (int i = 0; i < 9; ++i) linha << QString::fromStdString(q.texto(i));
            lidos << linha.join(' ');
        }
        const QString cnpj = kCnpj, municipio = "3550308";
        // Amounts are compared as stored: "1.500,00" becomes 150000 cents, padded to nine digits
        // as "000150000". João has no January salary (000000000), and Ana, dismissed in June, has
        // none for December. Only Ana has cause 11, the date 1506 and a notice amount.
        const QStringList esperados = {cnpj + " " + QString::fromStdString(pis(1)) +
                                           " MARIA DA SILVA 000150000 000150000 00 0000 000000000 " + municipio,
                                       cnpj + " " + QString::fromStdString(pis(2)) +
                                           " JOAO PEREIRA 000000000 000110000 00 0000 000000000 " + municipio,
                                       cnpj + " " + QString::fromStdString(pis(3)) +
                                           " ANA SOUZA 000130000 000000000 11 1506 000130000 " + municipio};
        QCOMPARE(lidos, esperados);
        // Fails if any scripted interaction was registered but never happened.
        loja.ui.verificaFim();
    }
};

QTEST_MAIN(TstDeclaracaoDigitada)
#include "tst_declaracaodigitada.moc"
