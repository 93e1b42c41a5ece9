// The rectification wizard: the choice of establishments and bonds, the work copies and the
// rectifying file, driven offscreen with a scripted user.

#include "LojaGravacao.h"
#include "recording/Selo.h"
#include "recording/ui/AssistenteGravacao.h"
#include "recording/ui/PaginasGravacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <fstream>
#include <set>
#include <sstream>

using namespace tevora;
using namespace tevora::ui;
using teste::LojaGravacao;
using P = AssistenteGravacao::Pagina;

namespace {

// Builds the wizard over the store's screen context and shows it. Each report it would show is
// appended to loja.mostrados so a test can inspect it. It is given an empty list of removable
// drives. The lambda captures loja by reference, so the wizard must not outlive the store.
std::unique_ptr<AssistenteGravacao> assistente(LojaGravacao& loja) {
    auto a = std::make_unique<AssistenteGravacao>(*loja.tela, true);
    a->mostra = [&loja](relatorios::Documento d) { loja.mostrados.push_back(std::move(d)); };
    a->removiveis = [] { return std::vector<std::filesystem::path>{}; };
    a->show();
    return a;
}

// Saves a screenshot of the widget as <nome>.png in the build's binary directory for looking at
// after the run; nothing compares it.
void grava(QWidget& w, const QString& nome) { w.grab().save(QStringLiteral(TEVORA_BIN_DIR "/") + nome + ".png"); }

// Lines of the establishments (in the list's order) that declare employees and have at least two bonds.
std::vector<int> comVinculos(LojaGravacao& loja) {
    std::vector<int> r;
    auto ests = loja.estabelecimentos();
    for (size_t i = 0; i < ests.size(); ++i) {
        // Only establishments whose flag is "0" are counted; any other value is skipped whatever
        // its bonds.
        if (ests[i]["InKivoNegEstabelecimento"] != "0") continue;
        auto t = loja.banco().abre("BD8VINC");
        // Counts BD8VINC rows by the establishment's key: base year, CNPJ/CEI and prefix. Two or
        // more make the line qualify, so a test can pick two bonds from the same establishment.
        if (t.conta({ests[i]["AnBase"], ests[i]["CoCgcCeiEstabelecimento"], ests[i]["NuPrefixoEstabelecimento"]}) >= 2)
            r.push_back(int(i));
    }
    // Releases the table handles opened in the loop before the wizard reads the same database.
    loja.banco().fechaTudo();
    return r;
}

// Checking an item is what drives the page: the list's own reaction to the new check state fills
// or empties the bond list.
void marca(QListWidget* lista, int linha) { lista->item(linha)->setCheckState(Qt::Checked); }

std::vector<std::string> registros(const QString& arquivo) {
    std::ifstream in(arquivo.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string t = s.str();
    std::vector<std::string> r;
    // Records are 550 characters, each followed by two separator bytes, so record k starts at
    // 552·k. A 1104-byte file yields records at 0 and 552. A trailing piece shorter than 550 is
    // dropped.
    for (size_t p = 0; p + 550 <= t.size(); p += 552) r.push_back(t.substr(p, 550));
    return r;
}

} // namespace

class TstRetificacao : public QObject {
    Q_OBJECT
private slots:
    // The rules dialog needs no store: only its title, the label naming the menu path and an OK
    // button are checked.
    void regrasTemTituloEOk() {
        TfmRetifRegras r;
        QCOMPARE(r.windowTitle(), QString("Retificação da Declaração"));
        QVERIFY(r.findChild<QLabel*>("lbRegras")->text().contains("Declaração - Abrir ..."));
        QVERIFY(r.findChild<QPushButton*>("btOk"));
    }

