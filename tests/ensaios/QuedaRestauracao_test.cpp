// Crash trials of the restore: a run killed at every step of the replacement of the store's
// files (each rename, the removal of its journal), and a run killed while it puts the old files
// back after a failure. The next command on the folder finishes or undoes the replacement; the
// store is then whole, sound and usable, holding either what it held before or exactly what
// the archive holds. TEVORA_ENSAIOS sets the least number of kills (every step at least once;
// ctest -L longo runs 100).

#include "ensaios/ConfereAposQueda.h"
#include "store/Queda.h"
#include "store/TrocaArquivos.h"
#include "support/InteracaoCalada.h"
#include "support/ProcessoCli.h"
#include "support/ProcessoFilho.h"
#include "utilities/Backup.h"
#include "utilities/CopiaFixture.h"
#include "utilities/Restauracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using namespace copia;

int ensaios() {
    const char* n = std::getenv("TEVORA_ENSAIOS");
    return n ? std::atoi(n) : 4;
}

// The three declaration tables, row by row.
std::string tabelasDaDeclaracao(const fs::path& pasta) {
    std::string r;
    for (const char* t : {"BD8EMP", "BD8VINC", "BD8RESP"}) r += std::string(t) + "\n" + linhas(pasta, t);
    return r;
}

bool daCopia(const fs::path& p) {
    std::string n = p.filename().string();
    for (auto& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n.rfind("BD8", 0) == 0;
}

// The store as it was before the restore, and the archive it restores.
class EnsaioRestauracao : public ::testing::Test {
protected:
    PastaDados dados;
    PastaDados fora{true};
    fs::path arquivo = fora / "Kivo2009_backup.bkp";
    fs::path guarda = fora / "guarda";
    std::string antes, depois;

    void SetUp() override {
        preenche(dados.caminho(), 40);
        depois = tabelasDaDeclaracao(dados.caminho());
        InteracaoCalada ui(true);
        ASSERT_EQ(utilitarios::GravaBackup(dados.caminho(), arquivo, ui).situacao,
                  utilitarios::ResultadoBackup::Situacao::Gravada);
        preenche(dados.caminho(), 7, 1000); // the store moved on after the backup
        antes = tabelasDaDeclaracao(dados.caminho());
        ASSERT_NE(antes, depois);
        fs::create_directories(guarda);
        for (const auto& e : fs::directory_iterator(dados.caminho()))
            if (daCopia(e.path())) fs::copy_file(e.path(), guarda / e.path().filename());
    }

    // The folder as before the restore: no journal, no work folder, the old tables.
    void repoe() const {
        std::vector<fs::path> sair;
        for (const auto& e : fs::directory_iterator(dados.caminho()))
            if (daCopia(e.path()) || e.path().filename().string().rfind(store::kDiarioTroca, 0) == 0)
                sair.push_back(e.path());
        for (const auto& p : sair) fs::remove(p);
        fs::remove_all(dados / "Work");
        for (const auto& e : fs::directory_iterator(guarda)) fs::copy_file(e.path(), dados / e.path().filename());
    }

    std::vector<std::string> restaurar() const {
        return {"restaurar", arquivo.string(), "--dados", dados.caminho().string()};
    }

    // The next command on the folder: a backup, which needs every table of the store whole.
    ResultadoCli proximoComando() const {
        fs::path copia = fora / "seguinte.bkp";
        fs::remove(copia);
        return ProcessoCli::roda({"backup", copia.string(), "--dados", dados.caminho().string()});
    }

    // Steps of the replacement a run makes, counted by the layer that kills.
    long contaPassos(const std::function<void(const std::string& contagem)>& executa) const {
        fs::path contagem = fora / "contagem";
        executa(contagem.string());
        long n = 0;
        std::ifstream(contagem) >> n;
        fs::remove(contagem);
        return n;
    }

    // After a kill: the next command runs, the folder is sound, and the store is the one
    // expected. False when the store cannot be used.
    bool confere(const std::string& esperado) const {
        ResultadoCli seguinte = proximoComando();
        EXPECT_EQ(seguinte.codigo, 0) << seguinte.erros;
        EXPECT_FALSE(fs::exists(dados / store::kDiarioTroca));
        EXPECT_FALSE(fs::exists(dados / "Work"));
        auto falhas = ConfereAposQueda(dados.caminho());
        EXPECT_EQ(falhas, std::vector<std::string>{});
        std::string agora = tabelasDaDeclaracao(dados.caminho());
        EXPECT_EQ(agora, esperado);
        return seguinte.codigo == 0 && falhas.empty() && (agora == antes || agora == depois);
    }

    // Kills at every step in turn, at least TEVORA_ENSAIOS times: `mata(passo)` runs the restore
    // that dies there (false when it did not die), `esperado(passo)` is the store it must leave.
    void ensaia(const char* nome, long passos, const std::function<bool(long)>& mata,
                const std::function<const std::string&(long)>& esperado) const {
        int mortes = 0, inutilizaveis = 0;
        int vezes = std::max<int>(ensaios(), static_cast<int>(passos));
        for (int i = 0; i < vezes; ++i) {
            long passo = 1 + i % passos;
            SCOPED_TRACE("queda no passo " + std::to_string(passo));
            repoe();
            ASSERT_TRUE(mata(passo));
            ++mortes;
            if (!confere(esperado(passo))) ++inutilizaveis;
        }
        EXPECT_EQ(inutilizaveis, 0);
        std::cout << "[ ensaio ] " << nome << ": " << mortes << " mortes em " << passos << " passos da troca, "
                  << inutilizaveis << " pastas inutilizáveis\n";
    }
};

TEST_F(EnsaioRestauracao, ComandoMortoEmCadaPassoDaTroca) {
    ResultadoCli inteira = ProcessoCli::roda(restaurar());
    ASSERT_EQ(inteira.codigo, 0) << inteira.erros;
    ASSERT_EQ(tabelasDaDeclaracao(dados.caminho()), depois);

    repoe();
    long passos = contaPassos([&](const std::string& contagem) {
        ASSERT_EQ(ProcessoCli::roda(restaurar(), {"TEVORA_CONTA_TROCAS=" + contagem}).codigo, 0);
    });
    // The journal, the five old files aside, the five new ones in, the journal's removal.
    ASSERT_EQ(passos, 12);

    ensaia(
        "restauração", passos,
        [&](long passo) {
            ResultadoCli r = ProcessoCli::roda(restaurar(), {"TEVORA_QUEDA_NA_TROCA=" + std::to_string(passo)});
            EXPECT_EQ(r.codigo, -1) << r.erros;
            return r.codigo == -1;
        },
        // Killed before its journal was in place, the restore never began; after, it is carried through.
        [&](long passo) -> const std::string& { return passo == 1 ? antes : depois; });
}

// A restore in a child whose third file fails to move in, so that it puts the old files back,
// killed at the `queda`-th step (0: never). True when it was killed.
bool falhaEmFilho(const fs::path& pasta, const fs::path& arquivo, long queda, const std::string& contagem = {}) {
    ProcessoFilho filho([&] {
        if (queda > 0) ::setenv("TEVORA_QUEDA_NA_TROCA", std::to_string(queda).c_str(), 1);
        if (!contagem.empty()) ::setenv("TEVORA_CONTA_TROCAS", contagem.c_str(), 1);
        store::ArmaQuedaDeEnsaio();
        int movidos = 0;
        utilitarios::OpcoesRestauracao o;
        o.moveParaDados = [&](const fs::path& de, const fs::path& para) {
            if (++movidos == 3)
                throw fs::filesystem_error("disco cheio", de, para,
                                           std::make_error_code(std::errc::no_space_on_device));
            fs::rename(de, para);
        };
        InteracaoCalada ui(true);
        auto r = utilitarios::RestauraBackup(pasta, arquivo, ui, o);
        std::exit(r.situacao == utilitarios::ResultadoRestauracao::Situacao::Falhou ? 0 : 3);
    });
    int estado = filho.espera();
    EXPECT_TRUE(WIFSIGNALED(estado) || WEXITSTATUS(estado) == 0);
    return WIFSIGNALED(estado);
}

TEST_F(EnsaioRestauracao, MortoAoDevolverOsArquivosAnteriores) {
    ASSERT_FALSE(falhaEmFilho(dados.caminho(), arquivo, 0));
    ASSERT_EQ(tabelasDaDeclaracao(dados.caminho()), antes);

    repoe();
    long passos = contaPassos(
        [&](const std::string& contagem) { ASSERT_FALSE(falhaEmFilho(dados.caminho(), arquivo, 0, contagem)); });
    // The journal, five aside, two in and the failed third (9); the journal of the way back (10),
    // two out, five back, the journal's removal.
    ASSERT_EQ(passos, 18);
    const long voltaGravada = 10;

    ensaia(
        "restauração desfeita", passos, [&](long passo) { return falhaEmFilho(dados.caminho(), arquivo, passo); },
        // Once the way back is recorded, the old store comes back; before, the restore is carried
        // through (or, killed before its journal was in place, never began).
        [&](long passo) -> const std::string& { return passo == 1 || passo > voltaGravada ? antes : depois; });
}

} // namespace
} // namespace tevora::teste
