#include "store/LinhasGuardadas.h"

#include <cstring>

namespace tevora::store {

// A row is its columns in order, each as two bytes of length (low byte first) and its text.

LinhasGuardadas::LinhasGuardadas(const std::filesystem::path& pasta) : arquivo_(pasta) {
    completas_ = arquivo_.aberto();
}

void LinhasGuardadas::guarda(const Registro& linha) {
    if (!completas_) return;
    const auto quantas = static_cast<std::int64_t>(inicios_.size());
    if (quantas == 0)
        primeiro_ = linha.rid();
    else if (linha.rid() != primeiro_ + quantas)
        completas_ = false;
    if (!completas_) return;
    // The row's bytes are counted first and laid out in one buffer sized once.
    const auto& colunas = linha.colunas();
    vistas_.resize(linha.tamanho());
    size_t total = 0;
    for (size_t c = 0; c < vistas_.size(); ++c) {
        vistas_[c] = TextoGuardado(colunas[c], linha.valor(c));
        if (vistas_[c].size() > 0xFFFF) completas_ = false;
        total += 2 + vistas_[c].size();
    }
    if (!completas_) return;
    escrita_.resize(total);
    char* p = escrita_.data();
    for (std::string_view v : vistas_) {
        *p++ = static_cast<char>(v.size() & 0xFF);
        *p++ = static_cast<char>(v.size() >> 8);
        if (!v.empty()) std::memcpy(p, v.data(), v.size());
        p += v.size();
    }
    const std::uint64_t inicio = arquivo_.tamanho();
    if (!arquivo_.acrescenta(escrita_.data(), escrita_.size())) {
        completas_ = false;
        return;
    }
    inicios_.push_back(inicio);
}

bool LinhasGuardadas::prontas(std::int64_t linhas) {
    if (!completas_ || static_cast<std::int64_t>(inicios_.size()) != linhas) return false;
    if (!arquivo_.descarrega()) completas_ = false;
    return completas_;
}

bool LinhasGuardadas::le(std::int64_t rid, Registro& destino) const {
    const std::int64_t i = rid - primeiro_;
    if (!completas_ || i < 0 || i >= static_cast<std::int64_t>(inicios_.size())) return false;
    const auto k = static_cast<size_t>(i);
    const std::uint64_t inicio = inicios_[k];
    const std::uint64_t fim = k + 1 < inicios_.size() ? inicios_[k + 1] : arquivo_.tamanho();
    leitura_.resize(static_cast<size_t>(fim - inicio));
    if (!arquivo_.le(inicio, leitura_.data(), leitura_.size())) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(leitura_.data());
    size_t pos = 0;
    for (size_t c = 0; c < destino.tamanho(); ++c) {
        if (pos + 2 > leitura_.size()) return false;
        const size_t n = p[pos] | static_cast<size_t>(p[pos + 1]) << 8;
        pos += 2;
        if (pos + n > leitura_.size()) return false;
        destino.copiaValor(c, std::string_view(leitura_.data() + pos, n));
        pos += n;
    }
    if (pos != leitura_.size()) return false;
    destino.defineRid(rid);
    return true;
}

} // namespace tevora::store
