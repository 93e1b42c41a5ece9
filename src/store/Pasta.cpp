#include "store/Pasta.h"

#include "store/Definicoes.h"

#include <system_error>

namespace tevora::store {

std::optional<std::filesystem::path> localizaSemCaixa(const std::filesystem::path& pasta, std::string_view nome) {
    std::error_code ec;
    auto exato = pasta / std::string(nome);
    if (std::filesystem::is_regular_file(exato, ec)) return exato;
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (mesmoNome(it->path().filename().string(), nome) && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

bool removeSemCaixa(const std::filesystem::path& pasta, std::string_view nome) {
    auto p = localizaSemCaixa(pasta, nome);
    if (!p) return false;
    std::error_code ec;
    return std::filesystem::remove(*p, ec);
}

} // namespace tevora::store
