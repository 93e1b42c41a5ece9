/*
 * Tests TransfereVinculos, which moves chosen bonds from an establishment to a new destination
 * inscription and prefix. It also tests the rules that judge the destination inscription, the
 * prefix, the source line and the source's linked CEI. The fixture loads four bonds under
 * kCnpjA/00, one under /01 and an empty kCnpjB/00; todas lists the four as lines. An existing
 * destination is refused. A move creates the destination row with default fields and updates both
 * counts. Failures, cancels and key clashes must leave both tables unchanged.
 */
#include "ManutencaoFixture.h"
#include "maintenance/Transferencia.h"
#include "store/Erro.h"

namespace tevora::teste {
namespace {

using namespace manutencao;

class Transferencia : public ManutencaoFixture {
protected:
    const std::string p1 = pis(1), p2 = pis(2), p3 = pis(3);
    // Forty-eight N's plus " FIM" make a 52-character name, so the move can be checked with a name
    // at full width.
    const std::string nome52 = std::string(48, 'N') + " FIM";
    std::vector<LinhaVinculo> todas;
    void SetUp() override {
        ManutencaoFixture::SetUp();
        preenche();
    }
    void preenche() {
        carrega({{kCnpjA, "00"}, {kCnpjA, "01"}, {kCnpjB, "00"}}, {{"00", p1, "01022009", "ANA"},
                                                                   {"00", p1, "01022009", "BEATRIZ"},
                                                                   {"00", p2, "05052005", nome52},
                                                                   {"00", p3, "07072007", "DAVI"},
                                                                   {"01", p1, "01022009", "ANA"}});
        todas = {
            {p1, "01022009", "ANA"}, {p1, "01022009", "BEATRIZ"}, {p2, "05052005", nome52}, {p3, "07072007", "DAVI"}};
    }
};

TEST_F(Transferencia, DestinoExistenteRecusaENadaMuda) {
    auto antes = tudo();
    // Each destination already exists: both kCnpjA prefixes, and kCnpjB with a blank prefix that
    // is read as "00". All three give "1308".
    for (auto destino : {Destino{kCnpjA, "00", "1"}, Destino{kCnpjA, "01", "1"}, Destino{kCnpjB, "", "1"}}) {
        SCOPED_TRACE(destino.inscricao + "/" + destino.prefixo);
        Resultado r = TransfereVinculos(banco(), ui, chave("00"), todas, destino);
        EXPECT_EQ(Desfecho::Recusado, r.desfecho);
        EXPECT_EQ("1308", r.codigo);
        EXPECT_EQ(antes, tudo());
    }
}

TEST_F(Transferencia, LinhasEscolhidasMudamDeInscricaoSemMudarOutrasColunas) {
    struct Caso {
        std::vector<LinhaVinculo> linhas;
        std::string prefixo, prefixoGravado;
        std::vector<std::string> ficam, vao;
        std::string contagemOrigem;
    };
    const std::vector<Caso> casos = {
        {todas, "07", "07", {}, {"ANA", "BEATRIZ", nome52, "DAVI"}, "000000"},
        // A blank prefix is "00"; a 52-character name moves like any other.
        {{{p2, "05052005", nome52}}, "", "00", {"ANA", "BEATRIZ", "DAVI"}, {nome52}, "000003"},
        {{{p1, "01022009", "BEATRIZ"}, {p3, "07072007", "DAVI"}},
         "A1",
         "A1",
         {"ANA", nome52},
         {"BEATRIZ", "DAVI"},
         "000002"},
    };
    const std::string destino = kCnpjECei;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.prefixo);
        esvazia();
        preenche();
        // The destination is given type "3". The new establishment row takes that type, while the
        // moved bonds keep "1", as checked below.
        Resultado r = TransfereVinculos(banco(), ui, chave("00"), caso.linhas, {destino, caso.prefixo, "3"});
        EXPECT_EQ(Desfecho::Concluido, r.desfecho);
        EXPECT_EQ("1309", r.codigo);
        EXPECT_EQ(static_cast<long long>(caso.vao.size()), r.quantidade);
        EXPECT_EQ(caso.ficam, nomes(chave("00")));
        EXPECT_EQ(caso.vao, nomes(chave(caso.prefixoGravado, destino)));
        EXPECT_EQ(std::vector<std::string>{"ANA"}, nomes(chave("01")));
        EXPECT_EQ(caso.contagemOrigem, (*estabelecimento(chave("00")))["NuVinculosEstabelecimento"]);

        auto d = estabelecimento(chave(caso.prefixoGravado, destino));
        ASSERT_TRUE(d);
        char n[8];
        std::snprintf(n, sizeof n, "%06zu", caso.vao.size());
        EXPECT_EQ(n, (*d)["NuVinculosEstabelecimento"]);
        EXPECT_EQ("3", (*d)["InInscrEstabelecimento"]);
        EXPECT_EQ("0", (*d)["InKivoNegEstabelecimento"]);
        EXPECT_EQ("00000000000000", (*d)["CoCgcVinculado"]);
        // The new row gets fixed default values and an empty name, and it carries no mark of an
        // open operation.
        EXPECT_EQ("0000000", (*d)["CoMunicipio"]);
        EXPECT_EQ("000", (*d)["PoCestaAlimento"]);
        EXPECT_EQ("1", (*d)["InAtividadeAnoBase"]);
        EXPECT_EQ("", (*d)["NoRazaoEstabelecimento"]);
        EXPECT_EQ("", (*d)["InOpcaoAberta"]);

