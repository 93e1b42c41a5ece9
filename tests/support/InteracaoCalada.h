#pragma once
// A user who is not there, for benchmarks and tools that run the core unattended: every text
// goes to standard error and every question gets its last button (the "no"/"cancel" of the
// system's dialogs), so a run never stops to wait.

#include "base/Interacao.h"

#include <iostream>

namespace tevora::teste {

class InteracaoCalada : public Interacao {
public:
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << texto << "\n";
        return botoes.empty() ? Botao::Ok : botoes.back();
    }
};

} // namespace tevora::teste
