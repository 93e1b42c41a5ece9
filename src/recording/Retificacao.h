#pragma once
// The work copies of a rectification: chosen establishments and, of each, the chosen bonds,
// copied from the store into te8Resp, te8Emp and te8Vinc, from which the rectifying file is
// recorded.

#include "recording/Gravacao.h"
#include "store/Banco.h"

#include <string>
#include <vector>

namespace tevora::recording {

struct EscolhaRetificacao {
    ChaveEstabelecimento chave;
    // Every bond of the establishment ("Seleciona / Desmarca todos os vínculos."); otherwise
    // the full BD8VINC keys of the chosen ones, in the order chosen.
    bool todos = false;
    std::vector<std::vector<std::string>> vinculos;
};

// Creates te8Resp, te8Emp and te8Vinc anew; false when one of them cannot be created.
bool CriaCopiasTrabalho(store::Banco& banco);

// Empties the work copies and fills them, in one transaction, with the responsible row and the
// chosen rows of the store. "0000"; "1925" when a chosen row is no longer in the store; "1926"
// when a bond would go in twice. Nothing is kept after a refusal.
std::string PreencheCopiasTrabalho(store::Banco& banco, const std::vector<EscolhaRetificacao>& escolhas);

} // namespace tevora::recording
