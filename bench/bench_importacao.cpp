// bench_importacao [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...]
//
// Into a copy of the data folder, imports a declaration of N bonds (50,000 by default) so that
// the store already holds N bonds, then times the structure analysis and the import of a second
// file of N other bonds of the same establishments (each bond looked up in the store before it
// is written), and that file once more (every bond a duplicate). Each size runs in a process of
// its own so that its peak of memory is its own.

#include "Dados.h"
#include "base/Constantes.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Importacao.h"
#include "store/Tabela.h"
#include "support/InteracaoCalada.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

double tempoDeCpu() {
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    auto seg = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seg(u.ru_utime) + seg(u.ru_stime);
}

struct Medida {
    double relogio, cpu;
};

template <class F> Medida mede(F&& f) {
    double cpu0 = tempoDeCpu();
    auto inicio = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), tempoDeCpu() - cpu0};
}

fileformat::ResultadoImportacao importa(store::TdmTevora& tdm, const fs::path& arquivo, Medida& analise,
                                        Medida& importacao) {
    teste::InteracaoCalada ui;
    fileformat::TAnaliseEstrutura a(tdm.referencias());
    long t1 = 0, t2 = 0;
    fileformat::ResultadoAnalise r{};
    analise = mede([&] { r = a.Analisa(arquivo, kTextoAnoBase, true, false, t1, t2, tdm.banco().pasta(), ui); });
    if (!fileformat::ArquivoCarregado(r)) throw std::runtime_error("análise falhou: " + std::to_string(int(r)));
    fileformat::ModoImportacao modo{std::string(kTextoAnoBase), std::string(kTextoAnoBase)};
    std::vector<fileformat::EstabelecimentoArquivo> todos;
    for (const auto& l : fileformat::EstabelecimentosDoArquivo(tdm.banco(), modo.anoArquivo))
        todos.push_back({l.inscricao, l.prefixo});
    fileformat::ResultadoImportacao res;
    importacao = mede([&] { res = fileformat::ImportaEstabelecimentos(tdm.banco(), ui, modo, todos); });
    return res;
}

void relata(const char* o_que, long n, const Medida& analise, const Medida& importacao,
            const fileformat::ResultadoImportacao& r) {
    long importados = 0, duplicados = 0;
    for (const auto& l : r.linhas) importados += l.importados, duplicados += l.duplicados;
    std::printf("%7ld vínculos, %s: análise %.2f s (CPU %.2f s), importação %.2f s (CPU %.2f s): %ld importados, "
                "%ld duplicados, %zu estabelecimentos\n",
                n, o_que, analise.relogio, analise.cpu, importacao.relogio, importacao.cpu, importados, duplicados,
                r.linhas.size());
    std::fflush(stdout);
}

int executa(long n, const fs::path& modelo, const fs::path& base) {
    fs::path pasta = base / ("bench-importacao-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    fs::copy(modelo, pasta / "DADOS", fs::copy_options::recursive);
    fs::path dados = pasta / "DADOS";
    int falha = 0;
    try {
        store::TdmTevora tdm(dados);
        fs::path primeiro = pasta / "PRIMEIRO.DEC", segundo = pasta / "SEGUNDO.DEC";
        {
            gerador::GeradorDeclaracao g1(&tdm.referencias(), 2009);
            std::ofstream out1(primeiro, std::ios::binary);
            g1.gera(n, out1);
            // Another seed: the same establishments, other people.
            gerador::GeradorDeclaracao g2(&tdm.referencias(), 2010);
            std::ofstream out2(segundo, std::ios::binary);
            g2.gera(n, out2);
        }
        Medida a{}, i{};
        relata("loja vazia", n, a, i, importa(tdm, primeiro, a, i));
        auto r = importa(tdm, segundo, a, i);
        relata("loja com outros tantos", n, a, i, r);
        auto d = importa(tdm, segundo, a, i);
        relata("o mesmo arquivo de novo", n, a, i, d);
        std::printf("%7ld vínculos: a loja termina com %lld vínculos\n", n,
                    static_cast<long long>(tdm.banco().abre("BD8VINC").conta()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falha: %s\n", e.what());
        falha = 1;
    }
    fs::remove_all(pasta);
    return falha;
}

} // namespace

int main(int argc, char** argv) {
    auto o = bench::OpcoesBench::le(argc, argv);
    if (o.tamanhos == std::vector<long>{50000, 500000}) o.tamanhos = {50000};
    if (o.dados.empty()) {
        std::fprintf(stderr, "bench_importacao: pasta de dados não encontrada (--dados PASTA)\n");
        return 2;
    }
    std::printf("dados: %s; pasta de trabalho em %s\n", o.dados.c_str(), o.base.c_str());
    return bench::mediasEmProcessos(o.tamanhos, [&](long n) { return executa(n, o.dados, o.base); });
}
