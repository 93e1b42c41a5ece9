/*
 * Tests the transmission logic without a window. It covers the naming rule for .dec files, the
 * delivery file written for the transmitter, the dialog each listed file can raise, the notice
 * after the transmitter ends, receipt printing, and EnviaArquivo's seal and structure checks.
 * Instalacao builds a temporary installation and derives the transmitter's place from its program
 * folder. Each Transmite call takes the listed files, the certification flag, that place, a
 * scripted interaction whose expected dialogs are queued before the call, and a function that
 * stands for running the transmitter. The tests pass their own run function to record the run or
 * forbid it, and call EnviaArquivo directly when a receipt must exist.
 */
#include "transmission/Envio.h"
#include "transmission/Transmissao.h"

#include "support/ArquivosGravados.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tevora;
using namespace tevora::transmission;
using teste::Declaracao;
using teste::GravaArquivo;
using teste::Gravado;
using teste::InteracaoRoteirizada;
using teste::NomeGravado;
namespace fs = std::filesystem;

namespace {

// ui.espera compares these texts whole. Any change to the screen's wording must be repeated here.
const char* kNaoAnalisada =
    "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar Arquivo\" para validar a declaração";
const char* kForaDoPadrao = "A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o arquivo "
                            "novamente para transmissão.";

// An installation: <raiz>/programa/Transmite with the files, and the transmitter's place.
struct Instalacao {
    teste::PastaDados raiz{true};
    fs::path transmite = raiz / "programa" / "Transmite";
    // raiz is declared above this member, so the folder exists when LocalDoPrograma derives the
    // transmitter's place from it.
    LocalTransmissor local = LocalDoPrograma(raiz / "programa", "2009");

    // Only the program's existence matters here. Every Transmite call below supplies its own run
    // function, so this script is never executed.
    void instalaTransmissor() {
        fs::create_directories(local.programa().parent_path());
        std::ofstream(local.programa()) << "#!/bin/sh\n";
    }
    // The listing gets its own interaction, separate from the one each test scripts for Transmite.
    std::vector<ArquivoListado> lista() {
        InteracaoRoteirizada ui;
        return ListaPasta(transmite, "2009", ui);
    }
    // Only the first line is read: the declaration's path followed by the certification digit.
    std::string linhaEntrega() {
        std::ifstream in(local.arquivoEntrega());
        std::string s;
        std::getline(in, s);
        return s;
    }
};

} // namespace

// Only the name's ending decides the result, so the leading folder does not matter. A doubled
// ".dec", a free name, a lowercase "kivo" and an uppercase ".DEC" all fail.
TEST(Transmissao, NomeNoPadraoPelosUltimos32Caracteres) {
    EXPECT_TRUE(NomeNoPadrao("/x/Transmite/" + NomeGravado(), "2009"));
    EXPECT_TRUE(NomeNoPadrao(NomeGravado("07", "R"), "2009"));
    EXPECT_FALSE(NomeNoPadrao("/x/Transmite/Kivo2009_" + std::string(teste::kCnpjA) + "0001G.dec.dec", "2009"));
    EXPECT_FALSE(NomeNoPadrao("/x/Transmite/Kivo2009_copia.dec", "2009"));
    EXPECT_FALSE(NomeNoPadrao("/x/Transmite/kivo2009_" + std::string(teste::kCnpjA) + "0001G.dec", "2009"));
    EXPECT_FALSE(NomeNoPadrao("/x/Transmite/Kivo2009_" + std::string(teste::kCnpjA) + "0001G.DEC", "2009"));
}

