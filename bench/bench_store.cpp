// Store throughput: appends 100,000 bonds, walks them in key order and seeks each key.
//   bench_store [PASTA_DADOS_MODELO]   (default: the installation model of the build)

#include "store/Banco.h"
#include "store/Tabela.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tevora::store;
namespace fs = std::filesystem;

namespace {

// Seconds on the steady clock; only differences between readings are printed.
double agora() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Uses the same PIS/PASEP formula as the report bench: 11 digits, and distinct for every i used
// here, since 100000 × 7919 stays far below 90000000000.
std::string pis(long i) { return std::to_string(10000000000L + (i * 7919) % 90000000000L); }

} // namespace

int main(int argc, char** argv) {
    fs::path modelo = argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]).parent_path().parent_path() / "dados-instalacao";
    char nome[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(nome);
    // Only the bond table's two files are copied, since BD8VINC is the only table opened.
    for (const char* f : {"BD8VINC.DB", "BD8VINC.PX"}) fs::copy_file(modelo / f, pasta / f);
    const long n = 100000;
    {
        // The store lives in this block, so it is destroyed before remove_all deletes its folder.
        Banco banco(pasta);
        Tabela t = banco.abre("BD8VINC");
        double t0 = agora();
        {
            // The confirmation happens inside the timed span, so the insertion figure includes it.
            Transacao tr(banco);
            for (long i = 0; i < n; ++i) {
                Registro r = t.novo();
                r.define("AnBase", "2009");
                r.define("CoCgcCeiEstabelecimento", "00000000000191");
                // The prefixes "0" to "49" spread the bonds over fifty establishments of the same
                // CNPJ.
                r.define("NuPrefixoEstabelecimento", std::to_string(i % 50));
                r.define("CoPisPasepEmpregado", pis(i));
                r.define("DaAdmissaoEmpregado", "01022009");
                r.define("NoEmpregado", "EMPREGADO NUMERO " + std::to_string(i));
                r.define("NuSequencialRegistro", std::to_string(i));
                r.define("InInscrEstabelecimento", "1");
                r.define("CoCbo", "252105");
                r.define("VaJaneiroEmpregado", "000150000");
                t.insere(r);
            }
            tr.confirma();
        }
        double t1 = agora();
        long vistos = 0;
        // Counts every row the cursor yields; the count is expected to equal n.
        Cursor c = t.percorre();
        while (c.proximo()) ++vistos;
        double t2 = agora();
        long achados = 0;
        for (long i = 0; i < n; ++i)
            if (t.busca({"2009", "00000000000191", std::to_string(i % 50), pis(i)})) ++achados;
        double t3 = agora();
        std::printf("inserção: %ld vínculos em %.2f s (%.0f linhas/s)\n", n, t1 - t0, n / (t1 - t0));
        std::printf("percurso em ordem de chave: %ld linhas em %.2f s (%.0f linhas/s)\n", vistos, t2 - t1,
                    vistos / (t2 - t1));
        std::printf("busca por chave: %ld de %ld em %.2f s (%.0f buscas/s)\n", achados, n, t3 - t2, n / (t3 - t2));
        // A mismatch only prints a warning; the exit code stays 0.
        if (vistos != n || achados != n) std::printf("ATENÇÃO: contagens diferentes do esperado\n");
    }
    fs::remove_all(pasta);
    return 0;
}
