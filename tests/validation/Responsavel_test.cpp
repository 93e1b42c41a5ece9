#include "recording/DadosResp.h"
#include "validation/Responsavel.h"

#include "support/Casos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

using tevora::teste::ConfereCasos;

namespace {

using Caso = tevora::teste::CasoDeTexto<>;

} // namespace

TEST(Responsavel, NomeDoContato) {
    std::vector<Caso> casos = {
        {"", "3717"}, {"ZZZZ SILVA", "3100"}, {"FULANO", "3716"}, {"  ANA  LIMA ", "0000"}, {"JO D'ARC", "0020"}};
    for (const auto& c : casos) {
        CodigoTexto r = ValidaNomeContato(c.entrada);
        EXPECT_EQ(r.codigo, c.esperado) << c.entrada;
        EXPECT_EQ(r.texto, Apara(c.entrada));
    }
}

TEST(Responsavel, Idade) {
    std::vector<Caso> casos = {{"01011992", "0179"}, // Y - 17
                               {"31121991", "0000"}, // Y - 18
                               {"01012000", "0179"}, {"01010000", "0000"}, {"0101ABCD", "0000"}, {"", "0000"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaIdadeResponsavel(c.entrada, 2009); });
}

TEST(Responsavel, Retificacao) {
    struct CasoRet {
        bool retificacao;
        std::string data;
        Codigo esperado;
    };
    std::vector<CasoRet> casos = {{true, "31122010", "0000"}, {true, "01012011", "0413"}, {true, "01012010", "0000"},
                                  {true, "31122009", "0410"}, {true, "00000000", "0410"}, {true, "30022010", "0412"},
                                  {true, "", "0040"},         {true, "3112201", "0040"},  {false, "00000000", "0000"},
                                  {false, "", "0040"},        {false, "31122010", "0411"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaRetificacao(c.retificacao, c.data, 2009), c.esperado) << c.retificacao << "/" << c.data;
}

TEST(Responsavel, DataDeGeracao) {
    std::vector<Caso> casos = {{"15022010", "0000"}, {"00000000", "0420"}, {"31122009", "0420"},
                               {"01012011", "0423"}, {"29022010", "0421"}, {"", "0040"}};
    ConfereCasos(casos, [&](const auto& c) { return ValidaDataGeracao(c.entrada, 2009); });
}

TEST(Responsavel, DataDeGeracaoSugeridaSoQuandoARegraAceita) {
    struct CasoSugestao {
        std::string ultima, hoje, esperada;
    };
    std::vector<CasoSugestao> casos = {
        {"", "15022010", "15022010"},         // today, in the year after the base year
        {"20032010", "15022010", "20032010"}, // the date given before wins
        {"20032010", "14122026", "20032010"},
        {"", "14122026", ""}, // a later year is refused by the rule: nothing offered
        {"31122009", "31122009", ""},
        {"3103201", "15022010", "15022010"}, // half a date given before is not offered
    };
    for (const auto& c : casos)
        EXPECT_EQ(tevora::recording::DataGeracaoSugerida(c.ultima, c.hoje, 2009), c.esperada)
            << c.ultima << " " << c.hoje;
}

TEST(Responsavel, NumeroDoRecibo) {
    struct CasoCrea {
        std::string crea;
        bool retificacao;
        Codigo esperado;
    };
    std::vector<CasoCrea> casos = {
        {"590123456789", false, "3735"}, // refused on a first declaration
        {"000000000000", false, "0000"},
        {"", false, "0000"},
        {"", true, "3739"}, // required on a rectifying one
        {"000000000000", true, "3734"},
        {"590123456789", true, "0000"},
        {"390123456789", true, "0000"},
        {"990123456789", true, "0000"},
        {"59012345678", true, "0040"},
        {"59012345678A", true, "0040"},
        {"580123456789", true, "3734"},
        {"090123456789", true, "3734"},
        {"999999999999", true, "3734"},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaCrea(c.crea, c.retificacao), c.esperado) << c.crea << c.retificacao;
}

TEST(Responsavel, CpfContraInscricao) {
    EXPECT_EQ(ValidaCpfContraInscricao("00021586328956", "21586328956", "4"), "0000");
    EXPECT_EQ(ValidaCpfContraInscricao("21586328956", "21586328956", "4"), "0000");
    EXPECT_EQ(ValidaCpfContraInscricao("00021586328956", "08249270010", "4"), "0210");
    EXPECT_EQ(ValidaCpfContraInscricao("33000167000101", "08249270010", "1"), "0000");
}

TEST(Responsavel, InscricaoNaConsistencia) {
    struct Caso2 {
        std::string inscricao, tipo;
        Codigo esperado;
    };
    std::vector<Caso2> casos = {
        {"33000167000101", "1", "0000"}, {"00492605249129", "3", "0000"},
        {"00021586328956", "4", "0000"}, {"00021586328956", "1", "0000"}, // valid as the other kind
        {"33000167000101", "4", "0000"}, {"33000167000102", "1", "0054"},
        {"00021586328957", "4", "0054"}, {"", "1", "0055"},
        {"3300016700010A", "1", "0040"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaInscricaoResponsavel(c.inscricao, c.tipo), c.esperado) << c.inscricao << "/" << c.tipo;
}

TEST(Responsavel, AvaliacaoDaInscricaoDigitada) {
    struct CasoAval {
        std::string digitado, tipo;
        Codigo codigo;
        std::string valor, especie;
        bool voltaAoTipo;
    };
    std::vector<CasoAval> casos = {
        {"33000167000101", "1", "0000", "33000167000101", "CNPJ", false},
        {"492605249129", "3", "0000", "00492605249129", "CEI", false},
        {"21586328956", "4", "0000", "00021586328956", "CPF", false},
        // A valid CPF typed while the type says CNPJ: stored with "000" and refused by its type.
        {"21586328956", "1", "0131", "00021586328956", "CPF", true},
        {"360305000104", "1", "1003", "00360305000104", "CNPJ", false}, // a CNPJ typed without its leading zeros
        {"0492605249129", "3", "1004", "00492605249129", "CEI", false},
        {"00123456000149", "3", "0000", "00123456000149", "CEI", false}, // CNPJ and CEI: the chosen type
        {"00123456000149", "1", "0000", "00123456000149", "CNPJ", false},
        {"21586328957", "4", "0054", "00021586328957", "", false},
        {"", "1", "0055", "00000000000000", "", false},
    };
    for (const auto& c : casos) {
        AvaliacaoInscricao r = AvaliaInscricaoResponsavel(c.digitado, c.tipo);
        EXPECT_EQ(r.codigo, c.codigo) << c.digitado << "/" << c.tipo;
        EXPECT_EQ(r.valor, c.valor) << c.digitado;
        EXPECT_EQ(r.especie, c.especie) << c.digitado;
        EXPECT_EQ(r.voltaAoTipo, c.voltaAoTipo) << c.digitado;
    }
    EXPECT_STREQ(AvaliaInscricaoResponsavel("21586328956", "4").mascara.c_str(), kMascaraCpf);
}
