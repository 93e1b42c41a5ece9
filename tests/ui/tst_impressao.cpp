// The print wizard and the preview window, driven through their widgets offscreen.

#include "DadosTeste.h"
#include "reports/Catalogo.h"
#include "reports/LojaTeste.h"
#include "reports/RelatorioDeclaracao.h"
#include "reports/TextoPlano.h"
#include "reports/ui/AssistenteImpressao.h"
#include "reports/ui/Visualizacao.h"
#include "store/Banco.h"
#include "store/Referencias.h"
#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QtTest>

#include <sstream>

using namespace tevora;
using namespace tevora::relatorios;
using namespace tevora::relatorios::ui;
using teste::EstabelecimentoTeste;
using teste::InteracaoRoteirizada;

namespace {

// Drives the print wizard and the preview window offscreen against a store filled per test.
// Ambiente copies the test data into a temporary folder, writes the given establishments with
// GravaLoja, and marks the program as having no declaration when the list is empty. Its contexto
// hands the wizard a print context whose mostra appends each report to mostrados instead of
// showing it. estab builds establishments with numbered bonds, vaiParaSelecao steps the wizard to
// the selection page, and texto renders a captured report as plain text so tests can search it.
// Dialogs are answered by the scripted user, which each test primes with espera before the action
// that raises them.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<store::TdmTevora> dados;
    store::Banco* banco = nullptr;
    ValoresPrograma valores;
    InteracaoRoteirizada ui;
    std::unique_ptr<tevora::ui::ContextoTela> tela;
    std::vector<Documento> mostrados;

    // An empty list leaves the copied store untouched and sets semDeclaracao, the state in which
    // the first test expects only the protocol to be offered.
    explicit Ambiente(const std::vector<EstabelecimentoTeste>& loja) {
        dados = std::make_unique<store::TdmTevora>(copiaDados(pasta).toStdString());
        banco = &dados->banco();
        if (!loja.empty()) teste::GravaLoja(*banco, loja);
        valores.semDeclaracao = loja.empty();
        tela = std::make_unique<tevora::ui::ContextoTela>(tevora::ui::ContextoTela{*dados, ui, valores});
    }
    // The lambda captures this, so the returned context must not outlive the Ambiente. Each call
    // builds a new context.
    ContextoImpressao contexto() {
        ContextoImpressao c(*tela);
        c.mostra = [this](Documento d) { mostrados.push_back(std::move(d)); };
        return c;
    }
};

// Bond i gets the name EMPREGADO i and a PIS string of 1 followed by i in ten zero-padded digits;
// for example, i = 7 gives 10000000007 and i = 8001 gives 10000008001.
EstabelecimentoTeste estab(const std::string& inscricao, int vinculos, const std::string& razao = "EMPRESA") {
    EstabelecimentoTeste e;
    e.inscricao = inscricao;
    e.razao = razao;
    for (int i = 0; i < vinculos; ++i) {
        char pis[16];
        // The result is eleven characters plus the terminator, well inside the 16-byte buffer for
        // the counts used here.
        std::snprintf(pis, sizeof pis, "1%010d", i);
        e.vinculos.push_back({pis, "EMPREGADO " + std::to_string(i), "01022005"});
    }
    return e;
}

// Clicks near the right edge of the row, on its text rather than its check box, so each click
// toggles the row as a text click would.
void clicaTexto(QListWidget* lista, int linha) {
    QRect r = lista->visualItemRect(lista->item(linha));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
}

// From page 2 to page 4.
void vaiParaSelecao(AssistenteImpressao& a) {
    while (a.currentId() != AssistenteImpressao::Selecao) a.next();
}

// Renders the captured report to a string so tests can search for names in it.
std::string texto(Documento& d) {
    std::ostringstream out;
    EscreveTexto(d, out);
    return out.str();
}

} // namespace

class TstImpressao : public QObject {
    Q_OBJECT
private slots:
    void lojaVaziaSoOfereceOProtocolo() {
        // An empty store: the wizard starts on Inicio with Voltar disabled, and the declaration
        // option is disabled and unchecked.
        Ambiente amb({});
        AssistenteImpressao a(amb.contexto(), false);
        a.show();
        QCOMPARE(a.currentId(), int(AssistenteImpressao::Inicio));
        QCOMPARE(a.windowTitle(), QString("Assistente de Impressão"));
        auto* decl = a.findChild<QRadioButton*>("rbDeclaracao");
        auto* prot = a.findChild<QRadioButton*>("rbProtocolo");
        QVERIFY(!decl->isEnabled());
        QVERIFY(!decl->isChecked());
        QVERIFY(prot->isChecked());
        QVERIFY(!a.button(QWizard::BackButton)->isEnabled());
        // Screenshot for inspection only; nothing is compared.
        a.grab().save(QStringLiteral(TEVORA_BIN_DIR "/tela-impressao-1.png"));
    }

