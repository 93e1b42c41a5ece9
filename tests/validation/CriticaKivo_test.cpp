#include "validation/CriticaKivo.h"

#include "validation/ReferenciasTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

TEST(CriticaKivo, CadaStatus) {
    auto refs = tevora::teste::ReferenciasTeste();
    TCriticaKivo critica(refs);
    using S = TCriticaKivo::Status;
    struct Caso {
        std::string municipio, cep;
        TCriticaKivo::Status status;
        Codigo codigo;
        std::string nome, uf;
    };
    std::vector<Caso> casos = {
        {"3550308", "01310100", S::Valido, "0000", "SAO PAULO", "SP"},
        {"3550308", "", S::Valido, "0000", "SAO PAULO", "SP"},
        {"2507507", "58124000", S::Valido, "0000", "JOAO PESSOA", "PB"}, // the state's fallback
        {"", "01310100", S::MunicipioRecusado, "0092", "", ""},
        {"3550309", "01310100", S::MunicipioRecusado, "0090", "", ""},
        {"355030", "01310100", S::MunicipioRecusado, "0040", "", ""},
        // Adamantina has its own CEP 17800; a CEP of the capital is in the state, not in the town.
        {"3500105", "01310100", S::CepForaDoMunicipio, "0082", "ADAMANTINA", "SP"},
        {"3550308", "20040000", S::CepForaDoEstado, "0083", "SAO PAULO", "SP"}, // a Rio CEP
        {"1200401", "58124000", S::CepForaDoEstado, "0083", "RIO BRANCO", "AC"},
        // São Paulo keeps no single CEP: a CEP of the state outside its ranges is accepted.
        {"3550308", "09100000", S::CepDoEstadoAceito, "0000", "SAO PAULO", "SP"},
    };
    for (const auto& c : casos) {
        TCriticaKivo::Resultado r = critica.Avalia(c.municipio, c.cep);
        EXPECT_EQ(r.status, c.status) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.codigo, c.codigo) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.municipio, c.nome) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.uf, c.uf) << c.municipio << "/" << c.cep;
    }
}
