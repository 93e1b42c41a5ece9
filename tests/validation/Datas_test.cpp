#include "validation/Datas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

TEST(Datas, PartesDaData) {
    struct Caso {
        std::string data;
        int dia, mes, ano;
    };
    std::vector<Caso> casos = {
        {"15032009", 15, 3, 2009},
        {"  1503 ", 15, 3, 0}, // trimmed first
        {"15 3", 15, 3, 0},    // a part with a blank reads as the number it holds
        {"1x032009", 0, 3, 2009},
        {"1503 009", 15, 3, 9},
        {"150320x9", 15, 3, 0},
        {"150320", 15, 3, 0}, // a year cut short is no year
        {"1", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DiaDe(c.data), c.dia) << '[' << c.data << ']';
        EXPECT_EQ(MesDe(c.data), c.mes) << '[' << c.data << ']';
        EXPECT_EQ(AnoDe(c.data), c.ano) << '[' << c.data << ']';
    }
}
