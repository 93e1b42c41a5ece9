/*
 * Checks and suggests the generation date and formats its time for the recording's result page.
 */
#include "recording/DadosResp.h"

#include "validation/Geral.h"
#include "validation/Responsavel.h"

#include <cstdio>

namespace tevora::recording {

std::string ValidaDataDaGeracao(const std::string& digitos, int anoBase) {
    // A malformed date gives "0420" only when it is exactly eight zeros, and "0421" otherwise,
    // e.g. "1234" gives "0421". A well-formed date goes to the responsible party's rule.
    if (digitos.size() != 8 || !validacao::SoDigitos(digitos) || validacao::SoZeros(digitos) ||
        !validacao::DataValida(digitos))
        return validacao::SoZeros(digitos) && digitos.size() == 8 ? "0420" : "0421";
    return validacao::ValidaDataGeracao(digitos, anoBase);
}

std::string DataGeracaoSugerida(const std::string& ultimaDada, const std::string& hoje, int anoBase) {
    // Tries the last date the user gave first, then today.
    for (const auto* d : {&ultimaDada, &hoje})
        if (ValidaDataDaGeracao(*d, anoBase) == validacao::kValido) return *d;
    return {};
}

std::string HoraGeracao(int horas, int minutos, int segundos) {
    char b[16];
    // Zero-padded to two digits each, e.g. 9, 5, 7 gives "090507".
    std::snprintf(b, sizeof b, "%02d%02d%02d", horas, minutos, segundos);
    return b;
}

} // namespace tevora::recording
