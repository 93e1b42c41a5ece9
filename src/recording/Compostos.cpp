#include "recording/Compostos.h"

#include "recording/Registros.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace tevora::recording {

namespace {
constexpr auto kTamanho = static_cast<size_t>(fileformat::kTamanhoRegistro);
} // namespace

RegistrosCompostos::RegistrosCompostos(const std::filesystem::path& pasta) {
    fileformat::CarregaLayoutAtual(layout_);
    std::string modelo = (pasta / "te8RegXXXXXX").string();
    fd_ = ::mkstemp(modelo.data());
    if (fd_ < 0) {
        completos_ = false;
        return;
    }
    ::unlink(modelo.c_str());
    f_ = ::fdopen(fd_, "r+b");
    if (!f_) {
        ::close(fd_);
        fd_ = -1;
        completos_ = false;
    }
}

RegistrosCompostos::~RegistrosCompostos() {
    if (f_) std::fclose(f_); // closes fd_ too
}

void RegistrosCompostos::guarda(const store::Registro& vinculo) {
    if (!completos_) return;
    if (quantos_ == 0) {
        primeiro_ = vinculo.rid();
        mapa_ = mapaColunas(layout_.dois, vinculo.colunas());
    } else if (vinculo.rid() != primeiro_ + quantos_) {
        completos_ = false;
        return;
    }
    std::string r = compoeAntesDeGuardar(layout_.dois, vinculo, mapa_);
    if (std::fwrite(r.data(), 1, kTamanho, f_) != kTamanho) {
        completos_ = false;
        return;
    }
    ++quantos_;
}

bool RegistrosCompostos::prontos(std::int64_t linhas) {
    if (!completos_ || quantos_ != linhas) return false;
    if (std::fflush(f_) != 0) completos_ = false;
    return completos_;
}

bool RegistrosCompostos::le(std::int64_t rid, std::string& registro) const {
    std::int64_t i = rid - primeiro_;
    if (!completos_ || i < 0 || i >= quantos_) return false;
    registro.reserve(kTamanho + 2);
    registro.resize(kTamanho);
    auto posicao = static_cast<off_t>(i) * static_cast<off_t>(kTamanho);
    size_t lidos = 0;
    while (lidos < kTamanho) {
        ssize_t n = ::pread(fd_, registro.data() + lidos, kTamanho - lidos, posicao + static_cast<off_t>(lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        lidos += static_cast<size_t>(n);
    }
    return true;
}

} // namespace tevora::recording
