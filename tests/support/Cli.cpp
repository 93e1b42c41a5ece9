#include "support/Cli.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tevora::teste {

std::vector<std::vector<std::string>> SaidaCli::linhas() const {
    std::vector<std::vector<std::string>> r;
    std::istringstream in(texto);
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

SaidaCli RodaCli(const std::vector<std::string>& argumentos) {
    std::string programa = TEVORA_BIN_DIR "/tevora-cli";
    std::vector<char*> argv{programa.data()};
    std::vector<std::string> copia = argumentos;
    for (auto& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);

    int tubo[2];
    if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_t filho = ::fork();
    if (filho < 0) throw std::runtime_error("fork");
    if (filho == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        int nulo = ::open("/dev/null", O_WRONLY);
        if (nulo >= 0) ::dup2(nulo, STDERR_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    SaidaCli s;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(tubo[0], buf, sizeof buf);
        if (n > 0) {
            s.texto.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(tubo[0]);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

} // namespace tevora::teste
