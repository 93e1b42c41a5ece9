#pragma once
// What every command that uses a data folder does before and around its work: it takes the
// folder's lock (or stops at once with 75, touching nothing), finishes a restore a killed run
// left half-done (74 when it cannot), checks the folder as the
// program's start-up does (78 naming the faulty file), removes what killed runs left, and turns
// a failure of the store into one line and 74.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tevora::cli {

// `substituidas`: the tables the command replaces whole, whose damage does not stop it (see
// shell::DiagnosticaPastaDados).
int NaPastaDeDados(const std::string& comando, const std::filesystem::path& dados, const std::function<int()>& corpo,
                   const std::vector<std::string>& substituidas = {});

// Tries to create a file in `destino`; on failure prints why and gives 73.
std::optional<int> ConfereDestino(const std::string& comando, const std::filesystem::path& destino);

// Whether the input file can be read, a regular file opened without waiting; on failure prints
// "não foi possível ler ARQUIVO: motivo" and gives 2.
std::optional<int> ConfereEntrada(const std::string& comando, const std::filesystem::path& arquivo);

// The text with its control bytes (C0, DEL, C1) shown as \xNN, so that input never reaches the
// terminal raw.
std::string Visivel(std::string_view texto);

} // namespace tevora::cli
