// The employee browser on an establishment of 100,000 bonds: opening it (first window of the
// grid), scrolling to the end a window at a time, and filtering as the user types a PIS/PASEP,
// types a name, and presses letter buttons (a common pair of letters and a rare one).
//   QT_QPA_PLATFORM=offscreen bench_navegacao [PASTA_DADOS_MODELO]

#include "base/ValoresPrograma.h"
#include "base/ui/ContextoTela.h"
#include "entry/ui/TfmConEmpreg.h"
#include "store/Referencias.h"
#include "store/Tabela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// Prints each message to stderr and answers with the last button offered, or Ok when none is
// offered.
struct Calada : Interacao {
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        return botoes.empty() ? Botao::Ok : botoes.back();
    }
};

const long kVinculos = 100000;
const char* kCnpj = "11222333000181";

// Names spread over the alphabet; one in ten thousand begins with X.
std::string nome(long i) {
    // With 25 initials and no X, i % 25 spreads the names evenly: of 100000 bonds, 4000 begin with
    // VERA and 4000 with WILMA. Multiples of 10000 have i % 25 == 0 and become XAVIER instead of
    // ANA, 10 of them in all.
    static const char* iniciais[] = {"ANA",  "BRUNO", "CARLA", "DAVI",  "EVA",   "FABIO", "GABI",  "HUGO", "IARA",
                                     "JOAO", "KAUA",  "LUIS",  "MARIA", "NINA",  "OTTO",  "PAULO", "QUEL", "RITA",
                                     "SARA", "TIAGO", "UBIRA", "VERA",  "WILMA", "YARA",  "ZECA"};
    if (i % 10000 == 0) return "XAVIER " + std::to_string(i);
    return std::string(iniciais[i % 25]) + " " + std::to_string(i);
}

// Fills the copied BD8EMP and BD8VINC with one establishment of prefix "00" and 100000 bonds under
// it, in one transaction confirmed at the end.
fs::path prepara(const fs::path& modelo) {
    char molde[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(molde);
    for (const auto& f : fs::directory_iterator(modelo)) fs::copy_file(f.path(), pasta / f.path().filename());
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    store::Registro e = emp.novo();
    for (auto [c, v] : {std::pair{"AnBase", "2009"},
                        {"CoCgcCeiEstabelecimento", kCnpj},
                        {"NuPrefixoEstabelecimento", "00"},
                        {"InInscrEstabelecimento", "1"},
                        {"InKivoNegEstabelecimento", "0"},
                        {"NoRazaoEstabelecimento", "EMPRESA GRANDE"},
                        {"CoCgcVinculado", "00000000000000"}})
        e.define(c, v);
    emp.insere(e);
    for (long i = 0; i < kVinculos; ++i) {
        store::Registro r = vinc.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", kCnpj);
        r.define("NuPrefixoEstabelecimento", "00");
        // Uses the same distinct 11-digit PIS/PASEP formula as the other benches.
        r.define("CoPisPasepEmpregado", std::to_string(10000000000L + (i * 7919) % 90000000000L));
        r.define("DaAdmissaoEmpregado", "01022009");
        r.define("NoEmpregado", nome(i));
        r.define("NuSequencialRegistro", std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        // Each bond repeats the establishment's year, CNPJ, prefix, inscription and
        // CoCgcVinculado.
        r.define("CoCgcVinculado", "00000000000000");
        r.define("CoCbo", "252105");
        vinc.insere(r);
    }
    t.confirma();
    return pasta;
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// One keystroke of the user into the box (the filter runs on each edit).
void tecla(QWidget* w, QChar c) {
    // Builds a key press with key code 0 that carries only the character as text. sendEvent
    // delivers it synchronously, so the timer around the call covers its handling.
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fs::path modelo = argc > 1 ? fs::path(argv[1]) : fs::path(TEVORA_DADOS_MODELO);
    QElapsedTimer relogio;
    relogio.start();
    fs::path pasta = prepara(modelo);
    std::printf("fixture: %ld bonds in %.0f ms\n", kVinculos, ms(relogio));
    {
        store::TdmTevora dados(pasta);
        ValoresPrograma valores = ValoresPrograma::para(pasta.parent_path());
        Calada ui;
        ui::ContextoTela ctx{dados, ui, valores};
        // Looked up with the same year, CNPJ and prefix it was inserted with. The result is
        // dereferenced directly, since prepara has just stored that row.
        store::Registro estab = *dados.banco().abre("BD8EMP").busca({"2009", kCnpj, "00"});
        // Closes the tables opened for that lookup before the browser is timed.
        dados.banco().fechaTudo();

        relogio.restart();
        ui::TfmConEmpreg b(ctx, estab);
        b.show();
        QApplication::processEvents();
        std::printf("open employee browser (first window of %d rows): %.1f ms\n", b.modelo()->rowCount(), ms(relogio));

        auto* pis = b.findChild<QLineEdit*>("edPisPasep");
        auto* nomeEd = b.findChild<QLineEdit*>("edNome");
        // Focus moves to each box before typing, as it would for a user, although sendEvent
        // addresses the box directly.
        pis->setFocus();
        double pior = 0;
        // Each keystroke is timed alone and only the slowest is kept. The printed row count is the
        // one left after the last key.
        for (QChar c : QString("5838")) {
            relogio.restart();
            tecla(pis, c);
            pior = std::max(pior, ms(relogio));
        }
        std::printf("typing 4 PIS/PASEP digits: slowest keystroke %.1f ms (%d rows)\n", pior, b.modelo()->rowCount());
        nomeEd->setFocus();
        pior = 0;
        // The name has seven characters including the space, so it makes seven separate timed
        // edits.
        for (QChar c : QString("MARIA 9")) {
            relogio.restart();
            tecla(nomeEd, c);
            pior = std::max(pior, ms(relogio));
        }
        std::printf("typing a 7-character name: slowest keystroke %.1f ms (%d rows)\n", pior, b.modelo()->rowCount());
        for (const char* botao : {"sbVW", "sbX", "sbTodos"}) {
            relogio.restart();
            b.findChild<QAbstractButton*>(botao)->click();
            std::printf("letter button %s: %.1f ms (%d rows)\n", botao + 2, ms(relogio), b.modelo()->rowCount());
        }
        {
            auto* grade = b.findChild<QTableView*>();
            grade->setFocus();
            // Starting from row 0, Ctrl+End moves the grid's current row to the last one; the
            // printed row is one-based.
            grade->setCurrentIndex(b.modelo()->index(0, 0));
            relogio.restart();
            QKeyEvent ctrlEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(grade, &ctrlEnd);
            std::printf("Ctrl+End to the last bond: row %d of %d, %.0f ms\n", grade->currentIndex().row() + 1,
                        b.modelo()->rowCount(), ms(relogio));
        }
        // sbTodos is clicked again just before the timed scroll, so the window count starts from
        // the state that click leaves.
        b.findChild<QAbstractButton*>("sbTodos")->click();
        relogio.restart();
        int janelas = 0;
        // Fetches until the model reports no more windows. Taking the max with 1 avoids dividing
        // by zero when nothing is left to fetch.
        while (b.modelo()->canFetchMore({})) {
            b.modelo()->fetchMore({});
            ++janelas;
        }
        std::printf("scrolling to the end: %d windows, %d rows, %.0f ms (%.1f ms a window)\n", janelas,
                    b.modelo()->rowCount(), ms(relogio), ms(relogio) / std::max(janelas, 1));
    }
    // Removes the temporary store only after the block above has destroyed the browser and the
    // store objects.
    fs::remove_all(pasta);
    return 0;
}
