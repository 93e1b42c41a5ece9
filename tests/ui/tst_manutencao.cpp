// The maintenance wizards and the deletion dialog, driven through their widgets offscreen with a
// scripted user: each one's main path, a cancel, and a picture of every page.

#include "DadosTeste.h"
#include "maintenance/ui/ListaVinculosMarcavel.h"
#include "maintenance/ui/TfmAltVinculo.h"
#include "maintenance/ui/TfmCopEstab.h"
#include "maintenance/ui/TfmExclMult.h"
#include "maintenance/ui/TfmExcluir.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using tevora::Botao;
using tevora::TipoDialogo;
using tevora::teste::InteracaoRoteirizada;
using namespace tevora::manutencao;
using namespace tevora::manutencao::ui;

namespace {

// Both establishments that Loja inserts share kCnpj; kCnpjNovo is not among the rows Loja writes,
// so the transfer wizard has to create an establishment for it.
const char* kCnpj = "11222333000181";
const char* kCnpjNovo = "12345678000195";

// mkpath runs before every save so that the first capture of a run does not write into a missing
// folder. A later capture with the same name replaces the earlier picture.
void captura(QWidget& w, const QString& nome) {
    QDir(TEVORA_BIN_DIR).mkpath("capturas");
    w.grab().save(QString(TEVORA_BIN_DIR) + "/capturas/" + nome + ".png");
}

// A copy of the data folder with one establishment of five bonds (prefix 00) and one of one
// bond (prefix 01), both of the same CNPJ.
struct Loja {
    // Members are built in the order they are declared. pasta must come first because dados and
    // valores are built from its path, and ctx must come last because it takes dados, ui and
    // valores.
    QTemporaryDir pasta;
    tevora::store::TdmTevora dados{copiaDados(pasta).toStdString()};
    tevora::ValoresPrograma valores = tevora::ValoresPrograma::para(pasta.path().toStdString());
    InteracaoRoteirizada ui;
    tevora::ui::ContextoTela ctx{dados, ui, valores};

