#pragma once
// Advisory locks that keep other programs away from a table file: shared for ordinary
// opening, exclusive for index rebuilds and work copies.
//
// The engine itself holds POSIX record locks on the same files, and closing any descriptor
// of a file drops every such lock the process holds on it. A released lock's descriptor is
// therefore only closed once the engine no longer has the file open (see `Trava::anexado`).

#include <filesystem>

namespace tevora::store {

class Trava {
public:
    enum class Modo { Compartilhada, Exclusiva };

    Trava() = default;
    // Throws ErroStore(TabelaOcupada) when another holder's lock conflicts.
    Trava(const std::filesystem::path& arquivo, Modo modo);
    ~Trava();
    Trava(Trava&& o) noexcept;
    Trava& operator=(Trava&& o) noexcept;
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

    Modo modo() const { return modo_; }
    // Changes the lock held; throws ErroStore(TabelaOcupada) on conflict and keeps the old one.
    void muda(Modo modo);
    void libera();

    // The engine's count of open handles on a file, so that descriptors are closed safely.
    struct IdArquivo {
        unsigned long long dispositivo = 0, inode = 0;
        bool valido = false;
    };
    static IdArquivo anexado(const std::filesystem::path& arquivo);
    static void desanexado(const IdArquivo& id);

private:
    int fd_ = -1;
    Modo modo_ = Modo::Compartilhada;
    std::filesystem::path arquivo_;
};

} // namespace tevora::store
