// bench_estrutura [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...]
//
// Writes a declaration of N bonds (50,000 and 500,000 by default), runs the structure analysis
// over it with an empty work directory, and prints records per second and the peak memory of
// the run. Each size runs in a process of its own so that its peak is its own.

#include "Dados.h"
#include "fileformat/AnaliseEstrutura.h"
#include "support/InteracaoCalada.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// User and system time of this process, which a busy machine disturbs less than the clock.
double tempoDeCpu() {
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    auto seg = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seg(u.ru_utime) + seg(u.ru_stime);
}

int mede(long n, const fs::path& dados, const fs::path& base) {
    fs::path pasta = base / ("bench-estrutura-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    fs::path arquivo = pasta / "DECLARACAO.DEC";
    auto tdm = bench::carregaReferencias(dados);
    {
        gerador::GeradorDeclaracao gerador(tdm ? &tdm->referencias() : nullptr);
        std::ofstream out(arquivo, std::ios::binary);
        gerador.gera(n, out);
    }
    auto bytes = fs::file_size(arquivo);
    fs::path trabalho = pasta / "trabalho";
    fs::create_directories(trabalho);

    fileformat::TAnaliseEstrutura analise =
        tdm ? fileformat::TAnaliseEstrutura(tdm->referencias()) : fileformat::TAnaliseEstrutura();
    teste::InteracaoCalada ui;
    long tipo1 = 0, tipo2 = 0;
    double cpu0 = tempoDeCpu();
    auto inicio = std::chrono::steady_clock::now();
    auto r = analise.Analisa(arquivo, "2009", false, false, tipo1, tipo2, trabalho, ui);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    double cpu = tempoDeCpu() - cpu0;
    long registros = tipo1 + tipo2 + 2;
    std::printf("%7ld vínculos: arquivo de %.1f MB, resultado %d, %ld registros em %.2f s = %.0f registros/s "
                "(CPU %.2f s = %.0f registros/s)\n",
                n, static_cast<double>(bytes) / 1e6, static_cast<int>(r), registros, s,
                static_cast<double>(registros) / s, cpu, static_cast<double>(registros) / cpu);
    std::fflush(stdout);
    fs::remove_all(pasta);
    return r == fileformat::ResultadoAnalise::Correta ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    auto o = bench::OpcoesBench::le(argc, argv);
    std::printf("dados: %s; pasta de trabalho em %s\n", o.dados.empty() ? "(nenhuma)" : o.dados.c_str(),
                o.base.c_str());
    return bench::mediasEmProcessos(o.tamanhos, [&](long n) { return mede(n, o.dados, o.base); });
}
