// The verification wizard driven through its pages offscreen, with a scripted user.

#include "LojaGravacao.h"
#include "consistency/ui/AssistenteVerificacao.h"
#include "reports/Catalogo.h"
#include "suporte/Atalhos.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tevora;
using namespace tevora::ui;
using teste::LojaGravacao;

namespace {

// Builds the verification wizard on the store's screen context and appends each report it would
// show to loja.mostrados instead of displaying it.
std::unique_ptr<AssistenteVerificacao> assistente(LojaGravacao& loja) {
    auto a = std::make_unique<AssistenteVerificacao>(*loja.tela);
    a->mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
    a->show();
    return a;
}

// Saves a screenshot as <nome>.png in the build's binary directory; nothing compares it.
void grava(QWidget& w, const QString& nome) { w.grab().save(QStringLiteral(TEVORA_BIN_DIR "/") + nome + ".png"); }

void estragaPrimeiroVinculo(LojaGravacao& loja) {
    // Only the bond with the lowest rid gets the PIS '12345678901'; the test that calls this
    // expects the error count to rise.
    loja.banco().executa("UPDATE BD8VINC SET CoPisPasepEmpregado = '12345678901' WHERE rid = (SELECT min(rid) FROM "
                         "BD8VINC)");
    loja.banco().fechaTudo();
}

// More foreigners than a third of the bonds in every establishment: a warning where there are more than 4 bonds.
void muitosEstrangeiros(LojaGravacao& loja) {
    // Every establishment gets the same foreigner count, '00999'.
    loja.banco().executa("UPDATE BD8EMP SET NuEstrangeirosEstabelec = '00999'");
    loja.banco().fechaTudo();
}

// The first establishment without employees loses its company name (an error), and its line.
int estragaSemEmpregados(LojaGravacao& loja) {
    auto ests = loja.estabelecimentos();
    for (size_t i = 0; i < ests.size(); ++i) {
        // Flag "1" is the opposite of the "0" that tst_retificacao requires. The return value is
        // the list index, or -1 when no establishment has the flag.
        if (ests[i]["InKivoNegEstabelecimento"] != "1") continue;
        loja.banco().executa("UPDATE BD8EMP SET NoRazaoEstabelecimento = NULL WHERE rid = ?", {ests[i].rid()});
        loja.banco().fechaTudo();
        return int(i);
    }
    return -1;
}

// From page 1 through the run, every establishment chosen.
void verificaTodas(AssistenteVerificacao& a) {
    a.next();
    // The first next() reaches the selection page, and the second runs the check.
    a.currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
    a.next();
}

} // namespace

class TstVerificacao : public QObject {
    Q_OBJECT
private slots:
    void semEstabelecimentoMostra1700ENaoAvanca() {
        LojaGravacao loja(0);
        // The message is expected before the wizard is built, because it appears while the wizard
        // is created or shown.
        loja.esperaMensagem("1700");
        auto a = assistente(loja);
        QCOMPARE(a->windowTitle(), QString("Assistente para Verificar Inconsistências das Declarações"));
        // With no establishment, both Next and Back are disabled, so the wizard cannot move.
        QVERIFY(!a->button(QWizard::NextButton)->isEnabled());
        QVERIFY(!a->button(QWizard::BackButton)->isEnabled());
    }

    void nenhumaMarcadaMostra1301() {
        LojaGravacao loja(8);
        auto a = assistente(loja);
        grava(*a, "tela-verificacao-1");
        a->next();
        QCOMPARE(a->currentId(), 1);
        grava(*a, "tela-verificacao-2");
        // Advancing from page 1 with nothing checked shows 1301 and stays on page 1.
        loja.esperaMensagem("1301");
        a->next();
        QCOMPARE(a->currentId(), 1);
    }

