// tevora-cli on a data folder shared with other runs, broken, or with a destination that
// cannot be written: one line saying what and why, and the exit codes of --help.

#include "store/Referencias.h"
#include "store/TravaPasta.h"
#include "support/Conteudo.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder copy holding a 3000-bond KIVO.DEC and an empty Transmite
// destination.
class PastaDeDadosCli : public ::testing::Test {
protected:
    PastaDados pasta;
    fs::path arquivo = pasta / "KIVO.DEC";
    fs::path destino = pasta / "Transmite";

    void SetUp() override {
        fs::create_directories(destino);
        geraArquivo(arquivo, 3000);
    }

    // TdmTevora is opened only to hand its references to the generator; the file is opened without
    // trunc, but ofstream's default out mode still replaces whatever was there.
    void geraArquivo(const fs::path& p, long vinculos) {
        store::TdmTevora tdm(pasta.caminho());
        gerador::GeradorDeclaracao g(&tdm.referencias(), 5);
        std::ofstream out(p, std::ios::binary);
        g.gera(vinculos, out);
    }

    // For {"gravar"} the arguments also get the destination and the date 15012010; other commands
    // get only the file and the folder.
    std::vector<std::string> comando(const std::string& nome) const {
        std::vector<std::string> a{nome, arquivo.string(), "--dados", pasta.caminho().string()};
        if (nome == "gravar") a.insert(a.end(), {"--destino", destino.string(), "--data", "15012010"});
        return a;
    }

    // What a run leaves behind that its output names: the recorded files' bytes.
    std::string gravados() const {
        std::string r;
        for (const auto& e : fs::directory_iterator(destino))
            r += e.path().filename().string() + "\n" + teste::ConteudoDe(e.path());
        return r;
    }
    // Empties the destination so the next run's gravados() shows only what that run wrote.
    void limpaDestino() {
        for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    }

    // Whether the run holds the folder, by what it wrote in the lock file (taking the lock to
    // find out would keep the run out).
    bool segura(const ProcessoCli& p) const {
        // Searches for the line "processo <pid>" in the lock file, ending at its newline, so a pid
        // that is only a prefix of another does not match.
        return teste::ConteudoDe(pasta / store::kArquivoTravaPasta)
                   .find("processo " + std::to_string(p.pid()) + "\n") != std::string::npos;
    }
};

// Several runs of one declaration in both orders and at several offsets: the slowest test of the
// suite, so it carries the label of the long run. The file is large enough for the first run to
// still hold the folder well after a quarter of a second (about two seconds of recording), even on
// a machine busy with other work.
class PastaDeDadosCliLonga : public PastaDeDadosCli {
protected:
    // The base SetUp creates the destination and a 3000-bond file; this one then replaces the file
    // with 50000 bonds.
    void SetUp() override {
        PastaDeDadosCli::SetUp();
        geraArquivo(arquivo, 50000);
    }
};

