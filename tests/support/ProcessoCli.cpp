#include "support/ProcessoCli.h"

#include "support/Conteudo.h"

#include <csignal>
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
    pid_ = ::fork();
    if (pid_ != 0) return;
    int o = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = ::open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
    for (const auto& a : ambiente) ::putenv(const_cast<char*>(a.c_str()));
    std::vector<char*> argv{programa.data()};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execve(programa.c_str(), argv.data(), environ);
    ::_exit(127);
}

ProcessoCli::~ProcessoCli() {
    mata();
    std::error_code ec;
    if (!pasta_.empty()) fs::remove_all(pasta_, ec);
}

bool ProcessoCli::terminou() {
    if (fim_ || pid_ <= 0) return true;
    if (::waitpid(pid_, &estado_, WNOHANG) == pid_) fim_ = true;
    return fim_;
}

ResultadoCli ProcessoCli::espera() {
    ResultadoCli r;
    if (pid_ <= 0) return r;
    if (!fim_ && ::waitpid(pid_, &estado_, 0) == pid_) fim_ = true;
    r.codigo = WIFEXITED(estado_) ? WEXITSTATUS(estado_) : -1;
    r.saida = ConteudoDe(pasta_ / "saida");
    r.erros = ConteudoDe(pasta_ / "erros");
    return r;
}

void ProcessoCli::mata() {
    if (pid_ <= 0 || fim_) return;
    ::kill(pid_, SIGKILL);
    if (::waitpid(pid_, &estado_, 0) == pid_) fim_ = true;
}

ResultadoCli ProcessoCli::roda(const std::vector<std::string>& args, const std::vector<std::string>& ambiente) {
    ProcessoCli p(args, ambiente);
    return p.espera();
}

} // namespace tevora::teste
