// bench_gravar [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...]
//
// The whole `tevora-cli gravar` pipeline on a generated declaration of N bonds (50,000 and
// 500,000 by default): structure analysis into the work tables, the consistency run in analysis
// mode, and the re-recording with its seal. Prints the seconds of each stage, bonds per second
// and the peak memory. Each size runs in a process of its own so that its peak is its own.

#include "Dados.h"
#include "fileformat/Analisador.h"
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

int mede(long n, const fs::path& dados, const fs::path& base) {
    fs::path pasta = base / ("bench-gravar-" + std::to_string(::getpid()));
    fs::create_directories(pasta / "Transmite");
    fs::copy(dados, pasta / "DADOS", fs::copy_options::recursive);
    fs::path arquivo = pasta / "DECLARACAO.DEC";
    store::TdmTevora tdm(pasta / "DADOS");
    {
        gerador::GeradorDeclaracao gerador(&tdm.referencias());
        std::ofstream out(arquivo, std::ios::binary);
        gerador.gera(n, out);
    }
    teste::InteracaoCalada ui;
    consistencia::ContadorErroAviso contador;
    fileformat::OpcoesGravacaoAnalisador o;
    o.destino = pasta / "Transmite";
    o.data = "15012010";
    o.hora = "120000";
    auto inicio = std::chrono::steady_clock::now();
    auto r = fileformat::AnalisaEGrava(arquivo, tdm, ui, contador, o);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    bool gravado = r.situacao == fileformat::ResultadoAnalisador::Situacao::Gravada;
    std::printf("%7ld vínculos: %s (consistência %d, %ld linhas em te8ErrWa, %zu volume(s)) em %.2f s = %.0f "
                "vínculos/s\n",
                n, gravado ? "gravado" : "NÃO gravado", static_cast<int>(r.consistencia), contador.atual() - 1,
                r.arquivos.size(), s, static_cast<double>(n) / s);
    std::fflush(stdout);
    fs::remove_all(pasta);
    return gravado ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    auto o = bench::OpcoesBench::le(argc, argv);
    if (o.dados.empty()) {
        std::fprintf(stderr, "bench_gravar: pasta DADOS não encontrada (use --dados)\n");
        return 2;
    }
    return bench::mediasEmProcessos(o.tamanhos, [&](long n) { return mede(n, o.dados, o.base); });
}
