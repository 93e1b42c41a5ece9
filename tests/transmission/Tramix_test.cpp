// The stand-in transmitter and `tevora-cli recibo` as processes, in a temporary root laid out
// as an installation: <raiz>/Tramix2009/Tramix2009, <raiz>/Tramix.ini, <raiz>/programa/Transmite.

#include "transmission/Envio.h"
#include "transmission/Transmissao.h"

#include "support/ArquivosGravados.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using namespace tevora;
using namespace tevora::transmission;
using teste::Declaracao;
using teste::GravaArquivo;
using teste::Gravado;
namespace fs = std::filesystem;

namespace {

// codigo stays -1 when popen fails or the process does not end through a normal exit.
struct Saida {
    int codigo;
    std::string texto; // standard output and error together
};

// The shell runs the command with standard error sent into the same pipe. It is read in 512-byte
// blocks until fread returns 0, and the exit status is then decoded from pclose.
Saida Executa(const std::string& comando) {
    FILE* p = ::popen((comando + " 2>&1").c_str(), "r");
    Saida s{-1, {}};
    if (!p) return s;
    char bloco[512];
    while (size_t n = std::fread(bloco, 1, sizeof bloco, p)) s.texto.append(bloco, n);
    int estado = ::pclose(p);
    s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

// Single quotes keep a path that contains spaces as one shell word.
std::string Aspas(const fs::path& p) { return "'" + p.string() + "'"; }

// Members are initialised in the order they are declared. The folder therefore exists before local
// takes pasta.caminho() and before transmite is built from it.
struct Raiz {
    teste::PastaDados pasta{true};
    LocalTransmissor local{pasta.caminho(), "2009"};
    fs::path transmite = pasta / "programa" / "Transmite";

    // The transmitter built as TEVORA_TRAMIX is copied to the place LocalTransmissor names, after
    // its folder is created.
    Raiz() {
        fs::create_directories(local.programa().parent_path());
        fs::copy_file(TEVORA_TRAMIX, local.programa());
    }
    // The delivery file naming `arquivo` and the certification choice must be written before the
    // run, because the transmitter reads it when it starts.
    Saida transmite_(const fs::path& arquivo, bool certificacao) {
        GravaArquivoEntrega(local.arquivoEntrega(), arquivo, certificacao);
        return Executa(Aspas(local.programa()));
    }
};

Saida Recibo(const fs::path& rec) { return Executa(std::string(TEVORA_BIN_DIR "/tevora-cli recibo ") + Aspas(rec)); }

} // namespace

// A sealed file is delivered through the real transmitter process. Both the library and the
// command line must then read the receipt it leaves.
TEST(Tramix, GravaOReciboQueOProgramaLe) {
    Raiz raiz;
    auto arquivo = GravaArquivo(raiz.transmite, Declaracao::limpa());
    Saida s = raiz.transmite_(arquivo, true);
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("com certificação digital"), std::string::npos) << s.texto;
    auto recibo = LeRecibo(CaminhoRecibo(arquivo));
    ASSERT_TRUE(recibo);
    EXPECT_EQ(recibo->numero[0], '5');
    EXPECT_EQ(recibo->inscricao, teste::kCnpjA);

    Saida cli = Recibo(CaminhoRecibo(arquivo));
    EXPECT_EQ(cli.codigo, 0) << cli.texto;
    // The receipt number starts with 5, so the CLI shows "590" followed by the nine digits.
    EXPECT_NE(cli.texto.find("CREA: 590" + recibo->numero + "\n"), std::string::npos) << cli.texto;
    EXPECT_NE(cli.texto.find("CNPJ: 11.222.333/0001-81\n"), std::string::npos) << cli.texto;
    EXPECT_NE(cli.texto.find("QtdEstab: 1\n"), std::string::npos) << cli.texto;
    EXPECT_NE(cli.texto.find("Hash: " + HashEmGrupos(recibo->hash) + "\n"), std::string::npos) << cli.texto;

