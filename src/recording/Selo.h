#pragma once
// The seal of a declaration file: 32 characters over the whole file, written over positions
// 519-550 of its last record. The value does not depend on those 32 bytes, so a sealed file
// checks against its own seal, and any other change to the file breaks it.

#include <filesystem>
#include <optional>
#include <string>

namespace tevora::recording {

inline constexpr long kDistanciaSeloDoFim = 34; // the seal begins 34 bytes before the file's end
inline constexpr int kTamanhoSelo = 32;

// The 32 upper-case hexadecimal characters for the file (MD5 of its bytes with the seal's place
// read as blanks); empty when the file cannot be read.
std::optional<std::string> hashFileGenerate(const std::filesystem::path& arquivo);

// Seals a closed file; false on an input/output error.
bool GravaHash(const std::filesystem::path& arquivo);

// True when the 32 characters stored 34 bytes before the end equal the file's seal.
bool ComparaHash(const std::filesystem::path& arquivo);

} // namespace tevora::recording
