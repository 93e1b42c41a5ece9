/*
 * Tests how maintenance list lines are drawn, and how an establishment's key is read back from its
 * line. It also tests ListaVinculos, which pages through an establishment's bonds in PIS/PASEP or
 * name order. Every establishment line must lead back to its stored 14-digit key. Reading in
 * windows of 1, 3 or 10 must give the same sequence, and fim must end the loop.
 */
#include "ManutencaoFixture.h"
#include "maintenance/Linhas.h"

namespace tevora::teste {
namespace {

using namespace manutencao;

TEST(LinhasManutencao, LinhaDeEstabelecimentoVoltaAChave) {
    struct Caso {
        std::string inscricao, tipo, texto, chave;
    };
    // CNPJ (type "1") and CEI (type "3") lines show the mask. A 12-digit CEI is read back padded
    // to 14 digits. Type "9" shows the digits with no mask.
    for (const Caso& c : {Caso{kCnpjA, "1", "11.222.333/0001-81  00  EMPRESA", kCnpjA},
                          Caso{"00492605249129", "3", "49260.52491-29      00  EMPRESA", "00492605249129"},
                          Caso{"492605249129", "3", "49260.52491-29      00  EMPRESA", "00492605249129"},
                          Caso{kCnpjB, "9", "44555666000103      00  EMPRESA", kCnpjB}}) {
        SCOPED_TRACE(c.texto);
        std::string t = TextoLinhaEstabelecimento(c.inscricao, c.tipo, "00", "EMPRESA");
        EXPECT_EQ(c.texto, t);
        EXPECT_EQ(c.chave, InscricaoDaLinha(t));
    }
}

TEST(LinhasManutencao, LinhaDeVinculoNasDuasOrdens) {
    LinhaVinculo v{"12011122233", "05022009", "MARIA"};
    EXPECT_EQ("120.11122.23.3  05/02/2009  MARIA", TextoLinhaVinculo(v, Ordem::PisPasep));
    // In name order the name is padded to 52 characters, then comes the masked PIS/PASEP and the
    // date.
    EXPECT_EQ("MARIA" + std::string(47, ' ') + "  120.11122.23.3  05/02/2009", TextoLinhaVinculo(v, Ordem::Nome));
}

class ListaManutencao : public ManutencaoFixture {};

TEST_F(ListaManutencao, EstabelecimentosComEmpregadosEVinculosPorJanelas) {
    // kCnpjA/01 is loaded without employees ("1") and is left out, so for 2009 only the two "00"
    // rows are listed. No row exists for 2010.
    carrega({{kCnpjA, "00"}, {kCnpjA, "01", "1", "1"}, {kCnpjB, "00"}}, {{"00", pis(3), "01022009", "ANA"},
                                                                         {"00", pis(1), "01022009", "CID"},
                                                                         {"00", pis(2), "01022009", "BIA"},
                                                                         {"00", pis(1), "01012001", "ZECA"},
                                                                         {"01", pis(4), "01022009", "DINA"}});
    auto estabs = LinhasEstabelecimentos(banco(), "2009");
    ASSERT_EQ(2u, estabs.size());
    for (const auto& e : estabs) EXPECT_EQ("00", e.prefixo);
    EXPECT_TRUE(LinhasEstabelecimentos(banco(), "2010").empty());

    struct Caso {
        Ordem ordem;
        std::vector<std::string> nomes;
    };
    for (const Caso& c :
         {Caso{Ordem::PisPasep, {"CID", "ZECA", "BIA", "ANA"}}, Caso{Ordem::Nome, {"ANA", "BIA", "CID", "ZECA"}}}) {
        for (int janela : {1, 3, 10}) {
            // A fresh list for each window size, since a list read to its end cannot be read
            // again.
            ListaVinculos lista(banco(), chave("00"), c.ordem);
            EXPECT_EQ(4, lista.total());
            std::vector<std::string> lidos;
            while (!lista.fim())
                for (const auto& l : lista.proximas(janela)) lidos.push_back(l.nome);
            EXPECT_EQ(c.nomes, lidos) << janela;
        }
    }
}

} // namespace
} // namespace tevora::teste
