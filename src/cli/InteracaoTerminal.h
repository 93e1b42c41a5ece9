#pragma once
// The user of the command line is not there to answer: texts go to the error stream, a
// question with a "No" gets "No" (so "Deseja interromper?" never stops a run), a retry prompt
// gets "Cancelar" or "Abortar" (so a failing disk is never retried forever), any other dialog
// its first button.

#include "base/Interacao.h"

#include <ostream>

namespace tevora::cli {

class InteracaoTerminal : public Interacao {
public:
    explicit InteracaoTerminal(std::ostream& saida) : saida_(saida) {}
    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) override;
    void etapa(const std::string& texto) override;

private:
    std::ostream& saida_;
};

} // namespace tevora::cli
