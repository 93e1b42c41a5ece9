#include "shell/PastaDoUsuario.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace tevora::shell {

namespace fs = std::filesystem;

namespace {

const std::string kPrefixoSemeadura = ".DADOS-semeando-";

void sincroniza(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Seedings killed half-way leave their folder; one whose process is gone is removed.
void removeSemeadurasMortas(const fs::path& usuario) {
    std::error_code ec;
    for (fs::directory_iterator it(usuario, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (nome.rfind(kPrefixoSemeadura, 0) != 0) continue;
        long pid = std::strtol(nome.c_str() + kPrefixoSemeadura.size(), nullptr, 10);
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code ig;
        fs::remove_all(it->path(), ig);
    }
}

// Copies the pristine tables into a folder of its own and renames it to DADOS/ when there is
// still none.
bool semeiaDados(const LocalInstalacao& local, std::string& motivo) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(local.pastaDados, ec))) return true;
    if (!fs::is_directory(local.dadosOriginais(), ec)) {
        motivo = "a cópia instalada da pasta de dados \"" + local.dadosOriginais().string() + "\" não existe";
        return false;
    }
    std::string modelo = (local.pastaPrograma / (kPrefixoSemeadura + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(modelo.data())) {
        motivo = "não foi possível criar a pasta de dados em \"" + local.pastaPrograma.string() +
                 "\": " + std::strerror(errno);
        return false;
    }
    fs::path nova = modelo;
    bool ok = true;
    for (fs::directory_iterator it(local.dadosOriginais(), ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        // The lock file and marks of the build are no part of a store.
        if (!it->is_regular_file() || nome.empty() || nome[0] == '.' || nome == "TEVORA.LCK") continue;
        fs::path destino = nova / nome;
        if (!fs::copy_file(it->path(), destino, ec)) {
            ok = false;
            break;
        }
        // The installed copy is read-only for the user; the user's own store is not.
        fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        sincroniza(destino);
    }
    if (ec) {
        motivo = "não foi possível copiar a pasta de dados instalada para \"" + nova.string() + "\": " + ec.message();
        ok = false;
    }
    if (ok) {
        sincroniza(nova);
        // rename() refuses a DADOS/ that another start filled meanwhile: that store stays.
        if (std::rename(nova.c_str(), local.pastaDados.c_str()) == 0) {
            sincroniza(local.pastaPrograma);
            return true;
        }
    }
    fs::remove_all(nova, ec);
    bool existe = fs::is_directory(local.pastaDados, ec);
    if (!existe && motivo.empty())
        motivo = "não foi possível criar a pasta de dados \"" + local.pastaDados.string() + "\"";
    return existe;
}

// The transmitter under the user's root: a link to the installed one, renewed when it points
// elsewhere (the package moved); a program the user put there is left alone.
void ligaTransmissor(const LocalInstalacao& local) {
    std::error_code ec;
    fs::path instalado = local.transmissorInstalado();
    if (!fs::exists(instalado, ec)) return;
    auto estado = fs::symlink_status(local.transmissor, ec);
    if (fs::is_symlink(estado)) {
        if (fs::read_symlink(local.transmissor, ec) == instalado) return;
        fs::remove(local.transmissor, ec);
    } else if (fs::exists(estado)) {
        return;
    }
    fs::create_directories(local.transmissor.parent_path(), ec);
    fs::create_symlink(instalado, local.transmissor, ec);
}

} // namespace

bool PreparaPastaDoUsuario(const LocalInstalacao& local, std::string* motivo) {
    if (!local.doUsuario()) return true;
    std::string causa;
    std::error_code ec;
    fs::create_directories(local.pastaPrograma, ec);
    std::error_code ed;
    if (!fs::is_directory(local.pastaPrograma, ed)) {
        causa = "não foi possível criar a pasta de dados do usuário \"" + local.pastaPrograma.string() +
                "\": " + (ec ? ec.message() : std::string("o caminho não é uma pasta"));
        if (motivo) *motivo = causa;
        return false;
    }
    removeSemeadurasMortas(local.pastaPrograma);
    bool ok = semeiaDados(local, causa);
    fs::create_directories(local.pastaTransmite, ec);
    if (ok && !fs::is_directory(local.pastaTransmite, ed)) {
        causa = "não foi possível criar a pasta \"" + local.pastaTransmite.string() +
                "\": " + (ec ? ec.message() : std::string("o caminho não é uma pasta"));
        ok = false;
    }
    ligaTransmissor(local);
    if (!ok && motivo) *motivo = causa;
    return ok;
}

} // namespace tevora::shell
