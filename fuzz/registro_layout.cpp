// libFuzzer target for the layouts' reading of one record: any bytes as a record, read field by
// field with both layouts the way the analysis reads them (raw characters, then UTF-8 for the
// store) and written back the way the generation writes them. Every field read stays within
// its width and within the record, converts to valid UTF-8, and, written into a blank record,
// gives back the same bytes in its positions: a re-recorded file loses nothing it was given,
// not even the bytes the code page leaves undefined.
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_registro_layout
//   build-fuzz/fuzz_registro_layout -runs=1000000 fuzz/corpus-registro

#include "Verificacoes.h"
#include "fileformat/Cp1252.h"
#include "fileformat/Layout.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tevora::fileformat;
using tevora::fuzz::Confere;
using tevora::fuzz::Utf8Valido;

namespace {

template <class Tipo> void LeEEscreve(std::string_view registro, const Tipo& tipo) {
    std::string copia(registro.size(), ' ');
    for (int i = 0; i < Tipo::Count; ++i) {
        const TArquivo& campo = tipo[i];
        std::string_view bruto = Extrai(registro, campo);
        if (!campo.descrito()) {
            Confere(bruto.empty());
            continue;
        }
        Confere(bruto.size() <= static_cast<size_t>(campo.tamanho));
        Confere(bruto.empty() ||
                (bruto.data() >= registro.data() && bruto.data() + bruto.size() <= registro.data() + registro.size()));
        std::string texto = cp1252ParaUtf8(bruto);
        Confere(Utf8Valido(texto));
        // A field that lies wholly inside the record goes back where it came from.
        if (static_cast<size_t>(campo.posicao - 1 + campo.tamanho) > registro.size()) continue;
        Coloca(copia, campo, utf8ParaCp1252(texto));
        for (int k = 0; k < campo.tamanho; ++k) {
            const auto p = static_cast<size_t>(campo.posicao - 1 + k);
            Confere(copia[p] == registro[p]);
        }
    }
}

void Examina(std::string_view registro, const LayoutKivo& layout) {
    switch (TipoRegistro(registro)) {
    case '0': LeEEscreve(registro, layout.zero); break;
    case '1': LeEEscreve(registro, layout.um); break;
    case '2': LeEEscreve(registro, layout.dois); break;
    case '9': LeEEscreve(registro, layout.nove); break;
    default:
        // A record of no known type is still read as a bond: reading never depends on the type byte.
        LeEEscreve(registro, layout.dois);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const LayoutKivo atual = [] {
        LayoutKivo l;
        CarregaLayoutAtual(l);
        return l;
    }();
    static const LayoutKivo anterior = [] {
        LayoutKivo l;
        CarregaLayoutAnterior(l);
        return l;
    }();
    std::string_view registro(reinterpret_cast<const char*>(dados), tamanho);
    Examina(registro, atual);
    Examina(registro, anterior);
    return 0;
}
