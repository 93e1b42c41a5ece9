// A backup taken while another program writes, and tevora-cli backup / restaurar as processes.

#include "store/Erro.h"
#include "support/InteracaoRoteirizada.h"
#include "utilities/ArquivoBackup.h"
#include "utilities/Backup.h"
#include "utilities/CopiaFixture.h"
#include "utilities/Restauracao.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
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
    try {
        store::Banco banco(pasta);
        store::Tabela emp = banco.abre("BD8EMP");
        store::Tabela vinc = banco.abre("BD8VINC");
        for (long i = inicio;;) {
            try {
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
                e->define("NuVinculosEstabelecimento", std::to_string(i + 1));
                emp.grava(*e);
                tr.confirma();
                ++i;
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

TEST(CopiaConcorrenteLonga, CopiaDe100000VinculosComOutroProgramaGravandoEConsistente) {
    PastaDados dados, copia(true), extraido(true);
    const long n = 100000;
    preenche(dados.caminho(), n);
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    pid_t filho = ::fork();
    if (filho == 0) escritor(dados.caminho(), n, canal[1]);
    char c = 0;
    ASSERT_EQ(::read(canal[0], &c, 1), 1) << "o outro programa não começou a gravar";
    fs::path arquivo = copia / "Kivo2009_backup.bkp";
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, "Gravação da cópia bem sucedida.");
        auto r = GravaBackup(dados.caminho(), arquivo, ui);
        ASSERT_EQ(r.situacao, ResultadoBackup::Situacao::Gravada) << r.detalhe;
    }
    ::kill(filho, SIGKILL);
    ::waitpid(filho, nullptr, 0);
    ::close(canal[0]);
    ::close(canal[1]);

    // The archive by itself: index stamps match their tables, the count matches the bonds.
    ArquivoBackup a = ArquivoBackup::abre(arquivo);
    ASSERT_EQ(a.confere(1ULL << 34), ArquivoBackup::Falha::Nenhuma);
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
        vinculos = banco.abre("BD8VINC").conta();
        auto e = banco.abre("BD8EMP").busca({"2009", "11222333000181", "00"});
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ((*e)["NuVinculosEstabelecimento"], std::to_string(vinculos));
        EXPECT_GT(vinculos, n);
    }

    // And restored: the same store.
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, "Restauração da cópia bem sucedida.");
    ASSERT_EQ(RestauraBackup(dados.caminho(), arquivo, ui).situacao, ResultadoRestauracao::Situacao::Restaurada);
    store::Banco banco(dados.caminho());
    EXPECT_EQ(banco.abre("BD8VINC").conta({"2009", "11222333000181", "00"}), vinculos);
}

int cli(const std::string& argumentos, std::string* erro = nullptr) {
    fs::path saida = fs::temp_directory_path() / ("tevora-cli-copia-" + std::to_string(::getpid()));
    std::string cmd = std::string(TEVORA_BIN_DIR "/tevora-cli ") + argumentos + " >/dev/null 2>" + saida.string();
    int rc = std::system(cmd.c_str());
    if (erro) *erro = le(saida);
    fs::remove(saida);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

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
        banco.criaTabela("BD8VINC");
    }
    ASSERT_EQ(cli("restaurar " + arquivo.string() + d, &erro), 0) << erro;
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 25);

    struct Caso {
        std::string argumentos;
        int saida;
        const char* mensagem;
    };
    fs::copy_file(arquivo, copia / "copia.zip");
    criaArquivo(copia / "velho.bkp", "Kivo2008", {{"BD8EMP.DB", "x"}});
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
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 25);
}

} // namespace