        store::Tabela vinc = banco().abre("BD8VINC");
        auto c = vinc.percorre(chave(caso.prefixoGravado, destino).chave());
        while (c.proximo()) {
            EXPECT_EQ("1", c.registro()["InInscrEstabelecimento"]);
            EXPECT_EQ("00000000000000", c.registro()["CoCgcVinculado"]);
            EXPECT_EQ("TEXTO 10", c.registro()["TxtVinculo"]);
        }
    }
}

TEST_F(Transferencia, FalhaNoMeioNaoMudaNada) {
    const std::string destino = kCnpjECei;
    // Only one of the 200 copies of the ANA line can match. The copies make the run long enough
    // for a throw at the second or third progress report to land mid-move.
    std::vector<LinhaVinculo> muitas(200, todas[0]);
    muitas.push_back(todas[3]);
    auto antes = tudo();
    for (int n : {2, 3}) {
        FalhaNoProgresso falha(n);
        EXPECT_THROW(TransfereVinculos(banco(), falha, chave("00"), muitas, {destino, "00", "1"}), std::runtime_error);
        EXPECT_EQ(antes, tudo());
    }
    CancelaDuranteExecucao cancela;
    EXPECT_EQ(Desfecho::Cancelado,
              TransfereVinculos(banco(), cancela, chave("00"), muitas, {destino, "00", "1"}).desfecho);
    EXPECT_EQ(antes, tudo());

    // A bond already under the destination's key (left by an earlier interrupted deletion)
    // makes the move of its twin fail after others have moved: all of it is undone.
    esvazia();
    // kCnpjA/00 holds DAVI and ANA.
    carrega({{kCnpjA, "00"}}, {{"00", p3, "07072007", "DAVI"}, {"00", p1, "01022009", "ANA"}});
    // This puts DAVI straight under the destination key, with no destination establishment row.
    // Moving ANA first succeeds, then DAVI clashes, and ErroStore must also undo ANA's move.
    carrega({}, {{"00", p3, "07072007", "DAVI"}}, destino);
    {
        store::Tabela vinc = banco().abre("BD8VINC");
        auto c = vinc.percorre(chave("00", destino).chave());
        ASSERT_TRUE(c.proximo());
    }
    antes = tudo();
    EXPECT_THROW(TransfereVinculos(banco(), ui, chave("00"), {todas[0], todas[3]}, {destino, "00", "1"}),
                 store::ErroStore);
    EXPECT_EQ(antes, tudo());
}

TEST(TransferenciaInscricao, DestinoJulgadoEPerguntadoQuandoValeParaOsDois) {
    const std::string ambos = kCnpjECei;
    ASSERT_EQ("0050", validacao::ClassificaInscricao(ambos));
    struct Caso {
        std::string digitada;
        int resposta; // -2: no question expected
        Codigo codigo;
        std::string inscricao, tipo;
    };
    // For the number valid for both types, the user is asked. Answer 1 gives "0052" type "3";
    // answer 2 and answer -1 give "0051" type "1". A wrong digit gives "0053", empty input gives
    // "0055", and both leave the inscription and type empty.
    const std::vector<Caso> casos = {
        {kCnpjA, -2, "0051", kCnpjA, "1"}, {"492605249129", -2, "0052", "00492605249129", "3"},
        {ambos, 1, "0052", ambos, "3"},    {ambos, 2, "0051", ambos, "1"},
        {ambos, -1, "0051", ambos, "1"},   {"11222333000182", -2, "0053", "", ""},
        {"", -2, "0055", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitada + " " + std::to_string(caso.resposta));
        InteracaoRoteirizada u;
        if (caso.resposta != -2) u.esperaEscolha("Tipo de Inscrição", caso.resposta);
        InscricaoJulgada j = JulgaInscricaoDestino(caso.digitada, u);
        EXPECT_EQ(caso.codigo, j.codigo);
        EXPECT_EQ(caso.inscricao, j.inscricao);
        EXPECT_EQ(caso.tipo, j.tipo);
    }
    // A blank prefix becomes "00" and is valid. A single character gives "0062". Two alphanumeric
    // characters pass.
    EXPECT_EQ("00", JulgaPrefixoDestino("  ").prefixo);
    EXPECT_EQ(validacao::kValido, JulgaPrefixoDestino("  ").codigo);
    EXPECT_EQ("0062", JulgaPrefixoDestino("1").codigo);
    EXPECT_EQ(validacao::kValido, JulgaPrefixoDestino("A1").codigo);
}

TEST(TransferenciaInscricao, OrigemDaLinha) {
    EXPECT_EQ("0051", JulgaInscricaoOrigem("11.222.333/0001-81").codigo);
    EXPECT_EQ(std::string(kCnpjA), JulgaInscricaoOrigem("11.222.333/0001-81").inscricao);
    EXPECT_EQ("00492605249129", JulgaInscricaoOrigem("49260.52491-29").inscricao);
    // A number in that other mask is judged "0056" as a source.
    EXPECT_EQ("0056", JulgaInscricaoOrigem("215.863.289-56").codigo);
    EXPECT_EQ("0053", JulgaInscricaoOrigem("11.222.333/0001-82").codigo);
}

TEST_F(Transferencia, CeiVinculadoDaOrigem) {
    // The source's linked CEI must pass: prefix "00" has the all-zero link and "05" links
    // "00492605249129", and both pass. Prefix "06" links "00492005249129" and gives "1311".
    carrega({{kCnpjA, "05", "1", "0", "00492605249129"}, {kCnpjA, "06", "1", "0", "00492005249129"}}, {});
    EXPECT_EQ(validacao::kValido, JulgaVinculadoOrigem(banco(), chave("00")));
    EXPECT_EQ(validacao::kValido, JulgaVinculadoOrigem(banco(), chave("05")));
    EXPECT_EQ("1311", JulgaVinculadoOrigem(banco(), chave("06")));
}

} // namespace
} // namespace tevora::teste
