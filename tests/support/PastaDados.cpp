#include "support/PastaDados.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tevora::teste {

PastaDados::PastaDados(bool vazia) {
    std::string modelo = (std::filesystem::temp_directory_path() / "tevora-teste-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    caminho_ = modelo;
    if (!vazia) {
        for (const auto& e : std::filesystem::directory_iterator(TEVORA_DADOS_MODELO))
            if (e.path().filename().string()[0] != '.')
                std::filesystem::copy_file(e.path(), caminho_ / e.path().filename());
    }
}

PastaDados::~PastaDados() {
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

} // namespace tevora::teste
