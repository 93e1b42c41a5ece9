/*
 * Holds the naming rules and folder helpers shared by backup and restore. It builds titles and
 * default file names from the base year and tests that a name is one of the tables with a single
 * alphanumeric extension. That same test selects files in the data folder and vets archive
 * entries. The file also reads free space, manages the Work folder's lifecycle under the data
 * folder and names the volumes that follow the first.
 */
#include "utilities/CopiaSeguranca.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sys/statvfs.h>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

std::string minusculo(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

} // namespace

std::string TituloBackup(const std::string& anoBase) { return "Kivo" + anoBase; }
std::string NomePadraoBackup(const std::string& anoBase) { return "Kivo" + anoBase + "_backup.bkp"; }
std::string NomeSemAtualizacao(const std::string& anoBase) { return "Kivo" + anoBase + "_noupdate.bkp"; }

const std::vector<std::string>& TabelasDaCopia() {
    static const std::vector<std::string> t = {"BD8EMP", "BD8VINC", "BD8RESP"};
    return t;
}

// A name passes with exactly one dot, an extension of 1 to 8 letters or digits, and a base equal
// to a table name ignoring case. For example, "bd8emp.PX" passes, while "BD8EMP.DB.bak" fails on
// its second dot.
bool NomeDaCopia(std::string_view nome) {
    auto ponto = nome.find('.');
    if (ponto == std::string_view::npos || nome.find('.', ponto + 1) != std::string_view::npos) return false;
    std::string_view ext = nome.substr(ponto + 1);
    if (ext.empty() || ext.size() > 8) return false;
    for (unsigned char c : ext)
        if (!std::isalnum(c)) return false;
    std::string base = minusculo(nome.substr(0, ponto));
    for (const auto& t : TabelasDaCopia())
        if (base == minusculo(t)) return true;
    return false;
}

// Only the table and index extensions, "db" and "px" in any case, count as store files.
bool ExtensaoDoStore(std::string_view nome) {
    if (!NomeDaCopia(nome)) return false;
    std::string ext = minusculo(nome.substr(nome.find('.') + 1));
    return ext == "db" || ext == "px";
}

std::vector<fs::path> ArquivosDaCopia(const fs::path& pastaDados) {
    std::vector<fs::path> r;
    std::error_code ec;
    // An error ends the listing early and returns what was found so far.
    for (fs::directory_iterator it(pastaDados, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code e2;
        // `is_regular_file` follows links, so links are excluded by a separate test.
        if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
        if (NomeDaCopia(it->path().filename().string())) r.push_back(it->path());
    }
    // The files are sorted so the order does not depend on the directory.
    std::sort(r.begin(), r.end());
    return r;
}

std::optional<std::uint64_t> EspacoLivre(const fs::path& pasta) {
    struct statvfs s {};
    std::error_code ec;
    if (!fs::is_directory(pasta, ec) || ::statvfs(pasta.c_str(), &s) != 0) return std::nullopt;
    // Blocks available to unprivileged users times the fragment size. A missing folder or a
    // `statvfs` failure gives no value.
    return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}

// `symlink_status` does not follow links. A link or file named Work is removed and replaced by a
// new folder. An existing folder is only emptied.
fs::path PreparaPastaTrabalho(const fs::path& pastaDados) {
    fs::path work = pastaDados / "Work";
    std::error_code ec;
    auto st = fs::symlink_status(work, ec);
    if (fs::exists(st) && !fs::is_directory(st)) fs::remove(work);
    if (fs::is_directory(st)) {
        for (fs::directory_iterator it(work), fim; it != fim; ++it) fs::remove_all(it->path());
    } else {
        fs::create_directory(work);
    }
    return work;
}

void RemovePastaTrabalho(const fs::path& pastaDados) {
    std::error_code ec;
    fs::path work = pastaDados / "Work";
    // A link at Work is left in place.
    if (fs::is_symlink(fs::symlink_status(work, ec))) return;
    fs::remove_all(work, ec);
}

// Compares path components, not characters. With Work at /d/Work, a target in /d/Work/sub is
// inside, while one in /d/Workx is not. Any error from resolving the paths gives false.
bool DentroDaPastaTrabalho(const fs::path& pastaDados, const fs::path& arquivo) {
    std::error_code ec;
    fs::path work = fs::weakly_canonical(pastaDados / "Work", ec);
    fs::path pasta = fs::weakly_canonical(fs::absolute(arquivo).parent_path(), ec);
    auto [fimWork, fimPasta] = std::mismatch(work.begin(), work.end(), pasta.begin(), pasta.end());
    return !ec && fimWork == work.end();
}

// `.b%02d` with 2 gives ".b02", replacing the extension, so "copia.bkp" becomes "copia.b02".
fs::path NomeVolume(const fs::path& primeiro, int numero) {
    char ext[8];
    std::snprintf(ext, sizeof ext, ".b%02d", numero);
    fs::path p = primeiro;
    return p.replace_extension(ext);
}

} // namespace tevora::utilitarios
