/*
 * Exercises store::Banco and its tables against a scratch data folder. It covers key checks on
 * insert, SQL inserts, updates and deletes, trimming and width cuts of text, cursors in key order,
 * transactions, schema changes, file names in any case, locks held by another process, index
 * validity after outside writes or a killed process, deferred indexes, and grouped inserts. The
 * helper vinculo fills a BD8VINC row, and conta reads the first integer of a query. BancoTest
 * gives each test a fresh folder with a Banco opened on it. Several tests start each case with
 * criaTabela and call fechaTudo before asking indiceValido.
 */
#include "store/Banco.h"
#include "store/Consulta.h"
#include "store/Tabela.h"
#include "support/OutroProcesso.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tevora::store;
using tevora::teste::PastaDados;

namespace {

// Builds an unsaved BD8VINC row for base year 2009 with prefix "00". Only pis, seq and inscricao
// vary, so two rows built with the same three values clash on the key.
Registro vinculo(Tabela& t, const std::string& pis, const std::string& seq = "000001",
                 const std::string& inscricao = "00000000000191") {
    Registro r = t.novo();
    r.define("AnBase", "2009");
    r.define("CoCgcCeiEstabelecimento", inscricao);
    r.define("NuPrefixoEstabelecimento", "00");
    r.define("CoPisPasepEmpregado", pis);
    r.define("DaAdmissaoEmpregado", "01022009");
    r.define("NoEmpregado", "JOSE DA SILVA");
    r.define("NuSequencialRegistro", seq);
    r.define("InInscrEstabelecimento", "1");
    r.define("CoCbo", "252105");
    return r;
}

// Expects at least one row and returns its column 0 as an integer; it is used with count(*)
// queries.
std::int64_t conta(Banco& b, const std::string& sql) {
    Consulta q = b.consulta(sql);
    EXPECT_TRUE(q.proxima());
    return q.inteiro(0);
}

class BancoTest : public ::testing::Test {
protected:
    PastaDados pasta;
    // Declared after pasta, so it is built once the folder exists.
    Banco banco{pasta.caminho()};
};

} // namespace

TEST_F(BancoTest, ChaveDuplicadaRecusadaSemGravarNada) {
    Tabela t = banco.abre("BD8VINC");
    Registro a = vinculo(t, "12345678901");
    t.insere(a);
    Registro b = vinculo(t, "12345678901");
    b.define("CoCgcVinculado", ""); // empty and null are the same key value
    try {
        // Same key as a: the insert is refused with code 9729, and the count stays 1.
        t.insere(b);
        FAIL() << "chave duplicada aceita";
    } catch (const ErroStore& e) {
        EXPECT_TRUE(e.chaveDuplicada());
        EXPECT_EQ(e.codigo(), 9729);
    }
    EXPECT_EQ(t.conta(), 1);

    // Inside a transaction the failure takes the whole transaction with it.
    try {
        Transacao tr(banco);
        Registro c = vinculo(t, "99999999999");
        t.insere(c);
        Registro d = vinculo(t, "12345678901");
        t.insere(d);
        tr.confirma();
        FAIL();
    } catch (const ErroStore& e) {
        EXPECT_TRUE(e.chaveDuplicada());
    }
    EXPECT_EQ(t.conta(), 1);
    EXPECT_EQ(conta(banco, "select count(*) from BD8VINC where CoPisPasepEmpregado = '99999999999'"), 0);
}

TEST_F(BancoTest, InsercaoSqlComOrIgnoreNaoContornaAChave) {
    banco.executa("insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) values (?1, ?2, ?3)",
                  {"2009", "00000000000191", "00"});
    // OR IGNORE does not swallow the key error, and OR REPLACE does not overwrite the row: both
    // throw, and one row remains.
    EXPECT_THROW(banco.executa("insert or ignore into BD8EMP (AnBase, CoCgcCeiEstabelecimento, "
                               "NuPrefixoEstabelecimento) values ('2009', '00000000000191', '00')"),
                 ErroStore);
    EXPECT_THROW(banco.executa("insert or replace into BD8EMP (AnBase, CoCgcCeiEstabelecimento, "
                               "NuPrefixoEstabelecimento, NoRazaoEstabelecimento) values ('2009', '00000000000191', "
                               "'00', 'OUTRA')"),
                 ErroStore);
    EXPECT_EQ(conta(banco, "select count(*) from BD8EMP"), 1);
}

