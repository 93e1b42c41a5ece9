// A reference table found once answers as the lookups that name it on every call.

#include "store/Referencias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tevora::store;

namespace {

Referencias Pequenas() {
    Referencias r;
    r.adiciona("TB8CBO", {"214205", "ENGENHEIRO CIVIL", "0", "1"});
    r.adiciona("TB8CBO", {"782510  ", "MOTORISTA DE CAMINHAO", "1", "0"});
    r.adiciona("TBUF", {"35", "SP", "SAO PAULO"});
    r.adiciona("TBUF", {"33", "RJ", "RIO DE JANEIRO"});
    return r;
}

} // namespace

TEST(Referencias, TabelaAchadaUmaVezRespondeComoPeloNome) {
    const Referencias refs = Pequenas();
    struct Caso {
        const char* tabela;
        std::vector<std::string> chave;
        const char* descricao; // nullptr: no row
    };
    const std::vector<Caso> casos = {
        {"TB8CBO", {"214205"}, "ENGENHEIRO CIVIL"},
        {"tb8cbo", {"782510"}, "MOTORISTA DE CAMINHAO"}, // stored without its trailing blanks
        {"TB8CBO", {"782510   "}, "MOTORISTA DE CAMINHAO"},
        {"TB8CBO", {"999999"}, nullptr},
        {"TBUF", {"33"}, "RJ"},       // the leading column of a two-column key
        {"TBUF", {"35", "SP"}, "SP"}, // the whole key
        {"TBUF", {"35", "RJ"}, nullptr},
        {"TB8NACIO", {"10"}, nullptr},  // a known table without rows here
        {"NAOEXISTE", {"10"}, nullptr}, // no such table
    };
    for (const auto& c : casos) {
        const TabelaReferencia& t = refs.tabela(c.tabela);
        const LinhaReferencia* achada = c.chave.size() == 1 ? t.busca(c.chave[0]) : t.busca(c.chave);
        const LinhaReferencia* pelaTabela =
            c.chave.size() == 1 ? refs.busca(c.tabela, c.chave[0]) : refs.busca(c.tabela, c.chave);
        EXPECT_EQ(achada, pelaTabela) << c.tabela << " " << c.chave[0];
        if (!c.descricao) {
            EXPECT_EQ(achada, nullptr) << c.tabela << " " << c.chave[0];
            continue;
        }
        ASSERT_NE(achada, nullptr) << c.tabela << " " << c.chave[0];
        EXPECT_EQ((*achada)[1], c.descricao);
        if (c.chave.size() == 1) {
            EXPECT_TRUE(t.existe(c.chave[0]));
        }
    }
}

TEST(Referencias, PosicaoDaColunaSemDistinguirCaixa) {
    const Referencias refs = Pequenas();
    const TabelaReferencia& cbo = refs.tabela("TB8CBO");
    EXPECT_EQ(cbo.posicao("CoCbo"), 0);
    EXPECT_EQ(cbo.posicao("incriticacbo"), 3);
    EXPECT_EQ(cbo.posicao("InCriticaAna"), 2);
    EXPECT_EQ(cbo.posicao("NoMunicipio"), -1);
    EXPECT_EQ(refs.tabela("NAOEXISTE").posicao("CoCbo"), -1);
    // The by-name read of one field agrees with reading the row at that position.
    const LinhaReferencia* engenheiro = cbo.busca("214205");
    ASSERT_NE(engenheiro, nullptr);
    EXPECT_EQ(refs.campo("TB8CBO", "214205", "InCriticaCbo"), (*engenheiro)[3]);
    EXPECT_EQ(refs.campo("TB8CBO", "214205", "InCriticaCbo"), "1");
    EXPECT_EQ(refs.campo("TB8CBO", "214205", "NoMunicipio"), "");
    EXPECT_EQ(refs.campo("TB8CBO", "999999", "InCriticaCbo"), "");
}

TEST(Referencias, LinhasNaOrdemDosBytesDaChave) {
    // Keys are compared byte by byte, bytes above 127 after ASCII, a prefix before its longer
    // keys: the order of the lookup dialogs and of the search by a key's leading columns.
    Referencias r;
    const std::vector<std::string> chaves = {"782510", "78251", "7825100", "A", "a", "\xC3\x81GUA", "0", "Z9"};
    for (const auto& c : chaves) r.adiciona("TB8CBO", {c, "DESCRICAO " + c, "0", "0"});
    std::vector<std::string> esperadas = chaves;
    std::sort(esperadas.begin(), esperadas.end());
    std::vector<std::string> lidas;
    for (const LinhaReferencia* l : r.linhas("TB8CBO")) lidas.push_back((*l)[0]);
    EXPECT_EQ(lidas, esperadas);
    for (const auto& c : chaves) {
        const LinhaReferencia* l = r.tabela("TB8CBO").busca(c);
        ASSERT_NE(l, nullptr) << c;
        EXPECT_EQ((*l)[1], "DESCRICAO " + c);
    }
    EXPECT_EQ(r.tabela("TB8CBO").busca("7825"), nullptr);

    r.adiciona("TBUF", {"35", "SP", "SAO PAULO"});
    r.adiciona("TBUF", {"3", "ZZ", "UM DIGITO"});
    r.adiciona("TBUF", {"35", "AC", "PRIMEIRA SIGLA"});
    const LinhaReferencia* primeira = r.busca("TBUF", std::vector<std::string>{"35"});
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ((*primeira)[1], "AC");
    const LinhaReferencia* curta = r.busca("TBUF", std::vector<std::string>{"3"});
    ASSERT_NE(curta, nullptr);
    EXPECT_EQ((*curta)[1], "ZZ");
}

TEST(Referencias, CopiaRespondeComAsSuasLinhasDepoisDoOriginal) {
    // A copy finds its own rows by whole key, and keeps doing so once the original is gone; a key
    // added again takes the new row.
    auto original = std::make_unique<Referencias>(Pequenas());
    Referencias construida(*original);
    Referencias atribuida;
    atribuida = *original;
    original->adiciona("TB8CBO", {"214205", "ALTERADA SO NO ORIGINAL", "0", "1"});
    original.reset();
    for (Referencias* r : {&construida, &atribuida}) {
        std::vector<const LinhaReferencia*> dela = r->linhas("TB8CBO");
        const LinhaReferencia* l = r->tabela("TB8CBO").busca("214205");
        ASSERT_NE(l, nullptr);
        EXPECT_NE(std::find(dela.begin(), dela.end(), l), dela.end());
        EXPECT_EQ((*l)[1], "ENGENHEIRO CIVIL");
        const LinhaReferencia* uf = r->busca("TBUF", std::vector<std::string>{"33", "RJ"});
        ASSERT_NE(uf, nullptr);
        EXPECT_EQ((*uf)[2], "RIO DE JANEIRO");
        r->adiciona("TB8CBO", {"214205", "ENGENHEIRO CIVIL NOVO", "0", "1"});
        EXPECT_EQ((*r->tabela("TB8CBO").busca("214205"))[1], "ENGENHEIRO CIVIL NOVO");
        EXPECT_EQ(r->linhas("TB8CBO").size(), 2u);
    }
}
