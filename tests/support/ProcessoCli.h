#pragma once
// A tevora-cli run started in the background, its output and errors kept in files, so that
// tests can run two at once, look at one while the other goes on, or kill one.

#include "support/ProcessoFilho.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tevora::teste {

struct ResultadoCli {
    int codigo = -1; // the exit code; -1 when killed by a signal
    std::string saida, erros;

    // The output's lines, each split at its tabs.
    std::vector<std::vector<std::string>> linhas() const;
};

class ProcessoCli {
public:
    // Starts `tevora-cli args...`; `ambiente` entries ("NOME=valor") are added to its environment.
    explicit ProcessoCli(const std::vector<std::string>& args, const std::vector<std::string>& ambiente = {});
    ~ProcessoCli();
    ProcessoCli(const ProcessoCli&) = delete;
    ProcessoCli& operator=(const ProcessoCli&) = delete;

    pid_t pid() const;
    // True once the process has ended (never waits).
    bool terminou();
    ResultadoCli espera();
    void mata();

    // Runs to the end.
    static ResultadoCli roda(const std::vector<std::string>& args, const std::vector<std::string>& ambiente = {});

private:
    std::unique_ptr<ProcessoFilho> filho_;
    std::filesystem::path pasta_;
};

} // namespace tevora::teste