// The delivery line ends in "1" when certification is chosen and "2" otherwise. LeArquivoEntrega
// must read back the same path and flag.
TEST(Transmissao, ArquivoDeEntregaTerminaEm1ComCertificacaoE2Sem) {
    Instalacao inst;
    auto arquivo = GravaArquivo(inst.transmite, Declaracao::limpa());
    inst.instalaTransmissor();
    for (bool certificacao : {true, false}) {
        InteracaoRoteirizada ui;
        // A default FimTransmissor makes Transmite return true. No receipt is written, so each
        // pass ends in the "não foi transmitida" warning.
        ui.esperaContendo(TipoDialogo::Aviso, "não foi transmitida");
        std::vector<fs::path> executados;
        EXPECT_TRUE(Transmite(inst.lista(), certificacao, inst.local, ui, [&](const fs::path& p) {
            executados.push_back(p);
            return FimTransmissor{};
        }));
        // The line is the path followed directly by the digit, with no separator.
        EXPECT_EQ(inst.linhaEntrega(), arquivo.string() + (certificacao ? "1" : "2"));
        ASSERT_EQ(executados.size(), 1u);
        EXPECT_EQ(executados[0], inst.local.programa());
        auto lida = LeArquivoEntrega(inst.local.arquivoEntrega());
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->arquivo, arquivo);
        EXPECT_EQ(lida->certificacao, certificacao);
    }
}

// When the transmitter ends, the user learns what came of it: the receipt's number and place, or
// that nothing was delivered and the transmitter's own reason; a transmitter that never started
// was already explained by the caller.
TEST(Transmissao, AvisoAoFimDoTransmissor) {
    Instalacao inst;
    auto arquivo = GravaArquivo(inst.transmite, Declaracao::limpa());
    inst.instalaTransmissor();
    const std::string recusa = "Tramix2009: declaração recusada: erro de estrutura";
    struct Caso {
        bool iniciou, gravaRecibo;
        std::string ultimaLinha;
        int avisos;
        TipoDialogo tipo;
        std::vector<std::string> trechos;
    };
    // There are three outcomes. A run that never started shows nothing, and Transmite returns
    // false. A start with a refusal as its last line gives a warning quoting that line. A start
    // that leaves a receipt gives an information notice with the number and the receipt's path.
    const std::vector<Caso> casos = {
        {false, false, "", 0, TipoDialogo::Aviso, {}},
        {true,
         false,
         recusa,
         1,
         TipoDialogo::Aviso,
         {fs::path(arquivo).filename().string() + " não foi transmitida", "sem gravar o recibo", recusa}},
        {true,
         true,
         "",
         1,
         TipoDialogo::Informacao,
         {"Declaração transmitida com sucesso.", "Recibo de entrega nº ", CaminhoRecibo(arquivo).string()}},
    };
    for (const auto& c : casos) {
        // The receipt is removed first, so the receipt written by the third case cannot carry over
        // when the loop runs again.
        fs::remove(CaminhoRecibo(arquivo));
        InteracaoRoteirizada ui;
        // Only the first fragment is scripted for the dialog. The rest are checked on AvisoDoFim's
        // own result further down.
        if (c.avisos) ui.esperaContendo(c.tipo, c.trechos.front());
        bool executou = Transmite(inst.lista(), false, inst.local, ui, [&](const fs::path&) {
            if (c.gravaRecibo) {
                InteracaoRoteirizada semDialogos;
                // EnviaArquivo inside the run function writes the receipt as the real transmitter
                // would, before Transmite reads the outcome.
                EXPECT_EQ(EnviaArquivo(arquivo, "2009", "15032010", "1015", semDialogos).codigo, envio::Enviado);
            }
            return FimTransmissor{c.iniciou, c.ultimaLinha};
        });
        EXPECT_EQ(executou, c.iniciou);
        ui.verificaFim();
        if (c.avisos) {
            // AvisoDoFim is called directly with the same end state, so every fragment and the
            // dialog type can be checked.
            const auto aviso = AvisoDoFim(arquivo, {c.iniciou, c.ultimaLinha});
            EXPECT_EQ(aviso.tipo, c.tipo);
            for (const auto& t : c.trechos) EXPECT_NE(aviso.texto.find(t), std::string::npos) << aviso.texto;
            if (c.gravaRecibo) {
                // The number as the list and the printed receipt show it (12 digits).
                const auto mostrado = ValoresDoRecibo(*LeRecibo(CaminhoRecibo(arquivo))).crea;
                EXPECT_EQ(mostrado.size(), 12u);
                // The number appears in its 12-digit displayed form, followed by a comma.
                EXPECT_NE(aviso.texto.find("nº " + mostrado + ","), std::string::npos) << aviso.texto;
            }
        }
    }
}

