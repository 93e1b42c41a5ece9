#include "base/LocalInstalacao.h"
#include "shell/PastaDoUsuario.h"
#include "support/ProcessoFilho.h"

#include "support/Conteudo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

// A system folder with an installed program (programa/ with its pristine DADOS/, the transmitter
// beside it) and a home, in a temporary folder that everyone may enter.
struct Sistema {
    fs::path base;
    fs::path programa, casa;

    Sistema() {
        std::string modelo = (fs::temp_directory_path() / "tevora-local-XXXXXX").string();
        base = ::mkdtemp(modelo.data());
        fs::permissions(base, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        programa = base / "sistema" / "programa";
        fs::create_directories(programa / "DADOS");
        fs::copy(TEVORA_DADOS_MODELO, programa / "DADOS");
        fs::create_directories(base / "sistema" / "Tramix2009");
        std::ofstream(base / "sistema" / "Tramix2009" / "Tramix2009") << "#!/bin/sh\n";
        casa = base / "casa";
        fs::create_directories(casa);
    }
    ~Sistema() {
        std::error_code ec;
        somenteLeitura(false);
        fs::remove_all(base, ec);
    }
    // The installed folders as a package leaves them: readable, not writable.
    void somenteLeitura(bool sim) {
        auto modo = sim ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                        : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        std::error_code ec;
        fs::permissions(base / "sistema", modo, ec);
        fs::permissions(programa, modo, ec);
    }
};

// Runs `f` as an ordinary user: for root every folder is writable, so a root test run hands the
// question to a child process that gives up its privileges. The answer comes back as text.
std::string comoUsuarioComum(const fs::path& casa, const std::function<std::string()>& f) {
    if (::geteuid() != 0) return f();
    const uid_t ninguem = 65534;
    if (::chown(casa.c_str(), ninguem, ninguem) != 0) return "chown falhou";
    int tubo[2];
    if (::pipe(tubo) != 0) return "pipe falhou";
    teste::ProcessoFilho filho([&] {
        ::close(tubo[0]);
        if (::setgid(ninguem) != 0 || ::setuid(ninguem) != 0) ::_exit(2);
        std::string r = f();
        ssize_t n = ::write(tubo[1], r.data(), r.size());
        ::_exit(n == static_cast<ssize_t>(r.size()) ? 0 : 1);
    });
    ::close(tubo[1]);
    std::string r;
    char b[512];
    for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;) r.append(b, static_cast<size_t>(n));
    ::close(tubo[0]);
    int estado = filho.espera();
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? r : "o processo filho falhou";
}

std::string descreve(const LocalInstalacao& l) {
    return l.pastaPrograma.string() + "|" + l.pastaDados.string() + "|" + l.pastaTransmite.string() + "|" +
           l.raiz.string() + "|" + l.transmissor.string() + "|" + l.pastaInstalada.string();
}

} // namespace

TEST(LocalInstalacao, PastaDoUsuarioSegueAsVariaveis) {
    struct Caso {
        AmbienteUsuario ambiente;
        fs::path esperada;
    };
    for (const auto& c : std::vector<Caso>{
             {{"/dados/x", "/home/ana"}, "/dados/x/tevora"},
             {{"", "/home/ana"}, "/home/ana/.local/share/tevora"},
             {{"relativa/x", "/home/ana"}, "/home/ana/.local/share/tevora"},
             {{"", ""}, ""},
             {{"", "casa"}, ""},
         })
        EXPECT_EQ(PastaDoUsuario(c.ambiente), c.esperada) << c.ambiente.xdgDataHome << " " << c.ambiente.home;
}

TEST(LocalInstalacao, PastaGravavelFicaComoSempre) {
    Sistema s;
    auto l = LocalizaInstalacao(s.programa, {"", s.casa.string()});
    EXPECT_FALSE(l.doUsuario());
    EXPECT_EQ(descreve(l), descreve(LocalNaPasta(s.programa)));
    EXPECT_EQ(l.pastaDados, s.programa / "DADOS");
    EXPECT_EQ(l.pastaTransmite, s.programa / "Transmite");
    EXPECT_EQ(l.raiz, s.base / "sistema");
    EXPECT_EQ(l.transmissor, s.base / "sistema" / "Tramix2009" / "Tramix2009");
    EXPECT_EQ(RaizDoTransmissor(s.base / "sistema" / "Tramix2009", {"", s.casa.string()}), s.base / "sistema");
}

