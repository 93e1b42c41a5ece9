#include "fileformat/LeitorBlocos.h"

#include "base/ArquivoComum.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevora::fileformat {

LeitorBlocos::~LeitorBlocos() { fecha(); }

void LeitorBlocos::fecha() {
    if (arquivo_) std::fclose(arquivo_);
    arquivo_ = nullptr;
}

bool LeitorBlocos::abre(const std::filesystem::path& arquivo, std::size_t tamanhoMinimo) {
    fecha();
    std::string motivo;
    int fd = AbreArquivoComum(arquivo, motivo);
    if (fd < 0) return false;
    arquivo_ = ::fdopen(fd, "rb");
    if (!arquivo_) {
        ::close(fd);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fecha();
        return false;
    }
    tamanho_ = static_cast<std::uint64_t>(st.st_size);
    lidos_ = 0;
    inicio_ = fim_ = 0;
    std::size_t capacidade =
        tamanho_ <= kBloco ? std::max<std::size_t>(static_cast<std::size_t>(tamanho_) + 1, tamanhoMinimo) : kBloco + 1;
    buffer_.assign(capacidade, '\0');
    return true;
}

bool LeitorBlocos::enche() {
    std::size_t resta = fim_ - inicio_;
    if (inicio_ > 0 && resta > 0) std::memmove(buffer_.data(), buffer_.data() + inicio_, resta);
    inicio_ = 0;
    fim_ = resta;
    if (!arquivo_ || esgotado()) return true;
    std::size_t pedir = std::min(kBloco, buffer_.size() - fim_);
    while (pedir > 0 && !esgotado()) {
        std::size_t n = std::fread(buffer_.data() + fim_, 1, pedir, arquivo_);
        fim_ += n;
        lidos_ += n;
        pedir -= n;
        if (n == 0) {
            if (std::ferror(arquivo_)) return false;
            // The file ended before the size it had when opened: nothing more will come.
            tamanho_ = lidos_;
        }
    }
    return true;
}

namespace {

bool escreveTudo(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// The errors of a copy the kernel will not make between these two files (another file system, an
// old kernel, a file system without it): the bytes are then read and written here.
bool semCopiaPeloSistema(int erro) { return erro == EXDEV || erro == ENOSYS || erro == EINVAL || erro == EOPNOTSUPP; }

// What the system says when the copy has no room, whichever side of a copy by the system failed.
bool faltaEspaco(int erro) { return erro == ENOSPC || erro == EFBIG || erro == EDQUOT || erro == EROFS; }

} // namespace

bool copiaEmBlocos(const std::filesystem::path& origem, const std::filesystem::path& destino,
                   const std::function<void(std::uint64_t, std::uint64_t)>& aCadaBloco, std::string* motivoGravacao) {
    auto naGravacao = [&] {
        if (motivoGravacao) *motivoGravacao = std::strerror(errno);
    };
    std::string motivo;
    const int de = AbreArquivoComum(origem, motivo);
    if (de < 0) return false;
    struct stat st {};
    if (::fstat(de, &st) != 0) {
        ::close(de);
        return false;
    }
    const auto total = static_cast<std::uint64_t>(st.st_size);
    const int para = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (para < 0) {
        naGravacao();
        ::close(de);
        return false;
    }
    // The kernel copies the bytes itself when it can, without bringing them through this process.
    bool peloSistema = true;
    std::vector<char> bloco;
    std::uint64_t feitos = 0;
    bool ok = true;
    for (;;) {
        ssize_t n;
        if (peloSistema) {
            n = ::copy_file_range(de, nullptr, para, nullptr, LeitorBlocos::kBloco, 0);
            if (n < 0 && feitos == 0 && semCopiaPeloSistema(errno)) {
                peloSistema = false;
                continue;
            }
        } else {
            bloco.resize(LeitorBlocos::kBloco);
            n = ::read(de, bloco.data(), bloco.size());
            if (n > 0 && !escreveTudo(para, bloco.data(), static_cast<std::size_t>(n))) {
                naGravacao();
                ok = false;
                break;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (peloSistema && faltaEspaco(errno)) naGravacao();
            ok = false;
            break;
        }
        if (n == 0) break;
        feitos += static_cast<std::uint64_t>(n);
        aCadaBloco(feitos, total);
    }
    ::close(de);
    if (::close(para) != 0 && ok) {
        naGravacao();
        ok = false;
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(destino, ec);
    }
    return ok;
}

} // namespace tevora::fileformat
