#include "base/Interacao.h"

namespace tevora {

const char* nomeBotao(Botao b) {
    static const char* nomes[] = {"Erro de Memoria", "mrOk",     "mrCancel", "mrAbort",
                                  "mrRetry",         "mrIgnore", "mrYes",    "mrNo"};
    int i = static_cast<int>(b);
    return i >= 0 && i < 8 ? nomes[i] : nomes[0];
}

bool Interromper(Interacao& ui) {
    return ui.mostra(TipoDialogo::Informacao, "Deseja interromper?", {Botao::Sim, Botao::Nao}) == Botao::Sim;
}

} // namespace tevora
