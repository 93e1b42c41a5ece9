// The import wizard driven through its widgets offscreen: a small file brought into the store,
// the choice of establishments, a cancel that leaves the store as it was, the structure-error page.

#include "DadosTeste.h"
#include "base/ui/Comandos.h"
#include "fileformat/ui/AssistenteImportacao.h"
#include "reports/TextoPlano.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"

#include <QTimer>
#include <QtTest>

#include <map>
#include <sstream>

using namespace tevora;
using teste::InteracaoRoteirizada;
using tevora::fileformat::ui::AssistenteImportacao;
using tevora::fileformat::ui::TfmImporta01;
using tevora::fileformat::ui::TfmImporta02;

namespace {

using Linha = std::map<std::string, std::string>;

// Drives the import wizard offscreen through its buttons, typed text and list clicks, using a copy
// of the test store in a temporary folder. A scripted user answers the dialogs that each test
// announces with espera before the action that raises them, and verificaFim checks that every
// announced dialog was shown. Ambiente builds the store and screen context and writes a small
// declaration file; the helpers type a path on the first page, advance, and tick list rows. Each
// test then reads the tables back as column-name maps to check what the import wrote, and checks
// that the work tables are gone once the wizard closes.
constexpr const char* kCnpjD = "11444777000161";

// Per-test fixture. pasta is declared first, so the temporary folder exists before dados opens its
// copy there and is destroyed last, after everything that uses it.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<store::TdmTevora> dados;
    ValoresPrograma valores;
    InteracaoRoteirizada ui;
    // Built in the constructor from dados, ui and valores, so it is declared after them and
    // destroyed before them.
    std::unique_ptr<tevora::ui::ContextoTela> tela;

    Ambiente() {
        // The store opens on the path copiaDados returns for this fixture's own temporary folder,
        // so one test's imports never reach another's store.
        dados = std::make_unique<store::TdmTevora>(copiaDados(pasta).toStdString());
        tela = std::make_unique<tevora::ui::ContextoTela>(tevora::ui::ContextoTela{*dados, ui, valores});
    }

    // Walks the table in natural order and turns each record into a map from column name to value.
    // An empty vector means the table has no rows; for example, two imported bonds give two maps
    // keyed by names such as CoCgcCeiEstabelecimento.
    std::vector<Linha> linhas(const char* tabela) {
        std::vector<Linha> r;
        store::Tabela t = dados->banco().abre(tabela);
        store::Cursor c = t.percorreNatural();
        while (c.proximo()) {
            Linha l;
            // Index i pairs the column name with the value at the same position of the current
            // record.
            for (size_t i = 0; i < c.registro().tamanho(); ++i)
                l[c.registro().colunas()[i].nome] = c.registro().valor(i);
            r.push_back(std::move(l));
        }
        dados->banco().fechaTudo();
        return r;
    }

    // The work tables still in the data folder (they hold the file's personal data).
    QStringList tabelasDeTrabalho() {
        QStringList r;
        // Only tables that exist are listed, so a test that expects all of them gone compares the
        // result with an empty list.
        for (const char* t : {"te8Emp", "te8Vinc", "te8Resp", "te8Imp", "te8Stru"})
            if (dados->banco().existeTabela(t)) r << t;
        return r;
    }

    // Two establishments of the base year: kCnpjD with three bonds, kCnpjC with two.
    QString arquivo() {
        teste::Declaracao d;
        d.cabecalho(kCnpjD);
        // One counter runs across both establishments, so the five bonds get distinct PIS numbers:
        // three under kCnpjD, then two under kCnpjC.
        long pis = 12000000000;
        // kCnpjD is written first and kCnpjC second. The tests below rely on kCnpjC being row 1 of
        // the choice list.
        for (auto [inscricao, vinculos] : {std::pair{kCnpjD, 3}, {teste::kCnpjC, 2}}) {
            d.estabelecimento(inscricao, "00", false);
            for (int i = 0; i < vinculos; ++i) d.vinculo(std::to_string(pis++));
        }
        d.fechamento();
        // The file sits in the fixture's temporary folder and goes away with it.
        QString f = pasta.filePath("KIVO2009.TXT");
        d.grava(f.toStdString());
        return f;
    }
};

// Saves a picture of the widget under the build tree's telas folder, creating the folder when
// needed. It checks nothing.
void grava(QWidget& w, const char* nome) {
    QDir().mkpath(TEVORA_BIN_DIR "/telas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/telas/importacao_" + nome + ".png");
}

// Clicks five pixels inside the right edge of the row, away from the check box, so ticking is
// exercised through a click on the row's text.
void clicaTexto(QListWidget* lista, int linha) {
    QRect r = lista->visualItemRect(lista->item(linha));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
}

