#pragma once
// A user who is not there, for benchmarks and tools that run the core unattended: every text
// goes to standard error and every question gets an answer at once, so a run never waits. By
// default the answer is "no" (or "cancel", or the last button); a user who accepts answers "yes"
// (or "ok", or the first button), whatever the order the question lists them in.

#include "base/Interacao.h"

#include <algorithm>
#include <iostream>

namespace tevora::teste {

class InteracaoCalada : public Interacao {
public:
    explicit InteracaoCalada(bool aceita = false) : aceita_(aceita) {}

    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        if (botoes.empty()) return Botao::Ok;
        const auto tem = [&](Botao b) { return std::find(botoes.begin(), botoes.end(), b) != botoes.end(); };
        for (Botao b : aceita_ ? std::vector{Botao::Sim, Botao::Ok} : std::vector{Botao::Nao, Botao::Cancelar})
            if (tem(b)) return b;
        return aceita_ ? botoes.front() : botoes.back();
    }

private:
    bool aceita_;
};

} // namespace tevora::teste
