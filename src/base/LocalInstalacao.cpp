/*
 * Decides where an installation writes: the program folder when it is writable and not the
 * package's, else the user's XDG data folder, which then serves as both program folder and root.
 * AmbienteUsuario gathers the environment once, so the path rules depend only on what they are
 * given. PastaGravavel and PastaDoPacote are the two tests that both LocalizaInstalacao and
 * RaizDoTransmissor apply.
 */
#include "base/LocalInstalacao.h"

#include "base/Constantes.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tevora {

namespace fs = std::filesystem;

namespace {

const std::string kNomeTransmissor = "Tramix" + std::string(kTextoAnoBase);

} // namespace

AmbienteUsuario AmbienteUsuario::doProcesso() {
    AmbienteUsuario a;
    if (const char* x = std::getenv("XDG_DATA_HOME")) a.xdgDataHome = x;
    // An empty HOME counts as unset, so the account's passwd entry is tried; if neither gives a
    // home, home stays empty.
    if (const char* h = std::getenv("HOME"); h && *h) {
        a.home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        a.home = pw->pw_dir;
    }
    return a;
}

fs::path PastaDoUsuario(const AmbienteUsuario& ambiente) {
    // The base directory rule ignores a relative value.
    fs::path xdg = ambiente.xdgDataHome;
    if (xdg.is_absolute()) return xdg / "tevora";
    fs::path home = ambiente.home;
    // A relative or empty home gives an empty path, which callers read as having no user folder.
    if (!home.is_absolute()) return {};
    return home / ".local" / "share" / "tevora";
}

bool PastaGravavel(const fs::path& pasta) {
    std::error_code ec;
    // Both W_OK and X_OK are checked because creating and removing entries in a directory needs
    // both permissions.
    return fs::is_directory(pasta, ec) && ::access(pasta.c_str(), W_OK | X_OK) == 0;
}

bool PastaDoPacote(const fs::path& raiz) {
    std::error_code ec;
    return fs::exists(raiz / kMarcaDoPacote, ec);
}

fs::path LocalInstalacao::transmissorInstalado() const {
    // The installed transmitter sits beside the installed program folder: /opt/x/prog gives
    // /opt/x/Tramix2009/Tramix2009.
    return pastaInstalada.parent_path() / kNomeTransmissor / kNomeTransmissor;
}

LocalInstalacao LocalNaPasta(const fs::path& pastaPrograma) {
    LocalInstalacao l;
    l.pastaPrograma = pastaPrograma;
    l.pastaDados = pastaPrograma / "DADOS";
    l.pastaTransmite = pastaPrograma / "Transmite";
    l.raiz = pastaPrograma.parent_path();
    l.transmissor = l.raiz / kNomeTransmissor / kNomeTransmissor;
    return l;
}

LocalInstalacao LocalizaInstalacao(const fs::path& pastaPrograma, const AmbienteUsuario& ambiente) {
    if (PastaGravavel(pastaPrograma) && !PastaDoPacote(pastaPrograma.parent_path())) return LocalNaPasta(pastaPrograma);
    fs::path usuario = PastaDoUsuario(ambiente);
    // Without a home there is nowhere else to go: the program folder stays, and start-up or the
    // command's check then says what it cannot do there.
    if (usuario.empty()) return LocalNaPasta(pastaPrograma);
    LocalInstalacao l;
    l.pastaPrograma = usuario;
    l.pastaDados = usuario / "DADOS";
    l.pastaTransmite = usuario / "Transmite";
    l.raiz = usuario;
    l.transmissor = usuario / kNomeTransmissor / kNomeTransmissor;
    l.pastaInstalada = pastaPrograma;
    return l;
}

fs::path RaizDoTransmissor(const fs::path& pastaTransmissor, const AmbienteUsuario& ambiente) {
    fs::path raiz = pastaTransmissor.parent_path();
    if (PastaGravavel(raiz) && !PastaDoPacote(raiz)) return raiz;
    fs::path usuario = PastaDoUsuario(ambiente);
    return usuario.empty() ? raiz : usuario;
}

} // namespace tevora
