#include "validation/Idades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

TEST(Idades, IdadeNaAdmissao) {
    struct Caso {
        std::string nascimento, admissao;
        Codigo esperado;
    };
    std::vector<Caso> casos = {{"15061995", "15062009", "0000"}, // the day of the 14th birthday
                               {"15061995", "14062009", "0171"}, // the day before
                               {"15061999", "15062009", "0171"}, // 10
                               {"15061999", "14062009", "0173"}, // 9
                               {"00000000", "14062009", "0000"}, {"15061995", "", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaIdadeNaAdmissao(c.nascimento, c.admissao), c.esperado) << c.nascimento << "/" << c.admissao;
}

TEST(Idades, IdadeNoAnoDeReferencia) {
    struct Caso {
        std::string nascimento;
        int ano;
        Codigo esperado;
    };
    std::vector<Caso> casos = {{"01012010", 2009, "0174"}, {"01012010", 2010, "0172"}, {"01012000", 2009, "0172"},
                               {"01011999", 2009, "0176"}, {"31121995", 2009, "0176"}, {"31121994", 2009, "0000"},
                               {"00000000", 2009, "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaIdadeNoAnoReferencia(c.nascimento, c.ano), c.esperado) << c.nascimento << "/" << c.ano;
}

TEST(Idades, Aprendiz) {
    struct Caso {
        std::string vinculo, nascimento, admissao, deficiente;
        Codigo esperado;
    };
    std::vector<Caso> casos = {
        {"55", "10071985", "09072009", "2", "0000"}, // born Y - 24, the day before the 24th birthday
        {"55", "10071985", "10072009", "2", "0000"}, // on the birthday
        {"55", "10071985", "11072009", "2", "3502"}, // the day after
        {"55", "10071985", "11072009", "", "3502"},
        {"55", "10071985", "11072009", "1", "0000"}, // disabled: exempt
        {"10", "10071985", "11072009", "2", "0000"},
        {"55", "10071984", "01022008", "2", "3502"}, // 25 in the base year
        {"55", "10071996", "01022009", "2", "3502"}, // 13 in the base year
        {"55", "10071995", "09072009", "2", "3502"}, // admitted the day before the 14th birthday
        {"55", "10071995", "10072009", "2", "0000"},
        {"55", "10071985", "11072008", "2", "0000"}, // admitted before the base year: only the year counts
        {"55", "00000000", "11072009", "2", "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaIdadeAprendiz(c.vinculo, c.nascimento, c.admissao, c.deficiente, 2009), c.esperado)
            << c.vinculo << "/" << c.nascimento << "/" << c.admissao << "/" << c.deficiente;
}

TEST(Idades, MenoresEAlvara) {
    struct Caso {
        std::string alvara, nascimento, vinculo, admissao;
        Codigo esperado;
    };
    std::vector<Caso> casos = {
        // Admitted at 15, 16 or less in the base year.
        {"2", "01011994", "10", "01022009", "3133"},
        {"2", "01011994", "55", "01022009", "0000"},
        {"1", "01011994", "55", "01022009", "3531"},
        {"1", "01011994", "10", "01022009", "0000"},
        // Admitted at 12.
        {"2", "01011997", "55", "01022009", "3133"},
        {"1", "01011997", "55", "01022009", "3531"},
        {"1", "01011997", "10", "01022009", "0000"},
        // Admitted at 15 years ago, 17 in the base year: the age limits no longer hold.
        {"2", "01011992", "10", "01022007", "0000"},
        // Admitted at 9.
        {"2", "01011999", "10", "01022008", "0000"},
        // Admitted at 16 or more.
        {"1", "01011990", "10", "01022009", "3531"},
        {"2", "01011990", "10", "01022009", "0000"},
        {"1", "00000000", "10", "01022009", "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaMenorAlvara(c.alvara, c.nascimento, c.vinculo, c.admissao, 2009), c.esperado)
            << c.alvara << "/" << c.nascimento << "/" << c.vinculo << "/" << c.admissao;
}
