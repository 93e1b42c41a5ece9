#pragma once
// The one answer to an error nobody expected: what the store said, a request to report it,
// and the end of the program.

#include "base/Interacao.h"

#include <exception>
#include <string>

namespace tevora::shell {

inline constexpr const char* kFimErro =
    "\n\r\n\rErro não previsto.\n\rContatar a CATKIVO comunicando todos os itens da mensagem.";

struct TextoDeErro {
    std::string texto;
    bool bip = false; // store errors sound the warning beep
};

TextoDeErro TextoErro(const std::exception& e);

// Shows the error dialog; the caller ends the program afterwards.
void MostraErro(const std::exception& e, Interacao& ui, void (*bip)() = nullptr);

} // namespace tevora::shell
