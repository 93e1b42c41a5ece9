#include "cli/InteracaoTerminal.h"

#include <algorithm>

namespace tevora::cli {

Botao InteracaoTerminal::mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes) {
    static const char* const prefixos[] = {"pergunta", "aviso", "informação", "erro"};
    saida_ << "tevora-cli: " << prefixos[static_cast<int>(tipo)] << ": " << texto << "\n";
    if (botoes.empty()) return tipo == TipoDialogo::Confirmacao ? Botao::Nao : Botao::Ok;
    if (std::find(botoes.begin(), botoes.end(), Botao::Nao) != botoes.end()) return Botao::Nao;
    return botoes.front();
}

} // namespace tevora::cli
