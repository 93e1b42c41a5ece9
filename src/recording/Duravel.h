#pragma once
// Files that survive a power cut once the run says they are written, and the temporary names
// volumes carry until then.

#include <filesystem>
#include <string>

namespace tevora::recording {

// Forces the file's bytes to the disk; false (errno set) on failure.
bool SincronizaArquivo(const std::filesystem::path& arquivo);
// Forces the folder's entries (a rename into it) to the disk.
bool SincronizaPasta(const std::filesystem::path& pasta);

// ".<nome>.<pid>.gravando": the name a volume has while its run has not ended.
std::filesystem::path NomeTemporario(const std::filesystem::path& definitivo);
// Removes the temporary volumes of `pasta` whose process no longer exists; returns how many.
int RemoveVolumesAbandonados(const std::filesystem::path& pasta);

} // namespace tevora::recording
