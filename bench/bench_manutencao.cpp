// Maintenance of a large establishment: of 100,000 bonds of one establishment, deletes 50,000
// chosen ones, moves 50,000 chosen ones to a new inscription, changes the bond type of all, and
// deletes the establishment with its bonds.
//   bench_manutencao [PASTA_DADOS_MODELO]   (default: the installation model of the build)

#include "maintenance/AlteracaoVinculo.h"
#include "maintenance/Exclusao.h"
#include "maintenance/Transferencia.h"
#include "store/Banco.h"
#include "store/Tabela.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

using namespace tevora;
using namespace tevora::manutencao;
namespace fs = std::filesystem;

namespace {

// Prints every dialog to stderr and answers with the last button offered, or Ok when none is
// offered.
struct Calada : Interacao {
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        return botoes.empty() ? Botao::Ok : botoes.back();
    }
};

// User plus system seconds of this process, microseconds of both added together.
double tempoDeCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

const long kVinculos = 100000;
// Key of the single establishment that prepara creates.
const ChaveEstabelecimento kOrigem{"2009", "11222333000181", "00"};

// The PIS formula shared with prepara: for i below 100,000 the product stays under 90000000000, so
// each PIS is distinct.
std::string pis(long i) { return std::to_string(10000000000L + (i * 7919) % 90000000000L); }
// Builds the same PIS, admission date and name that prepara gives bond i, so chosen lines match
// stored bonds.
LinhaVinculo linha(long i) { return {pis(i), "01022009", "EMPREGADO NUMERO " + std::to_string(i)}; }

// A fresh data folder with one establishment of 100,000 bonds.
fs::path prepara(const fs::path& modelo) {
    // mkdtemp fills in the XXXXXX and creates the folder before the model files are copied into
    // it.
    char nome[] = "/tmp/tevora-bench-XXXXXX";
    fs::path pasta = ::mkdtemp(nome);
    for (const char* f : {"BD8EMP.DB", "BD8EMP.PX", "BD8VINC.DB", "BD8VINC.PX"}) fs::copy_file(modelo / f, pasta / f);
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    // One transaction over both tables, confirmed after the last bond.
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    store::Registro e = emp.novo();
    for (auto [c, v] : {std::pair{"AnBase", "2009"},
                        {"CoCgcCeiEstabelecimento", "11222333000181"},
                        {"NuPrefixoEstabelecimento", "00"},
                        {"InInscrEstabelecimento", "1"},
                        {"InKivoNegEstabelecimento", "0"},
                        {"CoCgcVinculado", "00000000000000"}})
        e.define(c, v);
    emp.insere(e);
    // Each bond gets sequence number i, bond type "10" and one January amount.
    for (long i = 0; i < kVinculos; ++i) {
        store::Registro r = vinc.novo();
        LinhaVinculo l = linha(i);
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", kOrigem.inscricao);
        r.define("NuPrefixoEstabelecimento", "00");
        r.define("CoPisPasepEmpregado", l.pis);
        r.define("DaAdmissaoEmpregado", l.admissao);
        r.define("NoEmpregado", l.nome);
        r.define("NuSequencialRegistro", std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        r.define("CoVinculo", "10");
        r.define("CoCbo", "252105");
        r.define("VaJaneiroEmpregado", "000150000");
        vinc.insere(r);
    }
    t.confirma();
    return pasta;
}

// Each operation runs on a freshly prepared folder, so none sees the effects of another; the Banco
// is closed by its block before the folder is removed.
void mede(const fs::path& modelo, const char* nome, const std::function<Resultado(store::Banco&, Interacao&)>& f) {
    fs::path pasta = prepara(modelo);
    {
        store::Banco banco(pasta);
        Calada ui;
        double cpu0 = tempoDeCpu();
        auto inicio = std::chrono::steady_clock::now();
        Resultado r = f(banco, ui);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("%-44s %6lld vínculos em %.2f s (CPU %.2f s), código %s\n", nome, r.quantidade, s,
                    tempoDeCpu() - cpu0, r.codigo.c_str());
    }
    fs::remove_all(pasta);
}

} // namespace

int main(int argc, char** argv) {
    fs::path modelo = argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]).parent_path().parent_path() / "dados-instalacao";
    std::vector<LinhaVinculo> metade;
    // Even indices 0, 2, …, 99,998: 50,000 of the 100,000 bonds.
    for (long i = 0; i < kVinculos; i += 2) metade.push_back(linha(i));
    std::printf("Um estabelecimento de %ld vínculos:\n", kVinculos);
    mede(modelo, "exclusão de 50.000 vínculos escolhidos",
         [&](store::Banco& b, Interacao& ui) { return ExcluiVinculos(b, ui, kOrigem, metade); });
    mede(modelo, "transferência de 50.000 vínculos escolhidos", [&](store::Banco& b, Interacao& ui) {
        // Moves the chosen half to the establishment of inscription 44555666000103, prefix "00".
        return TransfereVinculos(b, ui, kOrigem, metade, {"44555666000103", "00", "1"});
    });
    mede(modelo, "alteração do vínculo de todos",
         [&](store::Banco& b, Interacao& ui) { return AlteraVinculoTodos(b, ui, kOrigem, "1", "20"); });
    // Runs last on its own fresh folder, deleting the establishment and all 100,000 of its bonds.
    mede(modelo, "exclusão do estabelecimento",
         [&](store::Banco& b, Interacao& ui) { return ExcluiEstabelecimento(b, ui, kOrigem); });
    return 0;
}
