#pragma once
// Runs tevora-cli as a payroll vendor would: a process of its own, its standard output kept,
// its standard error discarded. The arguments go to the program as they are, never through a
// shell, so paths need no quoting.

#include <string>
#include <vector>

namespace tevora::teste {

struct SaidaCli {
    int codigo = -1; // the exit code; -1 when the program did not end normally
    std::string texto;

    // The output's lines, each split at its tabs.
    std::vector<std::vector<std::string>> linhas() const;
};

SaidaCli RodaCli(const std::vector<std::string>& argumentos);

} // namespace tevora::teste
