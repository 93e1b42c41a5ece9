#pragma once
// One run at a time on a data folder. Every run that writes to the folder (the program for its
// whole life, each command of the command line) holds an exclusive advisory lock on one file
// in it; a second run finds it taken and stops before it touches anything. The holder writes
// who it is into the file, so the one refused can name it. The lock dies with its process, so
// a killed run never leaves the folder locked.

#include <filesystem>
#include <string>

namespace tevora::store {

inline constexpr const char* kArquivoTravaPasta = "TEVORA.LCK";

class TravaPasta {
public:
    enum class Situacao { Obtida, Ocupada, Falhou };

    // Tries once, never waits. `quem` describes this run to the others ("tevora-cli gravar").
    TravaPasta(const std::filesystem::path& pasta, const std::string& quem);
    ~TravaPasta();
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

    Situacao situacao() const { return situacao_; }
    bool obtida() const { return situacao_ == Situacao::Obtida; }
    // Who holds the folder, when the holder said so ("tevora-cli gravar, processo 4711").
    const std::string& dono() const { return dono_; }
    // The system's reason when the lock file could not be opened.
    const std::string& motivo() const { return motivo_; }
    // The text to show when the lock was not taken.
    std::string mensagem() const;

private:
    std::filesystem::path pasta_;
    int fd_ = -1;
    Situacao situacao_ = Situacao::Falhou;
    std::string dono_, motivo_;
};

// "A pasta de dados "P" está em uso por outro programa (DONO)."
std::string MensagemPastaEmUso(const std::filesystem::path& pasta, const std::string& dono);

} // namespace tevora::store
