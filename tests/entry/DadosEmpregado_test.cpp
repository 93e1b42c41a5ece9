/*
 * Tests of the entry layer for employee bonds: typed money text turned into zero-padded cents and
 * back, and bonds written, checked and deleted against a store that ManutencaoFixture loads. The
 * fixture makes each bond with NovoVinculo from the prefix "00" establishment and fills the fields
 * the tests don't vary. grava runs CompletaVinculo before GravaVinculo, so every write goes
 * through the same completion. The tests then read the establishment again to see its counters
 * follow each write or deletion. The duplicate and PIS checks take the rid of a row to leave out;
 * 0 is passed for a bond not yet stored.
 */
#include "entry/DadosEmpregado.h"
#include "entry/ValorDigitado.h"
#include "maintenance/ManutencaoFixture.h"

#include <gtest/gtest.h>

namespace tevora::teste {
namespace {

using entrada::ConverteValor;
using entrada::ExibeValor;

// Each case gives the text, the field width and the expected code and cents. "0000" means
// accepted; any other code comes with empty cents. "1234" has no comma, so it is whole units:
// "000123400". "10.000.000,00" is 1000000000 cents, ten digits, over width 9, so it gets "0315";
// at width 8 the limit is 99999999. "1,234" has three decimals and gets "0040". "12," reads as
// 12.00, but a lone "," is refused. Blank text gives zeros at the given width.
TEST(ValorDigitado, ConverteOTextoDaCaixaEmCentavos) {
    struct Caso {
        const char* texto;
        int largura;
        const char* codigo;
        const char* centavos;
    } casos[] = {
        {"1.234,56", 9, "0000", "000123456"},
        {"1234,56", 9, "0000", "000123456"},
        {"", 9, "0000", "000000000"},
        {"   ", 8, "0000", "00000000"},
        {"1234", 9, "0000", "000123400"},
        {"0,5", 9, "0000", "000000050"},
        {"9.999.999,99", 9, "0000", "999999999"},
        {"10.000.000,00", 9, "0315", ""},
        {"999.999,99", 8, "0000", "99999999"},
        {"1.000.000,00", 8, "0315", ""},
        {"abc", 9, "0040", ""},
        {"1,234", 9, "0040", ""},
        {"-5,00", 9, "0040", ""},
        {"12,", 9, "0000", "000001200"},
        {",", 9, "0040", ""},
    };
    for (const auto& c : casos) {
        auto r = ConverteValor(c.texto, c.largura);
        EXPECT_EQ(r.codigo, c.codigo) << c.texto;
        EXPECT_EQ(r.centavos, c.centavos) << c.texto;
    }
}

// ExibeValor reads stored cents of any width: the 9- and 8-digit forms of 123456 both show
// "1.234,56", and empty or all-zero cents show "0,00". ValorEmEdicao strips the leading space and
// the thousands dots for editing.
TEST(ValorDigitado, ExibeOsCentavosGuardados) {
    EXPECT_EQ(ExibeValor("000123456"), "1.234,56");
    EXPECT_EQ(ExibeValor("00123456"), "1.234,56");
    EXPECT_EQ(ExibeValor(""), "0,00");
    EXPECT_EQ(ExibeValor("000000000"), "0,00");
    EXPECT_EQ(ExibeValor("999999999"), "9.999.999,99");
    EXPECT_EQ(entrada::ValorEmEdicao(" 1.234,56"), "1234,56");
}

// SetUp loads two establishments of kCnpjA, prefixes "00" and "01", and no bonds. estab() reads
// the "00" row afresh on each call, so it shows the counters as stored after the last write.
class DadosEmpregado : public ManutencaoFixture {
protected:
    store::Registro estab() { return *estabelecimento(chave("00")); }

    // The bond is built but not stored; admission 01012009, birth, CBO and bond type are fixed for
    // every bond.
    store::Registro vinculo(const std::string& pis, const std::string& nome, const std::string& nacionalidade = "10") {
        store::Registro e = estab();
        store::Registro v = entrada::NovoVinculo(banco(), e);
        v.define("CoPisPasepEmpregado", pis);
        v.define("NoEmpregado", nome);
        v.define("DaAdmissaoEmpregado", "01012009");
        v.define("DaNascimentoEmpregado", "01011980");
        v.define("CoNacionalidade", nacionalidade);
        v.define("CoCbo", "252105");
        v.define("CoVinculo", "10");
        return v;
    }

    entrada::Gravacao grava(store::Registro& v) {
        store::Registro e = estab();
        entrada::CompletaVinculo(v, e);
        return entrada::GravaVinculo(banco(), v, e);
    }

