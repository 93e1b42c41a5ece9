// "Informações Referentes ao Empregado / Servidor": bonds keyed through the screen offscreen, with
// the scripted user, and the store checked afterwards.

#include "DadosTeste.h"
#include "entry/DadosEmpregado.h"
#include "entry/ui/Aberturas.h"
#include "entry/ui/TfmConEmpreg.h"
#include "entry/ui/TfmDadosEmpreg.h"
#include "shell/Ajuda.h"
#include "shell/ui/TfmAjuda.h"
#include "store/Tabela.h"
#include "suporte/Atalhos.h"
#include "support/InteracaoRoteirizada.h"
#include "support/gerador/Digitos.h"

#include <algorithm>

#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::store::Registro;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::ui;

namespace {

// CNPJ of the one establishment the store is seeded with; every establishment lookup and bond in
// these tests is keyed by it, and the window title is expected to show it as 11.222.333/0001-81.
const char* kCnpj = "11222333000181";

// Builds a PIS/PASEP number with its check digit. It starts at base "120" followed by n*10 padded
// to seven digits; when comDigitoPis returns empty for a base, it moves on to the next one.
// Example: n=1 tries base 1200000010 first. The same n always gives the same number, which is why
// tests can call pis(1) again to compare.
std::string pis(int n) {
    for (int k = n * 10;; ++k) {
        auto p = tevora::gerador::comDigitoPis("120" + QString::number(k).rightJustified(7, '0').toStdString());
        if (!p.empty()) return p;
    }
}
// Builds a CPF from "3" plus n padded to eight digits (n=7 gives base 300000007), with
// comDigitosCpf adding the check digits. There is no retry here, unlike pis.
std::string cpf(int n) {
    return tevora::gerador::comDigitosCpf("3" + QString::number(n).rightJustified(8, '0').toStdString());
}

// One isolated store per test: a temporary directory, the data copied into it, and the program
// values for that path. The members are built in declaration order, so pasta exists before dados
// opens its copy.
struct Loja {
    QTemporaryDir pasta;
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());

    // Seeds one establishment row for base year 2009, prefix 00, with bond and foreigner counts at
    // zero. The tests later check that saving or deleting bonds updates these counts.
    Loja() {
        dados.banco().executa(
            "insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, InInscrEstabelecimento, "
            "CoCgcVinculado, NoRazaoEstabelecimento, CoCnae2, CoNaturezaJuridica, InEncerramentoAtividade, "
            "NuVinculosEstabelecimento, NuEstrangeirosEstabelec) values ('2009', ?, '00', '1', '00000000000000', "
            "'PADARIA BOA VISTA LTDA', '1091101', '2062', '2', '000000', '00000')",
            {kCnpj});
        // Closes what the insert opened, so the screen under test starts from the stored row.
        dados.banco().fechaTudo();
    }
    // Text of a message code, read from the reference table TB8MSG. Scripted dialogs and notices
    // are matched on exactly this text.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // Maps TpMensagem to a dialog type. Any value other than CNF, WAR or INF, including an empty
    // one, is treated as an error dialog.
    TipoDialogo tipo(const char* codigo) const {
        std::string k = dados.referencias().campo("TB8MSG", codigo, "TpMensagem");
        return k == "CNF"   ? TipoDialogo::Confirmacao
               : k == "WAR" ? TipoDialogo::Aviso
               : k == "INF" ? TipoDialogo::Informacao
                            : TipoDialogo::Erro;
    }
    // Queues the dialog that a message code should raise, with the button the scripted user will
    // answer. Call it before the step that shows the dialog.
    void espera(InteracaoRoteirizada& ui, const char* codigo, Botao b = Botao::Ok) const {
        ui.espera(tipo(codigo), mensagem(codigo), b);
    }
    // The notice given in the screen's notice line, without a dialog.
    bool notou(const InteracaoRoteirizada& ui, const char* codigo) const {
        // Exact text match against every notice gathered so far in the notice line, in any
        // position.
        return std::find(ui.notas.begin(), ui.notas.end(), mensagem(codigo)) != ui.notas.end();
    }
    // Reads the seeded establishment by its full key (2009, kCnpj, 00) and dereferences the result
    // without checking it, so the row must exist. Loja's constructor guarantees that.
    Registro estab() {
        auto r = dados.banco().abre("BD8EMP").busca({"2009", kCnpj, "00"});
        dados.banco().fechaTudo();
        return *r;
    }
    // Walks the whole of BD8VINC with a cursor. proximo advances and returns false past the last
    // record, so an empty table gives an empty vector.
    std::vector<Registro> vinculos() {
        std::vector<Registro> r;
        auto c = dados.banco().abre("BD8VINC").percorre();
        while (c.proximo()) r.push_back(c.registro());
        dados.banco().fechaTudo();
        return r;
    }
    // A complete bond stored directly (one transaction), as earlier keying would have left it.
    Registro insereVinculo(const std::string& numeroPis, const std::string& nome, const std::string& nacionalidade) {
        // Starts from a fresh bond tied to the establishment. It is then filled column by column
        // in the store's own formats: amounts in cents padded to nine digits (000150000 is
        // 1500,00), dates as DDMMYYYY.
        Registro e = estab();
        Registro v = tevora::entrada::NovoVinculo(dados.banco(), e);
        const std::pair<const char*, std::string> valores[] = {{"CoPisPasepEmpregado", numeroPis},
                                                               {"NoEmpregado", nome},
                                                               {"DaNascimentoEmpregado", "15061980"},
                                                               {"CoTipoRaca", "2"},
                                                               {"InSexo", "2"},
                                                               {"CoNacionalidade", nacionalidade},
                                                               {"CoInstrucao", "07"},
                                                               {"CoCpfEmpregado", cpf(7)},
                                                               {"DaAdmissaoEmpregado", "02022009"},
                                                               {"CoTipoAdmissao", "2"},
                                                               {"VaSalContratualEmpregado", "000150000"},
                                                               {"HoSemanaisEmpregado", "44"},
                                                               {"CoTipoSalarioContratual", "1"},
                                                               {"CoCbo", "411005"},
                                                               {"CoVinculo", "10"},
                                                               {"InAlvaraEmpregado", "2"},
                                                               {"CoCausaDesligamento", "00"},
                                                               {"InSindicalizadoVinculo", "2"},
                                                               {"VaFevereiroEmpregado", "000150000"}};
        for (const auto& [c, x] : valores) v.define(c, x);
        // Every month except February, the 13th-salary parcels and the notice pay are stored as
        // zero. This leaves February as the only paid month, and it is also the admission month.
        for (const char* c : {"VaJaneiroEmpregado", "VaMarcoEmpregado", "VaAbrilEmpregado", "VaMaioEmpregado",
                              "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado", "VaSetembroEmpregado",
                              "VaOutubroEmpregado", "VaNovembroEmpregado", "VaDezembroEmpregado",
                              "Va13AdiantamentoEmpregado", "Va13ParcelaFinalEmpregado", "VaAvisoPrevioEmpregado"})
            v.define(c, "000000000");
        // Union and termination totals use eight digits, one fewer than the monthly amounts.
        for (const char* c : {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                              "VaGlobalAssistencial", "VaGlobalConfederativa", "VaGlobalFerias", "VaGlobalMultas",
                              "VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"})
            v.define(c, "00000000");
        // Completes the derived fields, then saves. Any result other than Gravado aborts the whole
        // run, so no test goes on with a store missing its bond.
        tevora::entrada::CompletaVinculo(v, e);
        if (tevora::entrada::GravaVinculo(dados.banco(), v, e) != tevora::entrada::Gravacao::Gravado)
            qFatal("vínculo de teste não gravado");
        return v;
    }
};