// The static_cast assumes the Escolha page is a TfmImporta02.
TfmImporta02& escolha(AssistenteImportacao& a) {
    return *static_cast<TfmImporta02*>(a.page(AssistenteImportacao::Escolha));
}

// On the choice page this same button reads Concluir, so advancing there starts the import.
void avanca(AssistenteImportacao& a) { a.button(QWizard::NextButton)->click(); }

// Page 1 with `arquivo` typed in, then Avançar.
void analisa(AssistenteImportacao& a, const QString& arquivo) {
    auto* pagina = static_cast<TfmImporta01*>(a.page(AssistenteImportacao::Arquivo));
    // Next starts disabled while the path field is empty and must turn enabled once text is typed.
    // A failing QVERIFY here returns only from this helper, not from the calling test.
    QVERIFY(!a.button(QWizard::NextButton)->isEnabled());
    // keyClicks types the path one key at a time, so the page reacts as it would to a user typing.
    QTest::keyClicks(pagina->arquivo(), arquivo);
    QVERIFY(a.button(QWizard::NextButton)->isEnabled());
    avanca(a);
}

} // namespace

class TstImportacao : public QObject {
    Q_OBJECT
private slots:
    void importaOEstabelecimentoEscolhido() {
        Ambiente amb;
        QString f = amb.arquivo();
        // false selects the current base-year import, as the title below shows; passing true gives
        // the previous-year wizard.
        AssistenteImportacao a(*amb.tela, false);
        std::vector<relatorios::Documento> mostrados;
        // Reports the wizard would display are collected here instead of opening a window.
        a.mostra = [&](relatorios::Documento d) { mostrados.push_back(std::move(d)); };
        a.show();
        QCOMPARE(a.windowTitle(), QString("Assistente para Importação de Estabelecimentos (Declaração Ano-Base "
                                          "Atual - Ano 2009)"));
        grava(a, "1_arquivo_vazio");
        analisa(a, f);
        // A well-formed file goes from analysis straight to the choice page.
        QCOMPARE(a.currentId(), int(AssistenteImportacao::Escolha));
        auto* lista = escolha(a).lista();
        QCOMPARE(lista->count(), 2);
        QVERIFY(lista->item(1)->text().startsWith("12.345.678/0001-95  00  "));
        QCOMPARE(a.button(QWizard::NextButton)->text(), QString("C&oncluir"));

        // Nothing ticked: the catalogue's 1301, and the page stays.
        amb.ui.espera(TipoDialogo::Aviso, "Nenhum estabelecimento selecionado. Selecione ao menos um.");
        // With nothing ticked, the wizard warns and stays on Escolha. espera is set before the
        // click because the dialog opens inside it.
        avanca(a);
        amb.ui.verificaFim();
        QCOMPARE(a.currentId(), int(AssistenteImportacao::Escolha));

        // Ticks kCnpjC's row only.
        clicaTexto(lista, 1);
        QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        grava(a, "2_escolha");
        // The store has no responsible party: the file's is offered, and taken.
        amb.ui.esperaContendo(TipoDialogo::Confirmacao,
                              "A declaração ainda não tem responsável cadastrado.\nDeseja usar o responsável "
                              "informado no arquivo importado (",
                              Botao::Sim);
        // Answering Sim takes the file's responsible party; the import then runs and the wizard
        // moves to Concluida.
        avanca(a);
        amb.ui.verificaFim();
        QCOMPARE(a.currentId(), int(AssistenteImportacao::Concluida));
        grava(a, "3_concluida");
        // The single responsible row carries the file's name, which shows that the Sim answer was
        // applied.
        auto resp = amb.linhas("BD8RESP");
        QCOMPARE(resp.size(), size_t(1));
        QVERIFY(!resp[0]["NoResponsavelArquivo"].empty());

        // Only the ticked establishment and its two bonds are stored; none of kCnpjD's three bonds
        // are.
        auto emp = amb.linhas("BD8EMP");
        QCOMPARE(emp.size(), size_t(1));
        QCOMPARE(emp[0]["CoCgcCeiEstabelecimento"], std::string(teste::kCnpjC));
        QCOMPARE(emp[0]["AnBase"], std::string("2009"));
        auto vinc = amb.linhas("BD8VINC");
        QCOMPARE(vinc.size(), size_t(2));
        for (auto& v : vinc) QCOMPARE(v["CoCgcCeiEstabelecimento"], std::string(teste::kCnpjC));
        // The run summary counts two bonds imported and none duplicated, matching kCnpjC's two
        // bonds in a store that had none.
        auto imp = amb.linhas("te8Imp");
        QCOMPARE(imp.size(), size_t(1));
        QCOMPARE(imp[0]["NuTotalImportados"], std::string("2"));
        QCOMPARE(imp[0]["NuTotalDuplicados"], std::string("0"));

        // CustomButton1 passes the import report to mostra; its plain text must name the imported
        // establishment.
        a.button(QWizard::CustomButton1)->click();
        QCOMPARE(mostrados.size(), size_t(1));
        std::ostringstream texto;
        relatorios::EscreveTexto(mostrados[0], texto);
        QVERIFY2(texto.str().find("12.345.678/0001-95") != std::string::npos, texto.str().c_str());
        // The work tables survive until Finish and must all be removed by it.
        QVERIFY(!amb.tabelasDeTrabalho().isEmpty());
        a.button(QWizard::FinishButton)->click();
        QCOMPARE(a.result(), int(QDialog::Accepted));
        QCOMPARE(amb.tabelasDeTrabalho(), QStringList());
    }