    void semEstabelecimentoMostra1700() {
        LojaGravacao loja(0);
        auto a = assistente(loja);
        QCOMPARE(a->windowTitle(), QString("Assistente para Retificação de Declaração"));
        // The bond work table te8Vinc already exists once the wizard has been built, even with no
        // establishments.
        QVERIFY(loja.banco().existeTabela("te8Vinc"));
        loja.esperaMensagem("1700");
        // With message 1700 expected, advancing leaves the wizard on the welcome page.
        a->next();
        QCOMPARE(a->currentId(), int(P::RetifBoas));
    }

    void doisEstabelecimentosComVinculosEscolhidos() {
        LojaGravacao loja(60);
        auto linhas = comVinculos(loja);
        // The test needs two distinct qualifying establishments; it fails here rather than later
        // on an index out of range.
        QVERIFY(linhas.size() >= 2);
        auto a = assistente(loja);
        grava(*a, "tela-retificacao-01");
        a->next();
        QCOMPARE(a->currentId(), int(P::RetifSelecao));
        auto* pagina = static_cast<TfmRetifDecl02*>(a->currentPage());
        auto* ests = pagina->estabelecimentos();
        auto* vincs = pagina->vinculos();
        auto* todos = pagina->findChild<QCheckBox*>("cbTodos");
        // The select-all box stays disabled until an establishment is checked and its bonds are
        // listed.
        QVERIFY(!todos->isEnabled());
        // Each line as the recording's: the company name in 30 characters, then the bond count.
        for (int i = 0; i < ests->count(); ++i) {
            const QString linha = ests->item(i)->text();
            // The fields add up to 62 characters. The pattern requires the last eight to be two
            // spaces and six digits.
            QCOMPARE(linha.size(), 18 + 2 + 2 + 2 + 30 + 2 + 6);
            QVERIFY2(QRegularExpression("  \\d{6}$").match(linha).hasMatch(), qPrintable(linha));
        }

        // The first: its first two bonds; the second: its second bond.
        marca(ests, linhas[0]);
        // Checking the first qualifying establishment lists its bonds and enables the select-all
        // box.
        QVERIFY(vincs->count() >= 2);
        QVERIFY(todos->isEnabled());
        std::set<std::string> escolhidos;
        for (int i : {0, 1}) {
            marca(vincs, i);
            // The key is the bond line's first 14 characters with dots and dashes removed. For
            // example, "123.45678.90-1" becomes the 11 digits "12345678901", the form compared
            // with the file's type-2 records below.
            escolhidos.insert(vincs->item(i)->text().left(14).remove('.').remove('-').toStdString());
        }
        // Checking the second establishment replaces the bond list with its own bonds, so index 1
        // now means that establishment's second bond.
        marca(ests, linhas[1]);
        marca(vincs, 1);
        escolhidos.insert(vincs->item(1)->text().left(14).remove('.').remove('-').toStdString());
        grava(*a, "tela-retificacao-02");

        a->next();
        QCOMPARE(a->currentId(), int(P::Responsavel));
        a->next();
        QCOMPARE(a->currentId(), int(P::Resultado));
        auto* crea = a->currentPage()->findChild<QLineEdit*>("edCrea");
        QVERIFY(crea->isVisible());
        auto* drive = a->currentPage()->findChild<QComboBox*>("cbDrive");
        drive->setCurrentIndex(drive->findText("Drive C:"));
        a->currentPage()->findChild<QLineEdit*>("deDataGeracao")->setText("20022010");
        // The receipt number is required in a rectification.
        loja.esperaMensagem("3739");
        a->next();
        QCOMPARE(a->currentId(), int(P::Resultado));
        crea->setText("190000000001");
        grava(*a, "tela-retificacao-03");
        a->next();
        QCOMPARE(a->currentId(), int(P::Conclusao));

        QStringList arquivos = loja.arquivos();
        QCOMPARE(arquivos.size(), 1);
        // Exactly one file is written to Transmite/, and its name ends in 01R.dec.
        QVERIFY(arquivos[0].endsWith("01R.dec"));
        const QString caminho = loja.pasta.filePath("Transmite/" + arquivos[0]);
        // The written file must pass the seal check before its records are read.
        QVERIFY(recording::ComparaHash(caminho.toStdString()));
        auto r = registros(caminho);
        // Offset 222 of the first record is the position the rectifying declaration in
        // tst_transmissao sets to '1'. Offset 371, for 12 characters, holds the receipt number
        // typed above.
        QCOMPARE(r.front()[222], '1');
        QCOMPARE(QString::fromStdString(r.front().substr(371, 12)), QString("190000000001"));
        auto e = loja.estabelecimentos();
        std::vector<std::string> tipo1;
        std::set<std::string> tipo2;
        // The record type is at offset 22. Type '1' carries the 16-character establishment key at
        // 6..21, and type '2' carries the 11-digit PIS right after the type.
        for (const auto& x : r) {
            if (x[22] == '1') tipo1.push_back(x.substr(6, 16));
            if (x[22] == '2') tipo2.insert(x.substr(22 + 1, 11));
        }
        std::vector<std::string> esperados;
        for (int l : {linhas[0], linhas[1]})
            esperados.push_back(e[size_t(l)]["CoCgcCeiEstabelecimento"] + e[size_t(l)]["NuPrefixoEstabelecimento"]);
        // Establishments must appear in list order. Bonds are compared as a set, so their order in
        // the file is free.
        QCOMPARE(tipo1, esperados);
        QCOMPARE(tipo2, escolhidos);
    }

