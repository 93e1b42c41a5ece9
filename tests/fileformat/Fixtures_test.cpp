// The declaration files kept in tests/fixtures/estrutura (also the fuzzer's seed corpus) say
// what they are meant to show.

#include "fileformat/AnaliseFixture.h"

#include <cctype>
#include <fstream>
#include <iterator>

using namespace tevora;
using namespace tevora::teste;

namespace {

using R = fileformat::ResultadoAnalise;

// A fixture file, the layout flag, the expected result, and the CoMsg of the first te8Stru row.
struct Arquivo {
    const char* nome;
    bool anterior;
    fileformat::ResultadoAnalise resultado;
    const char* codigo; // of the first te8Stru row, when there is one
};

std::ostream& operator<<(std::ostream& os, const Arquivo& a) { return os << a.nome; }

// ano-2008.dec is read correctly with the previous-year layout and fails with code 1911 under the
// current one.
const Arquivo kArquivos[] = {
    {"limpa.dec", false, R::Correta, ""},
    {"com-vinculos.dec", false, R::Correta, ""},
    {"sem-quebra.dec", false, R::Correta, ""},
    {"so-lf.dec", false, R::Correta, ""},
    {"lf-cr.dec", false, R::Correta, ""},
    {"ctrl-z.dec", false, R::Correta, ""},
    {"retificacao.dec", false, R::Retificacao, ""},
    {"ano-2008.dec", true, R::Correta, ""},
    {"ano-2008.dec", false, R::ErroEstrutura, "1911"},
    {"curto-1649.dec", false, R::ErroEstrutura, "1924"},
    {"dois-fechamentos.dec", false, R::ErroEstrutura, "1903"},
    {"estabelecimento-repetido.dec", false, R::ErroEstrutura, "1910"},
    {"contagem-errada.dec", false, R::ErroEstrutura, "1920"},
    {"sem-vinculos.dec", false, R::ErroEstrutura, "1915"},
    {"fim-de-linha-misto.dec", false, R::ErroEstrutura, "1900"},
};

class FixturesTest : public AnaliseFixture, public ::testing::TestWithParam<Arquivo> {};

TEST_P(FixturesTest, ResultadoEsperado) {
    std::ifstream in(std::string(TEVORA_FIXTURES) + "/estrutura/" + GetParam().nome, std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    analise.LayoutAnterior = GetParam().anterior;
    // Runs without the import flag, so only the layout changes between cases.
    EXPECT_EQ(analisa(bytes), GetParam().resultado);
    auto linhas = erros();
    // Only the first error row's code is checked. No rows maps to "", so a correct file must leave
    // no error row at all.
    EXPECT_EQ(linhas.empty() ? "" : linhas.front().coMsg, GetParam().codigo);
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Arquivo>& info) {
    std::string r = info.param.nome;
    // The suffix is needed because ano-2008.dec appears twice and gtest names must be unique.
    r = r.substr(0, r.find('.')) + (info.param.anterior ? "_anterior" : "");
    for (char& c : r)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return r;
}

INSTANTIATE_TEST_SUITE_P(Estrutura, FixturesTest, ::testing::ValuesIn(kArquivos), nomeDoCaso);

} // namespace
