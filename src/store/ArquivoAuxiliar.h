#pragma once
// A scratch file with no name in a folder: it is removed as soon as it is created, so a run that
// is killed leaves nothing behind, and it is gone when closed. Appends go through a buffer;
// reads take bytes at any offset once the appended ones are handed to the system. Reads that go
// forward through the file are served from a window read ahead, one system call for many.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tevora::store {

class ArquivoAuxiliar {
public:
    explicit ArquivoAuxiliar(const std::filesystem::path& pasta);
    ~ArquivoAuxiliar();
    ArquivoAuxiliar(const ArquivoAuxiliar&) = delete;
    ArquivoAuxiliar& operator=(const ArquivoAuxiliar&) = delete;

    bool aberto() const { return f_ != nullptr; }
    // False when the file could not be created or the bytes written.
    bool acrescenta(const void* bytes, size_t n);
    std::uint64_t tamanho() const { return tamanho_; }
    // Hands the appended bytes to the system, for `le`.
    bool descarrega();
    // `n` bytes from `posicao`; false when they cannot all be read.
    bool le(std::uint64_t posicao, void* destino, size_t n) const;

private:
    bool leDoSistema(std::uint64_t posicao, char* destino, size_t n) const;

    std::FILE* f_ = nullptr;
    int fd_ = -1;
    std::uint64_t tamanho_ = 0;
    std::vector<char> buffer_;
    mutable std::vector<char> janela_;
    mutable std::uint64_t inicioJanela_ = 0, fimAnterior_ = 0;
};

} // namespace tevora::store
