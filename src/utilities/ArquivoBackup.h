#pragma once
// Reading a backup archive from outside: its title, and entries checked before anything is
// written. Only plain names of the three tables are accepted; a folder, a link, "..", an
// absolute path, an encrypted entry, a name given twice or contents that would expand past the
// bound refuse the whole archive.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace tevora::utilitarios {

struct EntradaBackup {
    std::string nome;      // as stored ("BD8EMP.DB")
    std::uint64_t tamanho; // uncompressed size
    std::uint64_t indice;  // position in the archive
    bool doStore;          // a table or index file; other extensions are not restored
};

class ArquivoBackup {
public:
    enum class Falha { Nenhuma, NaoEArquivo, EntradaRecusada, ExpansaoExcessiva, FaltaTabela, Leitura };

    static ArquivoBackup abre(const std::filesystem::path& arquivo);
    // Over bytes in memory (kept by the caller while the archive is used).
    static ArquivoBackup abreMemoria(const void* dados, std::size_t tamanho);
    ~ArquivoBackup();
    ArquivoBackup(ArquivoBackup&& o) noexcept;
    ArquivoBackup& operator=(ArquivoBackup&&) = delete;
    ArquivoBackup(const ArquivoBackup&) = delete;
    ArquivoBackup& operator=(const ArquivoBackup&) = delete;

    bool aberto() const { return zip_ != nullptr; }
    // The archive's comment, where the backup keeps its title.
    std::string titulo() const;
    // Checks every entry; the total of the sizes the entries declare must stay within `limite`.
    Falha confere(std::uint64_t limite);
    // Entries that passed `confere`.
    const std::vector<EntradaBackup>& entradas() const { return entradas_; }
    std::uint64_t totalDeclarado() const { return total_; }

    // Hands the entry's contents to `escreve` block by block (false from it stops). Fails when
    // the contents do not match the declared size or checksum.
    bool extrai(const EntradaBackup& e, const std::function<bool(const char*, std::size_t)>& escreve);
    const std::string& erro() const { return erro_; }

private:
    explicit ArquivoBackup(zip* z, std::string erro) : zip_(z), erro_(std::move(erro)) {}

    zip* zip_ = nullptr;
    std::vector<EntradaBackup> entradas_;
    std::uint64_t total_ = 0;
    std::string erro_;
};

} // namespace tevora::utilitarios