TEST_F(BancoTest, VinculosQueDiferemSoNaSequenciaSaoAmbosGuardados) {
    Tabela t = banco.abre("BD8VINC");
    Registro a = vinculo(t, "12345678901", "000001");
    Registro b = vinculo(t, "12345678901", "000002");
    t.insere(a);
    t.insere(b);
    // NuSequencialRegistro is part of the key, so both rows are kept.
    EXPECT_EQ(t.conta(), 2);
}

TEST_F(BancoTest, TextoVoltaSemBrancosENuloCasaComIsNull) {
    Tabela t = banco.abre("BD8EMP");
    Registro r = t.novo();
    r.define("AnBase", "2009");
    // Trailing blanks are dropped when stored: the key reads back with 12 characters, and busca
    // with the trimmed value finds it.
    r.define("CoCgcCeiEstabelecimento", "123456789012  ");
    r.define("NuPrefixoEstabelecimento", "00");
    // Empty text is stored as NULL, as the count below shows, but it reads back as "".
    r.define("NoRazaoEstabelecimento", "");
    r.define("VaGlobalSindical", "000000001");
    r.defineLogico("InAvisoCnae", true);
    t.insere(r);

    auto lido = t.busca({"2009", "123456789012", "00"});
    ASSERT_TRUE(lido);
    EXPECT_EQ((*lido)["CoCgcCeiEstabelecimento"], "123456789012");
    EXPECT_EQ((*lido)["NoRazaoEstabelecimento"], "");
    EXPECT_EQ((*lido)["VaGlobalSindical"], "000000001");
    EXPECT_TRUE(lido->logico("InAvisoCnae"));
    EXPECT_EQ(conta(banco, "select count(*) from BD8EMP where NoRazaoEstabelecimento is null"), 1);
    EXPECT_EQ(conta(banco, "select count(*) from BD8EMP where length(CoCgcCeiEstabelecimento) = 12"), 1);
}

TEST_F(BancoTest, TextoLongoDemaisECortadoNaLargura) {
    Tabela t = banco.abre("BD8EMP");
    Registro r = t.novo();
    r.define("AnBase", "2009");
    r.define("CoCgcCeiEstabelecimento", "00000000000191");
    r.define("NuPrefixoEstabelecimento", "00");
    // SgUf keeps its first 2 characters. The bairro comes back as "AÇÚCAR É BOM DEMAIS", 19
    // characters but 22 bytes in UTF-8, so the cut counts characters.
    r.define("SgUf", "SPX");
    r.define("NoBairroEstabelecimento", "AÇÚCAR É BOM DEMAIS PARA TODOS"); // accents count as one character
    t.insere(r);
    auto lido = t.busca({"2009", "00000000000191", "00"});
    EXPECT_EQ((*lido)["SgUf"], "SP");
    EXPECT_EQ((*lido)["NoBairroEstabelecimento"], "AÇÚCAR É BOM DEMAIS");
}

TEST_F(BancoTest, PercursoPelaChaveEBuscaPelasPrimeirasColunas) {
    Tabela t = banco.abre("BD8VINC");
    // Appended out of key order, across two establishments.
    for (auto [pis, insc] : std::vector<std::pair<std::string, std::string>>{{"30000000000", "00000000000191"},
                                                                             {"10000000000", "33000167000101"},
                                                                             {"20000000000", "00000000000191"},
                                                                             {"10000000000", "00000000000191"}}) {
        Registro r = vinculo(t, pis, "000001", insc);
        t.insere(r);
    }
    std::vector<std::string> vistos;
    // Only the three rows of establishment ...191 are walked, in PIS order, even though they were
    // appended 3, 2, 1.
    Cursor c = t.percorre({"2009", "00000000000191", "00"});
    while (c.proximo()) vistos.push_back(c.registro()["CoPisPasepEmpregado"]);
    EXPECT_EQ(vistos, (std::vector<std::string>{"10000000000", "20000000000", "30000000000"}));

    // A two-column prefix finds the first matching row; a prefix with no match gives an empty
    // optional.
    auto primeiro = t.busca({"2009", "33000167000101"});
    ASSERT_TRUE(primeiro);
    EXPECT_EQ((*primeiro)["CoPisPasepEmpregado"], "10000000000");
    EXPECT_FALSE(t.busca({"2009", "11111111111111"}));

    std::vector<std::string> depois;
    // The walk starts at the first key at or after "15". "15" sorts above "10000000000" and below
    // "20000000000", so it starts at 20000000000, goes to 30000000000, and then runs on past the
    // prefix into establishment ...101.
    Cursor d = t.percorreAPartirDe({"2009", "00000000000191", "00", "15"});
    while (d.proximo()) depois.push_back(d.registro()["CoPisPasepEmpregado"]);
    EXPECT_EQ(depois, (std::vector<std::string>{"20000000000", "30000000000", "10000000000"}));
}

