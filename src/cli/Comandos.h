#pragma once
// The commands of tevora-cli. Each takes its own arguments (without the command name) and
// returns the process's exit code; 2 is a usage error.

#include <ostream>
#include <string>
#include <vector>

namespace tevora::cli {

using Argumentos = std::vector<std::string>;

struct Comando {
    const char* nome;
    const char* uso;    // the command's line of the usage text
    const char* resumo; // one line of what it does
    int (*executa)(const Argumentos& argumentos);
};

const std::vector<Comando>& comandos();

int estrutura(const Argumentos& argumentos);
int particionar(const Argumentos& argumentos);
int verificarSelo(const Argumentos& argumentos);
int analisar(const Argumentos& argumentos);
int gravar(const Argumentos& argumentos);
int backup(const Argumentos& argumentos);
int restaurar(const Argumentos& argumentos);
int recibo(const Argumentos& argumentos);
int relatorio(const Argumentos& argumentos);
int importar(const Argumentos& argumentos);

void ajuda(std::ostream& out);

} // namespace tevora::cli