// The three refusals come in list order. The partitioned file has not been analysed, the file with
// a receipt beside it is already sent, and the name outside the pattern is an error. With nothing
// left to send, the run function is never called and no delivery file is written.
TEST(Transmissao, LinhasRecusadasCadaUmaComSuaMensagem) {
    Instalacao inst;
    GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Particionado, NomeGravado("01"));
    auto transmitido = GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Selado, NomeGravado("02"));
    // The receipt's content is ignored here. Its presence alone makes file 02 count as sent.
    std::ofstream(CaminhoRecibo(transmitido)) << "qualquer coisa\n";
    GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Selado, "Kivo2009_copia de 03G.dec");
    inst.instalaTransmissor();
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Aviso, kNaoAnalisada)
        .espera(TipoDialogo::Aviso, "Declaração já transmitida.")
        .espera(TipoDialogo::Erro, kForaDoPadrao);
    bool executou = Transmite(inst.lista(), true, inst.local, ui, [](const fs::path&) {
        ADD_FAILURE();
        return FimTransmissor{};
    });
    EXPECT_FALSE(executou);
    EXPECT_FALSE(fs::exists(inst.local.arquivoEntrega()));
}

// No transmitter is installed, yet the delivery file is still written, as each block checks. With
// certification the result is an error about support for it. Without certification it is a warning
// that Tramix2009 was not found.
TEST(Transmissao, SemOTransmissor) {
    Instalacao inst;
    auto arquivo = GravaArquivo(inst.transmite, Declaracao::limpa());
    auto nunca = [](const fs::path&) {
        ADD_FAILURE();
        return FimTransmissor{};
    };
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Erro, "Sua versão do Tramix não tem suporte à certificação digital.\n\rFaça a cópia "
                                     "(download) da versão mais recente, instale em seu computador e tente novamente.");
        EXPECT_FALSE(Transmite(inst.lista(), true, inst.local, ui, nunca));
        EXPECT_EQ(inst.linhaEntrega(), arquivo.string() + "1");
    }
    {
        InteracaoRoteirizada ui;
        ui.esperaContendo(TipoDialogo::Aviso, "do programa Tramix2009, não encontrado nesse computador.");
        EXPECT_FALSE(Transmite(inst.lista(), false, inst.local, ui, nunca));
        EXPECT_EQ(inst.linhaEntrega(), arquivo.string() + "2");
    }
}

// File 01 has no receipt, file 02 has a receipt whose check was spoiled, and file 03 has a real
// one. Only file 03 reaches the print function. The other two raise their dialogs in list order.
TEST(Transmissao, ImpressaoSoDeReciboValido) {
    Instalacao inst;
    GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Selado, NomeGravado("01"));
    auto invalido = GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Selado, NomeGravado("02"));
    auto valido = GravaArquivo(inst.transmite, Declaracao::limpa(), Gravado::Selado, NomeGravado("03"));
    InteracaoRoteirizada semDialogos;
    auto enviado = EnviaArquivo(valido, "2009", "15032010", "1015", semDialogos);
    ASSERT_EQ(enviado.codigo, envio::Enviado) << enviado.mensagem;
    std::string linha = enviado.linha;
    linha[99] = linha[99] == '0' ? '1' : '0'; // positions 91-100 no longer the check of 1-90
    // The receipt is written with CRLF, which the reader accepts. The spoiled check alone makes it
    // invalid.
    std::ofstream(CaminhoRecibo(invalido)) << linha << "\r\n";

    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Aviso, "Declaração não transmitida.").espera(TipoDialogo::Erro, "Arquivo .rec inválido");
    std::vector<ValoresRecibo> impressos;
    ImprimeRecibos(inst.lista(), ui, [&](const ValoresRecibo& v) { impressos.push_back(v); });
    ASSERT_EQ(impressos.size(), 1u);
    // The number begins with 5, so the displayed CREA is "590" plus the receipt's first nine
    // characters.
    EXPECT_EQ(impressos[0].crea, "590" + enviado.linha.substr(0, 9));
    EXPECT_EQ(impressos[0].data, "15/03/2010 às ");
}