    // The base SetUp runs first so that banco() exists before carrega.
    void SetUp() override {
        ManutencaoFixture::SetUp();
        carrega({{kCnpjA, "00"}, {kCnpjA, "01"}}, {});
    }
};

// The first write gives one bond and no foreigners. The second, with nationality "20", gives
// "000002" and "00001". The read-back row holds zero-padded values in fields the test never set.
TEST_F(DadosEmpregado, GravaOVinculoEAsContagensDoEstabelecimentoNumaTransacao) {
    auto a = vinculo(pis(1), "ANA SOUZA", "10");
    ASSERT_EQ(grava(a), entrada::Gravacao::Gravado);
    EXPECT_EQ(estab()["NuVinculosEstabelecimento"], "000001");
    EXPECT_EQ(estab()["NuEstrangeirosEstabelec"], "00000");
    auto b = vinculo(pis(2), "BRUNO LIMA", "20");
    ASSERT_EQ(grava(b), entrada::Gravacao::Gravado);
    EXPECT_EQ(estab()["NuVinculosEstabelecimento"], "000002");
    EXPECT_EQ(estab()["NuEstrangeirosEstabelec"], "00001");
    auto gravado = entrada::LeVinculo(banco(), b);
    ASSERT_TRUE(gravado);
    EXPECT_EQ((*gravado)["InDeficienteFisico"], "2");
    EXPECT_EQ((*gravado)["CoDeficienteFisico"], "0");
    EXPECT_EQ((*gravado)["SeCartTrabEmpregado"], "00000");
    EXPECT_EQ((*gravado)["DaDesligamentoEmpregado"], "0000");
    EXPECT_EQ((*gravado)["QtDiasAfas"], "000");
    EXPECT_EQ((*gravado)["HoTrabalhadasMaio"], "000");

    // Alteration: the foreigner becomes Brazilian.
    gravado->define("CoNacionalidade", "10");
    // Writing the read-back row again updates it in place: there are still two rows, and the
    // foreigner count falls back to "00000".
    ASSERT_EQ(grava(*gravado), entrada::Gravacao::Gravado);
    EXPECT_EQ(estab()["NuEstrangeirosEstabelec"], "00000");
    EXPECT_EQ(banco().abre("BD8VINC").conta(), 2);

    store::Registro e = estab();
    // ExcluiVinculo returns the new counts. After the last deletion both the stored row and the
    // local copy e show "000000", so the Registro passed in is updated too.
    auto c = entrada::ExcluiVinculo(banco(), *gravado, e);
    EXPECT_EQ(c.vinculos, 1);
    EXPECT_EQ(estab()["NuVinculosEstabelecimento"], "000001");
    auto ultimo = entrada::LeVinculo(banco(), a);
    ASSERT_TRUE(ultimo);
    entrada::ExcluiVinculo(banco(), *ultimo, e);
    EXPECT_EQ(estab()["NuVinculosEstabelecimento"], "000000");
    EXPECT_EQ(e["NuVinculosEstabelecimento"], "000000");
}

// Same PIS and name under the same establishment and admission: the write is refused, the bond
// gets no rid, and tudo() shows nothing changed.
TEST_F(DadosEmpregado, ChaveRepetidaNaoMudaNada) {
    auto a = vinculo(pis(1), "ANA SOUZA");
    ASSERT_EQ(grava(a), entrada::Gravacao::Gravado);
    const auto antes = tudo();
    auto b = vinculo(pis(1), "ANA SOUZA");
    EXPECT_EQ(grava(b), entrada::Gravacao::ChaveDuplicada);
    EXPECT_EQ(b.rid(), 0);
    EXPECT_EQ(tudo(), antes);
}

// The match is on PIS, admission, dismissal and CBO across prefixes of the inscription; the name
// "ANA S" still matches. Passing a's own rid leaves a out. Changing any one of the four columns
// alone breaks the match.
TEST_F(DadosEmpregado, DuplicadoPorPisAdmissaoDesligamentoCboEmQualquerPrefixo) {
    auto a = vinculo(pis(1), "ANA SOUZA");
    ASSERT_EQ(grava(a), entrada::Gravacao::Gravado);
    EXPECT_FALSE(entrada::VinculoDuplicado(banco(), a, a.rid())) << "the bond itself";

    auto outro = vinculo(pis(1), "ANA S");
    entrada::CompletaVinculo(outro, estab());
    EXPECT_TRUE(entrada::VinculoDuplicado(banco(), outro, 0));
    outro.define("NuPrefixoEstabelecimento", "01");
    EXPECT_TRUE(entrada::VinculoDuplicado(banco(), outro, 0)) << "another prefix of the inscription";
    for (auto [coluna, valor] : {std::pair{"CoCbo", "252110"},
                                 {"DaDesligamentoEmpregado", "3112"},
                                 {"DaAdmissaoEmpregado", "02012009"},
                                 {"CoPisPasepEmpregado", "12000000019"}}) {
        auto diferente = outro;
        diferente.define(coluna, valor);
        EXPECT_FALSE(entrada::VinculoDuplicado(banco(), diferente, 0)) << coluna;
    }

    // With a PIS of zeros the name tells bonds apart.
    auto z1 = vinculo("00000000000", "CARLOS");
    // When the PIS is all zeros, the bonds match only when the names are also the same.
    ASSERT_EQ(grava(z1), entrada::Gravacao::Gravado);
    auto z2 = vinculo("00000000000", "DANIEL");
    entrada::CompletaVinculo(z2, estab());
    EXPECT_FALSE(entrada::VinculoDuplicado(banco(), z2, 0));
    z2.define("NoEmpregado", "CARLOS");
    EXPECT_TRUE(entrada::VinculoDuplicado(banco(), z2, 0));
}

// VinculoDoPis finds a bond by year and PIS; another PIS or the year 2008 finds none.
// CopiaDadosPessoais copies the name, nationality, nationality text and CPF, but the prefix stays
// "00" although the source bond is "01".
TEST_F(DadosEmpregado, PisDoAnoEmOutroEstabelecimentoEOutraPessoa) {
    auto a = vinculo(pis(1), "ANA SOUZA", "20");
    a.define("NuPrefixoEstabelecimento", "01");
    a.define("CoCpfEmpregado", "12345678909");
    a.define("TxtNacionalidade", "ESTRANGEIRA");
    ASSERT_EQ(grava(a), entrada::Gravacao::Gravado);
    EXPECT_FALSE(entrada::VinculoDoPis(banco(), "2009", pis(2)));
    EXPECT_FALSE(entrada::VinculoDoPis(banco(), "2008", pis(1)));
    auto achado = entrada::VinculoDoPis(banco(), "2009", pis(1));
    ASSERT_TRUE(achado);
    auto novo = entrada::NovoVinculo(banco(), estab());
    entrada::CopiaDadosPessoais(novo, *achado);
    EXPECT_EQ(novo["NoEmpregado"], "ANA SOUZA");
    EXPECT_EQ(novo["CoNacionalidade"], "20");
    EXPECT_EQ(novo["TxtNacionalidade"], "ESTRANGEIRA");
    EXPECT_EQ(novo["CoCpfEmpregado"], "12345678909");
    EXPECT_EQ(novo["NuPrefixoEstabelecimento"], "00") << "the key stays the new bond's";

    // Same name, birth and CPF is the same person. A different birth date is another person.
    // Leaving out a.rid(), the only bond with that PIS, finds no other person even when name and
    // birth differ.
    EXPECT_FALSE(entrada::OutraPessoaComPis(banco(), "2009", pis(1), "ANA SOUZA", "01011980", "12345678909", 0));
    EXPECT_TRUE(entrada::OutraPessoaComPis(banco(), "2009", pis(1), "ANA SOUZA", "02011980", "12345678909", 0));
    EXPECT_FALSE(entrada::OutraPessoaComPis(banco(), "2009", pis(1), "ANA", "02011980", "", a.rid()))
        << "the bond itself is not another person";
}

// Fields stored as all zeros read back blank (union CNPJ, arrival year, dismissal date). Card
// series "123" reads back padded as "00123", and the zero day count, the bank-hours count and the
// nationality stay as they are.
TEST_F(DadosEmpregado, ZerosGuardadosAparecemEmBranco) {
    auto v = vinculo(pis(1), "ANA SOUZA");
    entrada::CompletaVinculo(v, estab());
    v.define("CoCNPJSindical", "00000000000000");
    v.define("SeCartTrabEmpregado", "123");
    v.define("QtCompBcoHoras", "00");
    entrada::ZerosEmBranco(v);
    EXPECT_EQ(v["CoCNPJSindical"], "");
    EXPECT_EQ(v["AnChegadaEmpregado"], "");
    EXPECT_EQ(v["DaDesligamentoEmpregado"], "");
    EXPECT_EQ(v["SeCartTrabEmpregado"], "00123");
    EXPECT_EQ(v["QtDiasAfas"], "000");
    EXPECT_EQ(v["QtCompBcoHoras"], "00");
    EXPECT_EQ(v["CoNacionalidade"], "10");
}

// A Registro with only the two columns, widths 1 and 8, is enough for AnoTrabalho. Without a
// closure the year is 2009. With closure flag "1" and date 15032010 it is 2010, the year of the
// closure.
TEST(AnoTrabalho, OAnoSeguinteQuandoEncerrouNoutroAno) {
    store::Registro e(std::make_shared<std::vector<store::Coluna>>(
        std::vector<store::Coluna>{{"InEncerramentoAtividade", 1}, {"DaEncerramentoAtividade", 8}}));
    EXPECT_EQ(entrada::AnoTrabalho(e, 2009), 2009);
    e.define("InEncerramentoAtividade", "1");
    e.define("DaEncerramentoAtividade", "15032010");
    EXPECT_EQ(entrada::AnoTrabalho(e, 2009), 2010);
}

} // namespace
} // namespace tevora::teste