// Each command first runs alone; its code, output, errors and recorded files are the reference
// that the first of each pair must match later.
TEST_F(PastaDeDadosCliLonga, SegundaExecucaoParaCom75EAPrimeiraNaoSeAltera) {
    const ResultadoCli sozinhoGravar = ProcessoCli::roda(comando("gravar"));
    ASSERT_EQ(sozinhoGravar.codigo, 0) << sozinhoGravar.erros;
    const std::string gravadoSozinho = gravados();
    limpaDestino();
    const ResultadoCli sozinhoAnalisar = ProcessoCli::roda(comando("analisar"));
    ASSERT_LE(sozinhoAnalisar.codigo, 1) << sozinhoAnalisar.erros;

    // Six pairs: each order of gravar and analisar, with the second run starting 0, 40 or 250 ms
    // after the first holds the folder.
    for (bool gravarPrimeiro : {true, false}) {
        for (int atraso : {0, 40, 250}) {
            SCOPED_TRACE((gravarPrimeiro ? "gravar, depois analisar, " : "analisar, depois gravar, ") +
                         std::to_string(atraso) + " ms");
            ProcessoCli primeiro(comando(gravarPrimeiro ? "gravar" : "analisar"));
            while (!segura(primeiro) && !primeiro.terminou()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
            // If the first run ends within the delay, the overlap is lost; the message says the
            // test file is too small.
            ASSERT_FALSE(primeiro.terminou()) << "o arquivo de teste é pequeno demais para este atraso";
            ResultadoCli segundo = ProcessoCli::roda(comando(gravarPrimeiro ? "analisar" : "gravar"));
            // The second run must finish while the first still runs: exit 75, nothing on stdout,
            // and a message naming the first command and its pid.
            EXPECT_FALSE(primeiro.terminou());
            EXPECT_EQ(segundo.codigo, 75);
            EXPECT_EQ(segundo.saida, "");
            EXPECT_NE(segundo.erros.find("está em uso por outro programa (tevora-cli " +
                                         std::string(gravarPrimeiro ? "gravar" : "analisar") + ", processo " +
                                         std::to_string(primeiro.pid()) + ")."),
                      std::string::npos)
                << segundo.erros;
            // The refused run must leave the first unaffected: same code, output and errors as
            // when it ran alone, and only gravar leaves files.
            ResultadoCli r = primeiro.espera();
            const ResultadoCli& sozinho = gravarPrimeiro ? sozinhoGravar : sozinhoAnalisar;
            EXPECT_EQ(r.codigo, sozinho.codigo);
            EXPECT_EQ(r.saida, sozinho.saida);
            EXPECT_EQ(r.erros, sozinho.erros);
            EXPECT_EQ(gravados(), gravarPrimeiro ? gravadoSozinho : "");
            limpaDestino();
        }
    }
}

// Two leftover work copies, one with a suffix after the name and one without; after one analisar
// run no name starting with R01TXZZZ is left.
TEST_F(PastaDeDadosCli, CopiasDeTrabalhoAbandonadasSaoRemovidasNaProximaExecucao) {
    std::ofstream(pasta / "R01TXZZZ-abcdef.$$$") << "de uma execução morta";
    std::ofstream(pasta / "R01TXZZZ.$$$") << "de uma versão anterior";
    ResultadoCli r = ProcessoCli::roda(comando("analisar"));
    EXPECT_LE(r.codigo, 1) << r.erros;
    for (const auto& e : fs::directory_iterator(pasta.caminho()))
        EXPECT_EQ(e.path().filename().string().rfind("R01TXZZZ", 0), std::string::npos) << e.path();
}

// Each case damages its own fresh folder copy; every command must exit 78 with empty stdout,
// stderr starting with "tevora-cli <cmd>: " and the case's text, then the folder path and the
// advice to install again.
TEST_F(PastaDeDadosCli, PastaDeDadosComDefeitoEhErroDeInstalacao) {
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> estraga;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"sem TB8MUNIC", [](const fs::path& p) { fs::remove(p / "TB8MUNIC.DB"); }, "Arquivo TB8MUNIC.DB ausente"},
        {"sem TB8MSG", [](const fs::path& p) { fs::remove(p / "TB8MSG.DB"); }, "Arquivo TB8MSG.DB ausente"},
        {"TB8CBO estragado",
         [](const fs::path& p) {
             // Opened for reading and writing so only the first 100 bytes become 0xFF and the rest
             // of the file stays.
             std::fstream f(p / "TB8CBO.DB", std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(0);
             f << std::string(100, '\xff');
         },
         "Arquivo TB8CBO.DB danificado"},
        {"TB8CNAE com outra tabela",
         [](const fs::path& p) {
             // A file that opens but holds another table: the message must name the table it
             // should contain.
             fs::copy_file(p / "TB8RACA.DB", p / "TB8CNAE.DB", fs::copy_options::overwrite_existing);
         },
         "Arquivo TB8CNAE.DB danificado: não contém a tabela TB8CNAE"},
        {"pasta vazia",
         [](const fs::path& p) {
             // With everything removed, BD8EMP.DB is the file the message names.
             for (const auto& e : fs::directory_iterator(p)) fs::remove_all(e.path());
         },
         "Arquivo BD8EMP.DB ausente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaDados outra;
        c.estraga(outra.caminho());
        for (const char* cmd : {"analisar", "estrutura", "particionar"}) {
            std::vector<std::string> a{cmd, arquivo.string(), "--dados", outra.caminho().string()};
            // particionar also needs a destination; the other two do not.
            if (std::string(cmd) == "particionar") a.insert(a.end(), {"--destino", destino.string()});
            ResultadoCli r = ProcessoCli::roda(a);
            EXPECT_EQ(r.codigo, 78) << cmd << ": " << r.erros;
            EXPECT_EQ(r.saida, "") << cmd;
            EXPECT_EQ(r.erros.rfind("tevora-cli " + std::string(cmd) + ": " + c.esperado, 0), 0u) << r.erros;
            EXPECT_NE(
                r.erros.find(" na pasta de dados \"" + outra.caminho().string() + "\". Instale novamente o TEVORA.\n"),
                std::string::npos)
                << r.erros;
        }
    }
    // A folder that does not exist at all is also 78, and the message says so.
    ResultadoCli r = ProcessoCli::roda({"analisar", arquivo.string(), "--dados", (pasta / "nenhuma").string()});
    EXPECT_EQ(r.codigo, 78);
    EXPECT_NE(r.erros.find("inexistente"), std::string::npos) << r.erros;
}

TEST_F(PastaDeDadosCli, DestinoQueNaoSeGravaSai73ComOMotivoSemRepetir) {
    // A plain file used as a destination gives "Not a directory".
    std::ofstream(pasta / "um-arquivo") << "x";
    struct Caso {
        fs::path destino;
        std::string motivo;
    };
    std::vector<Caso> casos = {{pasta / "um-arquivo", "Not a directory"},
                               {pasta / "nenhuma", "No such file or directory"}};
    fs::path somenteLeitura = pasta / "somente-leitura";
    fs::create_directories(somenteLeitura);
    fs::permissions(somenteLeitura, fs::perms::owner_read | fs::perms::owner_exec);
    // Root can write to a read-only folder, so this case is added only for other users.
    if (::geteuid() != 0) casos.push_back({somenteLeitura, "Permission denied"}); // root writes anyway
    for (const auto& c : casos) {
        for (const char* cmd : {"gravar", "particionar"}) {
            SCOPED_TRACE(std::string(cmd) + " " + c.destino.string());
            auto inicio = std::chrono::steady_clock::now();
            ResultadoCli r = ProcessoCli::roda(
                {cmd, arquivo.string(), "--dados", pasta.caminho().string(), "--destino", c.destino.string()});
            auto duracao = std::chrono::steady_clock::now() - inicio;
            EXPECT_EQ(r.codigo, 73);
            // The whole of stderr is one line with the system's reason, so a message printed twice
            // fails the comparison.
            EXPECT_EQ(r.erros, "tevora-cli " + std::string(cmd) + ": não é possível gravar na pasta de destino \"" +
                                   c.destino.string() + "\": " + c.motivo + "\n");
            // Ten seconds is far above a single failed attempt.
            EXPECT_LT(duracao, std::chrono::seconds(10)); // a retry loop would never end
        }
    }
    // Gives write permission back so the folder copy can be removed afterwards.
    fs::permissions(somenteLeitura, fs::perms::owner_all);
}

TEST_F(PastaDeDadosCli, ErroDeEstruturaComOTextoDoCatalogoESemBytesDeControle) {
    std::string t = teste::ConteudoDe(arquivo);
    // A NUL for the second record's type and an escape after it: the structure analysis refuses it.
    size_t pos = t.find("\r\n") + 2;
    // Offsets 22 and 23 of that record become a NUL and an ESC.
    t[pos + 22] = '\0';
    t[pos + 23] = '\x1b';
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << t;
    for (const char* cmd : {"analisar", "estrutura", "particionar"}) {
        SCOPED_TRACE(cmd);
        std::vector<std::string> a{cmd, arquivo.string(), "--dados", pasta.caminho().string()};
        if (std::string(cmd) == "particionar") a.insert(a.end(), {"--destino", destino.string()});
        ResultadoCli r = ProcessoCli::roda(a);
        EXPECT_NE(r.codigo, 0);
        std::string linha = r.saida.substr(0, r.saida.find('\n'));
        ASSERT_FALSE(linha.empty()) << r.erros;
        // The last column is the catalogue's text of the code in the first.
        store::TdmTevora tdm(pasta.caminho());
        std::string codigo = linha.substr(0, linha.find('\t'));
        std::string texto = tdm.referencias().campo("TB8MSG", codigo, "TxMensagem");
        ASSERT_FALSE(texto.empty()) << codigo;
        EXPECT_EQ(linha.substr(linha.rfind('\t') + 1), texto);
        // Any byte below 0x20 other than LF and tab in stdout or stderr fails, so the NUL and ESC
        // from the file must not reach the terminal.
        for (char c : r.saida + r.erros)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') << static_cast<int>(c);
    }
}

TEST(AjudaCli, ListaTodosOsCodigosDeSaida) {
    ResultadoCli r = ProcessoCli::roda({"--help"});
    EXPECT_EQ(r.codigo, 0);
    // Each code is searched with two leading spaces and a trailing space, so a code that only
    // appears inside a longer number does not count.
    for (const char* codigo :
         {"  0 ", "  1 ", "  2 ", "  3 ", "  4 ", "  8 ", "  11 ", "  73 ", "  74 ", "  75 ", "  78 "})
        EXPECT_NE(r.saida.find(codigo), std::string::npos) << codigo;
}

} // namespace
} // namespace tevora::teste
