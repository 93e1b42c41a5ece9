#pragma once
// A user who is not there, for benchmarks and tools that run the core unattended: every text
// goes to standard error and every question gets an answer at once, so a run never waits. By
// default the answer is the last button (the "no"/"cancel" of the system's dialogs); a user who
// accepts answers with the first ("yes"/"ok").

#include "base/Interacao.h"

#include <iostream>

namespace tevora::teste {

class InteracaoCalada : public Interacao {
public:
    explicit InteracaoCalada(bool aceita = false) : aceita_(aceita) {}

    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        if (botoes.empty()) return Botao::Ok;
        return aceita_ ? botoes.front() : botoes.back();
    }

private:
    bool aceita_;
};

} // namespace tevora::teste
