#include "validation/CriticaKivo.h"

#include "validation/ReferenciasTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

TEST(CriticaKivo, CadaStatus) {
    auto refs = tevora::teste::ReferenciasTeste();
    TCriticaKivo critica(refs);
    struct Caso {
        std::string municipio, cep, status;
        Codigo codigo;
        std::string nome, uf;
    };
    std::vector<Caso> casos = {
        {"3550308", "01310100", "0", "0000", "SAO PAULO", "SP"},
        {"3550308", "", "0", "0000", "SAO PAULO", "SP"},
        {"2507507", "58124000", "0", "0000", "JOAO PESSOA", "PB"}, // the state's fallback
        {"", "01310100", "1", "0092", "", ""},
        {"3550309", "01310100", "1", "0090", "", ""},
        {"355030", "01310100", "1", "0040", "", ""},
        // Adamantina has its own CEP 17800; a CEP of the capital is in the state, not in the town.
        {"3500105", "01310100", "2", "0082", "ADAMANTINA", "SP"},
        {"3550308", "20040000", "3", "0083", "SAO PAULO", "SP"}, // a Rio CEP
        {"1200401", "58124000", "3", "0083", "RIO BRANCO", "AC"},
        // São Paulo keeps no single CEP: a CEP of the state outside its ranges is accepted.
        {"3550308", "09100000", "4", "0000", "SAO PAULO", "SP"},
    };
    for (const auto& c : casos) {
        TCriticaKivo::Resultado r = critica.Avalia(c.municipio, c.cep);
        EXPECT_EQ(r.status, c.status) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.codigo, c.codigo) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.municipio, c.nome) << c.municipio << "/" << c.cep;
        EXPECT_EQ(r.uf, c.uf) << c.municipio << "/" << c.cep;
    }
}
