/*
 * Opens an input path without waiting, refuses anything fstat does not report as a regular file,
 * then restores blocking reads; MotivoIlegivel reuses that open only for its reason.
 */
#include "base/ArquivoComum.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevora {

int AbreArquivoComum(const std::filesystem::path& arquivo, std::string& motivo) {
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    int fd = ::open(arquivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        motivo = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        motivo = kNaoEArquivoComum;
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> MotivoIlegivel(const std::filesystem::path& arquivo) {
    std::string motivo;
    int fd = AbreArquivoComum(arquivo, motivo);
    if (fd < 0) return motivo;
    ::close(fd);
    return std::nullopt;
}

} // namespace tevora
