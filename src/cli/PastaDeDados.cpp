/*
 * Runs a command's body on a data folder and holds the checks its helpers share. `NaPastaDeDados`
 * goes in a fixed order and stops at the first failure: it prepares the default folder, checks
 * that it is a directory, takes the lock, finishes a pending restore, diagnoses the folder, clears
 * what earlier runs left, and only then calls `corpo`. Each failure becomes one line on stderr and
 * a code from `saida`. `ConfereDestino` and `ConfereEntrada` test an output folder and an input
 * file before any work is done. `Visivel` escapes control bytes in everything printed here.
 */
#include "cli/PastaDeDados.h"

#include "base/ArquivoComum.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Programa.h"
#include "cli/Saidas.h"
#include "shell/VerificaPasta.h"
#include "store/Erro.h"
#include "store/TravaPasta.h"
#include "utilities/Restauracao.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdlib.h>
#include <unistd.h>

namespace tevora::cli {

namespace fs = std::filesystem;

// The lock is taken before the restore and the cleanup, so neither runs while another run holds
// the folder. The lock object lives until return, so it also covers `corpo()`.
int NaPastaDeDados(const std::string& comando, const fs::path& dados, const std::function<int()>& corpo,
                   const std::vector<std::string>& substituidas) {
    const std::string quem = "tevora-cli " + comando;
    // A reason is returned only when `dados` is a default folder that could not be made ready;
    // that case gives 74.
    if (auto motivo = PreparaSePadrao(dados)) {
        std::cerr << quem << ": " << Visivel(*motivo) << "\n";
        return saida::ErroEntradaSaida;
    }
    std::error_code ec;
    // With the `error_code` overload nothing is thrown: a path that cannot be examined counts as
    // not a directory and gives 78.
    if (!fs::is_directory(dados, ec)) {
        std::cerr << quem << ": " << Visivel(shell::FalhaInstalacao{"", "inexistente"}.mensagem(dados)) << "\n";
        return saida::Instalacao;
    }
    store::TravaPasta trava(dados, quem);
    // `Ocupada` is tested first and gives 75; any other state in which the lock was not obtained
    // gives 78.
    if (trava.situacao() == store::TravaPasta::Situacao::Ocupada) {
        std::cerr << quem << ": " << Visivel(trava.mensagem()) << "\n";
        return saida::PastaEmUso;
    }
    if (!trava.obtida()) {
        std::cerr << quem << ": " << Visivel(trava.mensagem()) << "\n";
        return saida::Instalacao;
    }
    try {
        // The returned text is printed as it is, without `Visivel`. An exception while resuming
        // gives 74, before the folder is diagnosed.
        if (auto feito = utilitarios::RetomaRestauracao(dados); !feito.empty())
            std::cerr << quem << ": " << feito << "\n";
    } catch (const std::exception& e) {
        std::cerr << quem << ": " << Visivel(e.what()) << "\n";
        return saida::ErroEntradaSaida;
    }
    try {
        // The interaction goes to stderr, which leaves stdout for the command's own output.
        InteracaoTerminal ui(std::cerr);
        if (auto falha = shell::DiagnosticaPastaDados(dados, ui, substituidas)) {
            std::cerr << quem << ": " << Visivel(falha->mensagem(dados)) << "\n";
            return saida::Instalacao;
        }
        // Leftovers are removed only after the diagnosis passes. From here on, the body's return
        // value is the exit code.
        shell::RemoveRestosDeExecucoes(dados);
        return corpo();
    } catch (const store::ErroStore& e) {
        std::cerr << quem << ": erro na pasta de dados (" << e.codigo() << "): " << Visivel(e.what()) << "\n";
        return saida::ErroEntradaSaida;
    }
}

std::optional<int> ConfereDestino(const std::string& comando, const fs::path& destino) {
    // The result is ignored here: if preparation failed, the `mkstemp` below fails and reports the
    // cause instead.
    PreparaSePadrao(destino);
    std::string modelo = (destino / ".tevora-teste-XXXXXX").string();
    // `mkstemp` replaces the trailing XXXXXX in place and creates the file exclusively. The file
    // is closed and removed at once, so the only thing tested is whether a file can be created.
    int fd = ::mkstemp(modelo.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(modelo.c_str());
        return std::nullopt;
    }
    // `errno` still holds `mkstemp`'s error, because nothing else has been called since it failed.
    std::string motivo = std::strerror(errno);
    std::cerr << "tevora-cli " << comando << ": não é possível gravar na pasta de destino \""
              << Visivel(destino.string()) << "\": " << motivo << "\n";
    return saida::DestinoIndisponivel;
}

// `nullopt` means the file is readable; otherwise the message is printed and the usage code 2 is
// returned.
std::optional<int> ConfereEntrada(const std::string& comando, const fs::path& arquivo) {
    auto motivo = MotivoIlegivel(arquivo);
    if (!motivo) return std::nullopt;
    std::cerr << "tevora-cli " << comando << ": não foi possível ler " << Visivel(arquivo.string()) << ": " << *motivo
              << "\n";
    return saida::Uso;
}

// Bytes below 0x20, including tab and newline, and 0x7F each become `\xNN`. The pair C2 followed
// by 80..9F becomes two escapes; for example, bytes C2 85 come out as `\xC2\x85`. All other bytes,
// including other UTF-8 sequences, are copied unchanged. `reserve` is only a lower bound, since
// each escape takes four characters.
std::string Visivel(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    auto hex = [&](unsigned char c) {
        char b[8];
        // "\xNN" is four characters plus the terminating NUL, which fits in the 8-byte buffer.
        std::snprintf(b, sizeof b, "\\x%02X", c);
        r += b;
    };
    for (size_t i = 0; i < texto.size(); ++i) {
        auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x20 || c == 0x7f) {
            hex(c);
        } else if (c == 0xC2 && i + 1 < texto.size() && static_cast<unsigned char>(texto[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(texto[i + 1]) <= 0x9F) {
            // U+0080..U+009F: terminal controls in UTF-8
            hex(c);
            // The pre-increment consumes the second byte, so the loop does not examine it again.
            hex(static_cast<unsigned char>(texto[++i]));
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

} // namespace tevora::cli
