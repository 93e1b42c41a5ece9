#include "store/Trava.h"

#include "store/Erro.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tevora::store {

namespace {

using Inode = std::pair<dev_t, ino_t>;

struct EstadoInode {
    int anexos = 0;
    std::vector<int> aFechar;
};

std::map<Inode, EstadoInode>& estados() {
    static std::map<Inode, EstadoInode> m;
    return m;
}

bool inodeDe(const std::filesystem::path& p, Inode& r) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    r = {st.st_dev, st.st_ino};
    return true;
}

bool inodeDeFd(int fd, Inode& r) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    r = {st.st_dev, st.st_ino};
    return true;
}

int operacao(Trava::Modo m) { return (m == Trava::Modo::Exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB; }

[[noreturn]] void ocupada(const std::filesystem::path& p) {
    throw ErroStore(codigo::TabelaOcupada, "Table is busy: " + p.filename().string());
}

} // namespace

Trava::Trava(const std::filesystem::path& arquivo, Modo modo) : modo_(modo), arquivo_(arquivo) {
    fd_ = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw ErroStore(codigo::ArquivoAusente,
                        "Não foi possível abrir " + arquivo.string() + ": " + std::strerror(errno));
    if (::flock(fd_, operacao(modo)) != 0) {
        ::close(fd_);
        fd_ = -1;
        ocupada(arquivo);
    }
}

Trava::~Trava() { libera(); }

Trava::Trava(Trava&& o) noexcept : fd_(std::exchange(o.fd_, -1)), modo_(o.modo_), arquivo_(std::move(o.arquivo_)) {}

Trava& Trava::operator=(Trava&& o) noexcept {
    if (this != &o) {
        libera();
        fd_ = std::exchange(o.fd_, -1);
        modo_ = o.modo_;
        arquivo_ = std::move(o.arquivo_);
    }
    return *this;
}

void Trava::muda(Modo modo) {
    if (fd_ < 0 || modo == modo_) return;
    if (::flock(fd_, operacao(modo)) != 0) {
        // A failed conversion may have dropped the old lock: take it back.
        ::flock(fd_, operacao(modo_));
        ocupada(arquivo_);
    }
    modo_ = modo;
}

void Trava::libera() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    Inode ino;
    if (inodeDeFd(fd_, ino)) {
        auto it = estados().find(ino);
        if (it != estados().end() && it->second.anexos > 0) {
            it->second.aFechar.push_back(fd_);
            fd_ = -1;
            return;
        }
    }
    ::close(fd_);
    fd_ = -1;
}

Trava::IdArquivo Trava::anexado(const std::filesystem::path& arquivo) {
    Inode ino;
    if (!inodeDe(arquivo, ino)) return {};
    ++estados()[ino].anexos;
    return {static_cast<unsigned long long>(ino.first), static_cast<unsigned long long>(ino.second), true};
}

void Trava::desanexado(const IdArquivo& id) {
    if (!id.valido) return;
    auto it = estados().find(Inode{static_cast<dev_t>(id.dispositivo), static_cast<ino_t>(id.inode)});
    if (it == estados().end()) return;
    if (--it->second.anexos <= 0) {
        for (int fd : it->second.aFechar) ::close(fd);
        estados().erase(it);
    }
}

} // namespace tevora::store
