#pragma once
// The evaluation of a municipality with its CEP, shared by the establishment and responsible
// screens: it finds the municipality's name and state and tells how the CEP fits it.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string>
#include <string_view>

namespace tevora::validacao {

class TCriticaKivo {
public:
    enum class Status {
        Valido,
        MunicipioRecusado,
        CepForaDoMunicipio, // but inside its state, the municipality having its own CEP ("0082")
        CepForaDoEstado,    // "0083"
        CepDoEstadoAceito,  // outside the municipality, inside the state, the municipality
                            // having no CEP of its own: accepted
    };
    struct Resultado {
        Status status;
        Codigo codigo;         // "0000" for `Valido` and `CepDoEstadoAceito`
        std::string municipio; // `NoMunicipio`, filled from status "0" on except for "1"
        std::string uf;        // `SgUf` of the municipality's state
    };

    explicit TCriticaKivo(const store::Referencias& refs) : refs_(refs) {}

    Resultado Avalia(std::string_view coMunicipio, std::string_view cep) const;

private:
    const store::Referencias& refs_;
};

} // namespace tevora::validacao
