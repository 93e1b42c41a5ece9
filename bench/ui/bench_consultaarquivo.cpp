// The consultation of a file whose one establishment has 100,000 bonds, over the work tables the
// structure analysis fills: opening the bond list (first window), changing to the order by name,
// scrolling to the end a window at a time, and stepping through bonds on the bond screen.
//   QT_QPA_PLATFORM=offscreen bench_consultaarquivo [PASTA_DADOS_MODELO]

#include "base/ValoresPrograma.h"
#include "base/ui/ContextoTela.h"
#include "fileformat/ui/ConsultaTelas.h"
#include "store/Referencias.h"
#include "store/Tabela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>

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

// Initials cycle with (i*7) % 10: i = 0 gives "ANA 0", i = 1 gives "HUGO 1" and i = 2 gives "EVA
// 2". The number suffix keeps every name distinct.
std::string nome(long i) {
    static const char* iniciais[] = {"ANA", "BRUNO", "CARLA", "DAVI", "EVA", "FABIO", "GABI", "HUGO", "IARA", "JOAO"};
    return std::string(iniciais[(i * 7) % 10]) + " " + std::to_string(i);
}

// The work tables as an analysis of the file leaves them: one establishment without a prefix.
fs::path prepara(const fs::path& modelo) {
    char molde[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(molde);
    for (const auto& f : fs::directory_iterator(modelo)) fs::copy_file(f.path(), pasta / f.path().filename());
    store::Banco banco(pasta);
    // The te8 tables are created empty in the copy. te8Resp stays empty, and only te8Emp and
    // te8Vinc take part in the transaction.
    for (const char* t : {"te8Emp", "te8Vinc", "te8Resp"}) banco.criaTabela(t);
    store::Tabela emp = banco.abre("te8Emp");
    store::Tabela vinc = banco.abre("te8Vinc");
    store::Transacao t(banco, {"te8Emp", "te8Vinc"});
    store::Registro e = emp.novo();
    // NuVinculosEstabelecimento is given the same 100000 as kVinculos.
    for (auto [c, v] : {std::pair{"AnBase", "2009"},
                        {"CoCgcCeiEstabelecimento", kCnpj},
                        {"InInscrEstabelecimento", "1"},
                        {"InKivoNegEstabelecimento", "0"},
                        {"NoRazaoEstabelecimento", "EMPRESA GRANDE"},
                        {"NuVinculosEstabelecimento", "100000"}})
        e.define(c, v);
    emp.insere(e);
    for (long i = 0; i < kVinculos; ++i) {
        store::Registro r = vinc.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", kCnpj);
        // Uses the same distinct 11-digit PIS/PASEP formula as the other benches.
        r.define("CoPisPasepEmpregado", std::to_string(10000000000L + (i * 7919) % 90000000000L));
        r.define("DaAdmissaoEmpregado", "01022009");
        r.define("DaNascimentoEmpregado", "10051980");
        r.define("NoEmpregado", nome(i));
        r.define("NuSequencialRegistro", std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        r.define("CoCbo", "252105");
        vinc.insere(r);
    }
    t.confirma();
    return pasta;
}

// Converts elapsed nanoseconds to milliseconds, reading the timer without stopping it.
double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Fetches window after window until the model reports no more. The divisor is at least 1, so a
// list that is already complete prints its total time as the per-window figure instead of dividing
// by zero.
void rola(fileformat::ui::TfmConsultaVinculos& lista, const char* ordem) {
    QElapsedTimer relogio;
    relogio.start();
    int janelas = 0;
    while (lista.modelo()->canFetchMore({})) {
        lista.modelo()->fetchMore({});
        ++janelas;
    }
    std::printf("scrolling to the end (%s): %d windows, %d rows, %.0f ms (%.1f ms a window)\n", ordem, janelas,
                lista.modelo()->rowCount(), ms(relogio), ms(relogio) / std::max(janelas, 1));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fs::path modelo = argc > 1 ? fs::path(argv[1]) : fs::path(TEVORA_DADOS_MODELO);
    QElapsedTimer relogio;
    relogio.start();
    // The fixture timing includes copying the model files as well as inserting the bonds.
    fs::path pasta = prepara(modelo);
    std::printf("fixture: %ld bonds in %.0f ms\n", kVinculos, ms(relogio));
    {
        store::TdmTevora dados(pasta);
        // Program values are taken for the temporary folder's parent directory.
        ValoresPrograma valores = ValoresPrograma::para(pasta.parent_path());
        Calada ui;
        ui::ContextoTela ctx{dados, ui, valores};
        // Takes the stored establishment by its year and CNPJ. The result is dereferenced
        // directly, since prepara has just inserted that row.
        store::Registro estab = *dados.banco().abre("te8Emp").busca({"2009", kCnpj, ""});
        // Closes the tables opened for that lookup before any screen is timed.
        dados.banco().fechaTudo();

        relogio.restart();
        fileformat::ui::TfmConsultaVinculos lista(ctx, estab);
        lista.show();
        // processEvents lets the shown window handle its pending events, so loading the first
        // window counts in the timing.
        QApplication::processEvents();
        std::printf("open bond list by PIS/PASEP (first window of %d rows): %.1f ms\n", lista.modelo()->rowCount(),
                    ms(relogio));
        rola(lista, "PIS/PASEP");

        relogio.restart();
        // Clicking rbNome reorders the same list, and the second scroll then fetches windows in
        // name order.
        lista.findChild<QRadioButton*>("rbNome")->click();
        QApplication::processEvents();
        std::printf("order by name (first window of %d rows): %.1f ms\n", lista.modelo()->rowCount(), ms(relogio));
        rola(lista, "name");

        relogio.restart();
        // The bond screen starts at row 0 of the list's model, with the list as its parent.
        fileformat::ui::TfmConsultaVinculo vinculo(ctx, *lista.modelo(), 0, &lista);
        vinculo.show();
        QApplication::processEvents();
        std::printf("open bond screen: %.1f ms\n", ms(relogio));
        relogio.restart();
        auto* proximo = vinculo.findChild<QAbstractButton*>("btProximo");
        // The hundred clicks are timed together and then averaged.
        for (int i = 0; i < 100; ++i) proximo->click();
        std::printf("100 steps with \"Próximo >\": %.1f ms a step\n", ms(relogio) / 100);
    }
    fs::remove_all(pasta);
    return 0;
}
