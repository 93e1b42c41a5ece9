/*
 * Tests GeraArquivoDeclaracao, which writes the selected establishments and their bonds into one
 * or more fixed-width .dec volumes in a transmission folder and keeps receipts in te8ProID and
 * te8ProES. The fixture holds a responsible-party row, helpers that add establishments and bonds,
 * and gera, which runs a recording and then closes the store's tables. registros splits a file
 * into 550-byte records, each followed by CRLF, and pos reads a field by 1-based inclusive
 * positions. The tests cover splitting into volumes, naming, overwrite questions, write failures,
 * killed runs, cancelling, progress and a write-then-read round trip.
 */
#include "fileformat/AnaliseEstrutura.h"
#include "recording/Gravacao.h"
#include "recording/Selo.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"
#include "support/ProcessoFilho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace tevora;
using namespace tevora::recording;
using teste::InteracaoRoteirizada;
using teste::PastaDados;
namespace fs = std::filesystem;

namespace {

const char* kCnpj = "33000167000101";

std::vector<std::string> registros(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string tudo = s.str();
    std::vector<std::string> r;
    // Only whole 552-byte chunks are taken, e.g. 1656 bytes give three records. Any trailing
    // partial chunk is caught by the size check below.
    for (size_t i = 0; i + 552 <= tudo.size(); i += 552) {
        EXPECT_EQ(tudo.substr(i + 550, 2), "\r\n");
        r.push_back(tudo.substr(i, 550));
    }
    EXPECT_EQ(tudo.size() % 552, 0u);
    return r;
}

// Converts 1-based inclusive positions to substr arguments: pos(r, 7, 22) gives the 16 characters
// from index 6.
std::string pos(const std::string& registro, int inicio, int fim) {
    return registro.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(fim - inicio + 1));
}

class GravacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(transmite.caminho());
        // Every recording here needs this responsible-party row, whose values reappear in the
        // trailer record.
        store::Tabela r = banco.abre("BD8RESP");
        store::Registro resp = r.novo();
        resp.define("CoCgcCeiResponsavel", kCnpj);
        resp.define("InInscrResponsavel", "1");
        resp.define("NoResponsavelArquivo", "PETROLEO BRASILEIRO SA");
        resp.define("NuRespostaPesquisa", "1234567890123456789012");
        r.insere(resp);
    }

    void estabelecimento(const std::string& prefixo, bool semEmpregados, const std::string& nome = "EMPRESA TESTE") {
        store::Tabela t = banco.abre("BD8EMP");
        store::Registro e = t.novo();
        e.define("AnBase", "2009");
        e.define("CoCgcCeiEstabelecimento", kCnpj);
        e.define("NuPrefixoEstabelecimento", prefixo);
        e.define("CoCgcVinculado", "00000000000000");
        e.define("NoRazaoEstabelecimento", nome);
        e.define("InInscrEstabelecimento", "1");
        e.define("InKivoNegEstabelecimento", semEmpregados ? "1" : "0");
        e.define("CoMunicipio", "3304557");
        t.insere(e);
    }

    void vinculo(const std::string& prefixo, int i, const std::string& nome = "FULANO DE TAL") {
        store::Tabela t = banco.abre("BD8VINC");
        store::Registro v = t.novo();
        v.define("AnBase", "2009");
        v.define("CoCgcCeiEstabelecimento", kCnpj);
        v.define("NuPrefixoEstabelecimento", prefixo);
        // The PIS/PASEP is 12000000000 plus i, so i = 1 gives "12000000001", as read back from the
        // bond record.
        v.define("CoPisPasepEmpregado", std::to_string(12000000000LL + i));
        v.define("DaAdmissaoEmpregado", "01022009");
        v.define("NoEmpregado", nome);
        v.define("InInscrEstabelecimento", "1");
        v.define("CoCbo", "252105");
        v.define("VaJaneiroEmpregado", "000150000");
        t.insere(v);
    }

    ParametrosGeracao parametros(std::vector<std::string> prefixos) {
        ParametrosGeracao p;
        for (const auto& pr : prefixos) p.selecao.push_back({"2009", kCnpj, pr});
        p.data = "15032010";
        p.hora = "101010";
        return p;
    }

    ResultadoGeracao gera(const ParametrosGeracao& p, Escritor* escritor = nullptr) {
        Unidades u(transmite.caminho(), {});
        // With a null writer the default writer is used. The tests pass their own writer to inject
        // failures or kills.
        auto r = GeraArquivoDeclaracao(banco, u, ui, p, escritor);
        banco.fechaTudo();
        return r;
    }

    PastaDados pasta;
    PastaDados transmite{true};
    store::Banco banco{pasta.caminho()};
    InteracaoRoteirizada ui;
};

} // namespace