TEST_F(BancoTest, UpdateSqlDeColunaDaChaveMantemOIndice) {
    Tabela t = banco.abre("BD8VINC");
    Registro a = vinculo(t, "12345678901"), b = vinculo(t, "22222222222");
    t.insere(a);
    t.insere(b);
    // executa returns the number of rows changed. Changing a key column through SQL moves the row
    // in the index.
    EXPECT_EQ(banco.executa("update BD8VINC set CoCgcCeiEstabelecimento = ?1 where CoPisPasepEmpregado = ?2",
                            {"33000167000101", "12345678901"}),
              1);
    EXPECT_FALSE(t.busca({"2009", "00000000000191", "00", "12345678901"}));
    auto movido = t.busca({"2009", "33000167000101", "00", "12345678901"});
    ASSERT_TRUE(movido);
    EXPECT_EQ((*movido)["NoEmpregado"], "JOSE DA SILVA");
    // Moving a row onto another's key is refused.
    EXPECT_THROW(banco.executa("update BD8VINC set CoPisPasepEmpregado = '12345678901', CoCgcCeiEstabelecimento = "
                               "'33000167000101' where CoPisPasepEmpregado = '22222222222'"),
                 ErroStore);
    banco.executa("delete from BD8VINC where CoPisPasepEmpregado = '22222222222'");
    EXPECT_FALSE(t.busca({"2009", "00000000000191", "00", "22222222222"}));
    // The index file agrees with the table after all this.
    t.fecha();
    banco.fechaTudo();
    EXPECT_TRUE(banco.indiceValido("BD8VINC.PX"));
}

TEST_F(BancoTest, EdicaoPeloRegistroEApagar) {
    Tabela t = banco.abre("BD8EMP");
    Registro r = t.novo();
    r.define("AnBase", "2009");
    r.define("CoCgcCeiEstabelecimento", "00000000000191");
    r.define("NuPrefixoEstabelecimento", "00");
    t.insere(r);
    auto lido = t.busca({"2009", "00000000000191", "00"});
    // Changing a key column through grava moves the row, so the old key is no longer found.
    lido->define("NuPrefixoEstabelecimento", "01");
    lido->define("NoRazaoEstabelecimento", "BANCO");
    t.grava(*lido);
    EXPECT_FALSE(t.busca({"2009", "00000000000191", "00"}));
    auto novo = t.busca({"2009", "00000000000191", "01"});
    ASSERT_TRUE(novo);
    EXPECT_EQ((*novo)["NoRazaoEstabelecimento"], "BANCO");
    t.apaga(*novo);
    EXPECT_EQ(t.conta(), 0);
}

TEST_F(BancoTest, AlterTableAddAcrescentaColuna) {
    banco.executa("insert into BD8RESP (CoCgcCeiResponsavel) values ('00000000000191')");
    // A column added through SQL and one added through adicionaColuna both appear in definicaoDe,
    // with widths 10 and 30.
    banco.executa("ALTER TABLE BD8RESP ADD COLUMN NoExtra CHARACTER(10)");
    banco.adicionaColuna("BD8EMP", {"TxtOutro", 30, TipoColuna::Texto});
    ASSERT_TRUE(banco.definicaoDe("BD8RESP").coluna("NoExtra"));
    EXPECT_EQ(banco.definicaoDe("BD8RESP").coluna("NoExtra")->largura, 10);
    ASSERT_TRUE(banco.definicaoDe("BD8EMP").coluna("TxtOutro"));
    EXPECT_EQ(banco.definicaoDe("BD8EMP").coluna("TxtOutro")->largura, 30);
    banco.executa("update BD8RESP set NoExtra = 'X'");
    EXPECT_EQ(conta(banco, "select count(*) from BD8RESP where NoExtra = 'X'"), 1);
}