// The employee screen, opened on the seeded establishment. With no vinculo it keys a new bond;
// with one it edits that stored bond. contexto is declared first so it is built before the screen
// that receives it.
struct Tela {
    ContextoTela contexto;
    TfmDadosEmpreg tela;
    Tela(Loja& l, InteracaoRoteirizada& ui, const Registro* vinculo = nullptr)
        : contexto{l.dados, ui, l.valores}, tela(contexto, l.estab(), vinculo) {
        // Focus checks need an active window, so the constructor waits until the screen is
        // activated before any test step.
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }
    // Finds a child control by object name, as a QLineEdit unless T says otherwise. A missing name
    // aborts the run rather than handing back null.
    template <class T = QLineEdit> T* w(const char* nome) {
        auto* x = tela.findChild<T*>(nome);
        if (!x) qFatal("sem o controle %s", nome);
        return x;
    }
    // Object name of the widget that has the application focus, or "-" when none has it. Tests
    // compare these names to follow where each key left the focus.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-"; }
    void tecla(Qt::Key k) {
        // The key goes to whatever holds the focus, not to a chosen control. processEvents then
        // lets the focus change and any exit check run before the next assertion.
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // Keys `texto` into the field with the focus and leaves it with Enter.
    void digitaAqui(const QString& texto) {
        // With empty text only Enter is sent, which moves on without changing the field.
        if (!texto.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(Qt::Key_Return);
    }
    // Keys `texto` into the field and leaves it with Tab; the exit check runs after the focus change.
    void digita(const char* campo, const QString& texto) {
        auto* e = w(campo);
        // The field's page is shown first, so the field can take the focus.
        paginaDe(e);
        e->setFocus();
        // Selecting all first makes the keyed text replace the current content, for example the
        // 0,00 an empty amount field shows.
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Shows the page whose widget contains e. If no page contains it, the current page stays as it
    // is.
    void paginaDe(QWidget* e) {
        auto* p = tela.paginas();
        for (int i = 0; i < p->count(); ++i)
            if (p->widget(i)->isAncestorOf(e)) p->setCurrentIndex(i);
    }
    // Checks the radio button directly instead of clicking or keying it.
    void marca(const char* radio) { w<QRadioButton>(radio)->setChecked(true); }
    void ok() {
        // The click runs the screen's Ok handling, which may validate, raise dialogs, save and
        // close. processEvents lets the queued effects settle before the caller asserts.
        QTest::mouseClick(w<QPushButton>("btOk"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void grava(const char* nome) {
        // Snapshots go to a telas folder under the build directory, created if missing, as
        // <nome>.png.
        QDir(TEVORA_BIN_DIR).mkpath("telas");
        tela.grab().save(QString(TEVORA_BIN_DIR "/telas/") + nome + ".png");
    }
    // Every field a valid bond needs, keyed field by field (their exit checks run).
    void preenche(Loja& l, InteracaoRoteirizada& ui, const std::string& numeroPis, const QString& nome,
                  bool respondeFiliacao = true) {
        digita("dePisPasep", QString::fromStdString(numeroPis));
        digita("deNomeEmpregado", nome);
        digita("deNascimento", "15061980");
        digita("deRaca", "2");
        marca("dgDeficienciaNao");
        // Sex is chosen by combo index. Index 1 is what later shows up stored as InSexo "2".
        w<QComboBox>("cbSexo")->setCurrentIndex(1);
        digita("deNacionalidade", "10");
        digita("deInstrucao", "07");
        digita("deCPF", QString::fromStdString(cpf(7)));
        digita("deAdmissao", "02022009");
        digita("deTipoAdmissao", "2");
        digita("edSalario", "1500");
        digita("deHoras", "44");
        digita("deTipoSalContratual", "1");
        digita("deCBO", "411005");
        digita("deVinculo", "10");
        // An empty termination cause: the bond is not dismissed.
        digita("deCodDeslig", "");
        // The two month amounts are keyed in different forms, one with thousand dots and one with
        // a single decimal. The first test expects March to come back as 1.500,50.
        digita("edFevereiro", "1.500,00");
        digita("edMarco", "1500,5");
        // When respondeFiliacao is false, the union affiliation stays unanswered, for the tests
        // that expect refusal 3704.
        if (respondeFiliacao) marca("dbrSindicalizadoNao");
        (void)l, (void)ui;
    }
};

} // namespace

// Each private slot is one QTest test, and a slot with a _data twin runs once per row. Every test
// builds its own Loja, so no store state passes from one test to another.
class TstDadosEmpreg : public QObject {
    Q_OBJECT
private slots:
    // A new bond keyed on a fresh screen must be saved with all its derived columns, and the
    // establishment's counts must be raised.
    void vinculoDigitadoComDoisMesesChegaAoBd8vincComAsContagens() {
        Loja loja;
        InteracaoRoteirizada ui;
        {
            // The screen lives in an inner block, so it is destroyed before the store is read
            // back.
            Tela t(loja, ui);
            // On a new bond, Excluir is disabled and the focus starts on the PIS/PASEP field.
            QVERIFY(!t.w<QPushButton>("btExcluir")->isEnabled());
            QCOMPARE(t.foco(), QString("dePisPasep"));
            QVERIFY(t.tela.windowTitle().startsWith("PADARIA BOA VISTA LTDA - CNPJ: 11.222.333/0001-81 | Prefixo: 00"));
            t.preenche(loja, ui, pis(1), "maria da silva");
            QCOMPARE(t.w("edMarco")->text(), QString("1.500,50"));
            // One snapshot per page, named fmDadosEmpreg1 upward, in tab order.
            for (int i = 0; i < t.tela.paginas()->count(); ++i) {
                t.tela.paginas()->setCurrentIndex(i);
                t.grava(("fmDadosEmpreg" + QString::number(i + 1)).toUtf8().constData());
            }
            t.ok();
            // Ok must both accept the dialog and report Gravado as the way it ended.
            QCOMPARE(t.tela.result(), int(QDialog::Accepted));
            QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
        }
        auto vs = loja.vinculos();
        QCOMPARE(vs.size(), size_t(1));
        const Registro& v = vs[0];
        // What keying leaves in the store. The name is uppercased. 1500 and 1.500,00 become
        // 000150000 and 1.500,50 becomes 000150050. Months never keyed are zero. The CBO
        // description is filled in, and the establishment's key columns are copied into the bond.
        const std::pair<const char*, std::string> esperados[] = {{"CoPisPasepEmpregado", pis(1)},
                                                                 {"NoEmpregado", "MARIA DA SILVA"},
                                                                 {"DaNascimentoEmpregado", "15061980"},
                                                                 {"InSexo", "2"},
                                                                 {"InDeficienteFisico", "2"},
                                                                 {"CoDeficienteFisico", "0"},
                                                                 {"VaSalContratualEmpregado", "000150000"},
                                                                 {"VaFevereiroEmpregado", "000150000"},
                                                                 {"VaMarcoEmpregado", "000150050"},
                                                                 {"VaJaneiroEmpregado", "000000000"},
                                                                 {"VaGlobalSindical", "00000000"},
                                                                 {"HoTrabalhadasMarco", "000"},
                                                                 {"DaDesligamentoEmpregado", "0000"},
                                                                 {"CoCausaDesligamento", "00"},
                                                                 {"TxtCBO", "Auxiliar de escritório"},
                                                                 {"CoCgcCeiEstabelecimento", kCnpj},
                                                                 {"InInscrEstabelecimento", "1"},
                                                                 {"CoCgcVinculado", "00000000000000"}};
        for (const auto& [coluna, valor] : esperados)
            QVERIFY2(v[coluna] == valor, (coluna + (": " + v[coluna])).c_str());
        // One bond is counted. Nationality 10 does not raise the foreigner count.
        QCOMPARE(QString::fromStdString(loja.estab()["NuVinculosEstabelecimento"]), QString("000001"));
        QCOMPARE(QString::fromStdString(loja.estab()["NuEstrangeirosEstabelec"]), QString("00000"));
    }

    // A PIS/PASEP already used this year raises 1050. Answered Sim, it copies the person's data
    // from the stored bond and sends the focus to the CPF. Ok then refuses the duplicate bond with
    // 1671.
    void pisJaUsadoNoAnoCopiaOsDadosPessoaisEDuplicadoDa1671() {
        Loja loja;
        loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        // The 1050 answer is scripted before the screen opens, because the dialog appears while
        // the PIS/PASEP field is being left.
        loja.espera(ui, "1050", Botao::Sim);
        Tela t(loja, ui);
        t.digita("dePisPasep", QString::fromStdString(pis(1)));
        QCOMPARE(t.w("deNomeEmpregado")->text(), QString("MARIA DA SILVA"));
        QCOMPARE(t.w("deNascimento")->displayText(), QString("15/06/1980"));
        QCOMPARE(t.w("deInstrucaoDescricao")->text().isEmpty(), false);
        // The copied sex shows as combo index 1, the same index preenche chooses.
        QCOMPARE(t.w<QComboBox>("cbSexo")->currentIndex(), 1);
        QCOMPARE(t.foco(), QString("deCPF"));
        t.digita("deAdmissao", "02022009");
        t.digita("deTipoAdmissao", "2");
        t.digita("edSalario", "1500");
        t.digita("deHoras", "44");
        t.digita("deTipoSalContratual", "1");
        t.digita("deCBO", "411005");
        t.digita("deVinculo", "10");
        t.digita("edFevereiro", "1500");
        loja.espera(ui, "1671");
        // Ok is pressed from the first page, so the assertions show that the refusal switches to
        // page 1 and puts the focus on the admission date.
        t.tela.paginas()->setCurrentIndex(0);
        t.ok();
        QVERIFY(t.tela.isVisible());
        QCOMPARE(t.tela.paginas()->currentIndex(), 1);
        QCOMPARE(t.foco(), QString("deAdmissao"));
        // Only the bond inserted directly is in the store.
        QCOMPARE(loja.vinculos().size(), size_t(1));
    }

    // Answered Não, 1050 closes the screen with exit ProcuraPis and keeps the number, so the
    // caller can look up that PIS/PASEP. Nothing is saved.
    void pisJaUsadoRespondidoNaoVolteAoNavegadorComONumero() {
        Loja loja;
        loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        loja.espera(ui, "1050", Botao::Nao);
        Tela t(loja, ui);
        t.digita("dePisPasep", QString::fromStdString(pis(1)));
        QVERIFY(!t.tela.isVisible());
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::ProcuraPis);
        QCOMPARE(t.tela.pisProcurado(), pis(1));
        QCOMPARE(loja.vinculos().size(), size_t(1));
    }

    // The same through the browser's "&Novo": the employee screen closes and the browser lists the
    // bonds of that PIS/PASEP, the number in its search box.
    void pisJaUsadoRespondidoNaoPeloNavegadorFiltraPeloNumero() {
        Loja loja;
        loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        loja.insereVinculo(pis(2), "JOAO PEREIRA", "10");
        InteracaoRoteirizada ui;
        loja.espera(ui, "1050", Botao::Nao);
        ContextoTela contexto{loja.dados, ui, loja.valores};
        // The browser opens on the establishment and lists both stored bonds before Novo is
        // pressed.
        TfmConEmpreg navegador(contexto, loja.estab());
        navegador.show();
        QVERIFY(QTest::qWaitForWindowActive(&navegador));
        QCOMPARE(navegador.modelo()->rowCount(), 2);
        bool aberta = false;
        // Clicking Novo blocks inside the employee screen's modal loop. A timer polling every 5 ms
        // does the keying from inside that loop once the modal widget is the employee screen, and
        // then stops itself.
        auto* relogio = new QTimer(&navegador);
        connect(relogio, &QTimer::timeout, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d->objectName() != "fmDadosEmpreg") return;
            relogio->stop();
            aberta = true;
            // Offscreen, the modal is not activated on its own, so it is made active before keys
            // are sent to it.
            QApplication::setActiveWindow(d);
            auto* e = d->findChild<QLineEdit*>("dePisPasep");
            e->setFocus();
            QTest::keyClicks(e, QString::fromStdString(pis(1)));
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
            // Never left open: a failure above must not hang the test.
            if (d->isVisible()) static_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        relogio->start(5);
        QTest::mouseClick(navegador.findChild<QPushButton*>("bbNovo"), Qt::LeftButton);
        // Proves the timer saw the employee screen; otherwise the assertions below would test a
        // browser that never opened it.
        QVERIFY(aberta);
        // After the Não, the browser's search box holds the number and the list is filtered down
        // to that bond alone.
        QCOMPARE(navegador.findChild<QLineEdit*>("edPisPasep")->text(), QString::fromStdString(pis(1)));
        QCOMPARE(navegador.modelo()->rowCount(), 1);
        QCOMPARE((*navegador.modelo()->registro(0))["CoPisPasepEmpregado"], pis(1));
        // The window's own focus: offscreen, a window is not activated again after a modal one.
        QCOMPARE(navegador.focusWidget(), navegador.findChild<QWidget*>("edPisPasep"));
        // Both stored bonds remain; the browser only filters them.
        QCOMPARE(loja.vinculos().size(), size_t(2));
    }

    // Opened by the establishment screen after the first bond's 1050 "Não": the number searched.
    void navegadorAbertoComPisListaSoEle() {
        Loja loja;
        loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        loja.insereVinculo(pis(2), "JOAO PEREIRA", "10");
        InteracaoRoteirizada ui;
        ContextoTela contexto{loja.dados, ui, loja.valores};
        QString pisNaCaixa;
        std::vector<std::string> listados;
        // Queued for the first turn of the event loop, which is the modal loop conEmpreg starts.
        // It records the search box and the listed PIS/PASEP numbers, then rejects the browser so
        // the call returns.
        QTimer::singleShot(0, [&] {
            auto* n = qobject_cast<TfmConEmpreg*>(QApplication::activeModalWidget());
            if (!n) return;
            pisNaCaixa = n->findChild<QLineEdit*>("edPisPasep")->text();
            for (int i = 0; i < n->modelo()->rowCount(); ++i)
                listados.push_back((*n->modelo()->registro(i))["CoPisPasepEmpregado"]);
            n->done(QDialog::Rejected);
        });
        // conEmpreg is a callable set in the global openers. This test calls it directly, as the
        // establishment screen would.
        QVERIFY(bool(Aberturas::global().conEmpreg));
        Aberturas::global().conEmpreg(contexto, loja.estab(), pis(2), nullptr);
        QCOMPARE(pisNaCaixa, QString::fromStdString(pis(2)));
        // Only the bond with pis(2) is listed, though two are stored.
        QCOMPARE(listados, std::vector<std::string>{pis(2)});
    }

    // Editing opens with the PIS/PASEP read-only and the focus on the name. Deleting the only bond
    // needs a second confirmation, because Enter on the first one keeps the bond. It then closes
    // with Excluido and sets both counts back to zero.
    void alteracaoNaoMudaOPisEExcluirOUltimoRecontaEVoltaAosEstabelecimentos() {
        Loja loja;
        // Nationality 20 is stored as a foreign employee, which the foreigner count of 00001
        // shows.
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "20");
        QCOMPARE(QString::fromStdString(loja.estab()["NuEstrangeirosEstabelec"]), QString("00001"));
        InteracaoRoteirizada ui;
        // The two dialogs are answered in queue order: the first Excluir click gets Enter, the
        // second gets Sim.
        ui.esperaEnter(TipoDialogo::Confirmacao, "Deseja excluir o vínculo?"); // Enter keeps the bond
        ui.espera(TipoDialogo::Confirmacao, "Deseja excluir o vínculo?", Botao::Sim);
        Tela t(loja, ui, &v);
        QVERIFY(t.w("dePisPasep")->isReadOnly());
        QCOMPARE(t.foco(), QString("deNomeEmpregado"));
        // Stored amounts are shown formatted: 000150000 appears as 1.500,00.
        QCOMPARE(t.w("edFevereiro")->text(), QString("1.500,00"));
        QCOMPARE(t.w("deCarteiraTrabSerie")->text(), QString(""));
        QVERIFY(t.w<QPushButton>("btExcluir")->isEnabled());
        t.grava("fmDadosEmpregAlteracao");
        QTest::mouseClick(t.w<QPushButton>("btExcluir"), Qt::LeftButton);
        // After Enter the screen stays open with the bond, so Excluir can be pressed again.
        QVERIFY(t.tela.isVisible());
        QTest::mouseClick(t.w<QPushButton>("btExcluir"), Qt::LeftButton);
        QVERIFY(!t.tela.isVisible());
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Excluido);
        QVERIFY(t.tela.semVinculos());
        QCOMPARE(loja.vinculos().size(), size_t(0));
        QCOMPARE(QString::fromStdString(loja.estab()["NuVinculosEstabelecimento"]), QString("000000"));
        QCOMPARE(QString::fromStdString(loja.estab()["NuEstrangeirosEstabelec"]), QString("00000"));
    }

    // Saving an edited bond updates its stored row in place: rid stays the same and there is still
    // one bond. 1.600 is stored as 000160000.
    void alteracaoGravaNaMesmaLinha() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("edMarco", "1.600");
        t.ok();
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
        auto vs = loja.vinculos();
        QCOMPARE(vs.size(), size_t(1));
        QCOMPARE(QString::fromStdString(vs[0]["VaMarcoEmpregado"]), QString("000160000"));
        QCOMPARE(vs[0].rid(), v.rid());
    }

    // Cause 11 opens the dismissal date, notice pay and termination amounts. Cause 78 disables all
    // of them and sets the vacation amount already keyed back to 0,00.
    void causa78ZeraETrancaAsVerbasDaRescisao() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("deCodDeslig", "11");
        QVERIFY(t.w("deDataDeslig")->isEnabled());
        QVERIFY(t.w("edAvisoPrevio")->isEnabled());
        QVERIFY(t.w("deValorGlobalFerias")->isEnabled());
        // Set without keying, so the value is there without any exit check running on it.
        t.w("deValorGlobalFerias")->setText("300,00");
        t.digita("deCodDeslig", "78");
        QVERIFY(!t.w("deValorGlobalFerias")->isEnabled());
        QCOMPARE(t.w("deValorGlobalFerias")->text(), QString("0,00"));
        QVERIFY(!t.w("edAvisoPrevio")->isEnabled());
        QVERIFY(!t.w("deDataDeslig")->isEnabled());
    }

