#include "shell/Instalacao.h"
#include "shell/Ugvertab.h"
#include "store/Consulta.h"
#include "store/Pasta.h"
#include "store/Tabela.h"
#include "support/Danifica.h"
#include "support/InteracaoRoteirizada.h"
#include "support/OutroProcesso.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tevora;
using teste::InteracaoRoteirizada;
using teste::PastaDados;

namespace {

// The key columns of an index file, in key order, as stored in its description.
std::string camposDoIndice(const std::filesystem::path& arquivo) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Only the first row of the indice table is read. Its campos and tipo are joined with '|', for
    // example "SgUF|secundario".
    sqlite3_prepare_v2(db, "select campos || '|' || tipo from indice", -1, &st, nullptr);
    std::string r;
    // The result stays empty when the table has no row.
    if (sqlite3_step(st) == SQLITE_ROW) r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

} // namespace

TEST(Ugvertab, InstalacaoCompletaPassaSemDialogos) {
    PastaDados pasta;
    InteracaoRoteirizada ui;
    EXPECT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
}

TEST(Ugvertab, IndiceAusenteDosVinculosRefeitoComAsOnzeColunas) {
    PastaDados pasta;
    {
        // The inner scope closes this Banco so its files are released before the index is removed.
        store::Banco b(pasta.caminho());
        store::Tabela t = b.abre("BD8VINC");
        store::Registro r = t.novo();
        r.define("AnBase", "2009");
        r.define("CoPisPasepEmpregado", "12345678901");
        t.insere(r);
    }
    // Removing the file leaves a table with a row but no primary index.
    std::filesystem::remove(pasta / "BD8VINC.PX");
    InteracaoRoteirizada ui;
    ASSERT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    ASSERT_TRUE(std::filesystem::exists(pasta / "BD8VINC.PX"));
    // The rebuilt primary key has eleven columns, in this order.
    EXPECT_EQ(camposDoIndice(pasta / "BD8VINC.PX"),
              "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;DaAdmissaoEmpregado;"
              "NoEmpregado;NuSequencialRegistro;CoCgcVinculado;InInscrEstabelecimento;DaDesligamentoEmpregado;CoCbo|"
              "primario");
    store::Banco b(pasta.caminho());
    // The row had no establishment fields, so those two key values are empty strings in the lookup
    // through the new index.
    EXPECT_TRUE(b.abre("BD8VINC").busca({"2009", "", "", "12345678901"}));
}

TEST(Ugvertab, SecundarioDosEstadosRefeitoSozinhoESemCaixa) {
    PastaDados pasta;
    // Only TBUF's secondary index is removed. The primary index's time must stay the same, showing
    // it was not rebuilt along with it.
    auto antes = std::filesystem::last_write_time(pasta / "TBUF.PX");
    std::filesystem::remove(pasta / "TBUF.XG0");
    InteracaoRoteirizada ui;
    ASSERT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    // The secondary index is rebuilt on SgUF alone.
    EXPECT_EQ(camposDoIndice(pasta / "TBUF.XG0"), "SgUF|secundario");
    EXPECT_EQ(std::filesystem::last_write_time(pasta / "TBUF.PX"), antes);
}

TEST(Ugvertab, IndicesSemArquivoQueOSistemaNaoTemNaoMudamNada) {
    PastaDados pasta;
    // BD8RESP and TBUFCEP have no index: nothing to rebuild, nothing to say.
    InteracaoRoteirizada ui;
    EXPECT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    EXPECT_FALSE(std::filesystem::exists(pasta / "BD8RESP.PX"));
    EXPECT_FALSE(std::filesystem::exists(pasta / "TBUFCEP.PX"));
}

TEST(Ugvertab, TabelaAusenteParaAPartida) {
    PastaDados pasta;
    // A missing table makes the whole check fail at once.
    std::filesystem::remove(pasta / "TBUFCEP.DB");
    std::filesystem::remove(pasta / "TB8CBO.PX"); // later in the order: never reached
    InteracaoRoteirizada ui;
    EXPECT_FALSE(shell::VerificaTabelas(pasta.caminho(), ui));
    EXPECT_FALSE(std::filesystem::exists(pasta / "TB8CBO.PX"));
}

TEST(Ugvertab, NomesDeArquivoEmQualquerCaixa) {
    PastaDados pasta;
    // The data files are renamed to other cases, and the tbDefi index is removed; it must be
    // rebuilt and then found whatever case it was given.
    std::filesystem::rename(pasta / "TB8MSG.DB", pasta / "tb8msg.db");
    std::filesystem::rename(pasta / "tbDefi.DB", pasta / "TBDEFI.DB");
    std::filesystem::remove(pasta / "tbDefi.PX");
    InteracaoRoteirizada ui;
    EXPECT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    EXPECT_TRUE(store::localizaSemCaixa(pasta.caminho(), "tbDefi.PX"));
}

