/*
 * Exercises the shell helpers used by the main program against a scratch data folder. It covers
 * values derived from the install path, whether a declaration exists for a base year, the
 * preference flags kept in BD8RESP, the error text and its dialog, the credits key sequence, and
 * the rebuild of the indexes. Each test makes its own PastaDados and opens store::Banco on it.
 * Some tests start a second process through OutroProcesso that holds a lock on a table until it is
 * killed, so the shell's handling of a busy table can be seen. InteracaoRoteirizada is given, in
 * order, the dialogs each call is expected to show.
 */
#include "base/ValoresPrograma.h"
#include "shell/Declaracoes.h"
#include "shell/Indexacao.h"
#include "shell/MostraErro.h"
#include "store/Erro.h"
#include "store/Tabela.h"
#include "support/Conteudo.h"
#include "support/InteracaoRoteirizada.h"
#include "support/OutroProcesso.h"
#include "support/PastaDados.h"
#include "utilities/Creditos.h"

#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace tevora;
using teste::InteracaoRoteirizada;
using teste::PastaDados;

TEST(ValoresPrograma, LegendasEAnos) {
    // Every value checked here comes from this path alone. The year 2009 yields 2010 as the next
    // year and 2008 as the previous one, and the transmitter lies in a sibling folder carrying the
    // same year.
    auto v = ValoresPrograma::para("/opt/Tevora2009");
    EXPECT_EQ(v.versao, "2009.01.00");
    EXPECT_EQ(v.codigoSistemaOperacional, "0");
    EXPECT_EQ(v.anoSeguinte(), "2010");
    // In the captions, '&' sits before the last digit of the year.
    EXPECT_EQ(legendaAno(v.anoAnterior), "200&8");
    EXPECT_EQ(legendaAno(v.anoBase), "200&9");
    EXPECT_EQ(v.transmissor, std::filesystem::path("/opt/Tramix2009/Tramix2009"));
    // rfind with position 0 tests that the caption starts with the text.
    EXPECT_EQ(v.legenda().rfind("Tevora2009 - ", 0), 0u);
    EXPECT_NE(v.legenda().find(" [Versão: 2009.01.00] "), std::string::npos);
}

TEST(ControlaBotoes, EstabelecimentoDoAnoOuDoSeguinte) {
    struct Caso {
        std::vector<std::string> anos;
        bool existe;
    };
    // Cases: no establishment, only the year before, the year itself, the year after, and an
    // earlier plus a later year. Only a row for 2009 or 2010 counts for base year 2009.
    for (const auto& caso : std::vector<Caso>{
             {{}, false}, {{"2008"}, false}, {{"2009"}, true}, {{"2010"}, true}, {{"2008", "2011"}, false}}) {
        PastaDados pasta;
        store::Banco b(pasta.caminho());
        // Each row gets its own establishment number (suffix 0, 1, ...), so two rows never share a
        // key.
        int n = 0;
        for (const auto& ano : caso.anos)
            b.executa(
                "insert into BD8EMP (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento) values (?1, ?2, '00')",
                {ano, "0000000000019" + std::to_string(n++)});
        // The years are printed so a failure names its case.
        EXPECT_EQ(shell::ExisteDeclaracao(b, "2009"), caso.existe) << ::testing::PrintToString(caso.anos);
    }
}

TEST(Preferencias, VazioContaComoFalsoEGravarCriaALinha) {
    PastaDados pasta;
    store::Banco b(pasta.caminho());
    // With no BD8RESP row yet, the flag reads as false.
    EXPECT_FALSE(shell::LePreferencia(b, "InDicas"));
    shell::GravaPreferencia(b, "InDicas", true);
    EXPECT_TRUE(shell::LePreferencia(b, "InDicas"));
    EXPECT_FALSE(shell::LePreferencia(b, "InDicasSemEmpregados"));
    shell::GravaPreferencia(b, "InDicasSemEmpregados", true);
    // Both flags live in one BD8RESP row: the second write fills the row the first one created.
    EXPECT_EQ(b.abre("BD8RESP").conta(), 1);
    // Clearing one flag leaves the other flag of the same row as it was.
    shell::GravaPreferencia(b, "InDicas", false);
    EXPECT_FALSE(shell::LePreferencia(b, "InDicas"));
    EXPECT_TRUE(shell::LePreferencia(b, "InDicasSemEmpregados"));
}

