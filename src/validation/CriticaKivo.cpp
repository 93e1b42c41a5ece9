#include "validation/CriticaKivo.h"

#include "validation/Endereco.h"

namespace tevora::validacao {

TCriticaKivo::Resultado TCriticaKivo::Avalia(std::string_view coMunicipio, std::string_view cep) const {
    Resultado r{Status::Valido, kValido, {}, {}};
    Codigo c = ValidaMunicipio(coMunicipio, refs_);
    if (c != kValido) return {Status::MunicipioRecusado, c, {}, {}};
    std::string m = Apara(coMunicipio);
    const store::LinhaReferencia* municipio = refs_.busca("TB8MUNIC", m);
    r.municipio = (*municipio)[1];
    if (const store::LinhaReferencia* estado = refs_.busca("TBUF", m.substr(0, 2))) r.uf = (*estado)[1];

    Codigo cepMunicipio = ValidaCepMunicipio(cep, m, false, refs_);
    if (cepMunicipio == kValido) return r;
    Codigo cepEstado = ValidaCepUf(cep, m.substr(0, 2), refs_);
    if (cepEstado != kValido) {
        r.status = Status::CepForaDoEstado;
        r.codigo = cepEstado;
    } else if (!(*municipio)[2].empty()) {
        r.status = Status::CepForaDoMunicipio;
        r.codigo = cepMunicipio;
    } else {
        r.status = Status::CepDoEstadoAceito;
    }
    return r;
}

} // namespace tevora::validacao
