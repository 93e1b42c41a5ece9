#include "support/ProcessoCli.h"

#include "support/Conteudo.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tevora::teste {

std::vector<std::vector<std::string>> ResultadoCli::linhas() const {
    std::vector<std::vector<std::string>> r;
    std::istringstream in(saida);
    std::string linha;
    while (std::getline(in, linha)) {
        std::vector<std::string> campos;
        std::istringstream l(linha);
        std::string c;
        while (std::getline(l, c, '\t')) campos.push_back(c);
        r.push_back(campos);
    }
    return r;
}

namespace fs = std::filesystem;

ProcessoCli::ProcessoCli(const std::vector<std::string>& args, const std::vector<std::string>& ambiente) {
    std::string modelo = (fs::temp_directory_path() / "tevora-cli-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) return;
    pasta_ = modelo;
    std::string programa = std::string(TEVORA_BIN_DIR) + "/tevora-cli";
    std::string saida = (pasta_ / "saida").string(), erros = (pasta_ / "erros").string();
    filho_ = std::make_unique<ProcessoFilho>([&] {
        int o = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = ::open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
        for (const auto& a : ambiente) ::putenv(const_cast<char*>(a.c_str()));
        std::vector<char*> argv{programa.data()};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execve(programa.c_str(), argv.data(), environ);
        ::_exit(127);
    });
}

ProcessoCli::~ProcessoCli() {
    filho_.reset();
    std::error_code ec;
    if (!pasta_.empty()) fs::remove_all(pasta_, ec);
}

pid_t ProcessoCli::pid() const { return filho_ ? filho_->pid() : -1; }

bool ProcessoCli::terminou() { return !filho_ || filho_->terminou(); }

ResultadoCli ProcessoCli::espera() {
    ResultadoCli r;
    if (!filho_ || filho_->pid() <= 0) return r;
    int estado = filho_->espera();
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    r.saida = ConteudoDe(pasta_ / "saida");
    r.erros = ConteudoDe(pasta_ / "erros");
    return r;
}

void ProcessoCli::mata() {
    if (filho_) filho_->mata();
}

ResultadoCli ProcessoCli::roda(const std::vector<std::string>& args, const std::vector<std::string>& ambiente) {
    ProcessoCli p(args, ambiente);
    return p.espera();
}

} // namespace tevora::teste
