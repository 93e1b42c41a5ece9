#pragma once
// Another program at work on the data folder: a child process that runs a task, tells the
// test when it has reached the point the test waits for, and is killed when the test is done.

#include "support/ProcessoFilho.h"

#include <functional>
#include <memory>

namespace tevora::teste {

class OutroProcesso {
public:
    // `tarefa` runs in the child and calls `pronto()` once the test may go on; `pronto()` never
    // returns: the child stays as it is until it is killed. Returns (in the parent) after `pronto()` or after the child
    // died.
    explicit OutroProcesso(const std::function<void(const std::function<void()>& pronto)>& tarefa);
    ~OutroProcesso();
    // Kills the child at once, as a crash or power failure would stop it.
    void mata();
    bool ficouPronto() const { return pronto_; }

private:
    std::unique_ptr<ProcessoFilho> filho_;
    bool pronto_ = false;
};

} // namespace tevora::teste