    // An establishment checked with no bond chosen is refused when another is checked (1304, and
    // its check is removed). The last one checked is refused when advancing, again with 1304.
    // Advancing with none checked then shows 1301.
    void estabelecimentoComEmpregadosSemVinculoMostra1304() {
        LojaGravacao loja(60);
        auto linhas = comVinculos(loja);
        QVERIFY(linhas.size() >= 2);
        auto a = assistente(loja);
        a->next();
        auto* pagina = static_cast<TfmRetifDecl02*>(a->currentPage());
        marca(pagina->estabelecimentos(), linhas[0]);
        loja.esperaMensagem("1304");
        marca(pagina->estabelecimentos(), linhas[1]);
        QCOMPARE(pagina->estabelecimentos()->item(linhas[0])->checkState(), Qt::Unchecked);
        QCOMPARE(pagina->estabelecimentos()->item(linhas[1])->checkState(), Qt::Checked);
        // The last one marked, with no bond either.
        loja.esperaMensagem("1304");
        a->next();
        QCOMPARE(a->currentId(), int(P::RetifSelecao));
        QCOMPARE(pagina->estabelecimentos()->item(linhas[1])->checkState(), Qt::Unchecked);
        QCOMPARE(pagina->vinculos()->count(), 0);
        loja.esperaMensagem("1301");
        a->next();
    }

    void vinculoApagadoDepoisDeEscolhidoMostra1925() {
        LojaGravacao loja(30);
        auto linhas = comVinculos(loja);
        QVERIFY(!linhas.empty());
        auto a = assistente(loja);
        a->next();
        auto* pagina = static_cast<TfmRetifDecl02*>(a->currentPage());
        marca(pagina->estabelecimentos(), linhas[0]);
        marca(pagina->vinculos(), 0);
        const std::string pis = pagina->vinculos()->item(0)->text().left(14).remove('.').remove('-').toStdString();
        a->next();
        QCOMPARE(a->currentId(), int(P::Responsavel));
        // The chosen bond is deleted behind the wizard's back, after the selection page has
        // already accepted it.
        loja.banco().executa("DELETE FROM BD8VINC WHERE CoPisPasepEmpregado = ?", {pis});
        loja.banco().fechaTudo();
        loja.esperaMensagem("1925");
        a->next();
        // QTRY_VERIFY keeps processing events until the wizard hides, because message 1925 closes
        // it.
        QTRY_VERIFY(!a->isVisible());
        // After the failure no file is left behind.
        QVERIFY(loja.arquivos().isEmpty());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstRetificacao)
#include "tst_retificacao.moc"
