#pragma once
// Declaration files as the recording and the partition leave them in Transmite/: named
// Kivo2009_<inscription><prefix><volume>G.dec, sealed with "A " at positions 397-398, or
// partitioned with " P" and no seal.

#include "recording/Selo.h"
#include "support/Declaracao.h"

#include <filesystem>
#include <string>

namespace tevora::teste {

enum class Gravado { Selado, Particionado };

inline std::string NomeGravado(const std::string& volume = "01", const std::string& tipo = "G") {
    return std::string("Kivo2009_") + kCnpjA + "00" + volume + tipo + ".dec";
}

inline std::filesystem::path GravaArquivo(const std::filesystem::path& pasta, Declaracao d, Gravado g = Gravado::Selado,
                                          const std::string& nome = NomeGravado()) {
    d.poe(0, 397, g == Gravado::Selado ? "A " : " P");
    std::filesystem::create_directories(pasta);
    auto caminho = pasta / nome;
    d.grava(caminho);
    if (g == Gravado::Selado) recording::GravaHash(caminho);
    return caminho;
}

} // namespace tevora::teste