TEST_F(BancoTest, CriaComoOutraEApaga) {
    // The copy takes BD8EMP's 56 columns and its key, and gets an index file, so a repeated key is
    // refused.
    banco.criaComo("te8Emp", "BD8EMP", true);
    EXPECT_TRUE(banco.localiza("te8Emp.db"));
    EXPECT_TRUE(banco.localiza("te8Emp.px"));
    EXPECT_EQ(banco.definicaoDe("te8Emp").colunas.size(), 56u);
    banco.executa("insert into te8Emp (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) values "
                  "('2009','00000000000191','00')");
    EXPECT_THROW(banco.executa("insert into te8Emp (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) "
                               "values ('2009','00000000000191','00')"),
                 ErroStore);
    // Dropping the table removes both of its files and its definition.
    banco.apagaTabela("te8Emp");
    EXPECT_FALSE(banco.localiza("te8Emp.db"));
    EXPECT_FALSE(banco.localiza("te8Emp.px"));
    EXPECT_FALSE(banco.existeTabela("te8Emp"));
}

TEST_F(BancoTest, IndiceSecundarioIgnoraCaixa) {
    // A second Banco opened with escreveReferencias can write the reference table TBUF, which the
    // ordinary connection cannot, as the next test shows.
    Banco carga(pasta.caminho(), {.escreveReferencias = true});
    carga.criaTabela("TBUF"); // empty, whatever rows the installation delivers
    carga.executa("insert into TBUF (CoUf, SgUf, NoUf) values ('35', 'SP', 'SAO PAULO'), ('33', 'RJ', 'RIO')");
    carga.fechaTudo();
    Tabela t = banco.abre("TBUF");
    // Lowercase "sp" finds "SP" through the secondary index ISgUf. Without an index name, busca
    // goes by the primary key CoUf.
    auto sp = t.busca({"sp"}, "ISgUf");
    ASSERT_TRUE(sp);
    EXPECT_EQ((*sp)["CoUf"], "35");
    auto rj = t.busca({"33"});
    ASSERT_TRUE(rj);
    EXPECT_EQ((*rj)["SgUf"], "RJ");
}

TEST_F(BancoTest, TabelaDeReferenciaESomenteLeitura) {
    EXPECT_THROW(banco.executa("insert into TB8RACA (CoRaca, NoRaca) values ('9', 'X')"), ErroStore);
}

