#pragma once
// Where an installation keeps what it writes. A program folder the user can write (the build
// tree, a portable copy) holds its data folder, its Transmite/ folder and, in its parent, the
// transmitter's hand-over file, as the program always had them. An installed program lies in a
// folder of the system that the user cannot write; then those roles move to the user's own data
// folder, and the program's DADOS/ is only the pristine copy a new store is made from.

#include <filesystem>
#include <string>

namespace tevora {

// What the rule reads from the process's environment, apart so that tests give their own.
struct AmbienteUsuario {
    std::string xdgDataHome; // $XDG_DATA_HOME
    std::string home;        // $HOME, or the account's home folder
    static AmbienteUsuario doProcesso();
};

struct LocalInstalacao {
    std::filesystem::path pastaPrograma;  // holds DADOS/ and Transmite/
    std::filesystem::path pastaDados;     // DADOS/ in it
    std::filesystem::path pastaTransmite; // Transmite/ in it
    std::filesystem::path raiz;           // Tramix.ini and the transmitter's folder
    std::filesystem::path transmissor;    // Tramix<ano>/Tramix<ano> under the root
    // When the roles moved to the user's folder: the installed program's folder, whose DADOS/ a
    // new store is seeded from and whose parent holds the installed transmitter. Empty otherwise.
    std::filesystem::path pastaInstalada;

    bool doUsuario() const { return !pastaInstalada.empty(); }
    // The pristine data folder a store of the user's is seeded from.
    std::filesystem::path dadosOriginais() const { return pastaInstalada / "DADOS"; }
    // The transmitter as installed (the one under the user's root is a link to it).
    std::filesystem::path transmissorInstalado() const;
};

// $XDG_DATA_HOME/tevora when that variable holds an absolute path, else
// <home>/.local/share/tevora; empty when there is no home either.
std::filesystem::path PastaDoUsuario(const AmbienteUsuario& ambiente);

// True when this process may create and remove files in the folder.
bool PastaGravavel(const std::filesystem::path& pasta);

// The file the package installs in its own folder (the parent of the program's folder and of the
// transmitter's). A folder of the package is never a data folder, even for a user (root) who may
// write there: the next upgrade of the package would replace what was kept in it.
inline constexpr const char* kMarcaDoPacote = "PACOTE";
// True when `raiz` is the package's folder.
bool PastaDoPacote(const std::filesystem::path& raiz);

// The layout of a program folder that holds its own data (the build tree, a portable copy).
LocalInstalacao LocalNaPasta(const std::filesystem::path& pastaPrograma);

// The rule: the program folder itself when it is writable and not the package's, else the user's
// data folder, which then plays the program folder and the root at once.
LocalInstalacao LocalizaInstalacao(const std::filesystem::path& pastaPrograma,
                                   const AmbienteUsuario& ambiente = AmbienteUsuario::doProcesso());

// The root where the transmitter whose executable lies in `pastaTransmissor` reads its hand-over
// file, by the same rule: the parent of its folder when the user can write it and it is not the
// package's, else the user's data folder.
std::filesystem::path RaizDoTransmissor(const std::filesystem::path& pastaTransmissor,
                                        const AmbienteUsuario& ambiente = AmbienteUsuario::doProcesso());

} // namespace tevora
