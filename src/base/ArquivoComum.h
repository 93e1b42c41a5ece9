#pragma once
// Input files are read only when they are regular files. A FIFO, a terminal or a device named as
// a declaration, receipt or archive would make a plain open or read wait for ever (holding the
// data folder's lock the while); a folder would be "read" as nothing. The file is opened without
// waiting and looked at before a byte is read.

#include <filesystem>
#include <optional>
#include <string>

namespace tevora {

inline constexpr const char* kNaoEArquivoComum = "não é um arquivo comum";

// A descriptor open for reading (reads block again as usual), or -1 with the reason in
// `motivo`: kNaoEArquivoComum, or the system's reason ("No such file or directory").
int AbreArquivoComum(const std::filesystem::path& arquivo, std::string& motivo);

// Why `arquivo` cannot be read as a regular file; empty when it can.
std::optional<std::string> MotivoIlegivel(const std::filesystem::path& arquivo);

} // namespace tevora