TEST(Preferencias, PerguntasDaJanelaPrincipalNaoPrendemTabelas) {
    // Another program (here a second connection) must be able to take the tables exclusively
    // right after each question, without the window releasing anything itself.
    PastaDados pasta;
    store::Banco b(pasta.caminho());
    store::Banco outro(pasta.caminho());
    // Each of the window's questions runs on b. Right after it, the second connection must get
    // both tables exclusively; a lock still held by b would make abre throw.
    const std::vector<std::pair<const char*, std::function<void()>>> perguntas = {
        {"ExisteDeclaracao", [&] { shell::ExisteDeclaracao(b, "2009"); }},
        {"GravaPreferencia", [&] { shell::GravaPreferencia(b, "InDicas", true); }},
        {"LePreferencia", [&] { shell::LePreferencia(b, "InDicas"); }},
    };
    for (const auto& [nome, pergunta] : perguntas) {
        pergunta();
        for (const char* tabela : {"BD8EMP", "BD8RESP"}) {
            EXPECT_NO_THROW(outro.abre(tabela, store::Abertura::Exclusiva)) << nome << " " << tabela;
            // Releases the exclusive hold so the next table and the next question start free.
            outro.fechaTudo();
        }
    }
}

TEST(MostraErro, ErroDoBancoComCodigoCategoriaETextos) {
    // 9729 is 0x2601. The first line of the text shows it in hex after '$', and the text must
    // include the category text for 0x26.
    store::ErroStore e(9729, "Key violation: BD8EMP");
    auto t = shell::TextoErro(e);
    EXPECT_TRUE(t.bip);
    // Only the first line, up to the CRLF, is compared.
    EXPECT_EQ(t.texto.substr(0, t.texto.find("\r\n")), "Erro BDE   9729 : $2601");
    EXPECT_NE(t.texto.find(store::textoCategoria(0x26)), std::string::npos);
    // The text must end with kFimErro.
    EXPECT_EQ(t.texto.substr(t.texto.size() - std::string(shell::kFimErro).size()), shell::kFimErro);
}

