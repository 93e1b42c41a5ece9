#include "shell/MostraErro.h"

#include "store/Erro.h"

#include <cstdio>

namespace tevora::shell {

TextoDeErro TextoErro(const std::exception& e) {
    if (auto* s = dynamic_cast<const store::ErroStore*>(&e)) {
        char primeira[64];
        std::snprintf(primeira, sizeof primeira, "Erro BDE %6d : $%04X", s->codigo(), s->codigo());
        std::string t = std::string(primeira) + "\r\n" + store::textoCategoria(s->categoria()) + "\r\n" +
                        store::textoCodigo(s->codigo());
        if (s->codigoAnterior() != 0 && s->codigoAnterior() != s->codigo())
            t += "\r\n" + store::textoCodigo(s->codigoAnterior());
        // What the engine said about this occurrence (file, statement) helps whoever reads the report.
        t += "\r\n" + std::string(s->what());
        return {t + kFimErro, true};
    }
    return {"Erro fatal.\n\r\n\r" + std::string(e.what()) + kFimErro, false};
}

void MostraErro(const std::exception& e, Interacao& ui, void (*bip)()) {
    auto t = TextoErro(e);
    if (t.bip && bip) bip();
    ui.mostra(TipoDialogo::Erro, t.texto);
}

} // namespace tevora::shell
