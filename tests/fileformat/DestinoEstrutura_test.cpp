// The reading of a declaration file hands the same rows to any destination: what a store keeps of
// them (te8Resp, te8Emp, te8Vinc, te8Stru) is what a destination in memory receives, column by
// column, once put in the store's form.

#include "fileformat/AnaliseFixture.h"
#include "fileformat/DestinoEstrutura.h"
#include "store/Definicoes.h"

#include <cctype>
#include <fstream>
#include <iterator>

using namespace tevora;
using namespace tevora::teste;

namespace {

// A fixture file under TEVORA_FIXTURES/estrutura, whether the analyser reads it with the
// previous-year layout, and the import flag passed to both runs.
struct Caso {
    const char* nome;
    bool anterior;
    bool importacao;
};

std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

// ano-2008.dec and com-vinculos.dec appear more than once, so the same bytes are compared under
// different layout and import flags.
const Caso kCasos[] = {
    {"limpa.dec", false, false},
    {"com-vinculos.dec", false, false},
    {"com-vinculos.dec", false, true},
    {"sem-quebra.dec", false, false},
    {"so-lf.dec", false, false},
    {"lf-cr.dec", false, false},
    {"ctrl-z.dec", false, false},
    {"retificacao.dec", false, false},
    {"ano-2008.dec", true, false},
    {"ano-2008.dec", true, true},
    {"ano-2008.dec", false, false},
    {"curto-1649.dec", false, false},
    {"dois-fechamentos.dec", false, false},
    {"estabelecimento-repetido.dec", false, false},
    {"contagem-errada.dec", false, false},
    {"sem-vinculos.dec", false, false},
    {"fim-de-linha-misto.dec", false, false},
};

// A value as the store keeps it: texts without trailing blanks and cut to their width, Booleans
// as 1 or 0.
std::string comoNoBanco(const store::Coluna& c, const std::string& v) {
    // Texts are cut and stripped by normalizaTexto to the column width. Every other column is
    // treated as Boolean: empty stays empty, "1", "T" and "true" become "1", and anything else
    // becomes "0".
    if (c.tipo == store::TipoColuna::Texto) return store::normalizaTexto(v, c.largura);
    if (v.empty()) return v;
    return v == "1" || v == "T" || v == "true" ? "1" : "0";
}

std::vector<std::map<std::string, std::string>> comoNoBanco(const std::vector<store::Registro>& linhas) {
    std::vector<std::map<std::string, std::string>> r;
    for (const auto& l : linhas) {
        std::map<std::string, std::string> m;
        for (size_t i = 0; i < l.tamanho(); ++i) m[l.colunas()[i].nome] = comoNoBanco(l.colunas()[i], l.valor(i));
        r.push_back(std::move(m));
    }
    return r;
}

// Reuses the fixture's folder and readers. bytes() reads the whole fixture in binary, so line-end
// and Ctrl-Z bytes reach the analyser unchanged.
class DestinoEstruturaTest : public AnaliseFixture, public ::testing::TestWithParam<Caso> {
protected:
    std::string bytes() const {
        std::ifstream in(std::string(TEVORA_FIXTURES) + "/estrutura/" + GetParam().nome, std::ios::binary);
        EXPECT_TRUE(in);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(DestinoEstruturaTest, MemoriaRecebeOQueOBancoGuarda) {
    const Caso& caso = GetParam();
    // Set once, before both runs, so the store run and the memory run use the same layout.
    analise.LayoutAnterior = caso.anterior;
    auto noBanco = analisa(bytes(), caso.importacao);
    // Saved now because the second run reuses the same analyser and may overwrite them.
    long t1Banco = tipo1, t2Banco = tipo2;
    std::string creaBanco = analise.CreaDoArquivo();

    fileformat::DestinoMemoria memoria;
    long t1 = -1, t2 = -1;
    // Reads the same ENTRADA.DEC again into memory; this call takes no work folder.
    auto naMemoria = analise.AnalisaPara(entrada(), "2009", caso.importacao, t1, t2, memoria, ui);

    EXPECT_EQ(naMemoria, noBanco);
    EXPECT_EQ(t1, t1Banco);
    EXPECT_EQ(t2, t2Banco);
    EXPECT_EQ(analise.CreaDoArquivo(), creaBanco);
    if (fileformat::ArquivoCarregado(noBanco)) {
        // The destination gets exactly the records the result counts, one header.
        EXPECT_EQ(static_cast<long>(memoria.estabelecimentos.size()), t1);
        EXPECT_EQ(static_cast<long>(memoria.vinculos.size()), t2);
        EXPECT_EQ(memoria.responsaveis.size(), 1u);
        EXPECT_TRUE(memoria.erros.empty());
        EXPECT_EQ(comoNoBanco(memoria.estabelecimentos), linhas("te8Emp"));
        EXPECT_EQ(comoNoBanco(memoria.vinculos), linhas("te8Vinc"));
        EXPECT_EQ(comoNoBanco(memoria.responsaveis), linhas("te8Resp"));
        // A loaded file leaves no error table behind.
        EXPECT_FALSE(existe("te8Stru"));
    } else {
        // Any fixture that does not load must fail on structure, not on some other result.
        ASSERT_EQ(noBanco, fileformat::ResultadoAnalise::ErroEstrutura);
        esperaSemTabelasDeTrabalho();
        const store::DefinicaoTabela& stru = *store::definicao("te8Stru");
        std::vector<LinhaErro> esperadas;
        for (const auto& l : memoria.erros) {
            // Puts each memory error value into te8Stru's column form, so it compares with what
            // erros() reads from the store.
            auto f = [&](const char* coluna, const std::string& v) { return comoNoBanco(*stru.coluna(coluna), v); };
            esperadas.push_back({f("CoMsg", l.coMsg), f("Sequencia", l.sequencia),
                                 f("InscricaoPrefixo", l.inscricaoPrefixo), f("TipoCampo", l.tipoCampo),
                                 f("PosicaoInicial", l.posicaoInicial), f("Conteudo", l.conteudo)});
        }
        // Keeps the next comparison from passing trivially as empty against empty.
        EXPECT_FALSE(esperadas.empty());
        EXPECT_EQ(esperadas, erros());
    }
}

// Builds a gtest name from the file stem and the flags, turning each non-alphanumeric into '_'.
// For example, ano-2008.dec with both flags becomes ano_2008_anterior_importacao. This also
// separates the repeated file names.
std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    std::string r = info.param.nome;
    r = r.substr(0, r.find('.')) + (info.param.anterior ? "_anterior" : "") +
        (info.param.importacao ? "_importacao" : "");
    for (char& c : r)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return r;
}

INSTANTIATE_TEST_SUITE_P(Estrutura, DestinoEstruturaTest, ::testing::ValuesIn(kCasos), nomeDoCaso);

// A file that cannot be read reaches no destination and shows nothing.
TEST(DestinoEstrutura, ArquivoAusenteNaoChegaAoDestino) {
    fileformat::TAnaliseEstrutura analise;
    fileformat::DestinoMemoria memoria;
    InteracaoRoteirizada ui;
    long t1 = -1, t2 = -1;
    // A missing source fails at the copy step, and both counts are reset from -1 to 0.
    EXPECT_EQ(analise.AnalisaPara("/nao/existe.dec", "2009", false, t1, t2, memoria, ui),
              fileformat::ResultadoAnalise::FalhaCopia);
    EXPECT_EQ(t1, 0);
    EXPECT_EQ(t2, 0);
    EXPECT_TRUE(memoria.vinculos.empty() && memoria.estabelecimentos.empty() && memoria.erros.empty());
}

} // namespace