    void selecionarTodosECancelarNoMeioNaoMudaALoja() {
        Ambiente amb;
        QString f = amb.arquivo();
        AssistenteImportacao a(*amb.tela, false);
        a.show();
        analisa(a, f);
        auto& pagina = escolha(a);
        QTest::mouseClick(pagina.selecionarTodos(), Qt::LeftButton);
        QCOMPARE(pagina.lista()->quantosMarcados(), 2);
        // Cancelar pressed while the import runs; the user confirms the stop.
        amb.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        // The single-shot timer runs once control is back in the event loop during the import;
        // reject there stands for pressing Cancelar.
        QTimer::singleShot(0, &a, [&a] {
            grava(a, "2b_importando");
            a.reject();
        });
        avanca(a);
        amb.ui.verificaFim();
        // After the confirmed stop, the wizard stays open on Escolha, and nothing from the file
        // reaches the final tables or the summary.
        QCOMPARE(a.currentId(), int(AssistenteImportacao::Escolha));
        QVERIFY(a.isVisible());
        QVERIFY(amb.linhas("BD8EMP").empty());
        QVERIFY(amb.linhas("BD8VINC").empty());
        QVERIFY(amb.linhas("te8Imp").empty());
        // Cancelar on the page itself closes the wizard.
        a.button(QWizard::CancelButton)->click();
        QCOMPARE(a.result(), int(QDialog::Rejected));
        QVERIFY(amb.linhas("BD8EMP").empty());
        QCOMPARE(amb.tabelasDeTrabalho(), QStringList());
    }

    void osDoisComandosAbremOAssistente() {
        // Only the command registry is checked: each import command must open a screen and use
        // ControlaBotoes afterwards. No wizard is built.
        for (const char* acao : {"miImpAnterior", "miImpAtual"}) {
            const auto* tela = tevora::ui::RegistroComandos::global().tela(acao);
            QVERIFY2(tela && tela->abre, acao);
            QVERIFY(tela->depois == tevora::ui::Depois::ControlaBotoes);
        }
    }

    void arquivoInexistenteFicaNaPagina1() {
        Ambiente amb;
        AssistenteImportacao a(*amb.tela, false);
        a.show();
        amb.ui.espera(TipoDialogo::Aviso,
                      "O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
        // This path names a file that was never written. Next is enabled because text is present,
        // but the analysis warns and the wizard stays on page 1.
        analisa(a, amb.pasta.filePath("NAOEXISTE.TXT"));
        amb.ui.verificaFim();
        QCOMPARE(a.currentId(), int(AssistenteImportacao::Arquivo));
    }

    void arquivoDoAnoAtualComoAnteriorMostraAPaginaDeErro() {
        Ambiente amb;
        QString f = amb.arquivo();
        // true asks for the previous-year import while the file is a current-year one, so the
        // analysis lands on the structure-error page.
        AssistenteImportacao a(*amb.tela, true);
        std::vector<relatorios::Documento> mostrados;
        a.mostra = [&](relatorios::Documento d) { mostrados.push_back(std::move(d)); };
        a.show();
        QVERIFY(a.windowTitle().endsWith("(Declaração Ano-Base Anterior - Ano 2008)"));
        analisa(a, f);
        QCOMPARE(a.currentId(), int(AssistenteImportacao::ErroEstrutura));
        grava(a, "4_erro_estrutura");
        // The error report comes through mostra, and its text must contain 1911.
        a.button(QWizard::CustomButton1)->click();
        QCOMPARE(mostrados.size(), size_t(1));
        std::ostringstream texto;
        relatorios::EscreveTexto(mostrados[0], texto);
        QVERIFY2(texto.str().find("1911") != std::string::npos, texto.str().c_str());
        QVERIFY(amb.linhas("BD8EMP").empty());
        // Finish from the error page still removes every work table.
        a.button(QWizard::FinishButton)->click();
        QCOMPARE(amb.tabelasDeTrabalho(), QStringList());
    }
};

QTEST_MAIN(TstImportacao)
#include "tst_importacao.moc"