TEST_F(GravacaoTest, EstabelecimentoSemEmpregadosDaTresRegistros) {
    estabelecimento("00", true);
    vinculo("00", 1); // bonds of an establishment declared without employees are not written
    auto r = gera(parametros({"00"}));
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 1u);
    EXPECT_EQ(r.arquivos[0].filename(), std::string("Kivo2009_") + kCnpj + "0001G.dec");
    EXPECT_EQ(r.ultimoNome, std::string("Kivo2009_") + kCnpj + "0001G");
    // 1656 = 3 × 552: header, establishment and trailer, with no bond records because the
    // establishment is declared without employees.
    EXPECT_EQ(fs::file_size(r.arquivos[0]), 1656u);
    auto regs = registros(r.arquivos[0]);
    ASSERT_EQ(regs.size(), 3u);
    EXPECT_EQ(pos(regs[0], 1, 6), "000001");
    EXPECT_EQ(pos(regs[0], 7, 22), std::string(kCnpj) + "00");
    EXPECT_EQ(pos(regs[0], 23, 24), "01");
    EXPECT_EQ(pos(regs[0], 223, 239), "20000000015032010");
    EXPECT_EQ(pos(regs[0], 372, 383), "000000000000");
    EXPECT_EQ(pos(regs[0], 392, 398), "V0100A ");
    EXPECT_EQ(pos(regs[1], 1, 6), "000002");
    EXPECT_EQ(pos(regs[1], 23, 23), "1");
    EXPECT_EQ(pos(regs[1], 281, 298), "000000000000002009");
    EXPECT_EQ(pos(regs[2], 1, 6), "000003");
    EXPECT_EQ(pos(regs[2], 7, 23), std::string(kCnpj) + "009");
    // The trailer's 24-35 field holds the establishment and bond counts, six digits each: here one
    // establishment, zero bonds.
    EXPECT_EQ(pos(regs[2], 24, 35), "000001000000");
    EXPECT_EQ(pos(regs[2], 36, 37), "01");
    EXPECT_EQ(pos(regs[2], 38, 59), "1234567890123456789012");
    EXPECT_TRUE(ComparaHash(r.arquivos[0]));
    // A successful run leaves one row in each receipt table for this single volume and
    // establishment.
    EXPECT_EQ(banco.abre("te8ProID").conta(), 1);
    EXPECT_EQ(banco.abre("te8ProES").conta(), 1);
}

TEST_F(GravacaoTest, ValoresEmBrancoSaemComOPadraoEMaiusculasSoASCII) {
    estabelecimento("00", false, "companhia ção");
    vinculo("00", 1, "joão da silva");
    auto r = gera(parametros({"00"}));
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    auto regs = registros(r.arquivos[0]);
    ASSERT_EQ(regs.size(), 4u);
    const std::string& um = regs[1];
    // ASCII letters are uppercased. The accented letters keep their lowercase single-byte form.
    EXPECT_EQ(pos(um, 24, 36), "COMPANHIA \xE7\xE3O");
    EXPECT_EQ(pos(um, 434, 434), "2");                  // InCentralizada
    EXPECT_EQ(pos(um, 449, 449), "2");                  // InSindicalizada
    EXPECT_EQ(pos(um, 364, 377), std::string(14, '0')); // union CNPJ
    EXPECT_EQ(pos(um, 332, 340), "200000000");          // not closing, no closing date
    const std::string& dois = regs[2];
    EXPECT_EQ(pos(dois, 7, 23), std::string(kCnpj) + "002");
    EXPECT_EQ(pos(dois, 24, 34), "12000000001");
    // substr(34, 13) is positions 35-47, where the bond name starts.
    EXPECT_EQ(dois.substr(34, 13), "JO\xE3O DA SILVA");
    EXPECT_EQ(pos(dois, 292, 292), "9"); // race
    EXPECT_EQ(pos(dois, 294, 294), "0"); // disability type
    EXPECT_EQ(pos(dois, 502, 504), "000");
    // One establishment and one bond are counted in the trailer.
    EXPECT_EQ(pos(regs[3], 24, 35), "000001000001");
}