TEST(LocalInstalacao, PastaSomenteLeituraPassaParaOUsuario) {
    Sistema s;
    s.somenteLeitura(true);
    struct Caso {
        AmbienteUsuario ambiente;
        fs::path usuario;
    };
    for (const auto& c : std::vector<Caso>{{{"", s.casa.string()}, s.casa / ".local/share/tevora"},
                                           {{(s.casa / "xdg").string(), s.casa.string()}, s.casa / "xdg/tevora"},
                                           // No home at all: the program folder stays, and its check
                                           // says what is missing there.
                                           {{"", ""}, ""}}) {
        auto r = comoUsuarioComum(s.casa, [&] {
            return descreve(LocalizaInstalacao(s.programa, c.ambiente)) + "#" +
                   RaizDoTransmissor(s.base / "sistema" / "Tramix2009", c.ambiente).string();
        });
        if (c.usuario.empty()) {
            EXPECT_EQ(r, descreve(LocalNaPasta(s.programa)) + "#" + (s.base / "sistema").string());
            continue;
        }
        LocalInstalacao l;
        l.pastaPrograma = c.usuario;
        l.pastaDados = c.usuario / "DADOS";
        l.pastaTransmite = c.usuario / "Transmite";
        l.raiz = c.usuario;
        l.transmissor = c.usuario / "Tramix2009" / "Tramix2009";
        l.pastaInstalada = s.programa;
        EXPECT_EQ(r, descreve(l) + "#" + c.usuario.string());
    }
}

TEST(LocalInstalacao, PastaInexistenteNaoEGravavel) {
    Sistema s;
    auto l = LocalizaInstalacao(s.base / "nao-existe", {"", s.casa.string()});
    EXPECT_TRUE(l.doUsuario());
    EXPECT_EQ(l.pastaDados, s.casa / ".local/share/tevora/DADOS");
}

namespace {

LocalInstalacao doUsuario(const Sistema& s) {
    LocalInstalacao l;
    fs::path u = s.casa / ".local/share/tevora";
    l.pastaPrograma = u;
    l.pastaDados = u / "DADOS";
    l.pastaTransmite = u / "Transmite";
    l.raiz = u;
    l.transmissor = u / "Tramix2009" / "Tramix2009";
    l.pastaInstalada = s.programa;
    return l;
}

} // namespace

TEST(PastaDoUsuario, PrimeiraVezSemeiaDaCopiaInstalada) {
    Sistema s;
    s.somenteLeitura(true);
    auto l = doUsuario(s);
    ASSERT_TRUE(shell::PreparaPastaDoUsuario(l));
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(s.programa / "DADOS")) {
        fs::path copia = l.pastaDados / e.path().filename();
        ASSERT_TRUE(fs::is_regular_file(copia)) << copia;
        EXPECT_EQ(teste::ConteudoDe(copia), teste::ConteudoDe(e.path())) << copia;
        EXPECT_NE(fs::status(copia).permissions() & fs::perms::owner_write, fs::perms::none) << copia;
        ++n;
    }
    EXPECT_GT(n, 50u);
    EXPECT_TRUE(fs::is_directory(l.pastaTransmite));
    EXPECT_TRUE(fs::is_symlink(l.transmissor));
    EXPECT_EQ(fs::read_symlink(l.transmissor), s.base / "sistema/Tramix2009/Tramix2009");
    for (const auto& e : fs::directory_iterator(l.pastaPrograma))
        EXPECT_EQ(e.path().filename().string().rfind(".DADOS", 0), std::string::npos) << e.path();
}

TEST(PastaDoUsuario, NuncaSobrescreveUmaBaseDoUsuario) {
    Sistema s;
    auto l = doUsuario(s);
    ASSERT_TRUE(shell::PreparaPastaDoUsuario(l));
    std::ofstream(l.pastaDados / "BD8EMP.DB", std::ios::trunc) << "declarações do usuário";
    fs::remove(l.pastaDados / "TB8MSG.DB");
    // A program of the user's own in the transmitter's place is left too.
    fs::remove(l.transmissor);
    std::ofstream(l.transmissor) << "meu";
    ASSERT_TRUE(shell::PreparaPastaDoUsuario(l));
    EXPECT_EQ(teste::ConteudoDe(l.pastaDados / "BD8EMP.DB"), "declarações do usuário");
    EXPECT_FALSE(fs::exists(l.pastaDados / "TB8MSG.DB"));
    EXPECT_EQ(teste::ConteudoDe(l.transmissor), "meu");
}