TEST_F(BancoTest, IndiceForaDePassoComATabelaEDetectado) {
    // The table is written behind the store's back after this process wrote it, or after it only
    // opened it (and found the index in step): either way the next opening must see it.
    for (bool escritaPorEste : {true, false}) {
        SCOPED_TRACE(escritaPorEste);
        // criaTabela starts each case with an empty BD8EMP.
        banco.criaTabela("BD8EMP");
        {
            Tabela t = banco.abre("BD8EMP");
            Registro r = t.novo();
            r.define("AnBase", "2009");
            r.define("CoCgcCeiEstabelecimento", "00000000000191");
            t.insere(r);
        }
        banco.fechaTudo();
        // In the second case a separate Banco opens and counts the table before banco reopens it.
        if (!escritaPorEste) {
            Banco outro(pasta.caminho());
            EXPECT_EQ(outro.abre("BD8EMP").conta(), 1);
        }
        EXPECT_EQ(banco.abre("BD8EMP").conta(), 1);
        banco.fechaTudo();
        sqlite3* db = nullptr;
        // A row is added through sqlite directly, so the index does not get it.
        ASSERT_EQ(sqlite3_open((pasta / "BD8EMP.DB").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "insert into BD8EMP (AnBase) values ('2010')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // The validity check and the next abre both see the outdated index; abre throws
        // IndiceDesatualizado.
        EXPECT_FALSE(banco.indiceValido("BD8EMP.PX"));
        try {
            banco.abre("BD8EMP");
            FAIL();
        } catch (const ErroStore& e) {
            EXPECT_EQ(e.codigo(), codigo::IndiceDesatualizado);
        }
        // Rebuilding the primary index on the three key columns makes the table usable again, now
        // with both rows.
        auto r2 = banco.reconstroiIndice("BD8EMP.PX", "Main",
                                         {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento"},
                                         TipoIndice::Primario);
        EXPECT_TRUE(r2.ok()) << r2.mensagem;
        EXPECT_EQ(banco.abre("BD8EMP").conta(), 2);
        banco.fechaTudo();
    }
}

TEST_F(BancoTest, TabelaPresaPorOutroProcessoDaOcupada) {
    tevora::teste::OutroProcesso outro([&](const auto& pronto) {
        Banco b(pasta.caminho());
        // The child holds BD8VINC exclusively until it is killed.
        Tabela t = b.abre("BD8VINC", Abertura::Exclusiva);
        pronto();
    });
    ASSERT_TRUE(outro.ficouPronto());
    try {
        // Opening the table is refused with a busy error whose message contains "Table is busy".
        banco.abre("BD8VINC");
        ADD_FAILURE() << "abertura aceita com a tabela presa";
    } catch (const ErroStore& e) {
        EXPECT_TRUE(e.ocupada());
        EXPECT_NE(std::string(e.what()).find("Table is busy"), std::string::npos);
    }
    // A rebuild on the locked table reports TabelaOcupada instead of throwing.
    auto r = banco.reconstroiIndice("BD8VINC.PX", "Main", {"AnBase"}, TipoIndice::Primario);
    EXPECT_EQ(r.situacao, ResultadoIndice::Situacao::TabelaOcupada);
    outro.mata();
    // Once the child is killed, the table opens again.
    EXPECT_NO_THROW(banco.abre("BD8VINC"));
}

TEST_F(BancoTest, ProcessoMortoNoMeioDaTransacaoNaoDeixaTabelaEIndiceDesencontrados) {
    {
        Tabela t = banco.abre("BD8VINC");
        Registro r = vinculo(t, "00000000001");
        t.insere(r);
    }
    banco.fechaTudo();
    // The child inserts up to 200000 rows in one transaction that is never confirmed. It signals
    // after row 60000 and is killed 50 ms later.
    tevora::teste::OutroProcesso outro([&](const auto& pronto) {
        Banco b(pasta.caminho());
        Tabela t = b.abre("BD8VINC");
        Transacao tr(b);
        for (int i = 0; i < 200000; ++i) {
            Registro r = vinculo(t, std::to_string(10000000000LL + i));
            t.insere(r);
            if (i == 60000) pronto(); // by now the engine has spilled pages into the files
        }
    });
    ASSERT_TRUE(outro.ficouPronto());
    usleep(50 * 1000);
    outro.mata();

    // A fresh connection must find the state from before that transaction: a valid index and the
    // single committed row, counted both by conta and by a full cursor walk.
    Banco depois(pasta.caminho());
    EXPECT_TRUE(depois.indiceValido("BD8VINC.PX"));
    Tabela t = depois.abre("BD8VINC");
    EXPECT_EQ(t.conta(), 1);
    int n = 0;
    Cursor cur = t.percorre();
    while (cur.proximo()) ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(BancoTest, TransacaoNaoConfirmadaEDesfeita) {
    Tabela t = banco.abre("BD8VINC");
    {
        Transacao tr(banco);
        Registro r = vinculo(t, "12345678901");
        t.insere(r);
    }
    EXPECT_EQ(t.conta(), 0);
    {
        Transacao tr(banco);
        Registro r = vinculo(t, "12345678901");
        t.insere(r);
        tr.confirma();
    }
    EXPECT_EQ(t.conta(), 1);
}

TEST_F(BancoTest, NomesDeArquivoSemDistincaoDeCaixa) {
    // Both files are renamed to other cases, and a fresh Banco finds the table under either
    // spelling.
    std::filesystem::rename(pasta / "TB8RACA.DB", pasta / "tb8raca.db");
    std::filesystem::rename(pasta / "TB8RACA.PX", pasta / "Tb8Raca.px");
    Banco outro(pasta.caminho());
    EXPECT_TRUE(outro.existeTabela("TB8RACA"));
    EXPECT_EQ(outro.abre("TB8RACA").conta(), outro.abre("tb8raca").conta());
}

TEST_F(BancoTest, CriarMuitasTabelasNaoEsgotaOsAnexos) {
    // The data builder creates and fills the 25 tables one after another on one connection.
    for (const char* nome : {"te8Emp", "te8Vinc", "te8Resp", "te8ErrWa", "te8Stru", "te8Imp", "te8ProID", "te8ProES"}) {
        banco.criaTabela(nome);
        banco.executa(std::string("select count(*) from ") + nome);
    }
    Tabela a = banco.abre("te8Emp"), b = banco.abre("te8Vinc");
    EXPECT_EQ(a.conta() + b.conta(), 0);
    EXPECT_TRUE(banco
                    .reconstroiIndice("BD8EMP.PX", "Main",
                                      {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento"},
                                      TipoIndice::Primario)
                    .ok());
    EXPECT_TRUE(banco.indiceValido("te8Emp.px"));
}

TEST(BancoConexoes, ArquivoDeConexaoDeProcessoMortoERemovido) {
    PastaDados pasta;
    // Connection files named for process 999999, which the test expects not to be running, are
    // removed on opening. A file with an extra suffix after .db is left alone, and one named for
    // the parent process, which is alive, is kept.
    std::ofstream(pasta / ".conexao-999999-1.db") << "x";
    std::ofstream(pasta / ".conexao-999999-1.db-mj0A1B2C3D") << "x";
    std::string vivo = ".conexao-" + std::to_string(getppid()) + "-7.db";
    std::ofstream(pasta / vivo) << "x";
    {
        Banco b(pasta.caminho());
        EXPECT_FALSE(std::filesystem::exists(pasta / ".conexao-999999-1.db"));
        EXPECT_TRUE(std::filesystem::exists(pasta / ".conexao-999999-1.db-mj0A1B2C3D"));
        EXPECT_TRUE(std::filesystem::exists(pasta / vivo));
    }
    // Its own connection file goes when the connection closes.
    int proprios = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta.caminho()))
        if (e.path().filename().string().rfind(".conexao-" + std::to_string(getpid()), 0) == 0) ++proprios;
    EXPECT_EQ(proprios, 0);
}

namespace {

// How a load with its indexes deferred ends: committed, broken by a repeated key, or abandoned.
enum class FimDaCarga { Confirmada, ChaveRepetida, Abandonada };

std::vector<std::string> pisEmOrdemDeChave(Tabela& t) {
    std::vector<std::string> r;
    Cursor c = t.percorre();
    while (c.proximo()) r.push_back(c.registro()["CoPisPasepEmpregado"]);
    return r;
}

} // namespace

TEST_F(BancoTest, CargaComIndicesAdiadosDeixaIndiceIgualATabela) {
    struct Caso {
        FimDaCarga fim;
        std::vector<std::string> esperados;
    };
    // A confirmed load keeps three rows in key order. A repeated key or an abandoned load undoes
    // everything.
    const Caso casos[] = {
        {FimDaCarga::Confirmada, {"10000000001", "10000000002", "10000000003"}},
        {FimDaCarga::ChaveRepetida, {}},
        {FimDaCarga::Abandonada, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.fim));
        banco.criaTabela("BD8VINC");
        {
            Tabela t = banco.abre("BD8VINC", Abertura::Exclusiva);
            try {
                Transacao tr(banco);
                // Index upkeep is deferred inside the transaction, on a table that is empty after
                // criaTabela.
                t.adiaIndices();
                for (const char* pis : {"10000000003", "10000000001", "10000000002"}) {
                    Registro r = vinculo(t, pis);
                    t.insere(r);
                }
                // The index is not there yet: nothing may be sought through it.
                EXPECT_THROW(t.busca({"2009"}), ErroStore);
                if (caso.fim == FimDaCarga::ChaveRepetida) {
                    Registro r = vinculo(t, "10000000002");
                    t.insere(r);
                }
                // In the abandoned case the Transacao is destroyed without confirma, so it is
                // undone.
                if (caso.fim != FimDaCarga::Abandonada) tr.confirma();
                // Reached only when no exception was thrown, which must not happen with a repeated
                // key.
                EXPECT_NE(caso.fim, FimDaCarga::ChaveRepetida);
            } catch (const ErroStore& e) {
                EXPECT_EQ(caso.fim, FimDaCarga::ChaveRepetida) << e.what();
                EXPECT_TRUE(e.chaveDuplicada());
            }
            // After the transaction the cursor walks the rows in key order, whatever order they
            // were inserted in.
            EXPECT_EQ(pisEmOrdemDeChave(t), caso.esperados);
            // Row by row again afterwards: a new row reaches the index, a repeated key is refused.
            Registro novo = vinculo(t, "10000000000");
            t.insere(novo);
            // conta with the full four-column prefix finds exactly the new row.
            EXPECT_EQ(t.conta({"2009", "00000000000191", "00", "10000000000"}), 1);
            Registro repetido = vinculo(t, "10000000000");
            EXPECT_THROW(t.insere(repetido), ErroStore);
        }
        banco.fechaTudo();
        EXPECT_TRUE(banco.indiceValido("BD8VINC.PX"));
    }
}

TEST_F(BancoTest, TabelaComLinhasMantemOIndiceLinhaALinha) {
    Tabela t = banco.abre("BD8VINC", Abertura::Exclusiva);
    Registro primeiro = vinculo(t, "10000000009");
    t.insere(primeiro);
    Transacao tr(banco);
    // The table already has a row, so each insert still reaches the index, and busca finds the new
    // row before the commit.
    t.adiaIndices();
    Registro r = vinculo(t, "10000000001");
    t.insere(r);
    ASSERT_TRUE(t.busca({"2009", "00000000000191", "00", "10000000001"}).has_value());
    tr.confirma();
    EXPECT_EQ(pisEmOrdemDeChave(t), (std::vector<std::string>{"10000000001", "10000000009"}));
}

TEST_F(BancoTest, InsercaoEmGruposGuardaTodasAsLinhasComOIndice) {
    // BD8VINC takes nine rows to a statement: short of a group, one, one past it, several.
    for (size_t n : {size_t{0}, size_t{1}, size_t{8}, size_t{9}, size_t{10}, size_t{32}}) {
        SCOPED_TRACE(n);
        banco.criaTabela("BD8VINC");
        {
            Tabela t = banco.abre("BD8VINC");
            std::vector<Registro> linhas;
            std::vector<std::string> esperados;
            for (size_t i = 0; i < n; ++i) {
                // PIS values go down as i rises, so rows arrive in reverse key order; esperados is
                // built from the front to match the key order.
                std::string pis = std::to_string(20000000000 - i); // walked back to front by key
                linhas.push_back(vinculo(t, pis));
                // Trailing blanks are added to the name and are expected to be gone when it is
                // read back.
                linhas.back().define("NoEmpregado", "JOSÉ " + std::to_string(i) + "   ");
                esperados.insert(esperados.begin(), pis);
            }
            t.insereVarias(linhas);
            EXPECT_EQ(pisEmOrdemDeChave(t), esperados);
            for (size_t i = 0; i < n; ++i) {
                auto lido = t.busca({"2009", "00000000000191", "00", std::to_string(20000000000 - i)});
                ASSERT_TRUE(lido);
                EXPECT_EQ((*lido)["NoEmpregado"], "JOSÉ " + std::to_string(i));
            }
        }
        banco.fechaTudo();
        EXPECT_TRUE(banco.indiceValido("BD8VINC.PX"));
    }

    // A repeated key in a group is refused with the key error; the transaction goes with it.
    banco.criaTabela("BD8VINC");
    Tabela t = banco.abre("BD8VINC");
    std::vector<Registro> linhas;
    for (int i = 0; i < 12; ++i) linhas.push_back(vinculo(t, std::to_string(30000000000 + i)));
    // Row 4 repeats row 2's PIS, so the whole group and its transaction are undone, leaving 0
    // rows.
    linhas[4] = vinculo(t, "30000000002");
    try {
        Transacao tr(banco);
        t.insereVarias(linhas);
        tr.confirma();
        FAIL() << "chave duplicada aceita";
    } catch (const ErroStore& e) {
        EXPECT_TRUE(e.chaveDuplicada()) << e.what();
    }
    EXPECT_EQ(t.conta(), 0);
}

TEST_F(BancoTest, LinhaReaproveitadaGravaOQueTemNaHora) {
    // The texts of a row are read in place when the insert runs, and a text already bound from
    // the same place with the same length is not bound again: what is stored must still be what
    // the row holds at that moment — a new text in the same buffer, a shorter or longer one, the
    // same place after an empty column, another row's buffer, after a refused row, in groups.
    banco.criaTabela("BD8VINC");
    Tabela t = banco.abre("BD8VINC");
    // a and b start with the same PIS; each insert below gives them a new one.
    Registro a = vinculo(t, "10000000000"), b = vinculo(t, "10000000000");
    struct Caso {
        Registro* linha;
        const char* nome;
    };
    const Caso casos[] = {
        {&a, "MARIA"},
        {&a, "JOANA"},
        {&a, "ANA"},
        {&a, "ANAS"},
        {&a, ""},
        {&a, "ANAS"},
        {&b, "LUIS"},
        {&a, "RUTE"},
        {&a, "MARIA DA SILVA SANTOS"},
        {&a, "JOANA DA SILVA SANTOS"},
        {&b, "PEDRO DE SOUZA ALVES"},
        {&a, "JOANA DA SILVA SANTOS"},
    };
    std::vector<std::pair<std::string, std::string>> esperadas; // PIS, name
    long pis = 10000000000;
    for (const Caso& c : casos) {
        // pis is pre-incremented, so every insert in the loop gets a fresh key.
        c.linha->define("CoPisPasepEmpregado", std::to_string(++pis));
        c.linha->define("NoEmpregado", c.nome);
        t.insere(*c.linha);
        esperadas.push_back({std::to_string(pis), c.nome});
    }
    // a still holds the last PIS used, so this insert is refused.
    EXPECT_THROW(t.insere(a), ErroStore); // the last row again: its key is refused
    a.define("CoPisPasepEmpregado", std::to_string(++pis));
    a.define("NoEmpregado", "DEPOIS DA RECUSA");
    t.insere(a);
    esperadas.push_back({std::to_string(pis), "DEPOIS DA RECUSA"});

    // The same row objects in groups of the statement's size, twice, then fewer.
    std::vector<Registro> grupo(t.linhasPorInsercao() + 3, t.novo());
    for (int vez = 0; vez < 3; ++vez) {
        const size_t quantas = vez < 2 ? grupo.size() : 2;
        for (size_t k = 0; k < quantas; ++k) {
            // Rows are built fresh only on the first pass; later passes reuse the same objects,
            // changing only PIS and name.
            if (vez == 0) grupo[k] = vinculo(t, "0");
            grupo[k].define("CoPisPasepEmpregado", std::to_string(++pis));
            const std::string nome = (vez == 1 ? "NOVO " : "VELHO ") + std::to_string(k % 10);
            grupo[k].define("NoEmpregado", nome);
            esperadas.push_back({std::to_string(pis), nome});
        }
        t.insereVarias(std::span<const Registro>(grupo.data(), quantas));
    }

    // rid follows insertion order here, so rows come back in the order of esperadas.
    Consulta q = banco.consulta("SELECT CoPisPasepEmpregado, NoEmpregado FROM BD8VINC ORDER BY rid");
    size_t i = 0;
    while (q.proxima()) {
        ASSERT_LT(i, esperadas.size());
        EXPECT_EQ(q.texto(0), esperadas[i].first) << i;
        EXPECT_EQ(q.texto(1), esperadas[i].second) << i;
        ++i;
    }
    EXPECT_EQ(i, esperadas.size());
}

TEST_F(BancoTest, ColunaVaziaNaoHerdaOValorDaLinhaAnterior) {
    // One statement writes row after row: a column empty in a row is stored empty even when the
    // row before had it filled, one row at a time, in groups, and after a row that failed.
    banco.criaTabela("BD8VINC");
    Tabela t = banco.abre("BD8VINC");
    // A full row has all three columns filled. An empty row has them empty, with CoCbo given as
    // blanks only.
    auto linha = [&](const std::string& pis, bool cheia) {
        Registro r = vinculo(t, pis);
        r.define("VaJaneiroEmpregado", cheia ? "000150000" : "");
        r.define("CoCbo", cheia ? "252105" : "   ");
        r.define("DaNascimentoEmpregado", cheia ? "01011980" : "");
        return r;
    };
    std::vector<std::pair<std::string, bool>> esperadas;
    for (int i = 0; i < 4; ++i) {
        // Full and empty rows alternate, starting with a full one.
        Registro r = linha(std::to_string(40000000000 + i), i % 2 == 0);
        t.insere(r);
        esperadas.push_back({r["CoPisPasepEmpregado"], i % 2 == 0});
    }
    try {
        // Repeats the key of the first row, so the insert is refused.
        Registro repetida = linha("40000000000", true);
        t.insere(repetida);
        FAIL() << "chave duplicada aceita";
    } catch (const ErroStore& e) {
        EXPECT_TRUE(e.chaveDuplicada()) << e.what();
    }
    Registro depois = linha("40000000010", false);
    t.insere(depois);
    esperadas.push_back({"40000000010", false});
    std::vector<Registro> grupo;
    for (int i = 0; i < 20; ++i) {
        // Every third row of the group is full.
        grupo.push_back(linha(std::to_string(40000000100 + i), i % 3 == 0));
        esperadas.push_back({grupo.back()["CoPisPasepEmpregado"], i % 3 == 0});
    }
    t.insereVarias(grupo);

    Consulta q =
        banco.consulta("SELECT CoPisPasepEmpregado, VaJaneiroEmpregado IS NULL, CoCbo IS NULL, DaNascimentoEmpregado "
                       "FROM BD8VINC ORDER BY rid");
    size_t i = 0;
    while (q.proxima()) {
        ASSERT_LT(i, esperadas.size());
        const auto& [pis, cheia] = esperadas[i++];
        SCOPED_TRACE(pis);
        EXPECT_EQ(q.texto(0), pis);
        EXPECT_EQ(q.inteiro(1), cheia ? 0 : 1);
        EXPECT_EQ(q.inteiro(2), cheia ? 0 : 1);
        EXPECT_EQ(q.nulo(3), !cheia);
    }
    EXPECT_EQ(i, esperadas.size());
}
