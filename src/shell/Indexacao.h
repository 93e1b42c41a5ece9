#pragma once
// "Indexar Arquivos": every index of the store and of the reference tables rebuilt in turn.

#include "base/Interacao.h"
#include "shell/Instalacao.h"
#include "store/Banco.h"

#include <functional>
#include <string>
#include <vector>

namespace tevora::shell {

struct PassoIndexacao {
    IndiceInstalado indice;
    int progresso; // position of the 17-step bar after the row
};

inline constexpr int kPassosIndexacao = 17;

const std::vector<PassoIndexacao>& passosIndexacao();

// Rebuilds the 24 indexes in order, stopping at the first that fails (after its warning).
// Returns true when all were rebuilt; the final message is the caller's.
bool IndexaArquivos(store::Banco& banco, Interacao& ui, const std::string& anoBase,
                    const std::function<void(int)>& progresso);

} // namespace tevora::shell
