#pragma once
// What every command that uses a data folder does before and around its work: it takes the
// folder's lock (or stops at once with 75, touching nothing), checks the folder as the
// program's start-up does (78 naming the faulty file), removes what killed runs left, and turns
// a failure of the store into one line and 74.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tevora::cli {

int NaPastaDeDados(const std::string& comando, const std::filesystem::path& dados, const std::function<int()>& corpo);

// Tries to create a file in `destino`; on failure prints why and gives 73.
std::optional<int> ConfereDestino(const std::string& comando, const std::filesystem::path& destino);

// The text with its control bytes (C0, DEL, C1) shown as \xNN, so that input never reaches the
// terminal raw.
std::string Visivel(std::string_view texto);

} // namespace tevora::cli
