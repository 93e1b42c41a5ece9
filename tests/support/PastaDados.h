#pragma once
// A private copy of the installation's data folder for one test.

#include <filesystem>
#include <string>

namespace tevora::teste {

class PastaDados {
public:
    // A copy of the DADOS/ built from data/ (or an empty folder when `vazia`).
    explicit PastaDados(bool vazia = false);
    ~PastaDados();
    PastaDados(const PastaDados&) = delete;
    PastaDados& operator=(const PastaDados&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

} // namespace tevora::teste
