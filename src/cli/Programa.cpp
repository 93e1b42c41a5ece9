/*
 * Works out the installation's default locations from the running executable and prepares the
 * user's folder when a command targets one of those defaults. It also offers small shared helpers:
 * the usage-error message with exit code 2, the local clock formatted by strftime, and the parsing
 * of `--estabelecimento`.
 */
#include "cli/Programa.h"

#include "shell/PastaDoUsuario.h"
#include "validation/Geral.h"

#include <ctime>
#include <iostream>

namespace tevora::cli {

LocalInstalacao LocalPadrao() {
    std::error_code ec;
    // `/proc/self/exe` is Linux's link to the running executable. When it cannot be read, the
    // current directory is used instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return LocalizaInstalacao(ec ? std::filesystem::current_path() : exe.parent_path());
}

std::optional<std::string> PreparaSePadrao(const std::filesystem::path& pasta) {
    LocalInstalacao local = LocalPadrao();
    std::string motivo;
    // Paths are compared element by element, not resolved, so a different spelling of the same
    // folder is not treated as a default.
    if (local.doUsuario() && (pasta == local.pastaDados || pasta == local.pastaTransmite) &&
        !shell::PreparaPastaDoUsuario(local, &motivo))
        return motivo;
    return std::nullopt;
}

int UsoErrado(const std::string& comando, const std::string& motivo, const std::string& uso) {
    std::cerr << "tevora-cli " << comando << ": " << motivo << "\nuso: tevora-cli " << uso << "\n";
    return 2;
}

std::string Agora(const char* formato) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char s[32];
    std::strftime(s, sizeof s, formato, &tm);
    return s;
}

std::optional<EstabelecimentoNomeado> LeEstabelecimento(const std::string& valor) {
    // Only the first slash splits the value. For example, "123456/01" gives inscription
    // "00000000123456" and prefix "01". With no slash the prefix is empty, meaning every prefix.
    // When a slash is present the prefix must be exactly two characters.
    auto barra = valor.find('/');
    std::string insc = validacao::TiraPontos(valor.substr(0, barra));
    std::string pref = barra == std::string::npos ? "" : valor.substr(barra + 1);
    if (!validacao::SoDigitos(insc) || insc.size() > 14 || (barra != std::string::npos && pref.size() != 2))
        return std::nullopt;
    return EstabelecimentoNomeado{validacao::ZerosEsquerda(insc, 14), pref};
}

} // namespace tevora::cli
