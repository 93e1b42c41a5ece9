#include "base/Interacao.h"

namespace tevora {

bool Interromper(Interacao& ui) {
    return ui.mostra(TipoDialogo::Informacao, "Deseja interromper?", {Botao::Sim, Botao::Nao}) == Botao::Sim;
}

} // namespace tevora