TEST(PastaDoUsuario, SemeaduraInterrompidaERemovidaELigacaoAntigaRenovada) {
    Sistema s;
    auto l = doUsuario(s);
    fs::create_directories(l.pastaPrograma / ".DADOS-semeando-999999999-abcdef");
    std::ofstream(l.pastaPrograma / ".DADOS-semeando-999999999-abcdef" / "BD8EMP.DB") << "meio";
    fs::create_directories(l.transmissor.parent_path());
    fs::create_symlink("/nao/existe/Tramix2009", l.transmissor);
    ASSERT_TRUE(shell::PreparaPastaDoUsuario(l));
    EXPECT_FALSE(fs::exists(l.pastaPrograma / ".DADOS-semeando-999999999-abcdef"));
    EXPECT_EQ(fs::read_symlink(l.transmissor), s.base / "sistema/Tramix2009/Tramix2009");
    EXPECT_EQ(teste::ConteudoDe(l.pastaDados / "BD8EMP.DB"), teste::ConteudoDe(s.programa / "DADOS/BD8EMP.DB"));
}

TEST(PastaDoUsuario, SemCopiaInstaladaNaoCriaDados) {
    Sistema s;
    auto l = doUsuario(s);
    fs::remove_all(s.programa / "DADOS");
    EXPECT_FALSE(shell::PreparaPastaDoUsuario(l));
    EXPECT_FALSE(fs::exists(l.pastaDados));
}

TEST(PastaDoUsuario, PastaQueGuardaSeusDadosNaoMuda) {
    Sistema s;
    auto l = LocalNaPasta(s.programa);
    EXPECT_TRUE(shell::PreparaPastaDoUsuario(l));
    EXPECT_FALSE(fs::exists(s.programa / "Transmite"));
    EXPECT_TRUE(fs::is_empty(s.casa));
}

// Root may write the package's folders: they are still never a data folder or a root.
TEST(LocalInstalacao, PastaDoPacoteNuncaGuardaDadosNemParaQuemPodeGravar) {
    Sistema s;
    std::ofstream(s.base / "sistema" / kMarcaDoPacote) << "pacote\n";
    ASSERT_TRUE(PastaGravavel(s.programa));
    auto l = LocalizaInstalacao(s.programa, {"", s.casa.string()});
    EXPECT_TRUE(l.doUsuario());
    EXPECT_EQ(l.pastaDados, s.casa / ".local/share/tevora/DADOS");
    EXPECT_EQ(l.pastaInstalada, s.programa);
    EXPECT_EQ(RaizDoTransmissor(s.base / "sistema" / "Tramix2009", {"", s.casa.string()}),
              s.casa / ".local/share/tevora");
}

// A user's folder that cannot be made says why, not that the program must be installed again.
TEST(PastaDoUsuario, PastaQueNaoSePodeCriarDizOMotivo) {
    Sistema s;
    std::ofstream(s.casa / "arquivo") << "não é uma pasta";
    auto l = LocalizaInstalacao(s.base / "nao-existe", {(s.casa / "arquivo").string(), s.casa.string()});
    l.pastaInstalada = s.programa;
    std::string motivo;
    EXPECT_FALSE(shell::PreparaPastaDoUsuario(l, &motivo));
    EXPECT_NE(motivo.find("\"" + (s.casa / "arquivo" / "tevora").string() + "\""), std::string::npos) << motivo;
    EXPECT_NE(motivo.find("Not a directory"), std::string::npos) << motivo;

    fs::remove(s.casa / "arquivo");
    fs::remove_all(s.programa / "DADOS");
    EXPECT_FALSE(shell::PreparaPastaDoUsuario(l, &motivo));
    EXPECT_NE(motivo.find("a cópia instalada da pasta de dados"), std::string::npos) << motivo;
}