TEST_F(GravacaoTest, VolumeCheioAbreOutroERepeteOEstabelecimento) {
    estabelecimento("00", false);
    for (int i = 0; i < 7; ++i) vinculo("00", i);
    auto p = parametros({"00"});
    // 3552 + 5 × 552 leaves room for five records of types 1 and 2. With seven bonds the first
    // volume takes the establishment and four bonds, and the second repeats the establishment with
    // the other three.
    p.capacidadeDisco = 3552 + 5 * 552; // five records of types 1 and 2 per volume
    auto r = gera(p);
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 2u);
    EXPECT_TRUE(r.variosArquivos());
    EXPECT_EQ(r.arquivos[1].filename(), std::string("Kivo2009_") + kCnpj + "0002G.dec");
    auto v1 = registros(r.arquivos[0]), v2 = registros(r.arquivos[1]);
    ASSERT_EQ(v1.size(), 7u); // header, establishment, 4 bonds, trailer
    ASSERT_EQ(v2.size(), 6u); // header, the establishment again, 3 bonds, trailer
    EXPECT_EQ(pos(v2[0], 1, 6), "000001");
    EXPECT_EQ(pos(v2[1], 23, 23), "1");
    EXPECT_EQ(pos(v2[1], 1, 6), "000002");
    EXPECT_EQ(pos(v2[2], 23, 23), "2");
    EXPECT_EQ(pos(v1[6], 24, 35), "000001000004");
    EXPECT_EQ(pos(v2[5], 24, 35), "000001000003");
    EXPECT_TRUE(ComparaHash(r.arquivos[0]));
    EXPECT_TRUE(ComparaHash(r.arquivos[1]));
    std::vector<std::string> contagens;
    auto q = banco.consulta("select NuDisquete, NuVinculosEstabelecimento from te8ProES order by rid");
    while (q.proxima()) contagens.push_back(q.texto(0) + ":" + q.texto(1));
    // te8ProES keeps one row per volume, each with that volume's own bond count: 4, then 3.
    EXPECT_EQ(contagens, (std::vector<std::string>{"1:000004", "2:000003"}));
}

TEST_F(GravacaoTest, EstabelecimentoComEmpregadosNaoComecaNoFimDoVolume) {
    // With four records' room left a new establishment with employees already opens a volume,
    // one without employees does not.
    estabelecimento("00", true);
    estabelecimento("01", false);
    vinculo("01", 1);
    auto p = parametros({"00", "01"});
    // Only two records' room: the first volume holds header, the no-employee establishment and
    // trailer. The establishment with employees starts volume two: header, establishment, bond,
    // trailer.
    p.capacidadeDisco = 3552 + 2 * 552;
    auto r = gera(p);
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 2u);
    EXPECT_EQ(registros(r.arquivos[0]).size(), 3u);
    EXPECT_EQ(registros(r.arquivos[1]).size(), 4u);
}

TEST_F(GravacaoTest, ArquivoTransmitidoNuncaESobrescrito) {
    estabelecimento("00", true);
    auto nome = std::string("Kivo2009_") + kCnpj + "0001G";
    std::ofstream(transmite / (nome + ".dec")) << "transmitido";
    // With both a .dec and a .rec of the first name present, the user is asked. After Yes the
    // recording goes to sequence 0002 and the old file keeps its content.
    std::ofstream(transmite / (nome + ".rec")) << "312345678901\r\n";
    ui.espera(TipoDialogo::Confirmacao,
              " A declaração \"" + nome +
                  ".dec\" no drive C: .\njá foi transmitida. Deseja gravar mesmo assim? "
                  "(O arquivo existente será preservado)",
              Botao::Sim);
    auto r = gera(parametros({"00"}));
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 1u);
    EXPECT_EQ(r.arquivos[0].filename(), std::string("Kivo2009_") + kCnpj + "0002G.dec");
    std::ifstream velho(transmite / (nome + ".dec"));
    std::string conteudo;
    velho >> conteudo;
    EXPECT_EQ(conteudo, "transmitido");
}

