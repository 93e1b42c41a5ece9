#include "recording/Escritor.h"

namespace tevora::recording {

EscritorArquivo::~EscritorArquivo() { fecha(); }

bool EscritorArquivo::abre(const std::filesystem::path& arquivo) {
    fecha();
    f_ = std::fopen(arquivo.c_str(), "wb");
    return f_ != nullptr;
}

bool EscritorArquivo::escreve(std::string_view bytes) {
    return f_ && std::fwrite(bytes.data(), 1, bytes.size(), f_) == bytes.size();
}

bool EscritorArquivo::fecha() {
    if (!f_) return true;
    bool ok = std::fflush(f_) == 0;
    ok = std::fclose(f_) == 0 && ok;
    f_ = nullptr;
    return ok;
}

} // namespace tevora::recording
