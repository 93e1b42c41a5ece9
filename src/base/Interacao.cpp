/*
 * The default button is the first one given, else Sim for a confirmation and Ok otherwise; only
 * Sim stops a run.
 */
#include "base/Interacao.h"

namespace tevora {

Botao BotaoPadrao(TipoDialogo tipo, const std::vector<Botao>& botoes) {
    if (!botoes.empty()) return botoes.front();
    return tipo == TipoDialogo::Confirmacao ? Botao::Sim : Botao::Ok;
}

bool Interromper(Interacao& ui) {
    return ui.mostra(TipoDialogo::Informacao, "Deseja interromper?", {Botao::Sim, Botao::Nao}) == Botao::Sim;
}

} // namespace tevora