TEST_F(GravacaoTest, SobrescreverPerguntaUmaVezENaoCancela) {
    estabelecimento("00", true);
    auto nome = std::string("Kivo2009_") + kCnpj + "0001G";
    std::ofstream(transmite / (nome + ".dec")) << "antigo";
    ui.espera(TipoDialogo::Confirmacao,
              "Existe um arquivo de nome \"" + nome + ".dec\" no drive C: .\nAutoriza gravar sobre?", Botao::Nao);
    auto r = gera(parametros({"00"}));
    EXPECT_EQ(r.codigo, ResultadoGravacao::Cancelada);
    EXPECT_EQ(fs::file_size(transmite / (nome + ".dec")), 6u);
    EXPECT_FALSE(banco.existeTabela("te8ProID"));
}

namespace {

// Fails the n-th escreve call. Thanks to short-circuit evaluation, that block never reaches the
// real file writer; every other call is passed through.
struct EscritorQueFalha : Escritor {
    int escritas = 0, falhaNa;
    EscritorArquivo real;
    explicit EscritorQueFalha(int n) : falhaNa(n) {}
    bool abre(const fs::path& a) override { return real.abre(a); }
    bool escreve(std::string_view b) override { return ++escritas != falhaNa && real.escreve(b); }
    bool fecha() override { return real.fecha(); }
};

} // namespace

TEST_F(GravacaoTest, FalhaDeEscritaDaErroSemDeixarArquivoNemRecibos) {
    estabelecimento("00", false);
    for (int i = 0; i < 3; ++i) vinculo("00", i);
    // The fourth write falls inside the only volume. The error must leave the folder empty and
    // create no receipt tables.
    EscritorQueFalha escritor(4);
    auto r = gera(parametros({"00"}), &escritor);
    EXPECT_EQ(r.codigo, ResultadoGravacao::Erro);
    EXPECT_TRUE(fs::is_empty(transmite.caminho()));
    EXPECT_FALSE(banco.existeTabela("te8ProID"));
    EXPECT_FALSE(banco.existeTabela("te8ProES"));
}

TEST_F(GravacaoTest, CancelarGuardaSoOsVolumesCompletos) {
    estabelecimento("00", false);
    for (int i = 0; i < 7; ++i) vinculo("00", i);
    auto p = parametros({"00"});
    p.capacidadeDisco = 3552 + 5 * 552;
    // Only the finished first volume is kept, and its hash still checks. The partial second volume
    // is removed and no receipts are written.
    ui.cancelaNaConsulta(7); // while the second volume is being written
    ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
    auto r = gera(p);
    EXPECT_EQ(r.codigo, ResultadoGravacao::Cancelada);
    ASSERT_EQ(r.arquivos.size(), 1u);
    EXPECT_TRUE(ComparaHash(r.arquivos[0]));
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(transmite.caminho())) nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, std::vector<std::string>{r.arquivos[0].filename().string()});
    EXPECT_FALSE(banco.existeTabela("te8ProID"));
}

TEST_F(GravacaoTest, RespondendoNaoAoInterromperContinua) {
    estabelecimento("00", false);
    vinculo("00", 1);
    // Answering No to the question lets the run go on to a complete four-record file.
    ui.cancelaNaConsulta(1);
    ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao);
    auto r = gera(parametros({"00"}));
    EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    EXPECT_EQ(registros(r.arquivos[0]).size(), 4u);
}

// A program folder holding its own data has no Transmite/ until the first recording on the hard disk.
TEST_F(GravacaoTest, PastaDoDiscoAusenteECriadaNaGravacao) {
    estabelecimento("00", true);
    // A subfolder that does not exist yet must be created by the recording itself.
    const fs::path nova = transmite.caminho() / "Transmite";
    Unidades u(nova, {});
    auto r = GeraArquivoDeclaracao(banco, u, ui, parametros({"00"}), nullptr);
    banco.fechaTudo();
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 1u);
    EXPECT_EQ(r.arquivos[0].parent_path(), nova);
    EXPECT_TRUE(fs::is_regular_file(r.arquivos[0]));
}

