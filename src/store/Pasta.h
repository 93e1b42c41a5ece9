#pragma once
// File names in the data folder are matched without regard to case.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tevora::store {

// The path of the entry of `pasta` whose name equals `nome` ignoring case; empty when none.
std::optional<std::filesystem::path> localizaSemCaixa(const std::filesystem::path& pasta, std::string_view nome);

// Removes the file whatever the case of its name; true when a file was removed.
bool removeSemCaixa(const std::filesystem::path& pasta, std::string_view nome);

} // namespace tevora::store
