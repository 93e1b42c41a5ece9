/*
 * Implements a scratch file with no name. The constructor creates it with mkstemp, unlinks it at
 * once and wraps the descriptor in a buffered stream. Appends go through that stdio buffer and add
 * to tamanho_. Reads use pread on the raw descriptor, which bypasses the buffer, so descarrega
 * must run before reading bytes just appended. Forward reads refill a window of up to kBloco
 * bytes.
 */
#include "store/ArquivoAuxiliar.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace tevora::store {

namespace {
constexpr size_t kBloco = 256 * 1024;
} // namespace

ArquivoAuxiliar::ArquivoAuxiliar(const std::filesystem::path& pasta) {
    std::string modelo = (pasta / "te8AuxXXXXXX").string();
    int fd = ::mkstemp(modelo.data());
    // On failure f_ stays null, so aberto() is false and every call returns false.
    if (fd < 0) return;
    ::unlink(modelo.c_str());
    f_ = ::fdopen(fd, "r+b");
    if (!f_) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    buffer_.resize(kBloco);
    std::setvbuf(f_, buffer_.data(), _IOFBF, buffer_.size());
}

ArquivoAuxiliar::~ArquivoAuxiliar() {
    if (f_) std::fclose(f_); // closes fd_ too
}

bool ArquivoAuxiliar::acrescenta(const void* bytes, size_t n) {
    if (!f_ || std::fwrite(bytes, 1, n, f_) != n) return false;
    tamanho_ += n;
    return true;
}

bool ArquivoAuxiliar::descarrega() { return f_ && std::fflush(f_) == 0; }

bool ArquivoAuxiliar::le(std::uint64_t posicao, void* destino, size_t n) const {
    if (!f_ || posicao + n > tamanho_) return false;
    auto* d = static_cast<char*>(destino);
    // A read counts as forward when it starts up to 256 KiB past the previous read's end: after a
    // read ending at 1000, one at 1500 qualifies.
    const bool adiante = posicao >= fimAnterior_ && posicao - fimAnterior_ < kBloco;
    fimAnterior_ = posicao + n;
    if (posicao >= inicioJanela_ && posicao + n <= inicioJanela_ + janela_.size()) {
        std::memcpy(d, janela_.data() + (posicao - inicioJanela_), n);
        return true;
    }
    // Rows taken out of order are read one by one: a window would mostly be read for nothing.
    if (!adiante || n >= kBloco) return leDoSistema(posicao, d, n);
    // The window is clamped to the bytes left. The size check above ensures that n fits in it.
    janela_.resize(static_cast<size_t>(std::min<std::uint64_t>(kBloco, tamanho_ - posicao)));
    inicioJanela_ = posicao;
    if (!leDoSistema(posicao, janela_.data(), janela_.size())) {
        janela_.clear();
        return false;
    }
    std::memcpy(d, janela_.data(), n);
    return true;
}

bool ArquivoAuxiliar::leDoSistema(std::uint64_t posicao, char* d, size_t n) const {
    size_t lidos = 0;
    while (lidos < n) {
        ssize_t k = ::pread(fd_, d + lidos, n - lidos, static_cast<off_t>(posicao + lidos));
        if (k < 0 && errno == EINTR) continue;
        // A zero return means end of file came before n bytes were read.
        if (k <= 0) return false;
        lidos += static_cast<size_t>(k);
    }
    return true;
}

} // namespace tevora::store