TEST(Ugvertab, TabelaPresaPorOutroProgramaAvisaESegue) {
    PastaDados pasta;
    std::filesystem::remove(pasta / "TB8MUNIC.PX");
    std::filesystem::remove(pasta / "TB8CBO.PX");
    teste::OutroProcesso outro([&](const auto& pronto) {
        // The child keeps TB8MUNIC locked while the check runs.
        store::Trava trava(pasta / "TB8MUNIC.DB", store::Trava::Modo::Exclusiva);
        pronto();
    });
    ASSERT_TRUE(outro.ficouPronto());
    InteracaoRoteirizada ui;
    ui.esperaContendo(TipoDialogo::Aviso, "Nenhum usuário pode estar usando o sistema: \"Table is busy");
    // The busy table gets a warning and its index stays missing, yet the check returns true.
    EXPECT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    outro.mata();
    EXPECT_FALSE(std::filesystem::exists(pasta / "TB8MUNIC.PX"));
    EXPECT_TRUE(std::filesystem::exists(pasta / "TB8CBO.PX")); // the start went on
}

TEST(Ugvertab, NomeDeIndiceSemPontoAvisa) {
    PastaDados pasta;
    store::Banco b(pasta.caminho());
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Aviso, "Parâmetro TabelaIndice deve conter nome da Tabela.indice");
    // A name with no dot cannot be split into table and index, so the call warns and returns
    // false.
    EXPECT_FALSE(shell::ReconstroiIndice(b, ui, "BD8VINCPX", "Main", "AnBase", store::TipoIndice::Primario));
}

TEST(Ugvertab, ChaveDuplicadaFazAReconstrucaoFalhar) {
    PastaDados pasta;
    {
        sqlite3* db = nullptr;
        sqlite3_open((pasta / "TB8RACA.DB").c_str(), &db);
        // Two rows sharing key '1' are written straight through sqlite, outside the store.
        sqlite3_exec(db, "insert into TB8RACA (CoRaca, NoRaca) values ('1','A'), ('1','B')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    store::Banco b(pasta.caminho());
    InteracaoRoteirizada ui;
    // A primary index cannot hold the repeated key, so the rebuild fails and leaves no index file
    // behind.
    EXPECT_FALSE(shell::ReconstroiIndice(b, ui, "TB8RACA.PX", "Main", "CoRaca", store::TipoIndice::Primario));
    EXPECT_FALSE(std::filesystem::exists(pasta / "TB8RACA.PX"));
}

namespace {

std::string integridade(const std::filesystem::path& arquivo) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // "?" is kept when the check cannot be prepared or yields no row.
    std::string r = "?";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

} // namespace

// The stamp of a damaged index still matches its table: only its pages tell.
TEST(Ugvertab, IndiceComPaginasDanificadasERefeitoComoUmAusente) {
    PastaDados pasta;
    {
        store::Banco b(pasta.caminho());
        store::Tabela t = b.abre("BD8VINC");
        store::Transacao tr(b, {"BD8VINC"});
        // Many rows in one transaction make BD8VINC's index span many pages before its middle is
        // damaged.
        for (int i = 0; i < 3000; ++i) {
            store::Registro r = t.novo();
            r.define("AnBase", "2009");
            r.define("CoPisPasepEmpregado", std::to_string(12000000000L + i));
            r.define("NoEmpregado", "EMPREGADO " + std::to_string(i));
            t.insere(r);
        }
        tr.confirma();
    }
    for (const char* indice : {"BD8VINC.PX", "TB8MUNIC.PX"}) {
        teste::DanificaOMeio(pasta / indice);
        // Each damaged index must fail integrity_check and also fail the store's own validity
        // check.
        ASSERT_NE(integridade(pasta / indice), "ok") << indice;
        store::Banco b(pasta.caminho());
        EXPECT_FALSE(b.indiceValido(indice)) << indice;
    }
    InteracaoRoteirizada ui;
    // Both indexes are rebuilt: they pass integrity_check, and lookups find the last inserted
    // employee and a TB8MUNIC key.
    ASSERT_TRUE(shell::VerificaTabelas(pasta.caminho(), ui));
    for (const char* indice : {"BD8VINC.PX", "TB8MUNIC.PX"}) EXPECT_EQ(integridade(pasta / indice), "ok") << indice;
    store::Banco b(pasta.caminho());
    EXPECT_TRUE(b.indiceValido("BD8VINC.PX"));
    EXPECT_TRUE(b.abre("BD8VINC").busca({"2009", "", "", "12000002999"}));
    EXPECT_TRUE(b.abre("TB8MUNIC").busca({"3550308"}));
}
