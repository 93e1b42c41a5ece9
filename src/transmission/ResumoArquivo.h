#pragma once
// The three records of a declaration file that describe it: the header, the first establishment
// and the trailer. The trailer is read from the end of the file, so a large file is never read
// through to list it.

#include <filesystem>
#include <optional>
#include <string>

namespace tevora::transmission {

struct ResumoArquivo {
    std::string cabecalho;       // first line, without its line end (Windows-1252 bytes)
    std::string estabelecimento; // second line
    std::string fechamento;      // last line
};

// Nothing when the file cannot be read or holds no line at all.
std::optional<ResumoArquivo> LeResumoArquivo(const std::filesystem::path& arquivo);

// Characters `inicio` to `fim` (1-based) of a record; blanks where the record is shorter.
std::string Posicoes(const std::string& registro, int inicio, int fim);

} // namespace tevora::transmission
