/*
 * Converts between a box's typed amount and stored cents that are left-filled with zeros to a
 * column width.
 */
#include "entry/ValorDigitado.h"

#include "validation/Formatos.h"

namespace tevora::entrada {

using validacao::Apara;

std::string ExibeValor(std::string_view centavos) { return Apara(validacao::FormataValorCentavos(centavos)); }

std::string ValorEmEdicao(std::string_view texto) { return validacao::TiraPontos(Apara(texto)); }

// "1.234,5" loses its dot, splits into "1234" and "5", is padded to "123450", and at width 9
// becomes "000123450". ",5" gives "50" and "12," gives "1200".
ValorConvertido ConverteValor(std::string_view texto, int largura) {
    const std::string t = ValorEmEdicao(texto);
    if (t.empty()) return {validacao::kValido, validacao::Zeros(largura)};
    std::string inteira, fracao;
    size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') inteira += t[i++];
    if (i < t.size() && t[i] == ',') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') fracao += t[i++];
    }
    // Anything left after the digits and one comma, a lone ",", or more than two decimals is
    // "0040".
    if (i != t.size() || (inteira.empty() && fracao.empty()) || fracao.size() > 2) return {"0040", {}};
    std::string digitos = validacao::TiraZerosEsquerda(inteira) + fracao + std::string(2 - fracao.size(), '0');
    digitos = validacao::TiraZerosEsquerda(digitos);
    // The width is checked after the leading zeros are stripped, so "007,00" fits in a narrow
    // column.
    if (static_cast<int>(digitos.size()) > largura) return {"0315", {}};
    return {validacao::kValido, validacao::ZerosEsquerda(digitos, largura)};
}

} // namespace tevora::entrada
