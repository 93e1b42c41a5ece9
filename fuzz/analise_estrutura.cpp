// libFuzzer target for the structure analysis: any bytes as a declaration file, read with
// either layout, in or out of import mode, sometimes with the user stopping the run, into a
// destination in memory (no store: thousands of runs a second). The destination must receive
// exactly what the result says — every record it counts, once and in order, with keys the store
// would accept, or one fault whose rows fit te8Stru — in valid UTF-8.
// `analise_estrutura_banco` runs the same inputs through the store.
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_analise_estrutura
//   build-fuzz/fuzz_analise_estrutura -runs=1000000 CORPUS fuzz/corpus-estrutura tests/fixtures/estrutura

#include "ComumEstrutura.h"

using namespace tevora;
using namespace tevora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static Ambiente ambiente;
    ambiente.escreve(dados, tamanho);

    // One analysis per layout, reused from run to run as a screen reuses its own: nothing of one
    // run may reach the next.
    static fileformat::TAnaliseEstrutura analises[2] = {fileformat::TAnaliseEstrutura(ambiente.referencias),
                                                        fileformat::TAnaliseEstrutura(ambiente.referencias)};
    Opcoes opcoes = OpcoesDe(tamanho);
    fileformat::TAnaliseEstrutura& analise = analises[opcoes.layoutAnterior];
    analise.LayoutAnterior = opcoes.layoutAnterior;
    Usuario usuario;
    usuario.cancelarEm = opcoes.cancelarEm;
    usuario.responderSim = opcoes.responderSim;
    fileformat::DestinoMemoria destino;
    long tipo1 = -1, tipo2 = -1;
    auto r = analise.AnalisaPara(ambiente.arquivo, "2009", opcoes.importacao, tipo1, tipo2, destino, usuario);
    ConfereLeitura(r, tipo1, tipo2, destino, usuario, tamanho);
    return 0;
}
