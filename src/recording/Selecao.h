#pragma once
// What the recording, rectification and verification wizards list and choose: the
// establishments of the base year in key order, and the bonds of one of them.

#include "recording/Gravacao.h"
#include "store/Banco.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tevora::recording {

struct EstabelecimentoDoAno {
    ChaveEstabelecimento chave;
    std::string tipo;               // `InInscrEstabelecimento`
    std::string razao;              // `NoRazaoEstabelecimento`
    std::string vinculos;           // `NuVinculosEstabelecimento` as stored
    bool declaraEmpregados = false; // `InKivoNegEstabelecimento` "0"

    // Inscription formatted for its type and padded to 18, prefix, company name padded to 30 and the
    // bond count, two blanks between them (the recording wizard's list).
    std::string linhaGravacao() const;
    // The same without padding the name and without the count (verification, rectification).
    std::string linhaVerificacao() const;
};

// The establishments of `anoBase` in BD8EMP, ordered by inscription and prefix (the order the
// consistency run counts its selection in).
std::vector<EstabelecimentoDoAno> EstabelecimentosDoAno(store::Banco& banco, const std::string& anoBase);

// One bond as the rectification lists it: its full key in BD8VINC and its line.
struct VinculoListado {
    std::vector<std::string> chave; // the eleven key columns of BD8VINC, in key order
    std::string linha;              // PIS formatted, two blanks, admission date formatted, two blanks, name
};

inline constexpr int kLimiteVinculosListados = 8000;

// The first `limite` bonds of the establishment, in key order, and how many it has in all.
struct VinculosListados {
    std::vector<VinculoListado> vinculos;
    std::int64_t total = 0;
};
VinculosListados VinculosDoEstabelecimento(store::Banco& banco, const ChaveEstabelecimento& chave,
                                           int limite = kLimiteVinculosListados + 1);

} // namespace tevora::recording
