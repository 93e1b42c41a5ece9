// A value put straight into its field gives the same record as its file text composed first and
// then placed: cut at the field's width, upper case for ASCII letters, Windows-1252 bytes.

#include "recording/Registros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora;

namespace {

struct Caso {
    std::string valor;
    int tamanho;
    std::string seVazio;
};

fileformat::TArquivo campo(int tamanho, std::string seVazio) {
    fileformat::TArquivo c;
    c.posicao = 5;
    c.tamanho = tamanho;
    c.seVazio = std::move(seVazio);
    return c;
}

} // namespace

TEST(ColocaValor, MesmoRegistroQueOTextoDoCampoColocado) {
    const std::vector<Caso> casos = {
        {"maria da silva", 20, ""},
        {"maria da silva", 5, ""},             // cut
        {"abc   ", 6, ""},                     // trailing blanks
        {"   ", 4, "0000"},                    // blank: the field's default
        {"", 3, ""},                           // blank without default
        {"Conceição", 20, ""},                 // accented, whole
        {"Conceição", 8, ""},                  // cut right after the accented letters
        {"Conceição", 6, ""},                  // cut in the middle of the accented letters' bytes
        {"abcdefgh ção", 8, ""},               // accented letters past the cut
        {"São Paulo", 2, ""},                  // first letter ASCII, second byte of a pair at the cut
        {"ŁÓDŹ x", 10, ""},                    // letters the code page lacks
        {"0123456789012", 11, "00000000000"},  // digits longer than the field
        {"@AZ[`az{~ mnopqrstuvwxyz!", 30, ""}, // eight at a time: the bytes around both alphabets
        {"rua das flores, casa três", 30, ""}, // an accented letter in the fourth group of eight
        {"abcdefghÇ", 30, ""},                 // an accented letter right after a group of eight
    };
    for (const auto& c : casos) {
        auto f = campo(c.tamanho, c.seVazio);
        std::string esperado(40, '#'), obtido(40, '#'), rascunho = "restos de outro campo";
        fileformat::Coloca(esperado, f, recording::textoDoCampo(c.valor, f));
        recording::colocaValor(obtido, f, c.valor, rascunho);
        EXPECT_EQ(obtido, esperado) << "\"" << c.valor << "\" em " << c.tamanho;
        EXPECT_EQ(obtido.substr(0, 4), "####") << "\"" << c.valor << "\"";
    }
}
