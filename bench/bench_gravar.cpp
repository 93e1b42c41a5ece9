// bench_gravar [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...]
//
// The whole `tevora-cli gravar` pipeline on a generated declaration of N bonds (50,000 and
// 500,000 by default): structure analysis into the work tables, the consistency run in analysis
// mode, and the re-recording with its seal. Prints the seconds of each stage, bonds per second
// and the peak memory. Each size runs in a process of its own so that its peak is its own.

#include "Dados.h"
#include "GeradorDeclaracao.h"
#include "consistency/Analisador.h"
#include "shell/Interacao.h"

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

struct Calada : Interacao {
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        return botoes.empty() ? Botao::Ok : botoes.back();
    }
};

int mede(long n, const fs::path& dados, const fs::path& base) {
    fs::path pasta = base / ("bench-gravar-" + std::to_string(::getpid()));
    fs::create_directories(pasta / "Transmite");
    fs::copy(dados, pasta / "DADOS", fs::copy_options::recursive);
    fs::path arquivo = pasta / "DECLARACAO.DEC";
    store::TdmTevora tdm(pasta / "DADOS");
    {
        bench::GeradorDeclaracao gerador(&tdm.referencias());
        std::ofstream out(arquivo, std::ios::binary);
        gerador.gera(n, out);
    }
    Calada ui;
    consistencia::ContadorErroAviso contador;
    consistencia::OpcoesGravacaoAnalisador o;
    o.destino = pasta / "Transmite";
    o.data = "15012010";
    o.hora = "120000";
    auto inicio = std::chrono::steady_clock::now();
    auto r = consistencia::AnalisaEGrava(arquivo, tdm, ui, contador, o);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    bool gravado = r.situacao == consistencia::ResultadoAnalisador::Situacao::Gravada;
    std::printf("%7ld vínculos: %s (consistência %d, %ld linhas em te8ErrWa, %zu volume(s)) em %.2f s = %.0f "
                "vínculos/s\n",
                n, gravado ? "gravado" : "NÃO gravado", r.consistencia, contador.atual() - 1, r.arquivos.size(), s,
                static_cast<double>(n) / s);
    std::fflush(stdout);
    fs::remove_all(pasta);
    return gravado ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    fs::path dados, base = fs::temp_directory_path();
    std::vector<long> tamanhos;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dados" && i + 1 < argc)
            dados = argv[++i];
        else if (a == "--pasta" && i + 1 < argc)
            base = argv[++i];
        else
            tamanhos.push_back(std::atol(a.c_str()));
    }
    if (tamanhos.empty()) tamanhos = {50000, 500000};
    dados = bench::pastaDeDados(dados);
    if (dados.empty()) {
        std::fprintf(stderr, "bench_gravar: pasta DADOS não encontrada (use --dados)\n");
        return 2;
    }
    int falhas = 0;
    for (long n : tamanhos) {
        std::fflush(stdout);
        pid_t filho = ::fork();
        if (filho == 0) std::_Exit(mede(n, dados, base));
        int estado = 0;
        struct rusage uso {};
        ::wait4(filho, &estado, 0, &uso);
        std::printf("%7ld vínculos: memória máxima %.1f MB\n", n, static_cast<double>(uso.ru_maxrss) / 1024.0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) ++falhas;
    }
    return falhas ? 1 : 0;
}
