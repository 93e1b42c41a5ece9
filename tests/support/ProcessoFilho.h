#pragma once
// The one way a test starts a child process: the child dies with the test (it gets SIGKILL when
// the thread that started it ends) and is killed and reaped when this object goes, so an
// assertion that returns early, or a test that crashes, never leaves a process behind that
// writes to its files or holds ctest's output open.

#include <functional>
#include <sys/types.h>

namespace tevora::teste {

class ProcessoFilho {
public:
    // Runs `corpo` in a new child; a child whose `corpo` returns ends with _exit(1). Without a
    // child (fork failed) `pid()` is -1.
    explicit ProcessoFilho(const std::function<void()>& corpo);
    ~ProcessoFilho();
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;

    pid_t pid() const { return pid_; }
    // True once the child has ended (never waits).
    bool terminou();
    // Waits for its end and returns its wait status (as waitpid gives it).
    int espera();
    // Kills it at once (SIGKILL) and reaps it.
    void mata();

private:
    void recolhe(int estado);

    pid_t pid_ = -1;
    int estado_ = 0;
    bool fim_ = false;
};

} // namespace tevora::teste
