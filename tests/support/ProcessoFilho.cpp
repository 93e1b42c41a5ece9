/*
 * Forks a child that runs a callback and ends with _exit, then tracks that one child until it is
 * reaped. terminou polls without blocking, espera blocks, and mata sends SIGKILL and then waits;
 * the destructor calls mata. recolhe stores the status and sets fim_, after which all of them
 * return at once.
 */
#include "support/ProcessoFilho.h"

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tevora::teste {

ProcessoFilho::ProcessoFilho(const std::function<void()>& corpo) {
    pid_t pai = ::getpid();
    pid_ = ::fork();
    if (pid_ != 0) {
        // A failed fork (-1) counts as already ended, so neither the destructor nor mata sends a
        // kill to pid -1.
        fim_ = pid_ < 0;
        return;
    }
    // The signal comes when the parent's thread ends; a parent already gone before the call
    // would never send it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pai) ::_exit(1);
    corpo();
    ::_exit(1);
}

ProcessoFilho::~ProcessoFilho() { mata(); }

void ProcessoFilho::recolhe(int estado) {
    estado_ = estado;
    fim_ = true;
}

bool ProcessoFilho::terminou() {
    if (fim_) return true;
    int estado = 0;
    pid_t r = ::waitpid(pid_, &estado, WNOHANG);
    // ECHILD means there is no such child left to wait for, so it is recorded as ended with status
    // 0 rather than polled forever.
    if (r == pid_ || (r < 0 && errno == ECHILD)) recolhe(estado);
    return fim_;
}

int ProcessoFilho::espera() {
    while (!fim_) {
        int estado = 0;
        pid_t r = ::waitpid(pid_, &estado, 0);
        if (r == pid_ || (r < 0 && errno != EINTR)) recolhe(estado);
    }
    return estado_;
}

void ProcessoFilho::mata() {
    if (fim_) return;
    ::kill(pid_, SIGKILL);
    espera();
}

} // namespace tevora::teste
