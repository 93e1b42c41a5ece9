// tevora-cli given odd inputs: files that are not regular files, files that are missing, line
// ends other than CR LF. One table of cases: the command, what it is given, the exit code and
// what its messages must (and must not) say.

#include "store/Referencias.h"
#include "store/TravaPasta.h"
#include "support/Conteudo.h"
#include "support/Danifica.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"
#include "transmission/Recibo.h"
#include "utilities/CopiaFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class EntradasCli : public ::testing::Test {
public:
    PastaDados dados;
    PastaDados fora{true};
    fs::path destino = fora / "Transmite";
    std::string declaracao; // a valid file of five bonds, CR LF after every record

    void SetUp() override {
        fs::create_directories(destino);
        store::TdmTevora tdm(dados.caminho());
        gerador::GeradorDeclaracao g(&tdm.referencias(), 7);
        std::ostringstream out;
        g.gera(5, out);
        declaracao = out.str();
    }

    fs::path escreve(const std::string& nome, const std::string& bytes) const {
        fs::path p = fora / nome;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // The declaration with another line end after every record ("": records back to back).
    std::string comFimDeLinha(const std::string& fim) const {
        std::string r;
        std::istringstream in(declaracao);
        for (std::string linha; std::getline(in, linha);) {
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            r += linha + fim;
        }
        return r;
    }

    fs::path fila() const {
        fs::path p = fora / "fila";
        if (!fs::exists(p)) ::mkfifo(p.c_str(), 0600);
        return p;
    }

    Args comDados(Args a) const {
        a.insert(a.end(), {"--dados", dados.caminho().string()});
        return a;
    }
    // A receipt whose check value is right, with `hash` in its hash field.
    fs::path recibo(const std::string& nome, const std::string& hash) const {
        transmission::LinhaRecibo l{"512345678", "11222333000181", "0123456789", "00001", "000005",
                                    "15012010",  "1030",           hash,         ""};
        return escreve(nome, transmission::MontaLinhaRecibo(l) + "\r\n");
    }
    Args particionar(const fs::path& p) const {
        return comDados({"particionar", p.string(), "--destino", destino.string()});
    }
};

struct Caso {
    const char* nome;
    std::function<Args(const EntradasCli&)> args;
    int codigo;
    std::string diz, naoDiz;
};

TEST_F(EntradasCli, CasosDaLinhaDeComando) {
    const std::string naoComum = "não foi possível ler", comum = "não é um arquivo comum";
    const std::string tamanhoMaior = "tamanho maior do que é permitido importar";
    const std::string naoPrecisa = "não necessita ser particionada";
    const std::vector<Caso> casos = {
        // Not a regular file: refused at once, never waited on, the folder never taken.
        {"particionar de uma fila", [](const auto& t) { return t.particionar(t.fila()); }, 2, comum, ""},
        {"recibo de uma fila",
         [](const auto& t) {
             return Args{"recibo", t.fila().string()};
         },
         2, comum, ""},
        {"verificar-selo de uma fila",
         [](const auto& t) {
             return Args{"verificar-selo", t.fila().string()};
         },
         2, comum, ""},
        {"analisar de uma fila",
         [](const auto& t) {
             return t.comDados({"analisar", t.fila().string()});
         },
         2, comum, ""},
        {"importar de uma fila",
         [](const auto& t) {
             return t.comDados({"importar", t.fila().string()});
         },
         2, comum, ""},
        {"estrutura de uma fila",
         [](const auto& t) {
             return t.comDados({"estrutura", t.fila().string()});
         },
         2, comum, ""},
        {"particionar de uma pasta", [](const auto& t) { return t.particionar(t.destino); }, 2, comum, "R01TXZZZ"},
        // Missing: unreadable, not an invalid receipt or seal.
        {"recibo ausente",
         [](const auto& t) {
             return Args{"recibo", (t.fora / "nada.rec").string()};
         },
         2, naoComum, "inválido"},
        {"verificar-selo ausente",
         [](const auto& t) {
             return Args{"verificar-selo", (t.fora / "nada.dec").string()};
         },
         2, naoComum, "não confere"},
        // What a file holds reaches the terminal printable; a hash is 32 hexadecimal digits.
        {"recibo com sequência de escape no hash",
         [](const auto& t) {
             return Args{"recibo", t.recibo("ESC.rec", "\x1b]0;x\x07\x1b[2J" + std::string(22, 'A')).string()};
         },
         1, "Arquivo .rec inválido", "\x1b"},
        {"recibo com o hash em hexadecimal",
         [](const auto& t) {
             return Args{"recibo", t.recibo("BOM.rec", "0123456789ABCDEF0123456789abcdef").string()};
         },
         0, "", "inválido"},
        // An archive that names one file twice: the cause, in the user's language.
        {"restaurar com nome repetido no arquivo",
         [](const auto& t) {
             fs::path bkp = t.fora / "Kivo2009_backup.bkp";
             copia::criaArquivo(bkp, "Kivo2009", {{"BD8EMP.DB", "um"}, {"BD8EMQ.DB", "outro"}});
             std::string bytes = ConteudoDe(bkp);
             for (auto p = bytes.find("BD8EMQ"); p != std::string::npos; p = bytes.find("BD8EMQ", p))
                 bytes[p + 5] = 'P';
             t.escreve(bkp.filename().string(), bytes);
             return t.comDados({"restaurar", bkp.string()});
         },
         1, "duas entradas com o mesmo nome", "File already exists"},
        // Line ends the reader knows are counted as the reader counts them.
        {"importar com CR só",
         [](const auto& t) {
             return t.comDados({"importar", t.escreve("CR.DEC", t.comFimDeLinha("\r")).string()});
         },
         0, "", tamanhoMaior},
        {"importar sem fim de linha",
         [](const auto& t) {
             return t.comDados({"importar", t.escreve("JUNTO.DEC", t.comFimDeLinha("")).string()});
         },
         0, "", tamanhoMaior},
        {"particionar com CR só",
         [](const auto& t) { return t.particionar(t.escreve("CR.DEC", t.comFimDeLinha("\r"))); }, 2, naoPrecisa, ""},
        {"particionar com LF só",
         [](const auto& t) { return t.particionar(t.escreve("LF.DEC", t.comFimDeLinha("\n"))); }, 2, naoPrecisa, ""},
        {"particionar sem fim de linha",
         [](const auto& t) { return t.particionar(t.escreve("JUNTO.DEC", t.comFimDeLinha(""))); }, 2, naoPrecisa, ""},
        // Last, for it leaves the folder damaged: the engine's report of the damage on one line.
        {"analisar com tabela de referência danificada",
         [](const auto& t) {
             DanificaOMeio(t.dados / "TB8MUNIC.DB");
             return t.comDados({"analisar", t.escreve("BOA.DEC", t.declaracao).string()});
         },
         78, "TB8MUNIC.DB", "\\x0A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ResultadoCli r = ProcessoCli::roda(c.args(*this));
        EXPECT_EQ(r.codigo, c.codigo) << r.erros << r.saida;
        if (!c.diz.empty()) {
            EXPECT_NE(r.erros.find(c.diz), std::string::npos) << r.erros;
        }
        if (!c.naoDiz.empty()) {
            EXPECT_EQ((r.erros + r.saida).find(c.naoDiz), std::string::npos) << r.erros;
        }
    }
    // Nothing was split into the destination.
    EXPECT_TRUE(fs::is_empty(destino));
}

} // namespace
} // namespace tevora::teste