TEST_F(GravacaoTest, EstabelecimentoAusenteDaErro) {
    estabelecimento("00", true);
    // Prefix "05" has no establishment row. Reading fails with the error dialog, and nothing is
    // left in the folder.
    ui.espera(TipoDialogo::Erro, "Erro na leitura dos dados para gravação do arquivo Kivo2009!");
    auto r = gera(parametros({"00", "05"}));
    EXPECT_EQ(r.codigo, ResultadoGravacao::Erro);
    EXPECT_TRUE(fs::is_empty(transmite.caminho()));
}

TEST_F(GravacaoTest, GravarEReLerDevolveAsMesmasLinhas) {
    estabelecimento("00", false, "LOJA AÇÚCAR");
    for (int i = 0; i < 3; ++i) vinculo("00", i, "MARIA " + std::to_string(i));
    estabelecimento("01", true);
    auto r = gera(parametros({"00", "01"}));
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);

    PastaDados trabalho;
    store::TdmTevora dados(trabalho.caminho());
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    long t1 = 0, t2 = 0;
    InteracaoRoteirizada leitor;
    // The written volume is read back into a separate working store. t1 and t2 come back as two
    // establishments and three bonds.
    auto res = analise.Analisa(r.arquivos[0], "2009", false, true, t1, t2, trabalho.caminho(), leitor);
    ASSERT_EQ(res, fileformat::ResultadoAnalise::Correta);
    EXPECT_EQ(t1, 2);
    EXPECT_EQ(t2, 3);
    store::Banco lido(trabalho.caminho());
    // Steps through both queries together and compares every column as text. Both must have the
    // same number of rows, at least one.
    auto compara = [&](const std::string& sqlOrigem, const std::string& sqlLido) {
        auto a = banco.consulta(sqlOrigem), b = lido.consulta(sqlLido);
        int linhas = 0;
        while (a.proxima()) {
            ASSERT_TRUE(b.proxima());
            for (int c = 0; c < a.colunas(); ++c) EXPECT_EQ(a.texto(c), b.texto(c)) << a.nomeColuna(c);
            ++linhas;
        }
        EXPECT_FALSE(b.proxima());
        EXPECT_GT(linhas, 0);
    };
    std::string colsEmp = "select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                          "InKivoNegEstabelecimento, CoMunicipio, CoCgcVinculado from ";
    compara(colsEmp + "BD8EMP order by NuPrefixoEstabelecimento", colsEmp + "te8Emp order by NuPrefixoEstabelecimento");
    std::string colsVinc =
        "select CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, CoCbo, VaJaneiroEmpregado from ";
    compara(colsVinc + "BD8VINC where InInscrEstabelecimento = '1' order by CoPisPasepEmpregado",
            colsVinc + "te8Vinc order by CoPisPasepEmpregado");
}

TEST_F(GravacaoTest, FalhaNoSegundoVolumeNaoDeixaNenhumVolume) {
    estabelecimento("00", false);
    for (int i = 0; i < 7; ++i) vinculo("00", i);
    auto p = parametros({"00"});
    p.capacidadeDisco = 3552 + 5 * 552;
    // The first volume holds the header, the establishment and five bonds, then its trailer.
    for (int falhaNa : {9, 10, 12}) {
        SCOPED_TRACE(falhaNa);
        EscritorQueFalha escritor(falhaNa);
        auto r = gera(p, &escritor);
        EXPECT_EQ(r.codigo, ResultadoGravacao::Erro);
        EXPECT_TRUE(r.arquivos.empty());
        EXPECT_TRUE(fs::is_empty(transmite.caminho()));
    }
    auto r = gera(p);
    EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 2u);
    EXPECT_TRUE(ComparaHash(r.arquivos[0]));
    EXPECT_TRUE(ComparaHash(r.arquivos[1]));
}

TEST_F(GravacaoTest, VolumesTemporariosDeExecucaoMortaSaoRemovidos) {
    estabelecimento("00", true);
    teste::ProcessoFilho filho([] { _exit(0); });
    filho.espera();
    const pid_t morto = filho.pid();
    auto nome = std::string("Kivo2009_") + kCnpj + "0001G.dec";
    // Temporary names carry a process id. The one naming a child that has already exited is
    // removed, while the one naming the test's parent process, still running, is kept.
    const std::string deMorto = "." + nome + "." + std::to_string(morto) + ".gravando";
    const std::string deVivo = "." + nome + "." + std::to_string(getppid()) + ".gravando";
    std::ofstream(transmite / deMorto) << "pela metade";
    std::ofstream(transmite / deVivo) << "em andamento";
    auto r = gera(parametros({"00"}));
    EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    EXPECT_FALSE(fs::exists(transmite / deMorto));
    EXPECT_TRUE(fs::exists(transmite / deVivo));
    EXPECT_TRUE(fs::exists(transmite / nome));
}