TEST(Envio, ReciboDoArquivoSelado) {
    teste::PastaDados pasta(true);
    Declaracao d;
    // One establishment with two bonds, so the receipt's counts must read "00001" and "000002".
    d.cabecalho().estabelecimento(teste::kCnpjA, "00", false).vinculo("12011122233").vinculo("10000000007");
    d.fechamento();
    auto arquivo = GravaArquivo(pasta.caminho(), d);
    InteracaoRoteirizada ui;
    auto r = EnviaArquivo(arquivo, "2009", "15032010", "1015", ui);
    ASSERT_EQ(r.codigo, envio::Enviado) << r.mensagem;
    EXPECT_EQ(r.recibo, CaminhoRecibo(arquivo));
    auto lido = LeRecibo(r.recibo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->numero[0], '5');
    EXPECT_EQ(lido->inscricao, teste::kCnpjA);
    EXPECT_EQ(lido->estabelecimentos, "00001");
    EXPECT_EQ(lido->vinculos, "000002");
    EXPECT_EQ(lido->data, "15032010");
    EXPECT_EQ(lido->hora, "1015");
    // The receipt keeps the file's CRC as ten digits, computed over the whole written file.
    EXPECT_EQ(lido->crcArquivo, DezDigitos(*Crc32Arquivo(arquivo)));
    std::ifstream in(arquivo, std::ios::binary);
    // The seal is taken as the 32 bytes that come just before the file's last two bytes.
    in.seekg(-34, std::ios::end);
    std::string selo(32, '\0');
    in.read(selo.data(), 32);
    EXPECT_EQ(lido->hash, selo);
}

// Each refused file gets a code of its own and a message that is not empty, and none gets a
// receipt. A partitioned file and a file changed after sealing give SemSelo. A wrong count under a
// good seal gives ErroEstrutura. A missing file gives ArquivoIlegivel.
TEST(Envio, ArquivosRecusadosNaoTemRecibo) {
    teste::PastaDados pasta(true);
    auto particionado = GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Particionado, NomeGravado("01"));
    auto alterado = GravaArquivo(pasta.caminho(), Declaracao::limpa(), Gravado::Selado, NomeGravado("02"));
    {
        std::fstream f(alterado, std::ios::binary | std::ios::in | std::ios::out);
        // One byte is overwritten after sealing, so the seal no longer matches the contents.
        f.seekp(600);
        f.put('Z');
    }
    // A structural fault under a good seal: the trailer counts two establishments.
    Declaracao contagem = Declaracao::limpa();
    contagem.poe(2, 24, "000002");
    auto malContado = GravaArquivo(pasta.caminho(), contagem, Gravado::Selado, NomeGravado("03"));
    struct Caso {
        fs::path arquivo;
        int codigo;
    } casos[] = {{particionado, envio::SemSelo},
                 {alterado, envio::SemSelo},
                 {malContado, envio::ErroEstrutura},
                 {pasta / "nao-existe.dec", envio::ArquivoIlegivel}};
    for (const auto& c : casos) {
        InteracaoRoteirizada ui;
        auto r = EnviaArquivo(c.arquivo, "2009", "15032010", "1015", ui);
        EXPECT_EQ(r.codigo, c.codigo) << c.arquivo << ": " << r.mensagem;
        EXPECT_FALSE(r.mensagem.empty());
        EXPECT_FALSE(fs::exists(CaminhoRecibo(c.arquivo))) << c.arquivo;
    }
}
