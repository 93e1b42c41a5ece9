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
    // "0" valid; "1" municipality code refused; "2" CEP outside the municipality but inside its
    // state, the municipality having its own CEP ("0082"); "3" CEP outside the state too ("0083");
    // "4" CEP outside the municipality, inside the state, and the municipality without a CEP of
    // its own: accepted.
    struct Resultado {
        std::string status;
        Codigo codigo;         // "0000" for statuses "0" and "4"
        std::string municipio; // `NoMunicipio`, filled from status "0" on except for "1"
        std::string uf;        // `SgUf` of the municipality's state
    };

    explicit TCriticaKivo(const store::Referencias& refs) : refs_(refs) {}

    Resultado Avalia(std::string_view coMunicipio, std::string_view cep) const;

  private:
    const store::Referencias& refs_;
};

} // namespace tevora::validacao
