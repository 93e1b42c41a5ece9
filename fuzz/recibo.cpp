// libFuzzer target for the receipt line parser: any bytes as the first line of a .rec. A line
// is either refused or gives fields of their widths, whose check value is that of positions
// 1-90, whose written line reads back to the same fields, and whose report values can be
// formed. The fuzzer also gets lines that carry a valid check value, so that the paths past
// the check are reached.
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_recibo
//   build-fuzz/fuzz_recibo -runs=1000000 CORPUS

#include "transmission/Recibo.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tevora::transmission;

namespace {

void Confere(bool condicao) {
    if (!condicao) std::abort();
}

void Examina(std::string_view linha) {
    auto r = LeLinhaRecibo(linha);
    if (!r) return;
    Confere(r->numero.size() == 9 && r->inscricao.size() == 14 && r->crcArquivo.size() == 10 &&
            r->estabelecimentos.size() == 5 && r->vinculos.size() == 6 && r->data.size() == 8 && r->hora.size() == 4 &&
            r->hash.size() == 32 && r->crcRecibo.size() == 10);
    Confere(r->crcRecibo == DezDigitos(Crc32(linha.substr(0, kTamanhoConferido))));
    for (char c : r->hash) Confere(std::isxdigit(static_cast<unsigned char>(c)));
    // Written again (positions 57-58, unused, become blanks) it reads back to the same fields.
    auto relida = LeLinhaRecibo(MontaLinhaRecibo(*r));
    Confere(relida && relida->numero == r->numero && relida->inscricao == r->inscricao &&
            relida->crcArquivo == r->crcArquivo && relida->estabelecimentos == r->estabelecimentos &&
            relida->vinculos == r->vinculos && relida->data == r->data && relida->hora == r->hora &&
            relida->hash == r->hash);
    ValoresRecibo v = ValoresDoRecibo(*r);
    Confere(v.crea.size() == 12 && v.hash.size() == 39 && v.hora.size() == 5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view linha(reinterpret_cast<const char*>(dados), tamanho);
    Examina(linha);
    // The same bytes with positions 91-100 made right, so that a malformed field rather than the
    // check has to refuse them.
    if (tamanho >= kTamanhoConferido) {
        std::string conferida(linha.substr(0, kTamanhoConferido));
        conferida += DezDigitos(Crc32(conferida));
        conferida.append(linha.substr(std::min(tamanho, kTamanhoLinhaRecibo)));
        Examina(conferida);
    }
    return 0;
}