    // Enter after a cause with a date goes to the date the cause has just opened.
    void causaComDataLevaADataPeloTeclado() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        // Starting from Cancelar means no field's exit check runs before the cause is reached.
        t.w<QPushButton>("btCancelar")->setFocus();
        auto* causa = t.w("deCodDeslig");
        t.paginaDe(causa);
        causa->setFocus();
        // The date is still closed before the cause is keyed; Enter on the cause must first open
        // it and then move the focus to it.
        QVERIFY(!t.w("deDataDeslig")->isEnabled());
        t.digitaAqui("11");
        QCOMPARE(t.foco(), QString("deDataDeslig"));
        // No scripted dialog may remain unanswered.
        ui.verificaFim();
    }

    // With every month at zero, leaving December empty gives notice 1060 in the notice line, shows
    // 0,00, and moves the focus on to December's hours instead of blocking there.
    void dozeMesesZeradosAvisam1060AoSairDeDezembro() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        // February becomes the only zeroed month that was paid, so every month is now zero.
        t.digita("edFevereiro", "0");
        loja.espera(ui, "3679"); // February is also the admission month
        t.digita("edDezembro", "");
        QVERIFY(loja.notou(ui, "1060"));
        QCOMPARE(t.w("edDezembro")->text(), QString("0,00"));
        ui.verificaFim();
        QCOMPARE(t.foco(), QString("deHorasDezembro"));
    }

    // The bond is admitted on 02/02/2009 and paid in March; February is emptied or kept, and the
    // user leaves December for January.
    void mesDeAdmissaoSemRemuneracaoAoSairDeDezembro_data() {
        // Each row gives February's amount, a termination cause, a first-leave reason, and whether
        // leaving December is refused. Only the row with no pay in the admission month and no
        // cause or reason is refused.
        QTest::addColumn<QString>("fevereiro");
        QTest::addColumn<QString>("causa");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("sem remuneração") << "0"
                                         << ""
                                         << "" << true;
        QTest::newRow("desligado") << "0"
                                   << "11"
                                   << "" << false;
        QTest::newRow("afastado") << "0"
                                  << ""
                                  << "10" << false;
        QTest::newRow("remunerado") << "1.500,00"
                                    << ""
                                    << "" << false;
    }
    // March is paid and February is set per row. The cause and reason are set directly so their
    // own exit checks do not run. The focus then moves from December to January, and the check on
    // December runs.
    void mesDeAdmissaoSemRemuneracaoAoSairDeDezembro() {
        QFETCH(QString, fevereiro);
        QFETCH(QString, causa);
        QFETCH(QString, motivo);
        QFETCH(bool, recusa);
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("edMarco", "1.500,00");
        t.digita("edFevereiro", fevereiro);
        t.w("deCodDeslig")->setText(causa);
        t.w("deMotivoPrimAfas")->setText(motivo);
        // The refusal is 3679, the same code the all-zero-months test gets for the unpaid
        // admission month.
        if (recusa) loja.espera(ui, "3679");
        auto* dezembro = t.w("edDezembro");
        t.paginaDe(dezembro);
        dezembro->setFocus();
        QCoreApplication::processEvents();
        t.w("edJaneiro")->setFocus();
        // The exit check runs after the focus change, so events are processed twice before the
        // result is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ui.verificaFim();
        // A refusal puts the focus on December's hours, the same as in the all-zero-months test;
        // otherwise January keeps it.
        QCOMPARE(t.foco(), recusa ? QString("deHorasDezembro") : QString("edJaneiro"));
    }

    // A month of a stored bond is judged by that bond's own fields: paid before its admission
    // (02/02/2009) it is refused; from the admission on it is taken.
    void mesJulgadoPelosDadosDoVinculo_data() {
        // The month field to key, and whether the bond's own admission date makes keying pay into
        // it a refusal.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("janeiro, antes da admissão") << "edJaneiro" << true;
        QTest::newRow("março") << "edMarco" << false;
    }
    void mesJulgadoPelosDadosDoVinculo() {
        QFETCH(QString, mes);
        QFETCH(bool, recusa);
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        // A month before the admission date is refused with 0310.
        if (recusa) loja.espera(ui, "0310");
        const QByteArray nome = mes.toUtf8();
        t.digita(nome.constData(), "1.500,00");
        ui.verificaFim();
        // The focus stays on the month field only when the month was refused.
        QCOMPARE(t.foco() == mes, recusa);
    }

    // Ok reminds of the termination amounts when none was keyed (not the dismissal date, left before
    // the termination page could be filled); a cause with notice pay asks about it on leaving the date.
    void rescisaoZeradaAvisaNoOk_data() {
        // Causes 11 and 12, with or without a vacation amount. Ok warns when nothing was paid at
        // termination. Only cause 11 asks whether the notice was paid.
        QTest::addColumn<QString>("causa");
        QTest::addColumn<QString>("ferias");
        QTest::addColumn<bool>("avisa");
        QTest::addColumn<bool>("perguntaAviso");
        QTest::newRow("sem justa causa, nada pago") << "11"
                                                    << "" << true << true;
        QTest::newRow("sem justa causa, férias pagas") << "11"
                                                       << "300,00" << false << true;
        QTest::newRow("término do contrato, nada pago") << "12"
                                                        << "" << true << false;
        QTest::newRow("término do contrato, férias pagas") << "12"
                                                           << "300,00" << false << false;
    }
    void rescisaoZeradaAvisaNoOk() {
        QFETCH(QString, causa);
        QFETCH(QString, ferias);
        QFETCH(bool, avisa);
        QFETCH(bool, perguntaAviso);
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("deCodDeslig", causa);
        // The cause has sent the focus to its date: the amount is put in its box without leaving the date.
        if (!ferias.isEmpty()) t.w("deValorGlobalFerias")->setText(ferias);
        // Answered Não, so the notice pay question does not change the rest of the run.
        if (perguntaAviso) ui.espera(TipoDialogo::Confirmacao, "O Aviso Prévio foi indenizado?", Botao::Nao);
        // Day and month only, "3006". The year field is filled with the base year, 2009.
        t.digita("deDataDeslig", "3006");
        ui.verificaFim();
        QCOMPARE(t.w("deAnoDeslig")->text(), QString("2009"));
        // 3758 is the reminder on Ok about termination amounts left at zero; it is not scripted in
        // the rows that paid vacation.
        if (avisa) loja.espera(ui, "3758");
        // Whether or not 3758 was shown, Ok saves the bond and ends with Gravado.
        t.ok();
        ui.verificaFim();
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
    }

    // With the establishment's closure in the following year the dismissal belongs to that year,
    // and the reminder is not given.
    void rescisaoNoAnoSeguinteNaoAvisa() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        // Moves the establishment's closure into January 2010 for this test.
        loja.dados.banco().executa("update BD8EMP set InEncerramentoAtividade = '1', DaEncerramentoAtividade = "
                                   "'31012010'");
        loja.dados.banco().fechaTudo();
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("deCodDeslig", "12");
        // "1501" with a closure in January 2010 gives 2010 as the dismissal year. No dialog is
        // scripted, so the reminder is absent.
        t.digita("deDataDeslig", "1501");
        ui.verificaFim();
        QCOMPARE(t.w("deAnoDeslig")->text(), QString("2010"));
    }

    // A 13th-salary advance above what the bond's months lead to raises 3508 on Ok. The bond is
    // saved anyway, with 3.000,00 stored as 000300000.
    void decimoTerceiroAcimaDaMediaAvisa3508EGrava() {
        Loja loja;
        Registro v = loja.insereVinculo(pis(1), "MARIA DA SILVA", "10");
        InteracaoRoteirizada ui;
        Tela t(loja, ui, &v);
        t.digita("deMesAdiantamento", "11");
        // Keying the advance month shows its name beside it.
        QCOMPARE(t.w<QLabel>("lbMesAdiantamento")->text(), QString("Novembro"));
        t.digita("edAdiantamento", "3.000,00");
        loja.espera(ui, "3508");
        t.ok();
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
        QCOMPARE(QString::fromStdString(loja.vinculos()[0]["Va13AdiantamentoEmpregado"]), QString("000300000"));
    }

    // An amount box shows 0,00 when empty, is right-aligned, and formats on exit: 1234567,8
    // becomes 1.234.567,80. On entry it drops the thousand dots and selects the whole text for
    // retyping.
    void caixaDeValorTiraOsPontosAoEntrarEFormataAoSair() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        auto* e = t.w("edSalario");
        QCOMPARE(e->text(), QString("0,00"));
        t.w<QPushButton>("btCancelar")->setFocus();
        t.digita("edSalario", "1234567,8");
        QCOMPARE(e->text(), QString("1.234.567,80"));
        QCOMPARE(e->alignment() & Qt::AlignRight, Qt::AlignRight);
        t.w<QPushButton>("btCancelar")->setFocus();
        e->setFocus();
        // The focus-in work is given a short wait before the text and selection are read.
        QTest::qWait(20);
        QCOMPARE(e->text(), QString("1234567,80"));
        QCOMPARE(e->selectedText(), QString("1234567,80"));
    }

    void recusasNaSaida_data() {
        // Each row names a field, an invalid text for it, and the message code its exit check must
        // raise. Code 0040 is shared by the seven-digit work card and by a salary that is not an
        // amount.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("PIS de dígito errado") << "dePisPasep"
                                              << "12000000010"
                                              << "0150";
        QTest::newRow("nascimento inexistente") << "deNascimento"
                                                << "31021980"
                                                << "0175";
        QTest::newRow("raça fora da tabela") << "deRaca"
                                             << "7"
                                             << "0481";
        QTest::newRow("nacionalidade fora da tabela") << "deNacionalidade"
                                                      << "99"
                                                      << "0181";
        QTest::newRow("instrução fora da tabela") << "deInstrucao"
                                                  << "99"
                                                  << "0201";
        QTest::newRow("carteira com sete dígitos") << "deCarteiraTrab"
                                                   << "1234567"
                                                   << "0040";
        QTest::newRow("CPF de dígito errado") << "deCPF"
                                              << "12345678900"
                                              << "0210";
        QTest::newRow("admissão inexistente") << "deAdmissao"
                                              << "30022009"
                                              << "0390";
        QTest::newRow("salário que não é valor") << "edSalario"
                                                 << "12a"
                                                 << "0040";
        QTest::newRow("horas acima de 44") << "deHoras"
                                           << "45"
                                           << "0250";
        QTest::newRow("CBO fora da tabela") << "deCBO"
                                            << "999999"
                                            << "0260";
        QTest::newRow("vínculo fora da tabela") << "deVinculo"
                                                << "99"
                                                << "0270";
        QTest::newRow("mês com dez dígitos") << "edJaneiro"
                                             << "10.000.000,00"
                                             << "0315";
        QTest::newRow("motivo de afastamento") << "deMotivoPrimAfas"
                                               << "11"
                                               << "3629";
    }
    void recusasNaSaida() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        Loja loja;
        InteracaoRoteirizada ui;
        // The refusal is scripted before the screen opens, answered with the default Ok.
        loja.espera(ui, codigo.toUtf8().constData());
        Tela t(loja, ui);
        // From Cancelar, which runs no check, to the field alone.
        t.w<QPushButton>("btCancelar")->setFocus();
        const QByteArray nome = campo.toUtf8();
        t.digita(nome.constData(), texto);
        // After the refusal the focus is back on the field, and the field's page is the current
        // page.
        QCOMPARE(t.foco(), campo);
        QVERIFY(t.tela.paginas()->currentWidget()->isAncestorOf(t.w(nome.constData())));
    }

    // A page tab pressed while a field holds a bad value: on the pages that let the user look
    // elsewhere the page changes without a check; on the others the check runs and brings the
    // field back.
    void abaClicadaComValorRecusado_data() {
        // Each row has a field, a refused value, that refusal's code, and whether the page lets
        // the user look at another page.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("livre"); // on a page that lets the user look at another one
        QTest::newRow("CBO") << "deCBO"
                             << "999999"
                             << "0260" << true;
        QTest::newRow("vínculo") << "deVinculo"
                                 << "99"
                                 << "0270" << true;
        QTest::newRow("mês") << "edJaneiro"
                             << "10.000.000,00"
                             << "0315" << true;
        QTest::newRow("afastamento") << "deMotivoPrimAfas"
                                     << "11"
                                     << "3629" << false;
        QTest::newRow("salário") << "edSalario"
                                 << "12a"
                                 << "0040" << true;
    }
    void abaClicadaComValorRecusado() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(bool, livre);
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        t.w<QPushButton>("btCancelar")->setFocus();
        const QByteArray nome = campo.toUtf8();
        auto* e = t.w(nome.constData());
        t.paginaDe(e);
        // The field's page index, recorded before the tab click so the assertion can compare
        // against it.
        const int pagina = t.tela.paginas()->currentIndex();
        e->setFocus();
        e->selectAll();
        // The text is keyed without leaving the field, so the tab click is the first thing that
        // can trigger the exit check.
        QTest::keyClicks(e, texto);
        // Only pages that hold the user raise the refusal, so only they script it.
        if (!livre) loja.espera(ui, codigo.toUtf8().constData());
        auto* barra = t.tela.paginas()->tabBar();
        // The target tab is page 6, or page 0 when the field itself is on page 6, so the click
        // always changes page.
        const int outra = pagina == 6 ? 0 : 6;
        // Clicks the centre of the other tab's rectangle on the tab bar, as a user would.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(outra).center());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ui.verificaFim();
        // A free page lets the click through; otherwise the screen stays on the field's page with
        // the field focused.
        QCOMPARE(t.tela.paginas()->currentIndex(), livre ? outra : pagina);
        if (!livre) QCOMPARE(t.foco(), campo);
    }

    // A keyed bond with CBO emptied and an invalid union CNPJ. Ok is scripted for one refusal
    // only, 0261 about the CBO. It switches to the CBO's page, puts the focus there and saves
    // nothing.
    void okParaNaPrimeiraRecusaNaPaginaDoCampo() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        t.preenche(loja, ui, pis(1), "maria da silva");
        t.w("deCBO")->clear();
        t.w("deCNPJSindical")->setText("11111111111111");
        // Ok is pressed from the first page, so the move to page 1 comes from the refusal.
        t.tela.paginas()->setCurrentIndex(0);
        loja.espera(ui, "0261");
        t.ok();
        QVERIFY(t.tela.isVisible());
        QCOMPARE(t.tela.paginas()->currentIndex(), 1);
        QCOMPARE(t.foco(), QString("deCBO"));
        QCOMPARE(loja.vinculos().size(), size_t(0));
    }

    // The consistency run refuses a bond whose affiliation is unanswered: Ok does too, on its page.
    void okSemFiliacaoRespondidaMostra3704() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        t.preenche(loja, ui, pis(1), "maria da silva", false);
        t.tela.paginas()->setCurrentIndex(0);
        loja.espera(ui, "3704");
        t.ok();
        QVERIFY(t.tela.isVisible());
        // The refusal opens the union page and focuses one of the affiliation answers.
        QCOMPARE(t.tela.paginas()->currentWidget()->objectName(), QString("tsSindicais"));
        QVERIFY(t.foco().startsWith("dbrSindicalizado"));
        QCOMPARE(loja.vinculos().size(), size_t(0));
        // Once affiliation is answered Não, a second Ok saves it as InSindicalizadoVinculo "2".
        t.marca("dbrSindicalizadoNao");
        t.ok();
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
        QCOMPARE(QString::fromStdString(loja.vinculos().at(0)["InSindicalizadoVinculo"]), QString("2"));
    }

    // A whole bond keyed with the keyboard alone: text, Enter to go on, arrows in the choices.
    void vinculoInteiroSoComOTeclado() {
        Loja loja;
        // The notices of leaving a field (3687, 1061) come in the notice line: no dialog takes
        // the keys typed on.
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        struct Passo {
            const char* campo;               // where the focus must be
            QString texto;                   // keyed there, then Enter; empty: Enter alone
            Qt::Key tecla = Qt::Key_unknown; // pressed before the text
        };
        // Listed in the order Enter moves the focus through the pages. The loop fails at the first
        // step whose field does not hold the focus.
        const Passo passos[] = {
            {"dePisPasep", QString::fromStdString(pis(3))},
            {"deNomeEmpregado", "joana prado"},
            {"deNascimento", "01031985"},
            {"deRaca", "2"},
            {"dgDeficienciaSim", "", Qt::Key_Right},
            {"cbSexo", "2"},
            {"deNacionalidade", "10"},
            {"deInstrucao", "07"},
            {"deCarteiraTrab", ""},
            {"deCarteiraTrabSerie", ""},
            {"deCPF", QString::fromStdString(cpf(9))},
            {"deUsoEmpregado", "MATR 9"},
            {"deAdmissao", "01032009"},
            {"deTipoAdmissao", "1"},
            {"edSalario", "1200"},
            {"deHoras", "40"},
            {"deTipoSalContratual", "1"},
            {"deCBO", "411005"},
            {"deVinculo", "10"},
            {"deCodDeslig", ""},
            {"deMunicipioTrabalho", "3550308"},
            {"deMotivoPrimAfas", ""},
            {"deInicioPrimAfas", ""},
            {"deFinalPrimAfas", ""},
            {"deMotivoSeguAfas", ""},
            {"deInicioSeguAfas", ""},
            {"deFinalSeguAfas", ""},
            {"deMotivoTercAfas", ""},
            {"deInicioTercAfas", ""},
            {"deFinalTercAfas", ""},
            {"deDiasAfas", ""},
            {"deCNPJSindical", ""},
            {"edValorSindical", ""},
        };
        for (const auto& p : passos) {
            QCOMPARE(t.foco(), QString(p.campo));
            if (p.tecla != Qt::Key_unknown) t.tecla(p.tecla);
            t.digitaAqui(p.texto);
        }
        // Back to the CNPJ the notice 3687 asks for, and on again: the notice is not repeated while the
        // CNPJ and the amount stay as they were when it was given.
        QVERIFY(t.foco().startsWith("dbrSindicalizado"));
        // Shift+Tab twice goes back from the affiliation to the union amount and then to the CNPJ;
        // Tab goes forward again to the amount.
        for (auto [modificador, campo] : {std::pair{Qt::ShiftModifier, "edValorSindical"},
                                          {Qt::ShiftModifier, "deCNPJSindical"},
                                          {Qt::NoModifier, "edValorSindical"}}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modificador);
            QCoreApplication::processEvents();
            QCOMPARE(t.foco(), QString(campo));
        }
        t.tecla(Qt::Key_Tab);
        // Leaving the amount again with nothing changed must not add a second 3687 to the notices.
        QCOMPARE(std::count(ui.notas.begin(), ui.notas.end(), loja.mensagem("3687")), 1L);
        // The affiliation: "Não" with the arrow and Space; then the other contributions, left as they are.
        QVERIFY(t.foco().startsWith("dbrSindicalizado"));
        // Right moves to Não and Space checks it.
        t.tecla(Qt::Key_Right);
        t.tecla(Qt::Key_Space);
        QVERIFY(t.w<QRadioButton>("dbrSindicalizadoNao")->isChecked());
        t.tecla(Qt::Key_Tab);
        for (const char* campo :
             {"deCNPJAssistencial", "edValorAssistencial", "deCNPJConfederativa", "edValorConfederativa"}) {
            QCOMPARE(t.foco(), QString(campo));
            t.digitaAqui({});
        }
        // Page 5 holds the twelve months, each followed by its hours field.
        QCOMPARE(t.tela.paginas()->currentIndex(), 5);
        const char* meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(t.foco(), QString("ed") + meses[m]);
            // March and April (m 2 and 3) are paid 1.200,00, and April's stored value is checked
            // below. The other months stay empty.
            t.digitaAqui(m == 2 || m == 3 ? "1.200,00" : "");
            QCOMPARE(t.foco(), QString("deHoras") + meses[m]);
            t.digitaAqui({});
        }
        // After December's hours, the focus goes to the 13th-salary fields.
        QCOMPARE(t.foco(), QString("deMesAdiantamento"));
        for (const char* campo : {"deMesAdiantamento", "edAdiantamento", "deMesParcelaFinal", "edParcelaFinal"}) {
            QCOMPARE(t.foco(), QString(campo));
            t.digitaAqui({});
        }
        // No amount paid at termination: its page stays closed and Ok comes next.
        QCOMPARE(t.foco(), QString("btOk"));
        QVERIFY(loja.notou(ui, "1061"));
        // Space presses btOk, which holds the focus, and that saves the bond.
        t.tecla(Qt::Key_Space);
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Gravado);
        auto vs = loja.vinculos();
        QCOMPARE(vs.size(), size_t(1));
        QCOMPARE(QString::fromStdString(vs[0]["NoEmpregado"]), QString("JOANA PRADO"));
        QCOMPARE(QString::fromStdString(vs[0]["InDeficienteFisico"]), QString("2"));
        QCOMPARE(QString::fromStdString(vs[0]["InSexo"]), QString("2"));
        QCOMPARE(QString::fromStdString(vs[0]["VaAbrilEmpregado"]), QString("000120000"));
        // The municipality code keyed earlier filled in its name.
        QCOMPARE(QString::fromStdString(vs[0]["NoMunicipioTrabalho"]).isEmpty(), false);
        QCOMPARE(QString::fromStdString(loja.estab()["NuVinculosEstabelecimento"]), QString("000001"));
    }

    // F4 in the education field opens the code lookup fmTb8Instr. The row whose text starts with
    // "07" is activated inside the lookup's modal loop. The code returns to the field and its
    // description fills in.
    void f4AbreAConsultaDoCampoEOCodigoEscolhidoEntra() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        t.w<QPushButton>("btCancelar")->setFocus();
        t.w("deInstrucao")->setFocus();
        QString aberta;
        // Runs in the modal loop F4 starts. If the active modal is not the lookup, aborted is left
        // empty and the assertion below fails.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmConsultaCodigo*>(QApplication::activeModalWidget());
            if (!d) return;
            aberta = d->objectName();
            for (int i = 0; i < d->arvore()->topLevelItemCount(); ++i)
                if (d->arvore()->topLevelItem(i)->text(0).startsWith("07")) d->ativa(d->arvore()->topLevelItem(i));
        });
        t.tecla(Qt::Key_F4);
        QCOMPARE(aberta, QString("fmTb8Instr"));
        QCOMPARE(t.w("deInstrucao")->text(), QString("07"));
        QVERIFY(!t.w("deInstrucaoDescricao")->text().isEmpty());
    }

    // F1, or "&Ajuda" clicked, in a field of each page opens that page's help, a page of its own.
    void ajudaDoCampoEADaSuaPagina() {
        // The help filter is installed on the whole application, so F1 and the help button reach
        // it from any control.
        tevora::ui::FiltroAjuda filtro;
        qApp->installEventFilter(&filtro);
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        const char* const campos[] = {"deNomeEmpregado", "deCBO",     "deMunicipioTrabalho", "deDiasAfas",
                                      "deCNPJSindical",  "edJaneiro", "deValorGlobalFerias"};
        auto* botao = t.w<QPushButton>("btAjuda");
        // The help button never takes the focus, so clicking it leaves the field that decides the
        // topic focused.
        QCOMPARE(botao->focusPolicy(), Qt::NoFocus);
        // One field per page, seven pages. Topics run consecutively from kAjudaPrimeiraPagina, and
        // each help page title equals its tab text.
        for (int i = 0; i < 7; ++i) {
            auto* e = t.w(campos[i]);
            const int topico = tevora::ui::contextoAjuda(e);
            QCOMPARE(topico, TfmDadosEmpreg::kAjudaPrimeiraPagina + i);
            const auto& pagina = tevora::shell::paginaAjuda(topico);
            QCOMPARE(pagina.topico, topico);
            QCOMPARE(QString::fromStdString(pagina.titulo), t.tela.paginas()->tabText(i));
        }
        t.w<QPushButton>("btCancelar")->setFocus();
        auto* cbo = t.w("deCBO");
        t.paginaDe(cbo);
        cbo->setFocus();
        // With the CBO focused, on the second page, the click must open topic kAjudaPrimeiraPagina
        // + 1.
        QTest::mouseClick(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        tevora::ui::TfmAjuda* ajuda = nullptr;
        // The help window is found among the top-level widgets; if several exist, the last match
        // wins.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<tevora::ui::TfmAjuda*>(w)) ajuda = a;
        // The filter is removed before the checks below, which can return early.
        qApp->removeEventFilter(&filtro);
        QVERIFY(ajuda);
        QCOMPARE(ajuda->topicoAtual(), TfmDadosEmpreg::kAjudaPrimeiraPagina + 1);
        ajuda->close();

        // On the page tabs, which have no help of their own, the button tells how to reach one.
        ui.espera(TipoDialogo::Informacao, "Para exibir a Ajuda do Campo, posicione o cursor\n"
                                           "no campo desejado e clique no botão Ajuda, ou aperte a tecla F1.");
        // Focus on the tab bar, which has no help topic of its own, makes the button show the
        // information dialog scripted above.
        t.tela.paginas()->tabBar()->setFocus();
        QTest::mouseClick(botao, Qt::LeftButton);
        ui.verificaFim();
    }

    // An arrow in a question not yet answered chooses the neighbouring answer, both ways.
    void setaRespondeAPerguntaAindaSemResposta() {
        // Each case has the radio holding the focus, the one the arrow must check, and the arrow
        // key.
        const struct {
            const char *de, *para;
            Qt::Key tecla;
        } casos[] = {{"dgDeficienciaSim", "dgDeficienciaNao", Qt::Key_Right},
                     {"dbrSindicalizadoNao", "dbrSindicalizadoSim", Qt::Key_Left}};
        for (const auto& c : casos) {
            // Each case builds its own store and screen, so the two questions start unanswered.
            Loja loja;
            InteracaoRoteirizada ui;
            Tela t(loja, ui);
            auto* de = t.w<QRadioButton>(c.de);
            // The deficiency question is reached by Tab after keying the fields before it. The
            // affiliation question is reached by filling the bond with affiliation unanswered and
            // then focusing it.
            if (de->objectName().startsWith("dgDeficiencia")) {
                // Keyed up to the question, which Tab reaches next.
                t.digita("dePisPasep", QString::fromStdString(pis(1)));
                t.digita("deNomeEmpregado", "MARIA DA SILVA");
                t.digita("deNascimento", "15061980");
                t.digita("deRaca", "2");
            } else {
                t.preenche(loja, ui, pis(1), "maria da silva", false);
                t.paginaDe(de);
                de->setFocus();
            }
            QCOMPARE(t.foco(), QString(c.de));
            // No button of the group is checked before the arrow.
            QVERIFY(!de->group()->checkedButton());
            t.tecla(c.tecla);
            QVERIFY2(t.w<QRadioButton>(c.para)->isChecked(), c.para);
            QVERIFY(!de->isChecked());
            ui.verificaFim();
        }
    }

    // On every page, Alt with a letter reaches one control.
    void cadaAtalhoLevaAUmSoControle() {
        Loja loja;
        InteracaoRoteirizada ui;
        Tela t(loja, ui);
        for (int i = 0; i < t.tela.paginas()->count(); ++i) {
            t.tela.paginas()->setCurrentIndex(i);
            // AtalhosRepetidos lists the clashes among Alt shortcuts on the visible page. The
            // joined list must be empty for every page.
            QCOMPARE(tevora::teste::AtalhosRepetidos(&t.tela).join("; "), QString());
        }
    }

    void cancelarNaoGravaNada() {
        Loja loja;
        InteracaoRoteirizada ui;
        // Two exit confirmations, answered in order: the first Não keeps the screen, the second
        // Sim lets it close.
        ui.espera(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair ?", Botao::Nao);
        ui.espera(TipoDialogo::Confirmacao, "As informações não salvas serão perdidas. Deseja sair ?", Botao::Sim);
        Tela t(loja, ui);
        t.preenche(loja, ui, pis(1), "maria da silva");
        // After Não on Cancelar, the screen stays open on the first page with the focus on the
        // name.
        QTest::mouseClick(t.w<QPushButton>("btCancelar"), Qt::LeftButton);
        QVERIFY(t.tela.isVisible());
        QCOMPARE(t.foco(), QString("deNomeEmpregado"));
        QCOMPARE(t.tela.paginas()->currentIndex(), 0);
        // Escape asks the same question again, and this time Sim closes the screen with Cancelado.
        QTest::keyClick(&t.tela, Qt::Key_Escape);
        QVERIFY(!t.tela.isVisible());
        QVERIFY(t.tela.saida() == TfmDadosEmpreg::Saida::Cancelado);
        QVERIFY(t.tela.semVinculos());
        // Nothing keyed was saved and the establishment's bond count is still zero.
        QCOMPARE(loja.vinculos().size(), size_t(0));
        QCOMPARE(QString::fromStdString(loja.estab()["NuVinculosEstabelecimento"]), QString("000000"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc output is included
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TstDadosEmpreg)
#include "tst_dadosempreg.moc"