    // The printed receipt: the report, written without a display or a printer.
    fs::path pdf = raiz.pasta / "recibo.pdf";
    // The --pdf option renders the receipt report into a file, so no display or printer is needed.
    Saida impresso = Executa(std::string(TEVORA_BIN_DIR "/tevora-cli recibo ") + Aspas(CaminhoRecibo(arquivo)) +
                             " --pdf " + Aspas(pdf));
    ASSERT_EQ(impresso.codigo, 0) << impresso.texto;
    // This needs pdftotext on the path. The "-" writes the extracted text to standard output,
    // where Executa collects it.
    Saida texto = Executa("pdftotext -layout " + Aspas(pdf) + " -");
    EXPECT_NE(texto.texto.find("Recibo de Entrega da Declaração KIVO"), std::string::npos) << texto.texto;
    EXPECT_NE(texto.texto.find("590" + recibo->numero), std::string::npos) << texto.texto;
    EXPECT_NE(texto.texto.find(HashEmGrupos(recibo->hash)), std::string::npos) << texto.texto;
    EXPECT_NE(texto.texto.find("11.222.333/0001-81"), std::string::npos) << texto.texto;
}

TEST(Tramix, ArquivoRecusadoSaiComCodigoEMensagemSemRecibo) {
    Raiz raiz;
    auto particionado = GravaArquivo(raiz.transmite, Declaracao::limpa(), Gravado::Particionado);
    Saida s = raiz.transmite_(particionado, false);
    // A partitioned file carries no seal. The transmitter exits with envio::SemSelo and leaves no
    // receipt beside the file.
    EXPECT_EQ(s.codigo, envio::SemSelo) << s.texto;
    EXPECT_NE(s.texto.find("declaração recusada"), std::string::npos) << s.texto;
    EXPECT_FALSE(fs::exists(CaminhoRecibo(particionado)));

    // With the delivery file removed, the transmitter cannot know what to send. It exits with
    // EntregaInvalida and names Tramix.ini in its message.
    fs::remove(raiz.local.arquivoEntrega());
    s = Executa(Aspas(raiz.local.programa()));
    EXPECT_EQ(s.codigo, envio::EntregaInvalida) << s.texto;
    EXPECT_NE(s.texto.find("Tramix.ini"), std::string::npos) << s.texto;
}

TEST(Tramix, ReciboInvalidoNaLinhaDeComando) {
    teste::PastaDados pasta(true);
    struct Caso {
        const char* nome;
        std::string conteudo;
    } casos[] = {{"curto.rec", "5123\n"},
                 {"letras.rec", std::string(100, 'x') + "\n"},
                 {"vazio.rec", ""},
                 {"verificacao.rec", "5" + std::string(89, '0') + "0000000000\n"}};
    for (const auto& c : casos) {
        std::ofstream(pasta / c.nome, std::ios::binary) << c.conteudo;
        Saida s = Recibo(pasta / c.nome);
        // Every invalid receipt gives exit code 1 and exactly this one line.
        EXPECT_EQ(s.codigo, 1) << c.nome;
        EXPECT_EQ(s.texto, "Arquivo .rec inválido\n") << c.nome;
    }
    // A receipt that is not there is unreadable, not invalid.
    Saida ausente = Recibo(pasta / "nao-existe.rec");
    // A missing file gives exit code 2, which keeps it apart from the invalid receipts' code 1.
    EXPECT_EQ(ausente.codigo, 2);
    EXPECT_NE(ausente.texto.find("não foi possível ler"), std::string::npos) << ausente.texto;
    // No PDF for a receipt that does not check.
    Saida semPdf = Executa(std::string(TEVORA_BIN_DIR "/tevora-cli recibo ") + Aspas(pasta / "curto.rec") + " --pdf " +
                           Aspas(pasta / "curto.pdf"));
    // An invalid receipt with --pdf still exits 1, and no PDF file is created.
    EXPECT_EQ(semPdf.codigo, 1);
    EXPECT_FALSE(fs::exists(pasta / "curto.pdf"));
    // --pdf without a path is a usage error and exits 2.
    EXPECT_EQ(Executa(std::string(TEVORA_BIN_DIR "/tevora-cli recibo ") + Aspas(pasta / "curto.rec") + " --pdf").codigo,
              2);
}
