// libFuzzer target for the structure analysis: any bytes as a declaration file, read with
// either layout, in or out of import mode, sometimes with the user stopping the run. After
// every run the work directory must hold what its result says, and nothing else.
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_analise_estrutura
//   build-fuzz/fuzz_analise_estrutura -max_total_time=600 CORPUS tests/fixtures/estrutura

#include "base/Interacao.h"
#include "fileformat/AnaliseEstrutura.h"
#include "store/Referencias.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tevora;

namespace {

struct Ambiente {
    fs::path pasta, arquivo;
    store::Referencias referencias;

    Ambiente() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        pasta = base / ("fuzz-estrutura-" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        arquivo = pasta / "ENTRADA.DEC";
        referencias.adiciona("TB8CNAE", {"1091100", "Fabricação de produtos de panificação"});
        referencias.adiciona("TB8NACIO", {"10", "Brasileira"});
        referencias.adiciona("TB8CBO", {"411005", "Auxiliar de escritório", "0", "0"});
        referencias.adiciona("TB8MUNIC", {"3550308", "SAO PAULO", "", "1"});
        referencias.adiciona("TBUF", {"35", "SP", "SAO PAULO"});
    }
    ~Ambiente() {
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }
};

// A user who may press Cancel at one record and then answer the question either way.
struct Usuario : Interacao {
    int cancelarEm = 0, consultas = 0;
    bool responderSim = false, perguntado = false;

    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao>) override {
        if (texto != "Deseja interromper?") std::abort(); // nothing else may be shown
        perguntado = true;
        return responderSim ? Botao::Sim : Botao::Nao;
    }
    bool cancelamentoPedido() const override {
        return cancelarEm > 0 && const_cast<Usuario*>(this)->consultas++ == cancelarEm;
    }
};

bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static Ambiente ambiente;
    {
        std::ofstream out(ambiente.arquivo, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
    }
    fileformat::TAnaliseEstrutura analise(ambiente.referencias);
    analise.LayoutAnterior = tamanho % 2 == 1;
    Usuario usuario;
    if (tamanho % 7 == 0) {
        usuario.cancelarEm = static_cast<int>(tamanho % 5) + 1;
        usuario.responderSim = tamanho % 3 != 0;
    }
    long tipo1 = -1, tipo2 = -1;
    auto r = analise.Analisa(ambiente.arquivo, "2009", tamanho % 3 == 0, false, tipo1, tipo2, ambiente.pasta, usuario);

    const fs::path& p = ambiente.pasta;
    bool tabelas = existe(p / "te8Emp.db") && existe(p / "te8Vinc.db") && existe(p / "te8Resp.db");
    bool nenhumaTabela = !existe(p / "te8Emp.db") && !existe(p / "te8Vinc.db") && !existe(p / "te8Resp.db");
    bool estrutura = existe(p / "te8Stru.db");
    for (const auto& e : fs::directory_iterator(p))
        if (fileformat::EhCopiaDeTrabalho(e.path().filename().string())) std::abort();
    if (tipo1 < 0 || tipo2 < 0 || static_cast<std::size_t>(tipo1 + tipo2) * 550 > tamanho) std::abort();
    switch (r) {
    case fileformat::ResultadoAnalise::Correta:
    case fileformat::ResultadoAnalise::Retificacao:
        if (!tabelas || estrutura || tipo1 == 0) std::abort();
        break;
    case fileformat::ResultadoAnalise::ErroEstrutura:
        if (!nenhumaTabela || !estrutura) std::abort();
        break;
    case fileformat::ResultadoAnalise::Interrompida:
        if (!nenhumaTabela || estrutura || !usuario.perguntado || !usuario.responderSim) std::abort();
        break;
    default: std::abort();
    }
    return 0;
}
