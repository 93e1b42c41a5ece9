#include "validation/Inscricoes.h"

#include "validation/Digitos.h"

#include <algorithm>
#include <array>

namespace tevora::validacao {

Codigo ClassificaInscricao(std::string_view inscricao) {
    std::string_view t = Aparado(inscricao);
    if (t.empty()) return "0055";
    if (!NumericoValido(t, 14)) return ValidaNumerico(t, 14);
    bool cnpj = DigitoCnpj(t), cei = DigitoCei(t);
    if (cnpj && cei) return "0050";
    if (cnpj) return "0051";
    if (cei) return "0052";
    return "0053";
}

Codigo ClassificaInscricaoQualquer(std::string_view inscricao, bool modoCpf) {
    std::string_view t = Aparado(inscricao);
    if (t.empty()) return "0055";
    if (!TodosDigitos(t)) return "0040";
    if (modoCpf) {
        if (t.substr(0, 3) != "000") return DigitoCpf(t) ? "0056" : "0054";
        std::string cpf = Trecho(t, 4, 11);
        if (SoZeros(cpf)) return "0055";
        return DigitoCpf(cpf) ? "0056" : "0054";
    }
    if (SoZeros(t)) return "0055";
    bool cnpj = DigitoCnpj(t), cei = DigitoCei(t);
    if (cnpj && cei) return "0049";
    if (cnpj) return "0051";
    if (cei) return "0052";
    return "0054";
}

Codigo ValidaTipoInscricaoEstabelecimento(std::string_view tipo) {
    std::string_view t = Aparado(tipo);
    if (t.empty()) return "0132";
    if (!NumericoValido(t, 1)) return ValidaNumerico(t, 1);
    return t == "1" || t == "3" ? kValido : "0130";
}

Codigo ValidaTipoInscricaoResponsavel(std::string_view tipo) {
    std::string_view t = Aparado(tipo);
    if (t.empty()) return "0128";
    if (!NumericoValido(t, 1)) return ValidaNumerico(t, 1);
    return t == "1" || t == "3" || t == "4" ? kValido : "0129";
}

Codigo ValidaInscricaoTipoEstabelecimento(std::string_view inscricao, std::string_view tipo) {
    std::string_view i = Aparado(inscricao), t = Aparado(tipo);
    if (i.empty() || t.empty() || SoZeros(t)) return kValido;
    if (t == "1") return DigitoCnpj(i) && !SoZeros(i) ? kValido : "0134";
    if (t == "3") return !DigitoCei(i) || SoZeros(i) ? "0135" : kValido;
    return kValido;
}

Codigo ValidaInscricaoTipoResponsavel(std::string_view inscricao, std::string_view tipo) {
    std::string_view i = Aparado(inscricao), t = Aparado(tipo);
    if (i.empty() || SoZeros(i) || t.empty() || SoZeros(t)) return kValido;
    bool valido = true;
    if (t == "1")
        valido = DigitoCnpj(i);
    else if (t == "3")
        valido = DigitoCei(i);
    else if (t == "4")
        valido = DigitoCpf(i.size() == 14 && i.substr(0, 3) == "000" ? i.substr(3) : i);
    return valido ? kValido : "0131";
}

Codigo ValidaPisEmpregado(std::string_view pis) {
    static constexpr std::array<std::string_view, 17> invalidos = {
        "11111111116", "10000000024", "10000000032", "10000000040", "10000000059", "10000000067",
        "10000000075", "10000000091", "10000000105", "10000000121", "10000000148", "10000000156",
        "10000000164", "10000000172", "10000000199", "10000000016", "10000000202"};
    std::string_view p = Aparado(pis);
    if (SoZeros(p)) return "0150";
    if (p.empty()) return "0153";
    if (std::any_of(invalidos.begin(), invalidos.end(), [&](std::string_view i) { return Iguais(i, p); }))
        return "0150";
    if (!NumericoValido(p, 11)) return ValidaNumerico(p, 11);
    return DigitoPis(p) ? kValido : "0150";
}

Codigo ValidaCpfEmpregado(std::string_view cpf) {
    std::string_view c = Aparado(cpf);
    if (c.empty()) return kValido;
    if (!NumericoValido(c, 11)) return ValidaNumerico(c, 11);
    if (SoZeros(c)) return kValido;
    return DigitoCpf(c) && NaoRepetido(c) ? kValido : "0210";
}

Codigo ValidaCpfResponsavel(std::string_view cpf) {
    std::string_view c = Aparado(cpf);
    if (c.empty()) return "3718";
    if (!NumericoValido(c, 11)) return ValidaNumerico(c, 11);
    return !SoZeros(c) && DigitoCpf(c) && NaoRepetido(c) ? kValido : "0210";
}

} // namespace tevora::validacao
