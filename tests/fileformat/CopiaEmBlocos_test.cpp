// The work copy of a declaration file: the same bytes, progress after every block up to the whole,
// whether the kernel copies them or (from another file system) they pass through the program.

#include "fileformat/LeitorBlocos.h"
#include "support/Conteudo.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace tevora;
namespace fs = std::filesystem;

namespace {

std::string bytesDeTeste(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return s;
}

void copiaEConfere(const fs::path& origem, const fs::path& destino, const std::string& bytes) {
    {
        std::ofstream out(origem, std::ios::binary);
        out << bytes;
    }
    std::vector<std::uint64_t> avisos;
    ASSERT_TRUE(fileformat::copiaEmBlocos(origem, destino, [&](std::uint64_t feitos, std::uint64_t total) {
        EXPECT_EQ(total, bytes.size());
        avisos.push_back(feitos);
    }));
    EXPECT_EQ(teste::ConteudoDe(destino), bytes);
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), bytes.size());
    for (size_t i = 1; i < avisos.size(); ++i) {
        EXPECT_GT(avisos[i], avisos[i - 1]);
        EXPECT_LE(avisos[i] - avisos[i - 1], fileformat::LeitorBlocos::kBloco);
    }
}

} // namespace

TEST(CopiaEmBlocos, MesmosBytesComProgressoAteOFim) {
    teste::PastaDados pasta(true);
    // Several blocks and a part of one, and a file already there that is replaced whole.
    const std::string bytes = bytesDeTeste(fileformat::LeitorBlocos::kBloco * 3 + 1234);
    {
        std::ofstream velho(pasta / "COPIA.$$$", std::ios::binary);
        velho << std::string(fileformat::LeitorBlocos::kBloco * 5, 'x');
    }
    copiaEConfere(pasta / "ORIGEM.DEC", pasta / "COPIA.$$$", bytes);
}

TEST(CopiaEmBlocos, DeOutroSistemaDeArquivos) {
    // Memory-backed files are another file system than the data folder's on most machines.
    const fs::path memoria = "/dev/shm";
    std::error_code ec;
    if (!fs::is_directory(memoria, ec)) GTEST_SKIP() << "sem /dev/shm";
    teste::PastaDados pasta(true);
    const fs::path origem = memoria / ("tevora-copia-" + std::to_string(::getpid()) + ".dec");
    copiaEConfere(origem, pasta / "COPIA.$$$", bytesDeTeste(fileformat::LeitorBlocos::kBloco * 2 + 17));
    fs::remove(origem, ec);
}

TEST(CopiaEmBlocos, OrigemQueNaoExisteNaoDeixaCopia) {
    teste::PastaDados pasta(true);
    EXPECT_FALSE(
        fileformat::copiaEmBlocos(pasta / "NAOEXISTE.DEC", pasta / "COPIA.$$$", [](std::uint64_t, std::uint64_t) {}));
    EXPECT_FALSE(fs::exists(pasta / "COPIA.$$$"));
}
