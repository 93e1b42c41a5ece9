#pragma once
// Reads a file in blocks into a buffer that always holds at least three records, so that
// records are addressed in place and only the unread remainder moves when a block is added.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::fileformat {

class LeitorBlocos {
public:
    static constexpr std::size_t kBloco = 32766;

    LeitorBlocos() = default;
    ~LeitorBlocos();
    LeitorBlocos(const LeitorBlocos&) = delete;
    LeitorBlocos& operator=(const LeitorBlocos&) = delete;

    // Opens the file and sizes the buffer: the whole file (and never less than three records)
    // for a file of at most one block, one block plus a byte for a larger one.
    bool abre(const std::filesystem::path& arquivo, std::size_t tamanhoMinimo);
    void fecha();

    // Moves the unread remainder to the start and reads the next block behind it. False on a
    // read error.
    bool enche();

    std::string_view resto() const { return {buffer_.data() + inicio_, fim_ - inicio_}; }
    void avanca(std::size_t n) { inicio_ += n; }
    bool esgotado() const { return lidos_ >= tamanho_; }
    std::uint64_t tamanho() const { return tamanho_; }

private:
    std::FILE* arquivo_ = nullptr;
    std::vector<char> buffer_;
    std::size_t inicio_ = 0, fim_ = 0;
    std::uint64_t tamanho_ = 0, lidos_ = 0;
};

// Copies `origem` to `destino` in blocks of at most the same size, calling
// `aCadaBloco(copiados, total)` after each. False when the source cannot be read or the copy cannot be written; no copy
// is left behind then. When it was the copy that could not be written, `motivoGravacao` (if given)
// gets the system's reason.
bool copiaEmBlocos(const std::filesystem::path& origem, const std::filesystem::path& destino,
                   const std::function<void(std::uint64_t, std::uint64_t)>& aCadaBloco,
                   std::string* motivoGravacao = nullptr);

} // namespace tevora::fileformat
