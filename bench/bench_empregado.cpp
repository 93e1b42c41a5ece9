// The employee screen's store work on a large establishment: of 100,000 bonds of one establishment
// (among 50 smaller ones of 100 bonds), the search of a PIS/PASEP in the base year, the same-person
// and duplicate checks, saving a new bond with the recount of bonds and foreigners, and deleting it.
//   bench_empregado [PASTA_DADOS_MODELO]   (default: the installation model of the build)

#include "entry/DadosEmpregado.h"
#include "store/Banco.h"
#include "store/Tabela.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// One large establishment of 100,000 bonds and 50 others of 100 each, 105,000 bonds in all.
const long kVinculos = 100000;
const int kOutros = 50, kVinculosOutros = 100;
const char* kInscricao = "11222333000181";

// PIS of bond i: for i up to 105,000 the product i*7919 stays far below 90000000000, so every PIS
// is distinct and at most about 10831495000.
std::string pis(long i) { return std::to_string(10000000000L + (i * 7919) % 90000000000L); }
// Establishment 0 is the large one, with kInscricao; the others get 20000000000000 + e, e.g. e = 3
// gives "20000000000003".
std::string inscricao(int e) { return e == 0 ? kInscricao : std::to_string(20000000000000L + e); }

// mkdtemp replaces the XXXXXX in place and creates the folder; the four model files are copied
// into it before any record is added.
fs::path prepara(const fs::path& modelo) {
    char nome[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(nome);
    for (const char* f : {"BD8EMP.DB", "BD8EMP.PX", "BD8VINC.DB", "BD8VINC.PX"}) fs::copy_file(modelo / f, pasta / f);
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    long n = 0;
    // The loop runs to kOutros inclusive: 51 establishments, index 0 being the large one.
    for (int e = 0; e <= kOutros; ++e) {
        store::Registro r = emp.novo();
        for (auto [c, v] : {std::pair{"AnBase", "2009"},
                            {"NuPrefixoEstabelecimento", "00"},
                            {"InInscrEstabelecimento", "1"},
                            {"InKivoNegEstabelecimento", "0"},
                            {"CoCgcVinculado", "00000000000000"}})
            r.define(c, v);
        r.define("CoCgcCeiEstabelecimento", inscricao(e));
        emp.insere(r);
        const long quantos = e == 0 ? kVinculos : kVinculosOutros;
        // n counts across all establishments, so establishment 0 holds bonds 0 to 99,999 and
        // establishment e ≥ 1 holds 100,000 + (e−1)*100 onward.
        for (long i = 0; i < quantos; ++i, ++n) {
            store::Registro b = vinc.novo();
            b.define("AnBase", "2009");
            b.define("CoCgcCeiEstabelecimento", inscricao(e));
            b.define("NuPrefixoEstabelecimento", "00");
            b.define("CoPisPasepEmpregado", pis(n));
            b.define("DaAdmissaoEmpregado", "01022009");
            b.define("NoEmpregado", "EMPREGADO NUMERO " + std::to_string(n));
            b.define("CoCgcVinculado", "00000000000000");
            b.define("InInscrEstabelecimento", "1");
            b.define("DaDesligamentoEmpregado", "0000");
            b.define("CoCbo", "252105");
            // Every tenth bond has nationality code 20, giving the foreigner recount something to
            // find.
            b.define("CoNacionalidade", n % 10 == 0 ? "20" : "10");
            vinc.insere(b);
        }
    }
    t.confirma();
    return pasta;
}

// Prints the mean milliseconds per call over vezes calls.
void mede(const char* nome, int vezes, const std::function<void()>& f) {
    auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < vezes; ++i) f();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() / vezes;
    std::printf("%-58s %8.2f ms\n", nome, ms);
}

} // namespace

int main(int argc, char** argv) {
    // Without an argument, the model folder is dados-instalacao beside the executable's parent
    // folder, taken from argv[0].
    fs::path modelo = argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]).parent_path().parent_path() / "dados-instalacao";
    fs::path pasta = prepara(modelo);
    {
        store::Banco banco(pasta);
        // The key (2009, kInscricao, "00") is the large establishment prepara inserted, so the
        // lookup result is dereferenced directly.
        store::Registro estab = *banco.abre("BD8EMP").busca({"2009", kInscricao, "00"});
        std::printf("Um estabelecimento de %ld vínculos entre %d de %d:\n", kVinculos, kOutros, kVinculosOutros);
        // pis(100,507) is bond 7 of establishment 6 (100,507 − 100,000 = 507, 507 / 100 = 5, so e
        // = 6). No bond here reaches 99999999999, so that search always misses.
        const std::string procurado = pis(kVinculos + 5 * kVinculosOutros + 7), ausente = "99999999999";
        mede("PIS/PASEP já usado no ano (achado noutro estabelecimento)", 20,
             [&] { std::ignore = entrada::VinculoDoPis(banco, "2009", procurado); });
        mede("PIS/PASEP já usado no ano (ausente)", 20,
             [&] { std::ignore = entrada::VinculoDoPis(banco, "2009", ausente); });
        mede("mesma pessoa com outro nome", 20,
             [&] { std::ignore = entrada::OutraPessoaComPis(banco, "2009", pis(5), "OUTRO", "", "", 0); });
        store::Registro novo = entrada::NovoVinculo(banco, estab);
        // The new bond reuses that existing PIS, so the duplicate check below compares against a
        // real bond.
        novo.define("CoPisPasepEmpregado", pis(5));
        novo.define("DaAdmissaoEmpregado", "01022009");
        novo.define("NoEmpregado", "EMPREGADO NOVO");
        novo.define("CoCbo", "252105");
        novo.define("CoNacionalidade", "20");
        entrada::CompletaVinculo(novo, estab);
        mede("vínculo duplicado", 20, [&] { std::ignore = entrada::VinculoDuplicado(banco, novo, 0); });
        mede("contagem de vínculos e estrangeiros", 5,
             [&] { std::ignore = entrada::ContaVinculos(banco, "2009", kInscricao, "00"); });
        entrada::ContagemVinculos c;
        // Saving inserts the bond, so it runs once; the recount lands in c.
        mede("inclusão com a recontagem de vínculos e estrangeiros", 1,
             [&] { entrada::GravaVinculo(banco, novo, estab, &c); });
        std::printf("  contagens: %lld vínculos, %lld estrangeiros\n", static_cast<long long>(c.vinculos),
                    static_cast<long long>(c.estrangeiros));
        // Deletes the bond just saved, once, leaving the store as prepara built it.
        mede("exclusão com a recontagem", 1, [&] { entrada::ExcluiVinculo(banco, novo, estab); });
    }
    // The block above has closed the Banco before its folder is removed.
    fs::remove_all(pasta);
    return 0;
}
