#include "support/OutroProcesso.h"

#include <unistd.h>

namespace tevora::teste {

OutroProcesso::OutroProcesso(const std::function<void(const std::function<void()>& pronto)>& tarefa) {
    int canal[2];
    if (pipe(canal) != 0) return;
    filho_ = std::make_unique<ProcessoFilho>([&] {
        close(canal[0]);
        // The task's state (open tables, locks, a transaction) must outlive the signal: the
        // child stops right there until it is killed.
        tarefa([&] {
            char c = 'x';
            (void)!write(canal[1], &c, 1);
            for (;;) pause();
        });
    });
    close(canal[1]);
    char c;
    pronto_ = read(canal[0], &c, 1) == 1;
    close(canal[0]);
}

OutroProcesso::~OutroProcesso() = default;

void OutroProcesso::mata() {
    if (filho_) filho_->mata();
}

} // namespace tevora::teste
