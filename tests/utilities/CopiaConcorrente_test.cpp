// A backup taken while another program writes, and tevora-cli backup / restaurar as processes.

#include "store/Erro.h"
#include "support/InteracaoRoteirizada.h"
#include "support/ProcessoCli.h"
#include "support/ProcessoFilho.h"
#include "utilities/ArquivoBackup.h"
#include "utilities/Backup.h"
#include "utilities/CopiaFixture.h"
#include "utilities/Restauracao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sstream>
#include <unistd.h>

using namespace tevora;
using namespace tevora::utilitarios;
using namespace tevora::teste::copia;
using tevora::teste::InteracaoRoteirizada;
using tevora::teste::PastaDados;

namespace {

// Another program's writes: each transaction adds one bond and sets the establishment's bond
// count to match, so a copy with half a transaction in it shows a count that does not match.
[[noreturn]] void escritor(const fs::path& pasta, long inicio, int avisa) {
    // Any exception outside the per-transaction catch, such as failing to open the store, falls
    // through to _exit(1), so the function never returns, as [[noreturn]] requires.
    try {
        store::Banco banco(pasta);
        store::Tabela emp = banco.abre("BD8EMP");
        store::Tabela vinc = banco.abre("BD8VINC");
        // Numbering starts at inicio, the n rows preenche already wrote (0 to n-1), so sequence
        // numbers and PIS values continue without colliding; `i` only advances after a commit.
        for (long i = inicio;;) {
            try {
                // An ErroStore anywhere in this block skips confirma and ++i, so after the pause
                // the same `i` is tried again in a fresh transaction.
                store::Transacao tr(banco);
                store::Registro r = vinc.novo();
                r.define("AnBase", "2009");
                r.define("CoCgcCeiEstabelecimento", "11222333000181");
                r.define("NuPrefixoEstabelecimento", "00");
                r.define("CoPisPasepEmpregado", pis(i));
                r.define("NoEmpregado", "NOVO " + std::to_string(i));
                r.define("NuSequencialRegistro", std::to_string(i));
                vinc.insere(r);
                auto e = emp.busca({"2009", "11222333000181", "00"});
                // After inserting bond `i` the establishment has bonds 0 to i, that is i + 1 of
                // them. For example, with n = 100000 the first write inserts bond 100000 and sets
                // the count to 100001.
                e->define("NuVinculosEstabelecimento", std::to_string(i + 1));
                emp.grava(*e);
                tr.confirma();
                ++i;
                // The byte is sent once, right after the first committed transaction. The parent
                // therefore starts the backup only after a concurrent write has landed, and later
                // iterations never touch the pipe.
                if (i == inicio + 1) {
                    char c = 1;
                    (void)!::write(avisa, &c, 1);
                }
            } catch (const store::ErroStore&) {
                ::usleep(2000); // the backup holds the files for a moment
            }
        }
    } catch (...) {
    }
    ::_exit(1);
}

// The archive must hold a consistent moment of a store that keeps changing during the copy. The
// count has to match the bond rows, and there must be more rows than n.
TEST(CopiaConcorrenteLonga, CopiaDe100000VinculosComOutroProgramaGravandoEConsistente) {
    PastaDados dados, copia(true), extraido(true);
    const long n = 100000;
    preenche(dados.caminho(), n);
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    // The writer runs in another process and keeps the write end of the pipe. The parent's copy is
    // closed next.
    teste::ProcessoFilho filho([&] { escritor(dados.caminho(), n, canal[1]); });
    ::close(canal[1]);
    // The parent's write end is already closed, so if the writer dies before signalling, read
    // returns 0 (end of file) and the assertion fails instead of blocking forever.
    char c = 0;
    ASSERT_EQ(::read(canal[0], &c, 1), 1) << "o outro programa não começou a gravar";
    fs::path arquivo = copia / "Kivo2009_backup.bkp";
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, "Gravação da cópia bem sucedida.");
        // The backup runs while the writer keeps committing, and it must wait out the writer's
        // locks.
        auto r = GravaBackup(dados.caminho(), arquivo, ui);
        ASSERT_EQ(r.situacao, ResultadoBackup::Situacao::Gravada) << r.detalhe;
    }
    // The writer loops forever, so it must be killed before the archive and the store are checked.
    filho.mata();
    ::close(canal[0]);

    // The archive by itself: index stamps match their tables, the count matches the bonds.
    ArquivoBackup a = ArquivoBackup::abre(arquivo);
    // The limit is 1ULL << 34 (16 GiB), the same value Recusa uses by default.
    ASSERT_EQ(a.confere(1ULL << 34), ArquivoBackup::Falha::Nenhuma);
    // Each entry is written to a scratch folder, so the archive's store can be opened without
    // touching the live one.
    for (const auto& e : a.entradas()) {
        std::ofstream f(extraido / e.nome, std::ios::binary);
        ASSERT_TRUE(
            a.extrai(e, [&](const char* p, size_t k) { return f.write(p, static_cast<std::streamsize>(k)), true; }));
    }
    long vinculos = 0;
    {
        store::Banco banco(extraido.caminho());
        EXPECT_TRUE(banco.indiceValido("BD8VINC.PX"));
        EXPECT_TRUE(banco.indiceValido("BD8EMP.PX"));
        // A copy that caught half a transaction would show a bond count that differs from the
        // count stored on the establishment.
        vinculos = banco.abre("BD8VINC").conta();
        auto e = banco.abre("BD8EMP").busca({"2009", "11222333000181", "00"});
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ((*e)["NuVinculosEstabelecimento"], std::to_string(vinculos));
        // The pipe signal guarantees at least one commit beyond n before the copy began, so more
        // than n bonds must appear.
        EXPECT_GT(vinculos, n);
    }

    // And restored: the same store.
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, "Restauração da cópia bem sucedida.");
    // The restore goes into the live folder, which is only safe now that the writer has been
    // killed.
    ASSERT_EQ(RestauraBackup(dados.caminho(), arquivo, ui).situacao, ResultadoRestauracao::Situacao::Restaurada);
    store::Banco banco(dados.caminho());
    // Counting with the establishment's key prefix must give the same number the archive held.
    EXPECT_EQ(banco.abre("BD8VINC").conta({"2009", "11222333000181", "00"}), vinculos);
}

