/*
 * Tests of writing establishment rows and what the write does to their bonds. The counts of bonds
 * and foreigners are redone for the row's own prefix. Bonds are deleted when the row is marked as
 * having no employees. A new linked CEI is written onto the row's bonds. A failed write leaves
 * both tables as they were. GravaEstabelecimento takes the row and a pair: the tests pass true
 * when they set the no-employee marker and false otherwise, and the linked CEI the row held before
 * the edit.
 */
#include "entry/DadosEstabelecimento.h"
#include "maintenance/ManutencaoFixture.h"

namespace tevora::teste {
namespace {

using namespace entrada;

// A CEI in its stored 14-digit form, used as the linked CEI.
const char* kCei = "00492605249129";

class DadosEstabelecimento : public ManutencaoFixture {
protected:
    ChaveEstab chaveA(const std::string& prefixo = "00") { return {"2009", kCnpjA, prefixo}; }
    // A missing row fails the test but still returns an empty Registro, so the test can go on to
    // its other checks.
    store::Registro linha(const ChaveEstab& c) {
        auto r = banco().abre("BD8EMP").busca(c.chave());
        EXPECT_TRUE(r);
        return r ? *r : store::Registro{};
    }
    // percorre walks the bonds whose key begins with the establishment key, so only that prefix's
    // bonds are listed.
    std::vector<std::string> vinculados(const ChaveEstab& c) {
        std::vector<std::string> r;
        auto cursor = banco().abre("BD8VINC").percorre(c.chave());
        while (cursor.proximo()) r.push_back(cursor.registro()["CoCgcVinculado"]);
        return r;
    }
};

// Only prefix 00 is recounted: two bonds, one with nationality "20", stored as "000002" and
// "00001". Prefix 01 keeps its loaded "000999", so the write leaves other prefixes alone. The
// write also sets InOpcaoAberta to "0".
TEST_F(DadosEstabelecimento, GravacaoContaVinculosEEstrangeirosDoProprioPrefixo) {
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}}, {{"00", pis(1), "01022009", "A", "10"},
                                               {"00", pis(2), "01022009", "B", "10"},
                                               {"01", pis(3), "01022009", "C", "10"}});
    // A foreign nationality on one bond of prefix 00.
    banco().executa("UPDATE BD8VINC SET CoNacionalidade = '20' WHERE NoEmpregado = 'B'");
    banco().executa("UPDATE BD8VINC SET CoNacionalidade = '10' WHERE NoEmpregado <> 'B'");
    EXPECT_EQ(2, QuantosVinculos(banco(), chaveA()));

    store::Registro r = linha(chaveA());
    r.define("EdEstabelecimento", "RUA NOVA");
    GravaEstabelecimento(banco(), r, {false, r["CoCgcVinculado"]});
    store::Registro gravado = linha(chaveA());
    EXPECT_EQ("000002", gravado["NuVinculosEstabelecimento"]);
    EXPECT_EQ("00001", gravado["NuEstrangeirosEstabelec"]);
    EXPECT_EQ("RUA NOVA", gravado["EdEstabelecimento"]);
    EXPECT_EQ("0", gravado["InOpcaoAberta"]);
    EXPECT_EQ("000999", linha(chaveA("01"))["NuVinculosEstabelecimento"]);
}

// With the marker set, A and B of prefix 00 go, C of prefix 01 stays, and both counters of the row
// drop to zero.
TEST_F(DadosEstabelecimento, SemEmpregadosApagaSoOsVinculosDaquelaChave) {
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}},
            {{"00", pis(1), "01022009", "A"}, {"00", pis(2), "01022009", "B"}, {"01", pis(3), "01022009", "C"}});
    store::Registro r = linha(chaveA());
    r.define("InKivoNegEstabelecimento", "1");
    GravaEstabelecimento(banco(), r, {true, r["CoCgcVinculado"]});
    EXPECT_TRUE(nomes(chave("00")).empty());
    EXPECT_EQ(std::vector<std::string>{"C"}, nomes(chave("01")));
    EXPECT_EQ("000000", linha(chaveA())["NuVinculosEstabelecimento"]);
    EXPECT_EQ("00000", linha(chaveA())["NuEstrangeirosEstabelec"]);
}

// Both bonds of prefix 00 take kCei. The bond of prefix 01 keeps fourteen zeros, and the row
// itself stores the new value.
TEST_F(DadosEstabelecimento, CeiVinculadoNovoReescreveOsVinculosDoEstabelecimento) {
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}},
            {{"00", pis(1), "01022009", "A"}, {"00", pis(2), "01022009", "B"}, {"01", pis(3), "01022009", "C"}});
    store::Registro r = linha(chaveA());
    const std::string antes = r["CoCgcVinculado"];
    r.define("CoCgcVinculado", kCei);
    GravaEstabelecimento(banco(), r, {false, antes});
    EXPECT_EQ((std::vector<std::string>{kCei, kCei}), vinculados(chaveA()));
    EXPECT_EQ(std::vector<std::string>{"00000000000000"}, vinculados(chaveA("01")));
    EXPECT_EQ(kCei, linha(chaveA())["CoCgcVinculado"]);
}