    void peloMenuAPagina2NaoTemVoltar() {
        Ambiente amb({estab("11222333000181", 1)});
        // true opens the wizard as from the menu: it starts on TipoRelatorio, and the Back button
        // is hidden, not merely disabled.
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        QCOMPARE(a.currentId(), int(AssistenteImpressao::TipoRelatorio));
        QVERIFY(!a.button(QWizard::BackButton)->isVisible());
        QCOMPARE(a.windowTitle(), QString("Assistente para Imprimir Declaração"));
        QVERIFY(a.findChild<QRadioButton*>("rbCompleto")->isChecked());
        a.grab().save(QStringLiteral(TEVORA_BIN_DIR "/tela-impressao-2.png"));
        a.next();
        a.grab().save(QStringLiteral(TEVORA_BIN_DIR "/tela-impressao-3.png"));
        // Cancel from page 3 on forgets the receipt number of a file under consultation.
        amb.valores.crea = "590123456789";
        a.reject();
        QCOMPARE(amb.valores.crea, std::string(" "));
    }

    void parcialComDoisMarcadosVoltaATotal() {
        Ambiente amb({estab("11222333000181", 2), estab("44555666000103", 1)});
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        vaiParaSelecao(a);
        auto* lista = a.findChild<ListaMarcavel*>("clEstabelecimentos");
        QCOMPARE(lista->count(), 2);
        clicaTexto(lista, 0);
        clicaTexto(lista, 1);
        QCOMPARE(lista->quantosMarcados(), 2);
        // Switching to Parcial with two rows ticked warns, and the wizard falls back to Total with
        // an empty employee list.
        amb.ui.espera(TipoDialogo::Aviso, "Não pode imprimir mais de um estabelecimento parcial por vez.");
        a.findChild<QRadioButton*>("rbParcial")->click();
        QVERIFY(a.findChild<QRadioButton*>("rbTotal")->isChecked());
        QCOMPARE(a.findChild<ListaMarcavel*>("clEmpregados")->count(), 0);
    }

