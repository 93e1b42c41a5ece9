#include "cli/InteracaoTerminal.h"

#include "cli/PastaDeDados.h"

#include <algorithm>

namespace tevora::cli {

Botao InteracaoTerminal::mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes) {
    static const char* const prefixos[] = {"pergunta", "aviso", "informação", "erro"};
    saida_ << "tevora-cli: " << prefixos[static_cast<int>(tipo)] << ": " << Visivel(texto) << "\n";
    if (botoes.empty()) return tipo == TipoDialogo::Confirmacao ? Botao::Nao : Botao::Ok;
    // Nobody is there to change a disk or free space: a retry is never chosen.
    for (Botao recusa : {Botao::Nao, Botao::Cancelar, Botao::Abortar})
        if (std::find(botoes.begin(), botoes.end(), recusa) != botoes.end()) return recusa;
    return botoes.front();
}

void InteracaoTerminal::etapa(const std::string& texto) {
    if (!texto.empty()) saida_ << "tevora-cli: " << Visivel(texto) << "\n";
}

} // namespace tevora::cli
