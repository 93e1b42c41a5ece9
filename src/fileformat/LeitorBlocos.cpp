#include "fileformat/LeitorBlocos.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace tevora::fileformat {

LeitorBlocos::~LeitorBlocos() { fecha(); }

void LeitorBlocos::fecha() {
    if (arquivo_) std::fclose(arquivo_);
    arquivo_ = nullptr;
}

bool LeitorBlocos::abre(const std::filesystem::path& arquivo, std::size_t tamanhoMinimo) {
    fecha();
    arquivo_ = std::fopen(arquivo.c_str(), "rb");
    if (!arquivo_) return false;
    struct stat st {};
    if (::fstat(::fileno(arquivo_), &st) != 0 || !S_ISREG(st.st_mode)) {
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

bool copiaEmBlocos(const std::filesystem::path& origem, const std::filesystem::path& destino,
                   const std::function<void(std::uint64_t, std::uint64_t)>& aCadaBloco) {
    std::FILE* in = std::fopen(origem.c_str(), "rb");
    if (!in) return false;
    struct stat st {};
    if (::fstat(::fileno(in), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(in);
        return false;
    }
    auto total = static_cast<std::uint64_t>(st.st_size);
    std::FILE* out = std::fopen(destino.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    std::vector<char> bloco(LeitorBlocos::kBloco);
    std::uint64_t feitos = 0;
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(bloco.data(), 1, bloco.size(), in);
        if (n > 0 && std::fwrite(bloco.data(), 1, n, out) != n) {
            ok = false;
            break;
        }
        feitos += n;
        aCadaBloco(feitos, total);
        if (n < bloco.size()) {
            ok = !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(destino, ec);
    }
    return ok;
}

} // namespace tevora::fileformat
