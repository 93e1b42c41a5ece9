// The scratch file gives back what was appended, whatever the order of the reads (forward ones
// come from its read-ahead window), and leaves no name in its folder.

#include "store/ArquivoAuxiliar.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace tevora;

TEST(ArquivoAuxiliar, DevolveOQueFoiAcrescentadoEmQualquerOrdem) {
    teste::PastaDados pasta(true);
    store::ArquivoAuxiliar a(pasta.caminho());
    ASSERT_TRUE(a.aberto());
    EXPECT_TRUE(std::filesystem::is_empty(pasta.caminho()));
    // Pieces of varied sizes, some larger than the read-ahead window, 3 MB in all.
    std::vector<std::string> pecas;
    std::vector<std::uint64_t> inicios;
    std::mt19937 sorte(7);
    for (int i = 0; i < 4000; ++i) {
        size_t n = i % 997 == 0 ? 300000 : 1 + sorte() % 1200;
        std::string p(n, '\0');
        for (auto& c : p) c = static_cast<char>('a' + sorte() % 26);
        inicios.push_back(a.tamanho());
        ASSERT_TRUE(a.acrescenta(p.data(), p.size()));
        pecas.push_back(std::move(p));
    }
    ASSERT_TRUE(a.descarrega());
    std::vector<size_t> adiante(pecas.size());
    std::iota(adiante.begin(), adiante.end(), 0);
    std::vector<size_t> atras(adiante.rbegin(), adiante.rend()), salteado = adiante;
    std::shuffle(salteado.begin(), salteado.end(), sorte);
    for (const auto* ordem : {&adiante, &atras, &salteado, &adiante}) {
        for (size_t i : *ordem) {
            std::string lido(pecas[i].size(), '\0');
            ASSERT_TRUE(a.le(inicios[i], lido.data(), lido.size())) << i;
            ASSERT_EQ(lido, pecas[i]) << i;
        }
    }
    char c;
    EXPECT_FALSE(a.le(a.tamanho(), &c, 1));
    EXPECT_FALSE(a.le(a.tamanho() - 1, &c, 2));
}
