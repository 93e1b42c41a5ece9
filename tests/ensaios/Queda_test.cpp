// Crash trials: a run killed at a random write or sync of the store (inside COMMIT among
// them) never leaves a damaged file, an index out of step with its table, a committed row
// lost, or part of its own rows. TEVORA_ENSAIOS sets the kills per operation (a handful by
// default; ctest -L longo runs 100).

#include "ensaios/ConfereAposQueda.h"
#include "recording/Selo.h"
#include "store/Banco.h"
#include "store/Queda.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/ProcessoFilho.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;

int ensaios() {
    const char* n = std::getenv("TEVORA_ENSAIOS");
    return n ? std::atoi(n) : 4;
}

// The writes and syncs a run makes, counted by the same layer that kills.
long contaEscritas(const std::function<void(const std::vector<std::string>& ambiente)>& executa) {
    fs::path arquivo = fs::temp_directory_path() / ("tevora-contagem-" + std::to_string(::getpid()));
    executa({"TEVORA_CONTA_ESCRITAS=" + arquivo.string()});
    long n = 0;
    std::ifstream(arquivo) >> n;
    fs::remove(arquivo);
    return n;
}

struct Placar {
    int mortes = 0, completas = 0;
};

void relata(const char* operacao, const Placar& p, long escritas) {
    std::cout << "[ ensaio ] " << operacao << ": " << p.mortes << " mortes em " << escritas << " escritas possíveis, "
              << p.completas << " execuções completas\n";
}

// --- the store: a batch of bonds appended in one transaction beside rows committed before ----

constexpr int kAntes = 50, kLote = 400;

void insereVinculos(store::Banco& banco, int primeiro, int quantos) {
    store::Tabela t = banco.abre("BD8VINC");
    store::Transacao tr(banco, {"BD8VINC"});
    for (int i = primeiro; i < primeiro + quantos; ++i) {
        store::Registro r = t.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", "11222333000181");
        r.define("NuPrefixoEstabelecimento", "00");
        r.define("CoPisPasepEmpregado", std::to_string(10000000000L + i));
        r.define("NoEmpregado", "EMPREGADO " + std::to_string(i));
        t.insere(r);
    }
    tr.confirma();
}

// Runs the batch in a child that dies at its `queda`-th write (0: never); true when it was killed.
bool loteEmFilho(const fs::path& pasta, int primeiro, long queda, const std::string& contagem = {}) {
    teste::ProcessoFilho filho([&] {
        if (queda > 0) ::setenv("TEVORA_QUEDA_NA_ESCRITA", std::to_string(queda).c_str(), 1);
        if (!contagem.empty()) ::setenv("TEVORA_CONTA_ESCRITAS", contagem.c_str(), 1);
        store::ArmaQuedaDeEnsaio();
        try {
            store::Banco banco(pasta);
            insereVinculos(banco, primeiro, kLote);
        } catch (...) {
            ::_exit(3);
        }
        std::exit(0); // runs the counter's exit handler
    });
    return WIFSIGNALED(filho.espera());
}

TEST(EnsaioDeQueda, LoteDeVinculosNoArmazem) {
    PastaDados pasta;
    {
        store::Banco banco(pasta.caminho());
        insereVinculos(banco, 0, kAntes);
    }
    long escritas = contaEscritas([&](const std::vector<std::string>& amb) {
        loteEmFilho(pasta.caminho(), 1000000, 0, amb[0].substr(amb[0].find('=') + 1));
    });
    ASSERT_GT(escritas, 3);
    std::mt19937 sorteio(20091231);
    Placar placar;
    long esperadas = kAntes + kLote;
    for (int i = 0; i < ensaios(); ++i) {
        long queda = std::uniform_int_distribution<long>(1, escritas)(sorteio);
        SCOPED_TRACE("queda na escrita " + std::to_string(queda));
        bool morto = loteEmFilho(pasta.caminho(), 2000000 + i * kLote, queda);
        morto ? ++placar.mortes : ++placar.completas;
        EXPECT_EQ(ConfereAposQueda(pasta.caminho()), std::vector<std::string>{});
        long linhas = LinhasDe(pasta.caminho(), "BD8VINC").value_or(-1);
        // Every row committed before is there; the batch is all there or not at all.
        EXPECT_TRUE(linhas == esperadas || linhas == esperadas + kLote) << linhas;
        if (linhas == esperadas + kLote) esperadas += kLote;
        {
            store::Banco banco(pasta.caminho());
            store::Tabela t = banco.abre("BD8VINC");
            for (int k = 0; k < kAntes; k += 7)
                EXPECT_TRUE(t.busca({"2009", "11222333000181", "00", std::to_string(10000000000L + k)})) << k;
        }
    }
    relata("lote de vínculos", placar, escritas);
}

// --- the command line: structure analysis, consistency run, generation -----------------------

class EnsaioCli : public ::testing::Test {
protected:
    PastaDados pasta;
    fs::path arquivo = pasta / "KIVO.DEC";
    fs::path destino = pasta / "Transmite";

    void SetUp() override {
        fs::create_directories(destino);
        store::TdmTevora tdm(pasta.caminho());
        gerador::GeradorDeclaracao g(&tdm.referencias(), 7);
        std::ofstream out(arquivo, std::ios::binary);
        g.gera(60, out);
    }

