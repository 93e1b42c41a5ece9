// bench_copia [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...]
//
// Backup and restore of a store of N bonds (50,000 and 500,000 by default), every bond with its
// twelve monthly amounts: the consistent copy and its compression into the archive, then the
// restore (extraction, checks of the tables and index stamps, move into the data folder). Prints
// the seconds of each, the sizes of the store and of the archive, and the peak memory.

#include "Dados.h"
#include "store/Banco.h"
#include "store/Tabela.h"
#include "support/InteracaoCalada.h"
#include "utilities/Backup.h"
#include "utilities/Restauracao.h"

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// Month names without accents, each joined as "Va" + name + "Empregado" to form one field per
// monthly amount, e.g. "VaMarcoEmpregado".
const char* kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Fills the copied data folder with 50 establishments and n bonds; every insert runs inside one
// Transacao that is confirmed only after the last bond.
void preenche(const fs::path& pasta, long n) {
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Transacao tr(banco);
    // All 50 establishments share one inscription and differ by prefix, 10 to 59.
    for (long e = 0; e < 50; ++e) {
        store::Registro r = emp.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", "11222333000181");
        r.define("NuPrefixoEstabelecimento", std::to_string(10 + e));
        r.define("NoRazaoEstabelecimento", "EMPRESA DE TESTE LTDA");
        emp.insere(r);
    }
    // Bond i goes to the establishment of prefix 10 + i % 50, so bond 123 lands on prefix 33. Its
    // PIS is 10000000000 + i*7919; for n up to 500,000 the product stays under 90000000000, so the
    // modulo never wraps and every PIS differs, e.g. i = 1 gives 10000007919.
    for (long i = 0; i < n; ++i) {
        store::Registro r = vinc.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", "11222333000181");
        r.define("NuPrefixoEstabelecimento", std::to_string(10 + i % 50));
        r.define("CoPisPasepEmpregado", std::to_string(10000000000L + (i * 7919) % 90000000000L));
        r.define("DaAdmissaoEmpregado", "01022005");
        r.define("NoEmpregado", "EMPREGADO DE NUMERO " + std::to_string(i));
        r.define("NuSequencialRegistro", std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        r.define("CoCbo", "411005");
        r.define("DaNascimentoEmpregado", "15061980");
        r.define("CoNacionalidade", "10");
        r.define("CoInstrucao", "07");
        r.define("VaSalContratualEmpregado", std::to_string(100000 + i % 900000));
        // Twelve monthly amounts per bond, which makes the bond records, and so the archive, as
        // wide as a full year.
        for (const char* m : kMeses) r.define(std::string("Va") + m + "Empregado", std::to_string(100000 + i % 77777));
        vinc.insere(r);
    }
    tr.confirma();
}

// Sums the five store files; fs::file_size throws if any of them, BD8RESP.DB included, is absent
// from the folder.
std::uintmax_t tamanho(const fs::path& pasta) {
    std::uintmax_t t = 0;
    for (const char* f : {"BD8EMP.DB", "BD8EMP.PX", "BD8VINC.DB", "BD8VINC.PX", "BD8RESP.DB"})
        t += fs::file_size(pasta / f);
    return t;
}

double segundosDesde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Runs in a forked child. The folder name carries the child's pid, so each size gets its own work
// folder under base.
int mede(long n, const fs::path& dados, const fs::path& base) {
    fs::path pasta = base / ("bench-copia-" + std::to_string(::getpid()));
    fs::create_directories(pasta / "destino");
    fs::copy(dados, pasta / "DADOS", fs::copy_options::recursive);
    preenche(pasta / "DADOS", n);
    teste::InteracaoCalada ui(true);
    fs::path arquivo = pasta / "destino" / "Kivo2009_backup.bkp";
    auto t0 = std::chrono::steady_clock::now();
    auto b = utilitarios::GravaBackup(pasta / "DADOS", arquivo, ui);
    double sb = segundosDesde(t0);
    auto t1 = std::chrono::steady_clock::now();
    // Restores into the same DADOS folder the backup was taken from, replacing the store just
    // copied.
    auto r = utilitarios::RestauraBackup(pasta / "DADOS", arquivo, ui);
    double sr = segundosDesde(t1);
    // The run counts as a success only when the backup was written and the restore completed.
    bool ok = b.situacao == utilitarios::ResultadoBackup::Situacao::Gravada &&
              r.situacao == utilitarios::ResultadoRestauracao::Situacao::Restaurada;
    // The archive size is read only on success, because fs::file_size would throw on a missing
    // archive. Rates divide bonds by seconds: 50,000 bonds in 2.5 s print 20000 vínculos/s.
    std::printf("%7ld vínculos: base de %.1f MB, cópia de %.1f MB; backup em %.2f s (%.0f vínculos/s), "
                "restauração em %.2f s (%.0f vínculos/s)%s\n",
                n, tamanho(pasta / "DADOS") / 1e6, ok ? fs::file_size(arquivo) / 1e6 : 0.0, sb, n / sb, sr, n / sr,
                ok ? "" : " FALHOU");
    // The child leaves through std::_Exit, which does not flush stdio, so without this flush the
    // line would be lost.
    std::fflush(stdout);
    // The work folder goes with every run, success or not, before the exit code is returned.
    fs::remove_all(pasta);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    auto o = bench::OpcoesBench::le(argc, argv);
    // Exit code 2 tells a missing data folder apart from a failed measurement, which gives 1.
    if (o.dados.empty()) {
        std::fprintf(stderr, "bench_copia: pasta DADOS não encontrada (use --dados)\n");
        return 2;
    }
    return bench::mediasEmProcessos(o.tamanhos, [&](long n) { return mede(n, o.dados, o.base); });
}
