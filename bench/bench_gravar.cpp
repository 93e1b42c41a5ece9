// bench_gravar [--dados PASTA] [--pasta PASTA_DE_TRABALHO] [--vezes K] [N ...]
//
// The analyser's commands against the machine's floor, on a generated declaration of N bonds
// (50,000 and 945,000 by default, about the most a file holds). The floor is a bare SQLite load
// of the same file: one prepared INSERT per record, every record split into its fields, all in
// one transaction (built here, run as `bench_gravar --piso ARQUIVO BANCO`). Then `tevora-cli
// estrutura`, `analisar` and `gravar` run on the file, each on a fresh copy of the data folder.
// Every step is a process of its own: its CPU time (user + system) and peak memory are its own.
// Each runs K times (3) and the median is printed, with its ratio to the floor's.

#include "Dados.h"
#include "fileformat/Layout.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// The floor: each record type into a table of its own fields.

template <class Tipo> std::vector<fileformat::TArquivo> camposDescritos(const Tipo& t) {
    std::vector<fileformat::TArquivo> r;
    for (int i = 0; i < Tipo::Count; ++i)
        if (t[i].descrito()) r.push_back(t[i]);
    return r;
}

struct TabelaPiso {
    std::vector<fileformat::TArquivo> campos;
    sqlite3_stmt* insercao = nullptr;
};

bool executa(sqlite3* db, const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) == SQLITE_OK) return true;
    std::fprintf(stderr, "piso: %s\n", erro ? erro : "?");
    sqlite3_free(erro);
    return false;
}