namespace {

// Stops the process at the n-th write, as a kill or a power cut would.
struct EscritorQueMorre : Escritor {
    int escritas = 0, morreNa;
    EscritorArquivo real;
    explicit EscritorQueMorre(int n) : morreNa(n) {}
    bool abre(const fs::path& a) override { return real.abre(a); }
    bool escreve(std::string_view b) override {
        // Kills the process before the n-th block reaches the file, so nothing after it is
        // written.
        if (++escritas == morreNa) ::kill(::getpid(), SIGKILL);
        return real.escreve(b);
    }
    bool fecha() override { return real.fecha(); }
};

struct SemUsuario : Interacao {
    // Any dialog in the child exits with status 2. The signal check then fails, showing that the
    // run asked the user something.
    Botao mostra(TipoDialogo, const std::string&, std::vector<Botao>) override { ::_exit(2); }
};

} // namespace

TEST_F(GravacaoTest, ExecucaoMortaNoSegundoVolumeNaoDeixaNenhumDec) {
    estabelecimento("00", false);
    for (int i = 0; i < 7; ++i) vinculo("00", i);
    // The parent closes its tables before each child opens its own store on the same folder.
    banco.fechaTudo();
    auto p = parametros({"00"});
    p.capacidadeDisco = 3552 + 5 * 552;
    for (int morreNa : {9, 11, 13}) { // the second volume's header, a bond, its trailer
        SCOPED_TRACE(morreNa);
        teste::ProcessoFilho filho([&] {
            store::Banco outro(pasta.caminho());
            Unidades u(transmite.caminho(), {});
            SemUsuario ninguem;
            EscritorQueMorre escritor(morreNa);
            GeraArquivoDeclaracao(outro, u, ninguem, p, &escritor);
            _exit(0);
        });
        int estado = filho.espera();
        // The child must have died from the signal, not returned from the recording.
        ASSERT_TRUE(WIFSIGNALED(estado));
        // Whatever the kill point, no .dec may remain; at most temporary files are left behind.
        for (const auto& e : fs::directory_iterator(transmite.caminho()))
            EXPECT_NE(e.path().extension(), ".dec") << e.path();
    }
    // The next recording removes what the dead runs left and writes both volumes.
    auto r = gera(p);
    EXPECT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(transmite.caminho())) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{std::string("Kivo2009_") + kCnpj + "0001G.dec",
                                               std::string("Kivo2009_") + kCnpj + "0002G.dec"}));
}

TEST_F(GravacaoTest, ProgressoContaEstabelecimentosEVinculosDeclarados) {
    // Each establishment is a step, and each bond of one declared with employees; chosen by
    // hand or all of them, the bar ends full.
    estabelecimento("00", false);
    for (int i = 1; i <= 3; ++i) vinculo("00", i);
    estabelecimento("01", true);
    vinculo("01", 4);
    estabelecimento("02", false);
    for (int i = 5; i <= 6; ++i) vinculo("02", i);
    for (bool todos : {false, true}) {
        ParametrosGeracao p =
            parametros(todos ? std::vector<std::string>{} : std::vector<std::string>{"00", "01", "02"});
        p.semSelecao = todos;
        // Reset to -1 so that a run that reported no progress would fail the checks.
        ui.ultimoMaximo = ui.ultimoProgresso = -1;
        auto r = gera(p);
        ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso) << todos;
        // Three establishments plus the three bonds of "00" and the two of "02". The bond of "01"
        // is not a step, since that establishment is declared without employees.
        EXPECT_EQ(ui.ultimoMaximo, 3 + 3 + 2) << todos;
        EXPECT_EQ(ui.ultimoProgresso, ui.ultimoMaximo) << todos;
        // Removing the files lets the second run start without an existing .dec, so no overwrite
        // question comes up.
        for (const auto& a : r.arquivos) fs::remove(a);
    }
}