    void errosEAvisosHabilitamOsDoisRelatorios() {
        LojaGravacao loja(40);
        estragaPrimeiroVinculo(loja);
        muitosEstrangeiros(loja);
        auto a = assistente(loja);
        verificaTodas(*a);
        QCOMPARE(a->currentId(), 2);
        // ContaErros is checked both with false and with true: errors and warnings must both exist
        // for both buttons to be enabled.
        QVERIFY(relatorios::ContaErros(loja.banco(), false) > 0);
        QVERIFY(relatorios::ContaErros(loja.banco(), true) > 0);
        auto* erros = a->currentPage()->findChild<QPushButton*>("btErros");
        auto* avisos = a->currentPage()->findChild<QPushButton*>("btAvisos");
        QVERIFY(erros->isVisible() && erros->isEnabled());
        QVERIFY(avisos->isVisible() && avisos->isEnabled());
        QVERIFY(a->currentPage()->findChild<QLabel*>("lbLinhaAvisos")->isVisible());
        QCOMPARE(a->button(QWizard::FinishButton)->text(), QString("&Fechar"));
        // The page's mnemonics must not repeat; the join is empty when there are none.
        QCOMPARE(tevora::teste::AtalhosRepetidos(&*a).join("; "), QString());
        grava(*a, "tela-verificacao-3");
        erros->click();
        avisos->click();
        // One click on each button shows one report each, the first named rptErros; the two must
        // differ in title or subtitle.
        QCOMPARE(loja.mostrados.size(), size_t(2));
        QCOMPARE(QString::fromStdString(loja.mostrados[0].nome), QString("rptErros"));
        QVERIFY(loja.mostrados[0].titulo != loja.mostrados[1].titulo ||
                loja.mostrados[0].subtitulo != loja.mostrados[1].subtitulo);
    }

    void soErrosDesabilitaRelatorioDeAvisos() {
        // One establishment in ten or so is declared without employees.
        LojaGravacao loja(300);
        const int linha = estragaSemEmpregados(loja);
        QVERIFY(linha >= 0);
        auto a = assistente(loja);
        a->next();
        // The index from estragaSemEmpregados is used directly, so the list must keep the same
        // order as loja.estabelecimentos().
        a->currentPage()->findChild<QListWidget*>("clEstabelecimentos")->item(linha)->setCheckState(Qt::Checked);
        a->next();
        QCOMPARE(a->currentId(), 2);
        QVERIFY(relatorios::ContaErros(loja.banco(), false) > 0);
        // With no warnings, the warnings button is disabled and its line hidden, while errors
        // stays enabled.
        QCOMPARE(relatorios::ContaErros(loja.banco(), true), std::int64_t(0));
        auto* avisos = a->currentPage()->findChild<QPushButton*>("btAvisos");
        QVERIFY(a->currentPage()->findChild<QPushButton*>("btErros")->isEnabled());
        QVERIFY(!avisos->isEnabled());
        QVERIFY(!a->currentPage()->findChild<QLabel*>("lbLinhaAvisos")->isVisible());
    }

    void interromperComSimVoltaASelecao() {
        LojaGravacao loja(200);
        auto a = assistente(loja);
        a->next();
        a->currentPage()->findChild<QCheckBox*>("cbTodas")->setChecked(true);
        QTimer relogio;
        bool pedido = false;
        // A zero-interval timer fires whenever the run yields to the event loop. The first time it
        // sees emExecucao() it calls reject(), and the pedido flag keeps that to one request.
        connect(&relogio, &QTimer::timeout, a.get(), [&] {
            if (a->emExecucao() && !pedido) {
                pedido = true;
                a->reject();
            }
        });
        relogio.start(0);
        // Rejecting mid-run asks whether to interrupt, answered Yes, and then reports the
        // interruption.
        loja.ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "Consistência interrompida pelo usuário");
        a->next();
        QVERIFY(pedido);
        // After the interruption the wizard stays open on the selection page with Next and Back
        // enabled.
        QCOMPARE(a->currentId(), 1);
        QVERIFY(a->isVisible());
        QVERIFY(a->button(QWizard::NextButton)->isEnabled());
        QVERIFY(a->button(QWizard::BackButton)->isEnabled());
        QVERIFY(a->currentPage()->findChild<QListWidget*>("clEstabelecimentos")->isVisible());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstVerificacao)
#include "tst_verificacao.moc"