int carregaPiso(const char* arquivo, const char* banco) {
    fileformat::LayoutKivo layout;
    fileformat::CarregaLayoutAtual(layout);
    TabelaPiso tabelas[4] = {{camposDescritos(layout.zero)},
                             {camposDescritos(layout.um)},
                             {camposDescritos(layout.dois)},
                             {camposDescritos(layout.nove)}};
    sqlite3* db = nullptr;
    if (sqlite3_open(banco, &db) != SQLITE_OK) return 1;
    if (!executa(db, "BEGIN")) return 1;
    for (int t = 0; t < 4; ++t) {
        std::string cria = "CREATE TABLE r" + std::to_string(t) + " (rid INTEGER PRIMARY KEY";
        std::string insere = "INSERT INTO r" + std::to_string(t) + " VALUES (NULL";
        for (size_t c = 0; c < tabelas[t].campos.size(); ++c) {
            cria += ", c" + std::to_string(c) + " TEXT";
            insere += ", ?";
        }
        if (!executa(db, cria + ")")) return 1;
        if (sqlite3_prepare_v2(db, (insere + ")").c_str(), -1, &tabelas[t].insercao, nullptr) != SQLITE_OK) return 1;
    }
    FILE* f = std::fopen(arquivo, "rb");
    if (!f) return 1;
    std::vector<char> linha(4096);
    while (std::fgets(linha.data(), static_cast<int>(linha.size()), f)) {
        std::string_view r(linha.data());
        while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.remove_suffix(1);
        char tipo = fileformat::TipoRegistro(r);
        int t = tipo == '0' ? 0 : tipo == '1' ? 1 : tipo == '2' ? 2 : tipo == '9' ? 3 : -1;
        if (t < 0) continue;
        auto& tab = tabelas[t];
        for (size_t c = 0; c < tab.campos.size(); ++c) {
            std::string_view v = fileformat::Extrai(r, tab.campos[c]);
            sqlite3_bind_text(tab.insercao, static_cast<int>(c + 1), v.data(), static_cast<int>(v.size()),
                              SQLITE_STATIC);
        }
        if (sqlite3_step(tab.insercao) != SQLITE_DONE) return 1;
        sqlite3_reset(tab.insercao);
    }
    std::fclose(f);
    for (auto& t : tabelas) sqlite3_finalize(t.insercao);
    if (!executa(db, "COMMIT")) return 1;
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// The measured steps, each a process.

struct Medida {
    double cpu = 0, relogio = 0, memoriaMb = 0;
    int saida = -1;
};

double segundos(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double agora() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

Medida rodaProcesso(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    double inicio = agora();
    pid_t filho = ::fork();
    if (filho == 0) {
        // What the commands print is not measured: it goes nowhere.
        if (FILE* nada = std::freopen("/dev/null", "w", stdout)) (void)nada;
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int estado = 0;
    struct rusage uso {};
    ::wait4(filho, &estado, 0, &uso);
    Medida m;
    m.relogio = agora() - inicio;
    m.cpu = segundos(uso.ru_utime) + segundos(uso.ru_stime);
    m.memoriaMb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    m.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return m;
}

Medida mediana(std::vector<Medida> v) {
    std::sort(v.begin(), v.end(), [](const Medida& a, const Medida& b) { return a.cpu < b.cpu; });
    Medida m = v[v.size() / 2];
    for (const auto& x : v) m.memoriaMb = std::max(m.memoriaMb, x.memoriaMb);
    return m;
}

fs::path executavel() { return fs::read_symlink("/proc/self/exe"); }

int mede(long n, const fs::path& dados, const fs::path& base, int vezes) {
    fs::path pasta = base / ("bench-gravar-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    fs::path arquivo = pasta / "DECLARACAO.DEC";
    {
        auto tdm = bench::carregaReferencias(dados);
        gerador::GeradorDeclaracao gerador(tdm ? &tdm->referencias() : nullptr);
        std::ofstream out(arquivo, std::ios::binary);
        gerador.gera(n, out);
    }
    std::string cli = (executavel().parent_path().parent_path() / "tevora-cli").string();
    struct Etapa {
        const char* nome;
        std::vector<Medida> medidas;
    };
    std::vector<Etapa> etapas = {{"piso (SQLite)", {}}, {"estrutura", {}}, {"analisar", {}}, {"gravar", {}}};
    for (int k = 0; k < vezes; ++k) {
        for (auto& e : etapas) {
            fs::path trabalho = pasta / "trabalho";
            fs::remove_all(trabalho);
            fs::create_directories(trabalho / "Transmite");
            std::vector<std::string> args;
            std::string nome = e.nome;
            if (nome.rfind("piso", 0) == 0) {
                args = {executavel().string(), "--piso", arquivo.string(), (trabalho / "piso.db").string()};
            } else {
                fs::copy(dados, trabalho / "DADOS", fs::copy_options::recursive);
                args = {cli, nome, arquivo.string(), "--dados", (trabalho / "DADOS").string()};
                if (nome == "gravar")
                    for (const char* a : {"--destino", "", "--data", "15012010"})
                        args.push_back(*a ? std::string(a) : (trabalho / "Transmite").string());
            }
            e.medidas.push_back(rodaProcesso(args));
        }
    }
    fs::remove_all(pasta);
    Medida piso = mediana(etapas[0].medidas);
    std::printf("%ld vínculos (%.0f MB), medianas de %d:\n", n, static_cast<double>(n) * 552.0 / 1e6, vezes);
    std::printf("  %-14s %9s %9s %9s %11s %6s\n", "", "CPU (s)", "× piso", "relógio", "memória", "saída");
    int falhas = 0;
    for (auto& e : etapas) {
        Medida m = mediana(e.medidas);
        std::printf("  %-14s %9.2f %9.1f %9.2f %8.1f MB %6d\n", e.nome, m.cpu, m.cpu / piso.cpu, m.relogio, m.memoriaMb,
                    m.saida);
        // A generated declaration has warnings only: analisar exits 1, the others 0.
        int esperada = std::string(e.nome) == "analisar" ? 1 : 0;
        if (m.saida != esperada) ++falhas;
    }
    std::fflush(stdout);
    return falhas ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--piso") return carregaPiso(argv[2], argv[3]);
    int vezes = 3;
    std::vector<char*> resto = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--vezes" && i + 1 < argc)
            vezes = std::max(1, std::atoi(argv[++i]));
        else
            resto.push_back(argv[i]);
    }
    auto o = bench::OpcoesBench::le(static_cast<int>(resto.size()), resto.data());
    if (o.dados.empty()) {
        std::fprintf(stderr, "bench_gravar: pasta DADOS não encontrada (use --dados)\n");
        return 2;
    }
    bool padrao = resto.size() == 1 || std::none_of(resto.begin() + 1, resto.end(), [](const char* a) {
                      return a[0] != '-' && std::isdigit(static_cast<unsigned char>(a[0]));
                  });
    // 945,000 bonds is about the most a file holds: its records are numbered with six digits.
    if (padrao) o.tamanhos = {50000, 945000};
    int falhas = 0;
    for (long n : o.tamanhos) falhas += mede(n, o.dados, o.base, vezes);
    return falhas ? 1 : 0;
}
