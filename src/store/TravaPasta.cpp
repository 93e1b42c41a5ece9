#include "store/TravaPasta.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tevora::store {

namespace {

std::string leDono(int fd) {
    char buf[256];
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string s(buf, static_cast<size_t>(n));
    if (auto fim = s.find('\n'); fim != std::string::npos) s.resize(fim);
    // The file is outside input: only printable text of it reaches the user.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}

} // namespace

TravaPasta::TravaPasta(const std::filesystem::path& pasta, const std::string& quem) : pasta_(pasta) {
    auto arquivo = pasta / kArquivoTravaPasta;
    fd_ = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        motivo_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        if (e == EWOULDBLOCK) {
            situacao_ = Situacao::Ocupada;
            dono_ = leDono(fd_);
        } else {
            motivo_ = std::strerror(e);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    situacao_ = Situacao::Obtida;
    std::string linha = quem + ", processo " + std::to_string(::getpid()) + "\n";
    // Who holds the folder is a courtesy to the one refused: failing to say it changes nothing.
    if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, linha.data(), linha.size(), 0) < 0) dono_.clear();
}

TravaPasta::~TravaPasta() {
    if (fd_ < 0) return;
    // The file stays: removing it would let a third run lock a new file while a second still
    // holds the old one open.
    ::close(fd_);
}

std::string TravaPasta::mensagem() const {
    if (situacao_ == Situacao::Falhou)
        return "Não foi possível usar a pasta de dados \"" + pasta_.string() + "\": " + motivo_ + ".";
    return MensagemPastaEmUso(pasta_, dono_);
}

std::string MensagemPastaEmUso(const std::filesystem::path& pasta, const std::string& dono) {
    return "A pasta de dados \"" + pasta.string() + "\" está em uso por outro programa" +
           (dono.empty() ? std::string() : " (" + dono + ")") + ".";
}

} // namespace tevora::store
