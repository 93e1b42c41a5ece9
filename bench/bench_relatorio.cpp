// The printed declaration of a large store: the complete report of 50,000 bonds of one
// establishment rendered to PDF (and the summarised one), with the time to count the pages, the
// time to render them and the process's peak memory.
//   bench_relatorio [VINCULOS] [PASTA_DADOS_MODELO]   (default 50,000; the build's installation model)

#include "reports/RelatorioDeclaracao.h"
#include "reports/ui/Saida.h"
#include "store/Banco.h"
#include "store/Tabela.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// Seconds on the steady clock as a double; only the difference of two readings is used, so the
// clock's epoch does not matter.
double agora() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Peak resident size of the whole process so far, in MB. ru_maxrss is taken as kilobytes, as Linux
// reports it, so 2097152 gives 2048.
long picoMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Fills the copied store with one responsible, one establishment and n bonds, all inside one
// transaction over the three tables that is confirmed at the end.
void preenche(store::Banco& banco, long n) {
    store::Transacao tr(banco, {"BD8EMP", "BD8VINC", "BD8RESP"});
    store::Tabela emp = banco.abre("BD8EMP"), vinc = banco.abre("BD8VINC"), resp = banco.abre("BD8RESP");
    auto r = resp.novo();
    r.define("CoCgcCeiResponsavel", "12345678000195");
    r.define("InInscrResponsavel", "1");
    r.define("NoResponsavelArquivo", "CONTABIL EXEMPLO LTDA");
    resp.insere(r);
    auto e = emp.novo();
    e.define("AnBase", "2009");
    e.define("CoCgcCeiEstabelecimento", "11222333000181");
    e.define("NuPrefixoEstabelecimento", "00");
    e.define("InInscrEstabelecimento", "1");
    e.define("NoRazaoEstabelecimento", "EMPRESA GRANDE SA");
    emp.insere(e);
    // Each month yields a column name such as "VaJaneiroEmpregado", and every month gets the same
    // value.
    static const char* meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (long i = 0; i < n; ++i) {
        auto v = vinc.novo();
        v.define("AnBase", "2009");
        // Every bond repeats the establishment's year, CNPJ, prefix and inscription, so all n fall
        // under the single establishment the report selects.
        v.define("CoCgcCeiEstabelecimento", "11222333000181");
        v.define("NuPrefixoEstabelecimento", "00");
        v.define("InInscrEstabelecimento", "1");
        // Gives each bond a distinct 11-digit PIS/PASEP. For i below 90000000000 / 7919 (over
        // eleven million) the modulo never wraps, so i = 1 gives 10000007919 and no two bonds
        // share a value.
        v.define("CoPisPasepEmpregado", std::to_string(10000000000L + (i * 7919) % 90000000000L));
        v.define("DaAdmissaoEmpregado", "01022005");
        v.define("NoEmpregado", "EMPREGADO NUMERO " + std::to_string(i));
        v.define("NuSequencialRegistro", std::to_string(i));
        v.define("CoCbo", "252105");
        v.define("VaSalContratualEmpregado", "000150000");
        for (const char* m : meses) v.define(std::string("Va") + m + "Empregado", "000150000");
        vinc.insere(v);
    }
    tr.confirma();
}

} // namespace

int main(int argc, char** argv) {
    long n = argc > 1 ? std::atol(argv[1]) : 50000;
    // Without a second argument the model is "dados-instalacao" inside the parent of the
    // executable's folder. For example, build/bench/bench_relatorio looks in
    // build/dados-instalacao.
    fs::path modelo = argc > 2 ? fs::path(argv[2]) : fs::path(argv[0]).parent_path().parent_path() / "dados-instalacao";
    char nome[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(nome);
    // The model files are copied into a fresh temporary folder, so the run never writes into the
    // model.
    for (const auto& f : fs::directory_iterator(modelo)) fs::copy_file(f.path(), pasta / f.path().filename());
    store::Banco banco(pasta);
    preenche(banco, n);
    std::printf("%ld vínculos\n", n);
    // The complete report runs first, then the summarised one, over the same store.
    for (bool completo : {true, false}) {
        relatorios::SelecaoDeclaracao s;
        s.estabelecimentos = {{"11222333000181", "00"}};
        relatorios::ParametrosDeclaracao p;
        p.tipoRelatorio = completo ? relatorios::kTituloCompleto : relatorios::kTituloResumido;
        auto doc = relatorios::RelatorioDeclaracao(banco, s, p, completo);
        // The clock starts after the report object is built, so only GravaPdf falls in the timed
        // span.
        double t0 = agora();
        int paginas = 0;
        fs::path pdf = pasta / "declaracao.pdf";
        if (!relatorios::ui::GravaPdf(doc, pdf, &paginas)) return 1;
        double t1 = agora();
        // Both lines divide the bond count by the elapsed time. The peak is the process's
        // high-water mark, so the summarised line can never show less memory than the complete
        // one.
        std::printf("%s: %d páginas em %.1f s (%.0f vínculos/s), PDF de %.1f MB, pico de memória %ld MB\n",
                    completo ? "completo" : "resumido", paginas, t1 - t0, n / (t1 - t0), fs::file_size(pdf) / 1048576.0,
                    picoMb());
    }
    // Removes the temporary copy together with the store and the PDF.
    fs::remove_all(pasta);
    return 0;
}