    std::vector<std::string> comando(const std::string& nome) const {
        std::vector<std::string> a{nome, arquivo.string(), "--dados", pasta.caminho().string()};
        if (nome == "gravar") a.insert(a.end(), {"--destino", destino.string(), "--data", "15012010"});
        return a;
    }

    // Kills the command at random writes; after each kill the folder is sound and each work
    // table the run fills holds all its rows or none.
    void ensaia(const std::string& nome, const std::vector<std::string>& tabelas) {
        ResultadoCli sozinho = ProcessoCli::roda(comando(nome));
        ASSERT_LE(sozinho.codigo, 1) << sozinho.erros;
        std::map<std::string, long> cheias;
        for (const auto& t : tabelas) cheias[t] = LinhasDe(pasta.caminho(), t).value_or(-1);
        long escritas =
            contaEscritas([&](const std::vector<std::string>& amb) { ProcessoCli::roda(comando(nome), amb); });
        ASSERT_GT(escritas, 3);
        std::mt19937 sorteio(std::hash<std::string>{}(nome));
        Placar placar;
        for (int i = 0; i < ensaios(); ++i) {
            long queda = std::uniform_int_distribution<long>(1, escritas)(sorteio);
            SCOPED_TRACE(nome + ": queda na escrita " + std::to_string(queda));
            for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
            ResultadoCli r = ProcessoCli::roda(comando(nome), {"TEVORA_QUEDA_NA_ESCRITA=" + std::to_string(queda)});
            if (r.codigo == -1) {
                ++placar.mortes;
            } else {
                ++placar.completas;
                EXPECT_EQ(r.saida, sozinho.saida);
            }
            EXPECT_EQ(ConfereAposQueda(pasta.caminho()), std::vector<std::string>{});
            for (const auto& t : tabelas) {
                long n = LinhasDe(pasta.caminho(), t).value_or(0);
                EXPECT_TRUE(n == 0 || n == cheias[t]) << t << ": " << n << " de " << cheias[t];
            }
            // A recorded file is there whole and sealed, or not at all.
            for (const auto& e : fs::directory_iterator(destino)) {
                if (e.path().extension() == ".dec") {
                    EXPECT_TRUE(recording::ComparaHash(e.path())) << e.path();
                }
            }
        }
        ResultadoCli depois = ProcessoCli::roda(comando(nome));
        EXPECT_EQ(depois.codigo, sozinho.codigo);
        EXPECT_EQ(depois.saida, sozinho.saida);
        relata(nome.c_str(), placar, escritas);
    }
};

TEST_F(EnsaioCli, AnaliseDeEstrutura) { ensaia("estrutura", {"te8Emp", "te8Vinc", "te8Resp"}); }

TEST_F(EnsaioCli, Consistencia) { ensaia("analisar", {"te8Emp", "te8Vinc", "te8ErrWa"}); }

TEST_F(EnsaioCli, Geracao) { ensaia("gravar", {"te8Vinc", "te8ProID", "te8ProES"}); }

// --- the import: the store's own tables, beside rows committed before --------------------------

TEST_F(EnsaioCli, Importacao) {
    {
        store::Banco banco(pasta.caminho());
        insereVinculos(banco, 0, kAntes);
    }
    Guarda guarda(pasta.caminho());
    std::vector<std::string> importar{"importar", arquivo.string(), "--dados", pasta.caminho().string()};
    ResultadoCli sozinho = ProcessoCli::roda(importar);
    ASSERT_EQ(sozinho.codigo, 0) << sozinho.erros;
    long vinculos = LinhasDe(pasta.caminho(), "BD8VINC").value_or(-1);
    long estabelecimentos = LinhasDe(pasta.caminho(), "BD8EMP").value_or(-1);
    ASSERT_GT(vinculos, kAntes);
    ASSERT_GT(estabelecimentos, 0);
    guarda.repoe();
    long escritas = contaEscritas([&](const std::vector<std::string>& amb) { ProcessoCli::roda(importar, amb); });
    ASSERT_GT(escritas, 3);
    std::mt19937 sorteio(20100101);
    Placar placar;
    for (int i = 0; i < ensaios(); ++i) {
        guarda.repoe();
        long queda = std::uniform_int_distribution<long>(1, escritas)(sorteio);
        SCOPED_TRACE("importar: queda na escrita " + std::to_string(queda));
        ResultadoCli r = ProcessoCli::roda(importar, {"TEVORA_QUEDA_NA_ESCRITA=" + std::to_string(queda)});
        if (r.codigo == -1) {
            ++placar.mortes;
        } else {
            ++placar.completas;
            EXPECT_EQ(r.saida, sozinho.saida);
        }
        EXPECT_EQ(ConfereAposQueda(pasta.caminho()), std::vector<std::string>{});
        // The import's rows are all there or none; what was committed before stays.
        long v = LinhasDe(pasta.caminho(), "BD8VINC").value_or(-1);
        long e = LinhasDe(pasta.caminho(), "BD8EMP").value_or(-1);
        EXPECT_TRUE((v == kAntes && e == 0) || (v == vinculos && e == estabelecimentos)) << v << " vínculos, " << e;
        store::Banco banco(pasta.caminho());
        store::Tabela t = banco.abre("BD8VINC");
        for (int k = 0; k < kAntes; k += 7)
            EXPECT_TRUE(t.busca({"2009", "11222333000181", "00", std::to_string(10000000000L + k)})) << k;
    }
    relata("importar", placar, escritas);
}

} // namespace
} // namespace tevora::teste
