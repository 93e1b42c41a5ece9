#pragma once
// The reference tables of the data folder built from data/, loaded once for all the tests
// that only read them.

#include "store/Referencias.h"
#include "support/PastaDados.h"

#include <memory>

namespace tevora::teste {

inline const store::Referencias& referenciasInstaladas() {
    struct Carga {
        PastaDados pasta;
        std::unique_ptr<store::TdmTevora> modulo = std::make_unique<store::TdmTevora>(pasta.caminho());
    };
    static Carga carga;
    return carga.modulo->referencias();
}

} // namespace tevora::teste