namespace tevora::teste {
namespace {

// A report reads the declaration tables: never beside a run that writes them.
TEST_F(EntradasCli, RelatorioSoComAPastaLivreESeusCodigosNaAjuda) {
    fs::path pdf = fora / "cartela.pdf";
    Args relatorio = comDados({"relatorio", "cartela", "--pdf", pdf.string()});
    {
        store::TravaPasta importacao(dados.caminho(), "tevora-cli importar");
        ASSERT_TRUE(importacao.obtida());
        ResultadoCli r = ProcessoCli::roda(relatorio);
        EXPECT_EQ(r.codigo, 75) << r.erros;
        EXPECT_NE(r.erros.find("está em uso por outro programa (tevora-cli importar"), std::string::npos) << r.erros;
        EXPECT_FALSE(fs::exists(pdf));
    }
    ResultadoCli livre = ProcessoCli::roda(relatorio);
    EXPECT_EQ(livre.codigo, 0) << livre.erros;
    EXPECT_TRUE(fs::exists(pdf));

    ResultadoCli ajuda = ProcessoCli::roda({"--help"});
    auto inicio = ajuda.saida.find("  relatorio ");
    ASSERT_NE(inicio, std::string::npos);
    // Its usage line and the summary under it.
    std::string resumo =
        ajuda.saida.substr(inicio, ajuda.saida.find('\n', ajuda.saida.find('\n', inicio) + 1) - inicio);
    for (const char* codigo : {"0:", "2:", "74", "75", "78"})
        EXPECT_NE(resumo.find(codigo), std::string::npos) << codigo;
}

} // namespace
} // namespace tevora::teste

namespace tevora::teste {
namespace {

// A data folder without room for the work copy (a file-size limit stands in for a full disk): the
// commands say so with the system's reason and 74, never that the input could not be read.
TEST_F(EntradasCli, PastaDeDadosSemEspacoParaACopiaSai74ComOMotivo) {
    store::TdmTevora tdm(dados.caminho());
    gerador::GeradorDeclaracao g(&tdm.referencias(), 3);
    std::ostringstream grande;
    g.gera(400, grande);
    fs::path arquivo = escreve("GRANDE.DEC", grande.str());
    for (const auto& comando :
         {Args{"analisar"}, Args{"estrutura"}, Args{"importar"}, Args{"particionar", "--destino", destino.string()}}) {
        SCOPED_TRACE(comando[0]);
        Args a = comando;
        a.insert(a.begin() + 1, arquivo.string());
        rlimit antes{}, limite{};
        ::getrlimit(RLIMIT_FSIZE, &antes);
        limite = antes;
        limite.rlim_cur = 64 * 1024; // below the file's 220 KB, above every table the run writes first
        auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limite);
        ProcessoCli p(comDados(a));
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
        ResultadoCli r = p.espera();
        EXPECT_EQ(r.codigo, 74) << r.erros;
        EXPECT_NE(r.erros.find("cópia de trabalho"), std::string::npos) << r.erros;
        EXPECT_NE(r.erros.find("File too large"), std::string::npos) << r.erros;
        EXPECT_EQ(r.erros.find("não foi possível ler"), std::string::npos) << r.erros;
        EXPECT_EQ(r.erros.find("Ocorreu erro na cópia"), std::string::npos) << r.erros;
    }
    EXPECT_TRUE(fs::is_empty(destino));
}

} // namespace
} // namespace tevora::teste
