/*
 * Writes a volume through a stdio stream with a large buffer of its own. Each failure stores
 * strerror(errno) in motivo_ and returns false.
 */
#include "recording/Escritor.h"

#include <cerrno>
#include <cstring>

namespace tevora::recording {

EscritorArquivo::~EscritorArquivo() { fecha(); }

bool EscritorArquivo::falhou() {
    motivo_ = std::strerror(errno);
    return false;
}

bool EscritorArquivo::abre(const std::filesystem::path& arquivo) {
    fecha();
    f_ = std::fopen(arquivo.c_str(), "wb");
    if (!f_) return falhou();
    constexpr size_t kBuffer = 256 * 1024;
    // Allocated once and kept across reopenings. setvbuf is called before any write, as stdio
    // requires. The buffer member is destroyed after the destructor's fecha has closed the stream.
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBuffer);
    std::setvbuf(f_, buffer_.get(), _IOFBF, kBuffer);
    return true;
}

bool EscritorArquivo::escreve(std::string_view bytes) {
    if (!f_) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), f_) == bytes.size() ? true : falhou();
}

bool EscritorArquivo::fecha() {
    if (!f_) return true;
    // A failed flush is recorded, but the stream is still closed and f_ cleared, so a later fecha
    // returns true.
    bool ok = std::fflush(f_) == 0 || falhou();
    ok = std::fclose(f_) == 0 ? ok : falhou();
    f_ = nullptr;
    return ok;
}

} // namespace tevora::recording