// Another program in the middle of a commit to BD8VINC: it holds the file's exclusive lock for
// `segura` milliseconds (or until it is killed, with a negative `segura`).
void seguraVinculos(const fs::path& pasta, int segura, int avisa) {
    // BD8VINC.DB is opened with sqlite directly, bypassing the store. Exit codes 2 and 3 end the
    // child without signalling, so the parent's read sees end of file.
    sqlite3* db = nullptr;
    if (sqlite3_open((pasta / "BD8VINC.DB").c_str(), &db) != SQLITE_OK) ::_exit(2);
    // BEGIN EXCLUSIVE takes the file's exclusive lock, which the backup must wait on.
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
    // The signal is sent only after the lock is held, so the backup never starts before the file
    // is busy.
    char c = 1;
    (void)!::write(avisa, &c, 1);
    // With a negative `segura` the transaction never ends, and the lock lasts until the process is
    // killed.
    if (segura < 0)
        for (;;) ::pause();
    ::usleep(static_cast<useconds_t>(segura) * 1000);
    // COMMIT releases the lock. The process then idles instead of exiting, so it stays until
    // killed.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (;;) ::pause();
}

// Three cases are checked. A 400 ms hold is shorter than a 10000 ms limit, so the copy succeeds. A
// lock held for good against a 300 ms limit makes it fail. A lock held for good while the user
// cancels makes it Cancelada.
TEST(CopiaConcorrente, EsperaAVezDeOutroProgramaAteOLimite) {
    struct Caso {
        const char* nome;
        int segura;   // how long the other program holds the file (ms; -1: for good)
        int limite;   // how long the copy waits (ms)
        bool cancela; // the user stops the copy while it waits
        ResultadoBackup::Situacao situacao;
    };
    using S = ResultadoBackup::Situacao;
    for (const Caso& c :
         {Caso{"solta a tempo", 400, 10000, false, S::Gravada}, Caso{"não solta", -1, 300, false, S::Falhou},
          Caso{"usuário interrompe", -1, 10000, true, S::Cancelada}}) {
        SCOPED_TRACE(c.nome);
        PastaDados dados, copia(true);
        preenche(dados.caminho(), 30);
        int canal[2];
        ASSERT_EQ(::pipe(canal), 0);
        teste::ProcessoFilho outro([&] { seguraVinculos(dados.caminho(), c.segura, canal[1]); });
        ::close(canal[1]);
        char sinal = 0;
        ASSERT_EQ(::read(canal[0], &sinal, 1), 1) << "o outro programa não tomou o arquivo";
        ::close(canal[0]);

        InteracaoRoteirizada ui;
        if (c.situacao == S::Gravada) ui.espera(TipoDialogo::Informacao, "Gravação da cópia bem sucedida.");
        if (c.situacao == S::Falhou) ui.esperaContendo(TipoDialogo::Erro, "continuaram em uso por outro programa");
        if (c.cancela) ui.cancelaNaConsulta(3);
        OpcoesBackup o;
        o.esperaOcupado = std::chrono::milliseconds(c.limite);
        fs::path arquivo = copia / "Kivo2009_backup.bkp";
        // esperaOcupado is how long GravaBackup waits for the busy file before giving up.
        EXPECT_EQ(GravaBackup(dados.caminho(), arquivo, ui, o).situacao, c.situacao);
        ASSERT_FALSE(ui.etapas.empty());
        // In all three cases the first progress step is the waiting message, so each one really
        // hit the lock.
        EXPECT_EQ(ui.etapas.front(), "Aguardando outro programa terminar de gravar a declaração...");
        // The empty last step restores the window's normal text, whether the copy succeeded,
        // failed or was cancelled.
        EXPECT_EQ(ui.etapas.back(), "") << "a janela voltou ao seu texto";
        // An archive may be left behind only on success.
        EXPECT_EQ(fs::exists(arquivo), c.situacao == S::Gravada);
        EXPECT_FALSE(fs::exists(dados / "Work"));
    }
}

