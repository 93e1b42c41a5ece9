// The declaration files kept in tests/fixtures/estrutura (also the fuzzer's seed corpus) say
// what they are meant to show.

#include "fileformat/AnaliseFixture.h"

#include <cctype>
#include <fstream>
#include <iterator>

using namespace tevora;
using namespace tevora::teste;

namespace {

struct Arquivo {
    const char* nome;
    bool anterior;
    std::uint8_t resultado;
    const char* codigo; // of the first te8Stru row, when there is one
};

std::ostream& operator<<(std::ostream& os, const Arquivo& a) {
    return os << a.nome;
}

const Arquivo kArquivos[] = {
    {"limpa.dec", false, 0, ""},
    {"com-vinculos.dec", false, 0, ""},
    {"sem-quebra.dec", false, 0, ""},
    {"so-lf.dec", false, 0, ""},
    {"lf-cr.dec", false, 0, ""},
    {"ctrl-z.dec", false, 0, ""},
    {"retificacao.dec", false, 8, ""},
    {"ano-2008.dec", true, 0, ""},
    {"ano-2008.dec", false, 1, "1911"},
    {"curto-1649.dec", false, 1, "1924"},
    {"dois-fechamentos.dec", false, 1, "1903"},
    {"estabelecimento-repetido.dec", false, 1, "1910"},
    {"contagem-errada.dec", false, 1, "1920"},
    {"sem-vinculos.dec", false, 1, "1915"},
    {"fim-de-linha-misto.dec", false, 1, "1900"},
};

class FixturesTest : public AnaliseFixture, public ::testing::TestWithParam<Arquivo> {};

TEST_P(FixturesTest, ResultadoEsperado) {
    std::ifstream in(std::string(TEVORA_FIXTURES) + "/estrutura/" + GetParam().nome, std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    analise.LayoutAnterior = GetParam().anterior;
    EXPECT_EQ(analisa(bytes), GetParam().resultado);
    auto linhas = erros();
    EXPECT_EQ(linhas.empty() ? "" : linhas.front().coMsg, GetParam().codigo);
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Arquivo>& info) {
    std::string r = info.param.nome;
    r = r.substr(0, r.find('.')) + (info.param.anterior ? "_anterior" : "");
    for (char& c : r)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return r;
}

INSTANTIATE_TEST_SUITE_P(Estrutura, FixturesTest, ::testing::ValuesIn(kArquivos), nomeDoCaso);

} // namespace
