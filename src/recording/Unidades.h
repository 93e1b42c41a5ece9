#pragma once
// Where declaration files go. "A" and "B" stand for removable volumes the system has mounted
// (files at their root); any other letter is the hard disk: the folder Transmite/ beside the
// program.

#include "base/Interacao.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::recording {

class Unidades {
public:
    // `removiveis`: mount points of removable volumes, in the order they become A and B.
    Unidades(std::filesystem::path pastaTransmite, std::vector<std::filesystem::path> removiveis);
    // The removable volumes mounted on this machine (under /media and /run/media).
    static std::vector<std::filesystem::path> removiveisMontados();

    // "A", "B" for the removable volumes present, then "C".
    std::vector<std::string> lista() const;
    // "Drive A:", "Drive B:", "Drive C:".
    static std::string legenda(const std::string& letra);

    static bool disquete(const std::string& letra);
    std::filesystem::path pasta(const std::string& letra) const;
    bool pronta(const std::string& letra) const;
    std::uint64_t capacidade(const std::string& letra) const;

    // The readiness prompt until the drive is ready; false when the user gives up.
    bool esperaUnidade(Interacao& ui, const std::string& letra) const;
    // "Insira o disquete # n / no drive X:" until the drive is ready; false when the user gives up.
    bool pedeDisquete(Interacao& ui, const std::string& letra, int numero) const;

    bool algumArquivo(const std::string& letra) const;
    bool duasOuMaisEntradas(const std::string& letra) const;
    bool arquivoPresente(const std::string& letra, const std::string& nome) const;

private:
    std::filesystem::path transmite_;
    std::vector<std::filesystem::path> removiveis_;
};

// The receipt number of a transmitted file from the first line of its .rec beside it: "590",
// "390" or "990" and the line's first nine characters; " " when there is no receipt.
std::string NumeroRecibo(const std::filesystem::path& arquivoDec);
// The receipt number as shown for a receipt's first line: "590", "390" or "990" for a first
// character "5", "3" or "9", then the line's first nine characters; empty for any other line.
std::string CreaDaLinha(std::string_view linha);

} // namespace tevora::recording