// Runs tevora-cli with the arguments (separated by blanks); the exit code, its errors in `erro`.
int cli(const std::string& argumentos, std::string* erro = nullptr) {
    // Arguments are split on whitespace, so no single argument can contain a blank.
    std::vector<std::string> args;
    std::istringstream in(argumentos);
    for (std::string a; in >> a;) args.push_back(a);
    teste::ResultadoCli r = teste::ProcessoCli::roda(args);
    if (erro) *erro = r.erros;
    return r.codigo;
}

// Both commands are run as real processes, checking their exit codes and what they write to the
// error stream.
TEST(CopiaCli, BackupERestaurarComoProcessos) {
    PastaDados dados, copia(true);
    preenche(dados.caminho(), 25);
    std::string d = " --dados " + dados.caminho().string();
    fs::path arquivo = copia / "Kivo2009_backup.bkp";
    std::string erro;
    ASSERT_EQ(cli("backup " + arquivo.string() + d, &erro), 0) << erro;
    EXPECT_NE(erro.find("Gravação da cópia bem sucedida."), std::string::npos) << erro;
    ASSERT_TRUE(fs::exists(arquivo));
    {
        store::Banco banco(dados.caminho());
        // Recreating BD8VINC leaves it empty, so the 25 rows counted afterwards can only come from
        // the restore.
        banco.criaTabela("BD8VINC");
    }
    ASSERT_EQ(cli("restaurar " + arquivo.string() + d, &erro), 0) << erro;
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 25);

    struct Caso {
        std::string argumentos;
        int saida;
        const char* mensagem;
    };
    // This has the same bytes as the valid archive, so only the extension can cause the refusal.
    fs::copy_file(arquivo, copia / "copia.zip");
    // This is a well-formed archive whose title is Kivo2008 and which holds a single entry.
    criaArquivo(copia / "velho.bkp", "Kivo2008", {{"BD8EMP.DB", "x"}});
    // Exit code 1 is expected for archives that are refused and 2 for command lines that are
    // wrong, each with its message on the error stream.
    for (const Caso& c :
         {Caso{"restaurar " + (copia / "copia.zip").string() + d, 1, "Extensao inválida de arquivo de backup."},
          Caso{"restaurar " + (copia / "velho.bkp").string() + d, 1, "Esse não é um arquivo de backup KIVO válido"},
          Caso{"restaurar " + (copia / "nada.bkp").string() + d, 1, "Arquivo inexistente."},
          Caso{"restaurar" + d, 2, "falta o arquivo"}, Caso{"backup a.bkp b.bkp" + d, 2, "mais de um arquivo"},
          Caso{"backup " + arquivo.string() + " --dados /nao/existe", 2, "pasta de dados inexistente"}}) {
        SCOPED_TRACE(c.argumentos);
        EXPECT_EQ(cli(c.argumentos, &erro), c.saida);
        EXPECT_NE(erro.find(c.mensagem), std::string::npos) << erro;
    }
    // None of the refused commands changed the restored store.
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 25);
}

} // namespace
