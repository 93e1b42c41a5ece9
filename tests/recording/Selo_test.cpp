#include "recording/Selo.h"
#include "recording/Unidades.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tevora;
using namespace tevora::recording;
using teste::PastaDados;

namespace {

// A file of n 550-character records with CR LF, the last one's seal area blank.
void escreveArquivo(const std::filesystem::path& p, int registros) {
    std::ofstream out(p, std::ios::binary);
    for (int i = 0; i < registros; ++i) out << std::string(550, static_cast<char>('0' + i % 10)) << "\r\n";
}

std::string trecho(const std::filesystem::path& p, long deslocamentoDoFim, int n) {
    std::ifstream in(p, std::ios::binary);
    in.seekg(-deslocamentoDoFim, std::ios::end);
    std::string s(static_cast<size_t>(n), '\0');
    in.read(s.data(), n);
    return s;
}

} // namespace

TEST(Selo, ArquivoSeladoConfereEAlteradoNao) {
    PastaDados pasta(true);
    auto p = pasta / "Kivo.dec";
    escreveArquivo(p, 3);
    EXPECT_FALSE(ComparaHash(p));
    ASSERT_TRUE(GravaHash(p));
    auto selo = trecho(p, 34, 32);
    EXPECT_EQ(selo.find_first_not_of("0123456789ABCDEF"), std::string::npos) << selo;
    EXPECT_EQ(trecho(p, 2, 2), "\r\n");
    EXPECT_EQ(std::filesystem::file_size(p), 3u * 552u);
    EXPECT_TRUE(ComparaHash(p));
    // Sealing again gives the same value: the seal's place does not count.
    ASSERT_TRUE(GravaHash(p));
    EXPECT_EQ(trecho(p, 34, 32), selo);

    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(700);
    f.put('X');
    f.close();
    EXPECT_FALSE(ComparaHash(p));
}

TEST(Selo, ArquivoCurtoOuAusenteNaoConfere) {
    PastaDados pasta(true);
    auto p = pasta / "curto.dec";
    std::ofstream(p) << "abc";
    EXPECT_FALSE(ComparaHash(p));
    EXPECT_FALSE(ComparaHash(pasta / "nao-existe.dec"));
}

TEST(Unidades, SemRemoviveisSoHaODiscoRigido) {
    PastaDados pasta(true);
    Unidades u(pasta.caminho(), {});
    EXPECT_EQ(u.lista(), std::vector<std::string>{"C"});
    EXPECT_EQ(Unidades::legenda("C"), "Drive C:");
    EXPECT_EQ(u.pasta("C"), pasta.caminho());
    EXPECT_TRUE(u.pronta("c"));
    EXPECT_FALSE(u.pronta("A"));
    EXPECT_FALSE(u.pronta("1"));
    EXPECT_EQ(u.capacidade("1"), 0u);
}

TEST(Unidades, RemoviveisViramAEB) {
    PastaDados a(true), b(true), c(true);
    Unidades u(c.caminho(), {a.caminho(), b.caminho()});
    EXPECT_EQ(u.lista(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(u.pasta("B"), b.caminho());
    std::ofstream(a / "x.txt") << "x";
    EXPECT_TRUE(u.algumArquivo("A"));
    EXPECT_FALSE(u.duasOuMaisEntradas("A"));
    std::ofstream(c / "x.txt") << "x";
    EXPECT_FALSE(u.algumArquivo("C")); // on the hard disk only .dec files count
    std::ofstream(c / "Kivo.DEC") << "x";
    EXPECT_TRUE(u.algumArquivo("C"));
    EXPECT_TRUE(u.arquivoPresente("C", "Kivo.DEC"));
}

TEST(Unidades, CancelarEDepoisNaoMostraOAvisoDeNovo) {
    PastaDados pasta(true);
    Unidades u(pasta.caminho(), {});
    teste::InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, "Disquete com problema ou não há disquete no drive A:", Botao::Cancelar)
        .espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao)
        .espera(TipoDialogo::Informacao, "Disquete com problema ou não há disquete no drive A:", Botao::Cancelar)
        .espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
    EXPECT_FALSE(u.esperaUnidade(ui, "A"));
}

TEST(Unidades, NumeroDoRecibo) {
    PastaDados pasta(true);
    auto dec = pasta / "Kivo2009_0000000000019100 01G.dec";
    struct Caso {
        std::string linha;
        std::string numero;
    };
    for (const auto& c : std::vector<Caso>{{"312345678901234", "390312345678"},
                                           {"5ABCDEFGHIJ", "5905ABCDEFGH"},
                                           {"987654321", "990987654321"},
                                           {"1234567890", ""}}) {
        std::ofstream(pasta / "Kivo2009_0000000000019100 01G.rec") << c.linha << "\r\nsegunda linha\r\n";
        EXPECT_EQ(NumeroRecibo(dec), c.numero) << c.linha;
    }
    std::filesystem::remove(pasta / "Kivo2009_0000000000019100 01G.rec");
    EXPECT_EQ(NumeroRecibo(dec), " ");
}
