#include "store/ArquivoAuxiliar.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace tevora::store {

ArquivoAuxiliar::ArquivoAuxiliar(const std::filesystem::path& pasta) {
    std::string modelo = (pasta / "te8AuxXXXXXX").string();
    int fd = ::mkstemp(modelo.data());
    if (fd < 0) return;
    ::unlink(modelo.c_str());
    f_ = ::fdopen(fd, "r+b");
    if (!f_) {
        ::close(fd);
        return;
    }
    fd_ = fd;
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
    size_t lidos = 0;
    while (lidos < n) {
        ssize_t k = ::pread(fd_, d + lidos, n - lidos, static_cast<off_t>(posicao + lidos));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        lidos += static_cast<size_t>(k);
    }
    return true;
}

} // namespace tevora::store