TEST_F(DadosEstabelecimento, FalhaNaGravacaoDeixaAsTabelasComoEstavam) {
    // Two bonds whose keys differ only in the linked CEI: giving the first one the CEI of the
    // second one fails on the key, after the row was posted.
    carrega({{kCnpjA, "00"}}, {{"00", pis(1), "01022009", "A"}, {"00", pis(1), "01022009", "A"}});
    // The two bonds are made to differ only in the linked CEI (the second holds kCei), and the
    // sequence number is set to the same value on both.
    banco().executa("UPDATE BD8VINC SET CoCgcVinculado = ? WHERE rid = (SELECT max(rid) FROM BD8VINC)", {kCei});
    banco().executa("UPDATE BD8VINC SET NuSequencialRegistro = '00001'");
    const auto antes = tudo();
    store::Registro r = linha(chaveA());
    r.define("EdEstabelecimento", "RUA NOVA");
    r.define("CoCgcVinculado", kCei);
    // Giving the first bond kCei makes it collide with the second on the key, so the call throws.
    // tudo() then equals the snapshot, so the establishment row written before the bonds is undone
    // too.
    EXPECT_ANY_THROW(GravaEstabelecimento(banco(), r, {false, "00000000000000"}));
    EXPECT_EQ(antes, tudo());
}

// MarcaOpcaoAberta returns false when no row has the key (prefix 07) and otherwise stores the
// value, even an empty one. ExcluiEstabelecimentoNovo removes only the prefix it is given.
TEST_F(DadosEstabelecimento, MarcadorEExclusaoDoNovo) {
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}}, {});
    EXPECT_TRUE(MarcaOpcaoAberta(banco(), chaveA(), "0"));
    EXPECT_EQ("0", linha(chaveA())["InOpcaoAberta"]);
    EXPECT_TRUE(MarcaOpcaoAberta(banco(), chaveA(), ""));
    EXPECT_EQ("", linha(chaveA())["InOpcaoAberta"]);
    EXPECT_FALSE(MarcaOpcaoAberta(banco(), chaveA("07"), "0"));
    ExcluiEstabelecimentoNovo(banco(), chaveA());
    EXPECT_FALSE(estabelecimento(chave("00")));
    EXPECT_TRUE(estabelecimento(chave("01")));
}

// poe sets the name, legal nature and CNAE of one prefix. Each kind of difference gives its
// warning once, however many prefixes differ, and the warnings come in the order name, nature,
// CNAE. Passing another linked CEI compares with no prefix, so no warning comes.
TEST_F(DadosEstabelecimento, AvisosEntrePrefixosUmDeCadaEspecie) {
    carrega({{kCnpjA, "00"}, {kCnpjA, "01"}, {kCnpjA, "02"}, {kCnpjA, "03"}}, {});
    auto poe = [&](const char* prefixo, const char* razao, const char* natureza, const char* cnae) {
        banco().executa("UPDATE BD8EMP SET NoRazaoEstabelecimento = ?, CoNaturezaJuridica = ?, CoCnae2 = ? WHERE "
                        "NuPrefixoEstabelecimento = ?",
                        {razao, natureza, cnae, prefixo});
    };
    const std::string razao = "Esta inscrição já esta cadastrada com outra Razão Social. Verificar qual a correta.";
    const std::string natureza =
        "Esta Inscrição já esta cadastrada com outra Natureza Jurídica. Verificar qual a correta.";
    const std::string cnae = "Esta inscrição já esta cadastrada com outro CNAE. Verificar qual o correto.";
    for (const char* p : {"00", "01", "02", "03"}) poe(p, "LOJA", "2062", "4711301");
    EXPECT_TRUE(AvisosEntrePrefixos(banco(), chaveA(), "1", "00000000000000", "LOJA", "2062", "4711301").empty());
    // Two other names and another CNAE: the name once, the CNAE once.
    poe("01", "OUTRA", "2062", "4711301");
    poe("02", "MAIS OUTRA", "2062", "4711301");
    poe("03", "LOJA", "2062", "4712100");
    EXPECT_EQ((std::vector<std::string>{razao, cnae}),
              AvisosEntrePrefixos(banco(), chaveA(), "1", "00000000000000", "LOJA", "2062", "4711301"));
    poe("03", "LOJA", "2135", "4711301");
    EXPECT_EQ((std::vector<std::string>{razao, natureza}),
              AvisosEntrePrefixos(banco(), chaveA(), "1", "00000000000000", "LOJA", "2062", "4711301"));
    // Another linked CEI is another declaration: not compared.
    EXPECT_TRUE(AvisosEntrePrefixos(banco(), chaveA(), "1", kCei, "LOJA", "2062", "4711301").empty());
}

// NumeroSemZeros drops leading zeros, and all zeros or empty give "". EncerramentoAntecipado is
// true only for flag "1" with a closure date in a year after the base year: 2010 after 2009 is
// true, while the same year, flag "2" or an empty date is false.
TEST(Estabelecimento, NumerosEEncerramento) {
    EXPECT_EQ("", NumeroSemZeros("000000"));
    EXPECT_EQ("", NumeroSemZeros(""));
    EXPECT_EQ("120", NumeroSemZeros("000120"));
    EXPECT_TRUE(EncerramentoAntecipado("1", "15032010", "2009"));
    EXPECT_FALSE(EncerramentoAntecipado("1", "15032009", "2009"));
    EXPECT_FALSE(EncerramentoAntecipado("2", "15032010", "2009"));
    EXPECT_FALSE(EncerramentoAntecipado("1", "", "2009"));
}

} // namespace
} // namespace tevora::teste
