// libFuzzer target for the reader of backup archives: any bytes as an archive. Whatever they
// are, the reader must not crash, must accept only plain names of the three tables, and must
// never hand over more bytes of an entry than the entry declares.
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_arquivo_backup
//   build-fuzz/fuzz_arquivo_backup -max_total_time=600 CORPUS fuzz/corpus-backup

#include "utilities/ArquivoBackup.h"
#include "utilities/CopiaSeguranca.h"

#include <cstdint>
#include <cstdlib>

using namespace tevora::utilitarios;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    ArquivoBackup a = ArquivoBackup::abreMemoria(dados, tamanho);
    if (!a.aberto()) return 0;
    (void)a.titulo();
    const std::uint64_t limite = 8u << 20;
    if (a.confere(limite) != ArquivoBackup::Falha::Nenhuma) return 0;
    std::uint64_t total = 0;
    for (const auto& e : a.entradas()) {
        if (!NomeDaCopia(e.nome)) std::abort();
        std::uint64_t desta = 0;
        a.extrai(e, [&](const char*, std::size_t n) {
            desta += n;
            if (desta > e.tamanho) std::abort();
            return true;
        });
        total += desta;
    }
    if (total > limite) std::abort();
    return 0;
}