TEST(MostraErro, CodigoRepetidoNaPilhaApareceUmaVez) {
    // The text of IndiceAusente is counted. It appears once both when that code is the error's own
    // code and its stacked code, and when it is stacked under ErroSql.
    std::string texto = store::textoCodigo(store::codigo::IndiceAusente);
    auto contar = [&](const std::string& t) {
        size_t n = 0;
        for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(
        contar(
            shell::TextoErro(store::ErroStore(store::codigo::IndiceAusente, "x", store::codigo::IndiceAusente)).texto),
        1u);
    EXPECT_EQ(
        contar(shell::TextoErro(store::ErroStore(store::codigo::ErroSql, "x", store::codigo::IndiceAusente)).texto),
        1u);
}

TEST(MostraErro, OutroErroEFatalSemBip) {
    InteracaoRoteirizada ui;
    // An exception that is not a store error is shown as a fatal error, with its what() text
    // placed between the header and kFimErro.
    ui.espera(TipoDialogo::Erro, std::string("Erro fatal.\n\r\n\rfalhou") + shell::kFimErro);
    // The lambda has no capture, so the counter must be static to be reached from it. It stays 0
    // because this kind of error sounds no beep.
    static int bips = 0;
    shell::MostraErro(std::runtime_error("falhou"), ui, [] { ++bips; });
    EXPECT_EQ(bips, 0);
}

TEST(Creditos, SequenciaComCtrl) {
    struct Caso {
        std::string teclas;
        bool ctrl;
        bool mostra;
    };
    // Cases: the word with Ctrl, after a false start, in lower case, without Ctrl, broken by a
    // wrong letter, and one letter short.
    for (const auto& c : std::vector<Caso>{{"TEVORA", true, true},
                                           {"TETEVORA", true, true},
                                           {"tevora", true, true},
                                           {"TEVORA", false, false},
                                           {"TEVXORA", true, false},
                                           {"TEVOR", true, false}}) {
        utilitarios::SequenciaCreditos s;
        bool mostrou = false;
        // The OR keeps a true returned by any earlier key, so the case passes if any key completed
        // the sequence.
        for (char k : c.teclas) mostrou = s.tecla(k, c.ctrl) || mostrou;
        EXPECT_EQ(mostrou, c.mostra) << c.teclas;
    }
}

TEST(Indexacao, RefazOs24IndicesEmOrdem) {
    PastaDados pasta;
    store::Banco b(pasta.caminho());
    InteracaoRoteirizada ui;
    std::vector<int> passos;
    // Every progress step is recorded. There are 24 calls: the first reports 1, and the 17th and
    // the last both report 17.
    EXPECT_TRUE(shell::IndexaArquivos(b, ui, "2009", [&](int p) { passos.push_back(p); }));
    ASSERT_EQ(passos.size(), 24u);
    EXPECT_EQ(passos.front(), 1);
    EXPECT_EQ(passos[16], 17);
    EXPECT_EQ(passos.back(), 17);
    EXPECT_TRUE(b.indiceValido("BD8VINC.PX"));
    EXPECT_TRUE(b.indiceValido("TBUF.XG0"));
}

TEST(Indexacao, TabelaPresaNaLinha7ParaAntesDasSeguintes) {
    PastaDados pasta;
    // The time of an index belonging to a later table shows whether the run reached it.
    auto antes = std::filesystem::last_write_time(pasta / "TB8NACIO.PX");
    teste::OutroProcesso outro([&](const auto& pronto) {
        // The child holds an exclusive store lock on TB8MUNIC's data file until it is killed;
        // pronto tells the parent the lock is held.
        store::Trava trava(pasta / "TB8MUNIC.DB", store::Trava::Modo::Exclusiva);
        pronto();
    });
    ASSERT_TRUE(outro.ficouPronto());
    store::Banco b(pasta.caminho());
    InteracaoRoteirizada ui;
    // Two warnings are expected in order: the table is in use, then reinstall.
    ui.esperaContendo(TipoDialogo::Aviso, "Nenhum usuário pode estar usando o sistema: \"");
    ui.espera(TipoDialogo::Aviso, "Arquivos com problemas. Reinstale novamente o sistema TEVORA2009.");
    std::vector<int> passos;
    EXPECT_FALSE(shell::IndexaArquivos(b, ui, "2009", [&](int p) { passos.push_back(p); }));
    outro.mata();
    // Steps 1 to 6 were reported and nothing after them, so the locked table stopped the run
    // before step 7 was reported.
    EXPECT_EQ(passos, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // TB8NACIO's index was not rewritten.
    EXPECT_EQ(std::filesystem::last_write_time(pasta / "TB8NACIO.PX"), antes);
}

// A program writing the table through the engine (its lock, not the store's) makes the rebuild
// wait and give up: the busy warning comes before anything is touched, and the old index stays.
TEST(Indexacao, TabelaSendoGravadaPorOutroProgramaNaoPerdeOIndice) {
    PastaDados pasta;
    // A byte copy of the index, compared after the failed rebuild.
    std::string indice = teste::ConteudoDe(pasta / "TB8MUNIC.PX");
    teste::OutroProcesso outro([&](const auto& pronto) {
        sqlite3* db = nullptr;
        sqlite3_open((pasta / "TB8MUNIC.DB").c_str(), &db);
        // This is the engine's own exclusive transaction, not a store::Trava. pronto is called
        // only if the transaction began.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) pronto();
    });
    ASSERT_TRUE(outro.ficouPronto());
    store::Banco b(pasta.caminho());
    InteracaoRoteirizada ui;
    ui.esperaContendo(TipoDialogo::Aviso, "Nenhum usuário pode estar usando o sistema: \"Table is busy");
    ui.espera(TipoDialogo::Aviso, "Arquivos com problemas. Reinstale novamente o sistema TEVORA2009.");
    // An empty function object is passed as the progress callback.
    EXPECT_FALSE(shell::IndexaArquivos(b, ui, "2009", {}));
    outro.mata();
    EXPECT_EQ(teste::ConteudoDe(pasta / "TB8MUNIC.PX"), indice);
    // No temporary file whose name starts with .criando- may be left in the folder.
    for (const auto& e : std::filesystem::directory_iterator(pasta.caminho()))
        EXPECT_EQ(e.path().filename().string().rfind(".criando-", 0), std::string::npos) << e.path();
    // Once the holder is gone, b closes its handles, and a run with no scripted dialogs must
    // rebuild the index.
    b.fechaTudo();
    InteracaoRoteirizada livre;
    EXPECT_TRUE(shell::IndexaArquivos(b, livre, "2009", {}));
    EXPECT_TRUE(b.indiceValido("TB8MUNIC.PX"));
}
