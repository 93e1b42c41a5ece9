#pragma once
// The bond and foreigner counts an establishment row keeps (`NuVinculosEstabelecimento`,
// `NuEstrangeirosEstabelec`), recounted from BD8VINC whenever its bonds change.

#include "store/Banco.h"
#include "store/Registro.h"

#include <cstdint>
#include <string_view>

namespace tevora::entrada {

struct ContagemVinculos {
    std::int64_t vinculos = 0;
    std::int64_t estrangeiros = 0; // nationality other than "10"
};

// Bonds counted on the index; foreigners with one statement over the establishment's bonds.
ContagemVinculos ContaVinculos(store::Banco& banco, std::string_view anoBase, std::string_view inscricao,
                               std::string_view prefixo);

// Recounts and writes both counts (left-filled to 6 and 5) into the establishment's row, which
// is read from BD8EMP by its key and posted. The caller holds the transaction (BD8EMP, BD8VINC).
// `estabelecimento` receives the posted row.
ContagemVinculos GravaContagens(store::Banco& banco, store::Registro& estabelecimento);

} // namespace tevora::entrada