    // Both tables are written under a single Transacao over BD8EMP and BD8VINC, which is confirmed
    // only after every row has been inserted.
    Loja() {
        auto& b = dados.banco();
        tevora::store::Tabela emp = b.abre("BD8EMP");
        tevora::store::Tabela vinc = b.abre("BD8VINC");
        tevora::store::Transacao t(b, {"BD8EMP", "BD8VINC"});
        // The two establishment rows get the same column values and differ only in
        // NuPrefixoEstabelecimento, which is set after the loop.
        for (const char* prefixo : {"00", "01"}) {
            auto e = emp.novo();
            for (auto [c, v] : {std::pair{"AnBase", "2009"},
                                {"CoCgcCeiEstabelecimento", kCnpj},
                                {"InInscrEstabelecimento", "1"},
                                {"InKivoNegEstabelecimento", "0"},
                                {"CoCgcVinculado", "00000000000000"},
                                {"NoRazaoEstabelecimento", "INDUSTRIA EXEMPLO LTDA"},
                                {"NuVinculosEstabelecimento", "000005"}})
                e.define(c, v);
            e.define("NuPrefixoEstabelecimento", prefixo);
            emp.insere(e);
        }
        // nomes and pis are parallel arrays indexed by the same i, so bond i gets name i and PIS
        // i.
        const char* nomes[] = {"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS", "DAVI COSTA", "EVA PINTO", "FABIO REIS"};
        const char* pis[] = {"12000000101", "12000000209", "12000000306", "12000000403", "12000000500", "12000000608"};
        for (int i = 0; i < 6; ++i) {
            auto v = vinc.novo();
            v.define("AnBase", "2009");
            v.define("CoCgcCeiEstabelecimento", kCnpj);
            // i runs from 0 to 5, so i = 0 to 4 gives the five bonds of prefix 00 and i = 5 (FABIO
            // REIS) gives the single bond of prefix 01.
            v.define("NuPrefixoEstabelecimento", i < 5 ? "00" : "01");
            v.define("CoPisPasepEmpregado", pis[i]);
            v.define("DaAdmissaoEmpregado", "01022009");
            v.define("NoEmpregado", nomes[i]);
            // The sequence is "0000" plus one digit, for example i = 3 gives "00003". This stays
            // five characters only while i is below 10.
            v.define("NuSequencialRegistro", "0000" + std::to_string(i));
            v.define("InInscrEstabelecimento", "1");
            // Every bond starts with CoVinculo "10". The alteration tests check that prefix 00
            // becomes "60" while prefix 01 keeps "10".
            v.define("CoVinculo", "10");
            vinc.insere(v);
        }
        t.confirma();
    }
    // The expected dialog texts are read from TB8MSG by code, so the tests follow the message
    // table rather than fixed strings.
    std::string mensagem(const char* codigo) const { return dados.referencias().campo("TB8MSG", codigo, "TxMensagem"); }
    // Counts the BD8VINC rows under the partial key year 2009, inscription and prefix. For
    // example, ("11222333000181", "00") gives 5 on fresh data.
    long long vinculos(const char* inscricao, const char* prefixo) {
        return dados.banco().abre("BD8VINC").conta({"2009", inscricao, prefixo});
    }
    // Returns column c of the row busca finds for the key, or the marker "(nenhum)" when there is
    // none. The deletion tests compare against that marker to prove a row is gone.
    std::string coluna(const char* tabela, std::vector<std::string> chave, const char* c) {
        auto r = dados.banco().abre(tabela).busca(chave);
        return r ? (*r)[c] : std::string("(nenhum)");
    }
};

// Clicks the centre of column 0 of the given row inside the viewport, as a mouse user would.
// visualRect only gives a usable point once the view has been shown and laid out.
void clicaLinha(QAbstractItemView* v, int linha) {
    QRect r = v->visualRect(v->model()->index(linha, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

// Chooses the combo item whose text holds the prefix at characters 20 and 21. If no item matches,
// the selection is left unchanged; if several match, the last one wins.
void escolheEstabelecimento(QWizard& w, const char* prefixo) {
    auto* cb = w.currentPage()->findChild<QComboBox*>("cbEstabelecimento");
    QVERIFY(cb);
    for (int i = 0; i < cb->count(); ++i)
        if (cb->itemText(i).mid(20, 2) == prefixo) cb->setCurrentIndex(i);
}

} // namespace

// Each slot builds its own Loja, so every test starts from a fresh copy of the data and the tests
// do not depend on their order.
class TstManutencao : public QObject {
    Q_OBJECT
private slots:
    void exclusaoMultiplaApagaOsMarcados() {
        Loja loja;
        TfmExclMult w(loja.ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QString("Assistente para Exclusão de Múltiplos Empregados/Servidores"));
        QCOMPARE(w.currentPage()->objectName(), QString("TfmExclMult00"));
        captura(w, "TfmExclMult00");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmExclMult01"));
        // Nothing chosen: 1301 and the page stays.
        loja.ui.espera(TipoDialogo::Aviso, loja.mensagem("1301"));
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmExclMult01"));
        escolheEstabelecimento(w, "00");
        captura(w, "TfmExclMult01");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmExclMult02"));
        // The inscription is shown with its punctuation, not as the 14 stored digits.
        QCOMPARE(w.currentPage()->findChild<QLineEdit*>("edInscricao")->text(), QString("11.222.333/0001-81"));
        // Choosing the name order is why row 0 of the list is checked to start with ANA SOUZA.
        w.currentPage()->findChild<QRadioButton*>("rbNome")->setChecked(true);
        captura(w, "TfmExclMult02");
        w.next();
        auto* lista = w.currentPage()->findChild<TclVinculos*>("clVinculos");
        QVERIFY(lista);
        // Only the five prefix 00 bonds are listed; FABIO REIS, who belongs to prefix 01, is not.
        QCOMPARE(lista->model()->rowCount(), 5);
        QVERIFY(lista->model()->index(0, 0).data().toString().startsWith("ANA SOUZA"));
        // Pressing next with no line ticked is refused with warning 1310.
        loja.ui.espera(TipoDialogo::Aviso, loja.mensagem("1310"));
        w.next();
        // A click on a line ticks it; a second click unticks it; Enter ticks the current one.
        clicaLinha(lista, 1);
        clicaLinha(lista, 3);
        clicaLinha(lista, 3);
        lista->setCurrentIndex(lista->model()->index(4, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        // Tracing the clicks: row 1 is ticked, row 3 is ticked and then unticked, and row 4 is
        // ticked by Enter. That leaves two ticked rows, BRUNO LIMA and EVA PINTO.
        QCOMPARE(lista->modelo()->marcadas(), 2LL);
        captura(w, "TfmExclMult03");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmExclMult04"));
        QCOMPARE(w.currentPage()->findChild<QLineEdit*>("edTotal")->text(), QString("2"));
        QCOMPARE(w.button(QWizard::CancelButton)->text(), QString("C&ancelar"));
        captura(w, "TfmExclMult04");
        // The success text carries the number of ticked bonds.
        loja.ui.espera(TipoDialogo::Informacao, "2 Empregado(s) excluído(s) com sucesso.");
        w.button(QWizard::FinishButton)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // 5 - 2 = 3 bonds remain. BRUNO LIMA's PIS no longer finds a row, and the establishment's
        // bond count is rewritten zero-padded to six digits.
        QCOMPARE(loja.vinculos(kCnpj, "00"), 3LL);
        QCOMPARE(loja.coluna("BD8VINC", {"2009", kCnpj, "00", "12000000209"}, "NoEmpregado"), std::string("(nenhum)"));
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpj, "00"}, "NuVinculosEstabelecimento"), std::string("000003"));
    }

    // The wizard is cancelled from the last page with one bond ticked; it must end Rejected with
    // all five bonds still present.
    void exclusaoMultiplaCanceladaNaoMudaNada() {
        Loja loja;
        TfmExclMult w(loja.ctx);
        w.show();
        w.next();
        escolheEstabelecimento(w, "00");
        w.next();
        w.currentPage()->findChild<QRadioButton*>("rbPisPasep")->setChecked(true);
        w.next();
        auto* lista = w.currentPage()->findChild<TclVinculos*>("clVinculos");
        clicaLinha(lista, 0);
        w.next();
        w.button(QWizard::CancelButton)->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(loja.vinculos(kCnpj, "00"), 5LL);
    }

    void transferenciaCriaODestino() {
        Loja loja;
        TfmCopEstab w(loja.ctx);
        w.show();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmCopEstab00"));
        captura(w, "TfmCopEstab00");
        // bbRegras opens the separate rules window that w.regras() returns, and that window's
        // bbFechar hides it again.
        w.currentPage()->findChild<QAbstractButton*>("bbRegras")->click();
        QVERIFY(w.regras()->isVisible());
        captura(*w.regras(), "TfmCopEstabRegras");
        w.regras()->findChild<QAbstractButton*>("bbFechar")->click();
        QVERIFY(!w.regras()->isVisible());
        w.next();
        escolheEstabelecimento(w, "00");
        captura(w, "TfmCopEstab01");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmCopEstab02"));
        // rbTodos ticks every row, and the click on row 0 then unticks it, which is why the total
        // on the next page is 4.
        w.currentPage()->findChild<QRadioButton*>("rbTodos")->click();
        auto* lista = w.currentPage()->findChild<TclVinculos*>("clVinculos");
        clicaLinha(lista, 0); // all but the first
        captura(w, "TfmCopEstab02");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmCopEstab03"));
        auto* edInscricao = w.currentPage()->findChild<QLineEdit*>("edInscricaoDestino");
        auto* edPrefixo = w.currentPage()->findChild<QLineEdit*>("edPrefixoDestino");
        QCOMPARE(w.currentPage()->findChild<QLineEdit*>("edTotal")->text(), QString("4"));
        // The source itself: 1308 and nothing moves.
        edInscricao->setText(kCnpj);
        edPrefixo->setText("00");
        loja.ui.espera(TipoDialogo::Erro, loja.mensagem("1308"));
        w.button(QWizard::FinishButton)->click();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmCopEstab03"));
        QCOMPARE(loja.vinculos(kCnpj, "00"), 5LL);
        // A new inscription with a blank prefix: created with "00".
        edInscricao->setFocus();
        edInscricao->setText(kCnpjNovo);
        edPrefixo->setText("");
        captura(w, "TfmCopEstab03");
        loja.ui.espera(TipoDialogo::Informacao, loja.mensagem("1309"));
        w.button(QWizard::FinishButton)->click();
        // After the transfer, the source keeps only the unticked bond and the new inscription
        // holds the other four under prefix 00.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(loja.vinculos(kCnpj, "00"), 1LL);
        QCOMPARE(loja.vinculos(kCnpjNovo, "00"), 4LL);
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpjNovo, "00"}, "InInscrEstabelecimento"), std::string("1"));
    }

    // Cancelling after typing a destination must leave the source at five bonds and create no
    // BD8EMP row for kCnpjNovo.
    void transferenciaCanceladaNaoMudaNada() {
        Loja loja;
        TfmCopEstab w(loja.ctx);
        w.show();
        w.next();
        escolheEstabelecimento(w, "00");
        w.next();
        w.currentPage()->findChild<QRadioButton*>("rbTodos")->click();
        w.next();
        w.currentPage()->findChild<QLineEdit*>("edInscricaoDestino")->setText(kCnpjNovo);
        w.button(QWizard::CancelButton)->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(loja.vinculos(kCnpj, "00"), 5LL);
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpjNovo, "00"}, "AnBase"), std::string("(nenhum)"));
    }

    // A single choice of bond type changes the bonds of the chosen establishment only.
    void alteracaoDeVinculoParaTodos() {
        Loja loja;
        TfmAltVinculo w(loja.ctx);
        w.show();
        captura(w, "TfmAltVinculo00");
        w.next();
        escolheEstabelecimento(w, "00");
        captura(w, "TfmAltVinculo01");
        w.next();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmAltVinculo02"));
        auto* cb = w.currentPage()->findChild<QComboBox*>("cbVinculo");
        // Blank: 1306; a CEI type for a CNPJ: 1307; then a good one.
        loja.ui.espera(TipoDialogo::Aviso, loja.mensagem("1306"));
        w.button(QWizard::FinishButton)->click();
        cb->setCurrentText("75");
        loja.ui.espera(TipoDialogo::Erro, loja.mensagem("1307"));
        w.button(QWizard::FinishButton)->click();
        QCOMPARE(w.currentPage()->objectName(), QString("TfmAltVinculo02"));
        cb->setCurrentText("60");
        // Once a valid type is chosen, the description field is filled from it.
        QVERIFY(!w.currentPage()->findChild<QLineEdit*>("edDescricaoVinculo")->text().isEmpty());
        captura(w, "TfmAltVinculo02");
        loja.ui.espera(TipoDialogo::Informacao, loja.mensagem("1305"));
        w.button(QWizard::FinishButton)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // CARLA DIAS's bond under prefix 00 now has "60", while the only bond under prefix 01
        // keeps "10".
        QCOMPARE(loja.coluna("BD8VINC", {"2009", kCnpj, "00", "12000000306"}, "CoVinculo"), std::string("60"));
        QCOMPARE(loja.coluna("BD8VINC", {"2009", kCnpj, "01"}, "CoVinculo"), std::string("10"));
    }

    // Cancelling after choosing "60" must leave the bonds of prefix 00 at "10".
    void alteracaoCanceladaNaoMudaNada() {
        Loja loja;
        TfmAltVinculo w(loja.ctx);
        w.show();
        w.next();
        escolheEstabelecimento(w, "00");
        w.next();
        w.currentPage()->findChild<QComboBox*>("cbVinculo")->setCurrentText("60");
        w.button(QWizard::CancelButton)->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(loja.coluna("BD8VINC", {"2009", kCnpj, "00"}, "CoVinculo"), std::string("10"));
    }

    void exclusaoDoEstabelecimento() {
        Loja loja;
        {
            TfmExcluir d(loja.ctx, {"2009", kCnpj, "00"});
            d.show();
            QCOMPARE(d.windowTitle(), QString("Exclusão de Estabelecimento"));
            QCOMPARE(d.findChild<QLineEdit*>("edInscricao")->text(), QString("11.222.333/0001-81"));
            QCOMPARE(d.findChild<QLineEdit*>("edTotal")->text(), QString("5"));
            captura(d, "TfmExcluir");
            // Enter answers No: nothing happens; Cancelar closes without changes.
            loja.ui.esperaEnter(TipoDialogo::Confirmacao, "Você tem certeza que deseja excluir ?");
            d.findChild<QAbstractButton*>("bbExcluir")->click();
            d.findChild<QAbstractButton*>("bbCancelar")->click();
            // A refused confirmation followed by Cancelar must leave excluido() false and all five
            // bonds in place.
            QVERIFY(!d.excluido());
            QCOMPARE(loja.vinculos(kCnpj, "00"), 5LL);
        }
        TfmExcluir d(loja.ctx, {"2009", kCnpj, "00"});
        d.show();
        // esperaContendo matches the confirmation by part of its text and answers it with Sim.
        loja.ui.esperaContendo(TipoDialogo::Confirmacao, "A exclusão remove da base", Botao::Sim);
        loja.ui.espera(TipoDialogo::Informacao, "Estabelecimento excluído com sucesso.");
        d.findChild<QAbstractButton*>("bbExcluir")->click();
        QVERIFY(d.excluido());
        // The deletion takes the establishment row and all its bonds under prefix 00, and leaves
        // prefix 01 untouched.
        QCOMPARE(loja.vinculos(kCnpj, "00"), 0LL);
        QCOMPARE(loja.vinculos(kCnpj, "01"), 1LL);
        QCOMPARE(loja.coluna("BD8EMP", {"2009", kCnpj, "00"}, "AnBase"), std::string("(nenhum)"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TstManutencao)
#include "tst_manutencao.moc"
