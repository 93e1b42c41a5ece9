#pragma once
// The data folder the benchmark tools read reference codes from: the one given, else DADOS/
// beside the executable or one folder up (the build tree keeps the tools in bench/).

#include "store/Referencias.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tevora::bench {

inline std::filesystem::path pastaDeDados(const std::filesystem::path& dada) {
    if (!dada.empty()) return dada;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const auto& p : {exe / "DADOS", exe.parent_path() / "DADOS"})
        if (std::filesystem::is_directory(p, ec)) return p;
    return {};
}

// The reference tables of the folder, or nothing (the tools then use codes they know).
inline std::unique_ptr<store::TdmTevora> carregaReferencias(const std::filesystem::path& pasta) {
    if (pasta.empty()) return nullptr;
    try {
        return std::make_unique<store::TdmTevora>(pasta);
    } catch (const std::exception& e) {
        std::cerr << "aviso: tabelas de referência de " << pasta << " não lidas: " << e.what() << "\n";
        return nullptr;
    }
}

// The options the benchmarks share: [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [N ...].
struct OpcoesBench {
    std::filesystem::path dados, base = std::filesystem::temp_directory_path();
    std::vector<long> tamanhos;

    static OpcoesBench le(int argc, char** argv) {
        OpcoesBench o;
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--dados" && i + 1 < argc)
                o.dados = argv[++i];
            else if (a == "--pasta" && i + 1 < argc)
                o.base = argv[++i];
            else
                o.tamanhos.push_back(std::atol(a.c_str()));
        }
        if (o.tamanhos.empty()) o.tamanhos = {50000, 500000};
        o.dados = pastaDeDados(o.dados);
        return o;
    }
};

// Runs `mede(n)` for each size in a process of its own, so that each peak of memory is its own,
// and prints that peak. Returns 1 when any run failed.
template <class Medida> int mediasEmProcessos(const std::vector<long>& tamanhos, Medida mede) {
    int falhas = 0;
    for (long n : tamanhos) {
        std::fflush(stdout);
        pid_t filho = ::fork();
        if (filho == 0) std::_Exit(mede(n));
        int estado = 0;
        struct rusage uso {};
        ::wait4(filho, &estado, 0, &uso);
        std::printf("%7ld vínculos: memória máxima %.1f MB\n", n, static_cast<double>(uso.ru_maxrss) / 1024.0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) ++falhas;
    }
    return falhas ? 1 : 0;
}

} // namespace tevora::bench
