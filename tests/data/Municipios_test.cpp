// Municipalities, states and postal code ranges as the installation delivers them.

#include "data/ReferenciasInstaladas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using tevora::store::Referencias;
using tevora::teste::referenciasInstaladas;

namespace {

long numero(const std::string& digitos) { return std::stol(digitos); }

// The municipality's own ranges, read as the CEP-against-municipality rule reads them: a
// municipality with InFaixa "0" has the single prefix CoCep, the others their TB8FXCEP ranges
// (five digits each, widened to "000" and "999").
bool cepNasFaixasDoMunicipio(const Referencias& r, const std::string& municipio, const std::string& cep) {
    if (r.campo("TB8MUNIC", municipio, "InFaixa") == "0")
        return r.campo("TB8MUNIC", municipio, "CoCep") == cep.substr(0, 5);
    const auto* faixa = r.busca("TB8FXCEP", municipio);
    if (!faixa) return false;
    long n = numero(cep);
    for (auto [ini, fim] : {std::pair{1, 2}, std::pair{3, 4}}) {
        const std::string& a = faixa->valores[static_cast<size_t>(ini)];
        const std::string& b = faixa->valores[static_cast<size_t>(fim)];
        if (!a.empty() && numero(a + "000") <= n && n <= numero(b + "999")) return true;
    }
    return false;
}

bool digitavel(const std::string& nome) {
    for (unsigned char c : nome)
        if (c < 32 || c > 126 || c == '"' || c == '\'') return false;
    return true;
}

} // namespace

TEST(Municipios, SaoPauloPeloCodigoComNomeDigitavelEUfPelosDoisPrimeirosDigitos) {
    const Referencias& r = referenciasInstaladas();
    ASSERT_TRUE(r.existe("TB8MUNIC", "3550308"));
    EXPECT_EQ(r.campo("TB8MUNIC", "3550308", "NoMunicipio"), "SAO PAULO");
    EXPECT_EQ(r.campo("TBUF", std::string("3550308").substr(0, 2), "SgUf"), "SP");
    const auto* uf = r.ufPorSigla("sp");
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->valores[0], "35");
}

TEST(Municipios, CepDaPaulistaPertenceASaoPauloENaoAoRio) {
    const Referencias& r = referenciasInstaladas();
    EXPECT_TRUE(cepNasFaixasDoMunicipio(r, "3550308", "01310100"));
    EXPECT_FALSE(cepNasFaixasDoMunicipio(r, "3304557", "01310100"));
    EXPECT_TRUE(cepNasFaixasDoMunicipio(r, "3304557", "20040020"));
    // The same CEP against the state ranges of the fallback rule.
    EXPECT_TRUE(r.cepNaUf("35", "01310100"));
    EXPECT_FALSE(r.cepNaUf("33", "01310100"));
}

TEST(Municipios, MunicipioComPrefixoUnicoJulgadoPeloCoCep) {
    // Cabixi/RO has a single CEP prefix of its own.
    const Referencias& r = referenciasInstaladas();
    EXPECT_EQ(r.campo("TB8MUNIC", "1100031", "InFaixa"), "0");
    EXPECT_TRUE(cepNasFaixasDoMunicipio(r, "1100031", "76994000"));
    EXPECT_FALSE(cepNasFaixasDoMunicipio(r, "1100031", "76995000"));
}

TEST(Municipios, ContagensDe2009) {
    const Referencias& r = referenciasInstaladas();
    int municipios = 0, grupos = 0;
    for (const auto* l : r.linhas("TB8MUNIC")) {
        if (l->valores[0].size() == 7) ++municipios;
        if (l->valores[0].size() == 2) ++grupos;
    }
    EXPECT_EQ(municipios, 5565);
    EXPECT_EQ(grupos, 27);
    EXPECT_EQ(r.quantidade("TBUF"), 27u);
    EXPECT_EQ(r.quantidade("TB8FXCEP"), 5565u);
}

TEST(Municipios, NomesQueOUsuarioConsegueDigitarNoCampoDe30) {
    for (const auto* l : referenciasInstaladas().linhas("TB8MUNIC")) {
        const std::string& nome = l->valores[1];
        EXPECT_TRUE(digitavel(nome)) << l->valores[0] << " " << nome;
        EXPECT_LE(nome.size(), 30u) << l->valores[0] << " " << nome;
        EXPECT_GT(nome.size(), 2u) << l->valores[0];
    }
}

TEST(Municipios, CadaMunicipioTemUfGrupoEFaixasDentroDasDaUf) {
    const Referencias& r = referenciasInstaladas();
    for (const auto* l : r.linhas("TB8MUNIC")) {
        const std::string& codigo = l->valores[0];
        if (codigo.size() != 7) continue;
        std::string uf = codigo.substr(0, 2);
        ASSERT_TRUE(r.existe("TBUF", uf)) << codigo;
        ASSERT_TRUE(r.existe("TB8MUNIC", uf)) << codigo << ": sem a linha de grupo da UF";
        ASSERT_FALSE(r.campo("TB8MUNIC", codigo, "CoCep").empty()) << codigo;
        const auto* faixa = r.busca("TB8FXCEP", codigo);
        ASSERT_NE(faixa, nullptr) << codigo;
        // A CEP accepted for the municipality must pass the CEP-against-state rule too.
        for (size_t i : {1u, 3u}) {
            if (faixa->valores[i].empty()) continue;
            EXPECT_TRUE(r.cepNaUf(uf, faixa->valores[i] + "000")) << codigo;
            EXPECT_TRUE(r.cepNaUf(uf, faixa->valores[i + 1] + "999")) << codigo;
        }
    }
}
