// Rows by column name and walks that share their table's statements.

#include "store/Banco.h"
#include "store/Consulta.h"
#include "store/Erro.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace tevora::store;
using tevora::teste::PastaDados;

namespace {

class RegistroTest : public ::testing::Test {
protected:
    PastaDados pasta;
    Banco banco{pasta.caminho()};

    void insereVinculos(Tabela& t, const std::vector<std::pair<std::string, std::string>>& pisPrefixo) {
        Transacao tx(banco, {"BD8VINC"});
        long seq = 0;
        for (const auto& [pis, prefixo] : pisPrefixo) {
            Registro r = t.novo();
            r.define("AnBase", "2009");
            r.define("CoCgcCeiEstabelecimento", "00000000000191");
            r.define("NuPrefixoEstabelecimento", prefixo);
            r.define("CoPisPasepEmpregado", pis);
            r.define("DaAdmissaoEmpregado", "01022009");
            r.define("NoEmpregado", "NOME " + pis + "   ");
            r.define("NuSequencialRegistro", std::to_string(++seq));
            t.insere(r);
        }
        tx.confirma();
    }
};

} // namespace

TEST_F(RegistroTest, ColunaPorNomeEmQualquerCaixaEPosicao) {
    Tabela t = banco.abre("BD8VINC");
    Registro r = t.novo();
    const auto& colunas = r.colunas();
    ASSERT_GT(colunas.size(), 80u);
    // Every column, by its own name, upper and lower case, lands on its own position.
    for (size_t i = 0; i < colunas.size(); ++i) {
        std::string alta = colunas[i].nome, baixa = colunas[i].nome;
        for (char& c : alta) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : baixa) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(r.posicao(colunas[i].nome), i) << colunas[i].nome;
        EXPECT_EQ(r.posicao(alta), i) << alta;
        EXPECT_EQ(r.posicao(baixa), i) << baixa;
    }
    // Names that are not columns: one letter off, cut short, longer, empty.
    for (std::string nome : {"CoPisPasepEmpregadx", "CoPisPasepEmpregad", "CoPisPasepEmpregadoX", ""})
        EXPECT_THROW(r.define(nome, "1"), ErroStore) << nome;
    r.define("copispasepempregado", "12345678901");
    EXPECT_EQ(r["CoPisPasepEmpregado"], "12345678901");
}

TEST_F(RegistroTest, PercursosSimultaneosDaMesmaTabelaERepetidos) {
    Tabela t = banco.abre("BD8VINC");
    insereVinculos(t, {{"10000000001", "00"}, {"10000000002", "00"}, {"10000000003", "01"}});
    auto pisDe = [](Cursor& c) {
        std::vector<std::string> r;
        while (c.proximo()) r.push_back(c.registro()["CoPisPasepEmpregado"]);
        return r;
    };
    // A walk inside another walk of the same kind gets its own statement; the outer one goes on.
    std::vector<std::string> fora, dentro;
    {
        Cursor c = t.percorre({"2009", "00000000000191", "00"});
        while (c.proximo()) {
            fora.push_back(c.registro()["CoPisPasepEmpregado"]);
            Cursor d = t.percorre({"2009", "00000000000191", "01"});
            auto v = pisDe(d);
            dentro.insert(dentro.end(), v.begin(), v.end());
        }
    }
    EXPECT_EQ(fora, (std::vector<std::string>{"10000000001", "10000000002"}));
    EXPECT_EQ(dentro, (std::vector<std::string>{"10000000003", "10000000003"}));
    // The same walk again, abandoned halfway and started over: from the start, with its new key.
    {
        Cursor c = t.percorre({"2009", "00000000000191", "00"});
        ASSERT_TRUE(c.proximo());
    }
    Cursor c = t.percorre({"2009", "00000000000191", "01"});
    EXPECT_EQ(pisDe(c), (std::vector<std::string>{"10000000003"}));
    Cursor todos = t.percorreNatural();
    EXPECT_EQ(pisDe(todos), (std::vector<std::string>{"10000000001", "10000000002", "10000000003"}));
    // Rows are read into the same buffer: a text shorter than the one before leaves nothing behind.
    Cursor n = t.percorreNatural();
    ASSERT_TRUE(n.proximo());
    EXPECT_EQ(n.registro()["NoEmpregado"], "NOME 10000000001");
    EXPECT_EQ(n.registro()["CoCbo"], "");
}

TEST_F(RegistroTest, TextosGravadosSemBrancosFinaisECortadosNaLargura) {
    Tabela t = banco.abre("BD8VINC");
    Registro r = t.novo();
    r.define("AnBase", "2009");
    r.define("CoCgcCeiEstabelecimento", "00000000000191");
    r.define("NuPrefixoEstabelecimento", "00");
    r.define("CoPisPasepEmpregado", "10000000001");
    r.define("DaAdmissaoEmpregado", "01022009");
    r.define("NoEmpregado", std::string(60, 'A') + "   ");
    r.define("TxUsoEmpregado", "   ");
    r.define("NuSequencialRegistro", "1");
    t.insere(r);
    r.define("NoEmpregado",
             "SOBRESCRITO"); // the row's buffer changes after the write: the table keeps what was written
    auto lido = t.busca({"2009", "00000000000191", "00", "10000000001"});
    ASSERT_TRUE(lido);
    EXPECT_EQ((*lido)["NoEmpregado"], std::string(52, 'A'));
    Consulta q = banco.consulta("SELECT count(*) FROM BD8VINC WHERE TxUsoEmpregado IS NULL");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1);
}