    // From the keyboard: the arrows move without ticking, Space and Enter tick and untick.
    void espacoEEnterMarcamNaLista() {
        Ambiente amb({estab("11222333000181", 2), estab("44555666000103", 1)});
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        vaiParaSelecao(a);
        auto* lista = a.findChild<ListaMarcavel*>("clEstabelecimentos");
        lista->setFocus();
        lista->setCurrentRow(0);
        // Space ticks the current row; Down then only moves, leaving one row ticked; Return ticks
        // row 1; Space on it unticks it again.
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(lista->item(0)->checkState(), Qt::Checked);
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->quantosMarcados(), 1);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(lista->item(1)->checkState(), Qt::Unchecked);
    }

    void cliqueNoTextoAlternaEParcialTrocaOEstabelecimento() {
        // Three and two bonds, so the size of the employee list shows which establishment it
        // lists.
        Ambiente amb({estab("11222333000181", 3), estab("44555666000103", 2)});
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        vaiParaSelecao(a);
        auto* lista = a.findChild<ListaMarcavel*>("clEstabelecimentos");
        auto* empregados = a.findChild<ListaMarcavel*>("clEmpregados");
        // Each row starts with the formatted inscription, which is 18 characters long once the
        // dots, slash and dash are added.
        QCOMPARE(lista->item(0)->text().left(18), QString("11.222.333/0001-81"));
        // Three text clicks toggle row 0 on, off and on again, leaving it ticked before Parcial is
        // chosen.
        clicaTexto(lista, 0);
        QCOMPARE(lista->item(0)->checkState(), Qt::Checked);
        clicaTexto(lista, 0);
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        clicaTexto(lista, 0);
        a.findChild<QRadioButton*>("rbParcial")->click();
        // Parcial lists row 0's three bonds with none of them ticked.
        QCOMPARE(empregados->count(), 3);
        QCOMPARE(empregados->quantosMarcados(), 0);
        clicaTexto(lista, 1); // ticks the second, unticks the first, lists its employees
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
        QCOMPARE(empregados->count(), 2);
        // Parcial is one establishment: no "all" then.
        auto* todos = a.findChild<QCheckBox*>("cbTodosEstabelecimentos");
        // In Parcial the all-establishments box is disabled; it is enabled again under Total.
        QVERIFY(!todos->isEnabled());
        a.grab().save(QStringLiteral(TEVORA_BIN_DIR "/tela-impressao-4.png"));
        a.findChild<QRadioButton*>("rbTotal")->click();
        QVERIFY(todos->isEnabled());
        // In Total the box ticks both rows, and a second click unticks both.
        todos->click();
        QCOMPARE(lista->quantosMarcados(), 2);
        todos->click();
        QCOMPARE(lista->quantosMarcados(), 0);
        // Each line is read whole: the list is as wide as its longest line.
        QVERIFY2(lista->viewport()->width() >= lista->sizeHintForColumn(0),
                 qPrintable(QString::number(lista->viewport()->width()) + " < " +
                            QString::number(lista->sizeHintForColumn(0))));
    }

    void estabelecimentoDe8001VinculosListaExatamente8001EAvisa() {
        // 8002 bonds, one more than the employee list is expected to hold. Parcial must warn about
        // the number of employees and then list exactly 8001.
        Ambiente amb({estab("11222333000181", 8002)});
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        vaiParaSelecao(a);
        auto* lista = a.findChild<ListaMarcavel*>("clEstabelecimentos");
        clicaTexto(lista, 0);
        // Scripted before the Parcial click, because the warning opens inside that click.
        amb.ui.espera(TipoDialogo::Aviso, "Pode ocorrer problemas na visualização dos dados na tela,\n"
                                          "devido a quantidade de empregados cadastrados.");
        a.findChild<QRadioButton*>("rbParcial")->click();
        QCOMPARE(a.findChild<ListaMarcavel*>("clEmpregados")->count(), 8001);
    }

    void visualizarSemSelecaoAvisaEComSelecaoMostraADeclaracao() {
        Ambiente amb({estab("11222333000181", 3, "PRIMEIRA"), estab("44555666000103", 2, "SEGUNDA")});
        AssistenteImpressao a(amb.contexto(), true);
        a.show();
        vaiParaSelecao(a);
        // On the selection page CustomButton1 is the Visualizar button.
        auto* visualizar = a.button(QWizard::CustomButton1);
        QCOMPARE(visualizar->text(), QString("Visualizar &Relatório"));
        // With nothing ticked, Visualizar warns and no report reaches mostrados.
        amb.ui.espera(TipoDialogo::Aviso, "É necessário selecionar uma empresa antes de imprimir");
        QTest::mouseClick(visualizar, Qt::LeftButton);
        QVERIFY(amb.mostrados.empty());

        auto* lista = a.findChild<ListaMarcavel*>("clEstabelecimentos");
        // Row 1 is SEGUNDA. Under Parcial an employee is also required, so the next click only
        // warns.
        clicaTexto(lista, 1);
        a.findChild<QRadioButton*>("rbParcial")->click();
        amb.ui.espera(TipoDialogo::Aviso, "É necessário selecionar um empregado antes de imprimir");
        QTest::mouseClick(visualizar, Qt::LeftButton);
        auto* empregados = a.findChild<ListaMarcavel*>("clEmpregados");
        // Ticking employee 1 lets Visualizar produce one report limited to SEGUNDA and EMPREGADO
        // 1, with neither PRIMEIRA nor EMPREGADO 0.
        clicaTexto(empregados, 1);
        QTest::mouseClick(visualizar, Qt::LeftButton);
        QCOMPARE(amb.mostrados.size(), size_t(1));
        std::string t = texto(amb.mostrados[0]);
        QVERIFY(t.find("SEGUNDA") != std::string::npos);
        QVERIFY(t.find("PRIMEIRA") == std::string::npos);
        QVERIFY(t.find("EMPREGADO 1") != std::string::npos);
        QVERIFY(t.find("EMPREGADO 0") == std::string::npos);
        QVERIFY(t.find("Relatório Completo do Estabelecimento") != std::string::npos);
        QVERIFY(visualizar->isEnabled());
    }

    void visualizacaoSemImpressoraSoSalvaPdf() {
        Ambiente amb({estab("11222333000181", 40)});
        // The printer check is replaced with one that reports no printer. The last line passes an
        // empty function to clear this override.
        DefineHaImpressora([] { return false; });
        SelecaoDeclaracao s;
        // One establishment, with prefix 00.
        s.estabelecimentos = {{"11222333000181", "00"}};
        // The preview is built directly, without the wizard. With HaImpressora() reporting no
        // printer, printing is off and only PDF saving is available.
        TfmVisualizacao v(RelatorioDeclaracao(*amb.banco, s, {}, false), amb.ui, HaImpressora());
        v.show();
        QCOMPARE(v.windowTitle(), QString("Visualização do Relatório"));
        QVERIFY(v.windowState() & Qt::WindowMaximized);
        QVERIFY(!v.findChild<QAction*>("acImprimir")->isEnabled());
        QVERIFY(v.findChild<QAction*>("acSalvarPdf")->isEnabled());
        QVERIFY(v.paginas() >= 1);
        // The preview opens maximized at zoom 1.0 with at least one page.
        QCOMPARE(v.previa()->zoomFactor(), 1.0);
        v.grab().save(QStringLiteral(TEVORA_BIN_DIR "/tela-visualizacao.png"));
        // Printing without a printer is an error and prints nothing.
        amb.ui.espera(TipoDialogo::Erro, "Não é possível imprimir: não há impressoras instaladas.");
        // Asked to print with no printer, MostraRelatorio returns false and raises the scripted
        // error.
        QVERIFY(!MostraRelatorio(nullptr, Cartela({}), Destino::Imprimir, amb.ui));
        DefineHaImpressora({});
    }
};

QTEST_MAIN(TstImpressao)
#include "tst_impressao.moc"
