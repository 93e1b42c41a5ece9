#pragma once
// What backup and restore share: the names of the archive, the files of the store it holds, the
// work folder and the free space of a folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::utilitarios {

// The archive's title, kept as its comment: "Kivo" and the base year.
std::string TituloBackup(const std::string& anoBase);
// "Kivo" + base year + "_backup.bkp", offered in the data folder.
std::string NomePadraoBackup(const std::string& anoBase);
// "Kivo" + base year + "_noupdate.bkp": restored without the column upgrade.
std::string NomeSemAtualizacao(const std::string& anoBase);

// The three declaration tables, as their files are named.
const std::vector<std::string>& TabelasDaCopia();

// True for a plain file name of one of the three tables with an extension of letters and digits
// ("BD8EMP.DB", "bd8vinc.px"): no folder, no "..", no engine journal ("BD8EMP.DB-journal").
bool NomeDaCopia(std::string_view nome);
// The store's files among them: tables and their index files.
bool ExtensaoDoStore(std::string_view nome);

// The files of the three tables in the data folder, whatever the case of their names.
std::vector<std::filesystem::path> ArquivosDaCopia(const std::filesystem::path& pastaDados);

// Free bytes for an unprivileged user in the file system of `pasta`; empty when it cannot tell.
std::optional<std::uint64_t> EspacoLivre(const std::filesystem::path& pasta);

// "Work" in the data folder, emptied (or created). A link or file of that name is removed,
// never followed.
std::filesystem::path PreparaPastaTrabalho(const std::filesystem::path& pastaDados);
void RemovePastaTrabalho(const std::filesystem::path& pastaDados);
// True when `arquivo` lies in the work folder, which backup and restore empty.
bool DentroDaPastaTrabalho(const std::filesystem::path& pastaDados, const std::filesystem::path& arquivo);

// The first four bytes of an archive written in parts (the mark of a split archive).
inline constexpr std::string_view kMarcaVolumes{"PK\x07\x08", 4};
// Room kept free on every volume, and the least room a volume must offer beyond it.
inline constexpr std::uint64_t kReservaVolume = 20000;
inline constexpr std::uint64_t kVolumeMinimo = 64 * 1024;
inline constexpr std::uint64_t kVolumeMaximo = 2000000000;

// "NAME.b02", "NAME.b03", ... beside "NAME.bkp" for the volumes after the first.
std::filesystem::path NomeVolume(const std::filesystem::path& primeiro, int numero);

} // namespace tevora::utilitarios
