// Crash trials of the maintenance operations: the deletion of an establishment, the deletion of
// chosen bonds, the transfer of bonds to another inscription and the change of every bond's type,
// each killed at a random write or sync of the store. After each kill the files are sound, the
// indexes match their tables, and the declaration tables hold either what they held before or
// exactly what the undisturbed operation leaves.

#include "ensaios/ConfereAposQueda.h"
#include "maintenance/AlteracaoVinculo.h"
#include "maintenance/Exclusao.h"
#include "maintenance/Transferencia.h"
#include "store/Banco.h"
#include "store/Queda.h"
#include "store/Tabela.h"
#include "support/InteracaoCalada.h"
#include "support/PastaDados.h"
#include "support/ProcessoFilho.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using namespace manutencao;
using Conteudo = std::vector<std::vector<std::string>>;

int ensaios() {
    const char* n = std::getenv("TEVORA_ENSAIOS");
    return n ? std::atoi(n) : 4;
}

constexpr const char* kOrigem = "11222333000181";
constexpr const char* kOutro = "11444777000161";
constexpr int kVinculos = 120;

std::string pis(int n) { return std::to_string(12000000000L + n); }

// Two establishments of one company; the first with kVinculos bonds, the second with a few.
void carrega(const fs::path& pasta) {
    store::Banco banco(pasta);
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    for (const char* insc : {kOrigem, kOutro}) {
        store::Registro r = emp.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", insc);
        r.define("NuPrefixoEstabelecimento", "00");
        r.define("InInscrEstabelecimento", "1");
        r.define("InKivoNegEstabelecimento", "0");
        r.define("CoCgcVinculado", "00000000000000");
        r.define("NoRazaoEstabelecimento", "EMPRESA");
        emp.insere(r);
    }
    for (int i = 0; i < kVinculos + 5; ++i) {
        store::Registro r = vinc.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", i < kVinculos ? kOrigem : kOutro);
        r.define("NuPrefixoEstabelecimento", "00");
        r.define("CoPisPasepEmpregado", pis(i));
        r.define("DaAdmissaoEmpregado", "01022009");
        r.define("NoEmpregado", "EMPREGADO " + std::to_string(i));
        r.define("InInscrEstabelecimento", "1");
        r.define("CoCgcVinculado", "00000000000000");
        r.define("CoVinculo", "10");
        vinc.insere(r);
    }
    t.confirma();
}

Conteudo conteudo(const fs::path& pasta) {
    Conteudo r;
    store::Banco banco(pasta);
    for (const char* tabela : {"BD8EMP", "BD8VINC"}) {
        store::Tabela t = banco.abre(tabela);
        auto c = t.percorre();
        while (c.proximo()) {
            std::vector<std::string> linha{tabela};
            for (size_t i = 0; i < c.registro().tamanho(); ++i) linha.push_back(c.registro().valor(i));
            r.push_back(std::move(linha));
        }
    }
    return r;
}

using Operacao = std::function<Resultado(store::Banco&, Interacao&)>;

// Runs the operation in a child that dies at its `queda`-th write (0: never). -1 when killed,
// else the child's exit code (0: the operation was concluded).
int emFilho(const fs::path& pasta, const Operacao& op, long queda, const std::string& contagem = {}) {
    teste::ProcessoFilho filho([&] {
        if (queda > 0) ::setenv("TEVORA_QUEDA_NA_ESCRITA", std::to_string(queda).c_str(), 1);
        if (!contagem.empty()) ::setenv("TEVORA_CONTA_ESCRITAS", contagem.c_str(), 1);
        store::ArmaQuedaDeEnsaio();
        int codigo = 3;
        try {
            store::Banco banco(pasta);
            InteracaoCalada ui(true);
            codigo = op(banco, ui).desfecho == Desfecho::Concluido ? 0 : 4;
        } catch (...) {
            ::_exit(3);
        }
        std::exit(codigo); // runs the counter's exit handler
    });
    int estado = filho.espera();
    return WIFSIGNALED(estado) ? -1 : WEXITSTATUS(estado);
}

void ensaia(const char* nome, const Operacao& op) {
    PastaDados pasta;
    carrega(pasta.caminho());
    Guarda guarda(pasta.caminho());
    const Conteudo antes = conteudo(pasta.caminho());
    ASSERT_EQ(emFilho(pasta.caminho(), op, 0), 0);
    const Conteudo depois = conteudo(pasta.caminho());
    ASSERT_NE(antes, depois);

    guarda.repoe();
    fs::path arquivo = fs::temp_directory_path() / ("tevora-contagem-" + std::to_string(::getpid()));
    ASSERT_EQ(emFilho(pasta.caminho(), op, 0, arquivo.string()), 0);
    long escritas = 0;
    std::ifstream(arquivo) >> escritas;
    fs::remove(arquivo);
    ASSERT_GT(escritas, 3);

    std::mt19937 sorteio(std::hash<std::string>{}(nome));
    int mortes = 0;
    for (int i = 0; i < ensaios(); ++i) {
        guarda.repoe();
        long queda = std::uniform_int_distribution<long>(1, escritas)(sorteio);
        SCOPED_TRACE(std::string(nome) + ": queda na escrita " + std::to_string(queda));
        int r = emFilho(pasta.caminho(), op, queda);
        if (r == -1) ++mortes;
        EXPECT_TRUE(r == -1 || r == 0) << r;
        EXPECT_EQ(ConfereAposQueda(pasta.caminho()), std::vector<std::string>{});
        Conteudo agora = conteudo(pasta.caminho());
        EXPECT_TRUE(agora == antes || agora == depois) << agora.size() << " linhas";
    }
    std::cout << "[ ensaio ] " << nome << ": " << mortes << " mortes em " << escritas << " escritas possíveis\n";
}

std::vector<LinhaVinculo> escolhidos() {
    std::vector<LinhaVinculo> r;
    for (int i = 0; i < kVinculos; i += 3) r.push_back({pis(i), "01022009", "EMPREGADO " + std::to_string(i)});
    return r;
}

TEST(EnsaioManutencao, ExclusaoDeEstabelecimento) {
    ensaia("exclusão de estabelecimento", [](store::Banco& b, Interacao& ui) {
        return ExcluiEstabelecimento(b, ui, {"2009", kOrigem, "00"});
    });
}

TEST(EnsaioManutencao, ExclusaoDeVinculos) {
    ensaia("exclusão de vínculos", [](store::Banco& b, Interacao& ui) {
        return ExcluiVinculos(b, ui, {"2009", kOrigem, "00"}, escolhidos());
    });
}

TEST(EnsaioManutencao, TransferenciaDeVinculos) {
    ensaia("transferência de vínculos", [](store::Banco& b, Interacao& ui) {
        return TransfereVinculos(b, ui, {"2009", kOrigem, "00"}, escolhidos(), {kOrigem, "07", "1"});
    });
}

TEST(EnsaioManutencao, AlteracaoDoTipoDeVinculo) {
    ensaia("alteração do tipo de vínculo", [](store::Banco& b, Interacao& ui) {
        return AlteraVinculoTodos(b, ui, {"2009", kOrigem, "00"}, "1", "60");
    });
}

} // namespace
} // namespace tevora::teste
