/*
 * Makes a volume durable and names it while it is being written. fsync is applied through a
 * descriptor opened on the file or on its folder. A temporary name embeds the writing process's
 * id, which lets RemoveVolumesAbandonados tell the leftovers of dead runs from files still in use.
 */
#include "recording/Duravel.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tevora::recording {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSufixo = ".gravando";

// The descriptor is opened only to call fsync. errno is saved across close so the caller sees
// fsync's error rather than close's.
bool sincroniza(const fs::path& p, int modo) {
    int fd = ::open(p.c_str(), modo | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int erro = errno;
    ::close(fd);
    errno = erro;
    return ok;
}

} // namespace

bool SincronizaArquivo(const fs::path& arquivo) { return sincroniza(arquivo, O_RDONLY); }

bool SincronizaPasta(const fs::path& pasta) { return sincroniza(pasta, O_RDONLY | O_DIRECTORY); }

fs::path NomeTemporario(const fs::path& definitivo) {
    // E.g. "/d/x.dec" written by process 4321 becomes "/d/.x.dec.4321.gravando".
    return definitivo.parent_path() /
           ("." + definitivo.filename().string() + "." + std::to_string(::getpid()) + std::string(kSufixo));
}

int RemoveVolumesAbandonados(const fs::path& pasta) {
    int removidos = 0;
    std::error_code ec;
    // An error while listing the folder ends the scan quietly, and a failed removal is simply not
    // counted.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (nome.size() <= kSufixo.size() + 2 || nome[0] != '.' ||
            nome.compare(nome.size() - kSufixo.size(), kSufixo.size(), kSufixo) != 0)
            continue;
        std::string semSufixo = nome.substr(0, nome.size() - kSufixo.size());
        auto ponto = semSufixo.rfind('.');
        if (ponto == std::string::npos) continue;
        char* fimNumero = nullptr;
        long pid = std::strtol(semSufixo.c_str() + ponto + 1, &fimNumero, 10);
        // Names whose id is not a whole positive number are skipped, and so are this process's own
        // files.
        if (pid <= 0 || *fimNumero != '\0' || pid == ::getpid()) continue;
        // Signal 0 only probes whether the process exists. A file is removed only on ESRCH; any
        // other error, such as EPERM for a live process of another user, keeps it.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code e2;
        if (fs::remove(it->path(), e2)) ++removidos;
    }
    return removidos;
}

} // namespace tevora::recording
