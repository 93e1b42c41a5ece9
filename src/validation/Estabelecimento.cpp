/*
 * Validates single fields of an establishment record, each taking raw text and returning kValido
 * or a fault code. Two helpers keep the rules uniform: codigoDeTabela handles trimmed numeric
 * codes that must exist in a reference table, and umDe handles indicators limited to a fixed set
 * of answers. The inscription checks build on ClassificaInscricao and DigitoCei.
 * ValidaEncerramento is the one rule that reads the declaration's base year.
 */
#include "validation/Estabelecimento.h"

#include "validation/Digitos.h"
#include "validation/Inscricoes.h"

#include <initializer_list>

namespace tevora::validacao {

namespace {

// Only ASCII digits and A–Z count, so lower-case letters fail.
bool digitoOuMaiuscula(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Trimmed; empty or zeros give `vazio`; `largura` digits; absent from `tabela` gives `ausente`.
Codigo codigoDeTabela(std::string_view valor, int largura, const char* vazio, const char* tabela, const char* ausente,
                      const store::Referencias& refs) {
    std::string t = Apara(valor);
    if (t.empty()) return vazio;
    if (!NumericoValido(t, largura)) return ValidaNumerico(t, largura);
    // Zeros are tested only after the numeric check passes, so they share the empty code only for
    // correctly formed values.
    if (SoZeros(t)) return vazio;
    return refs.existe(tabela, t) ? kValido : ausente;
}

// The trimmed value must equal an accepted answer exactly, so "01" fails where "1" passes, and
// empty gets falha.
Codigo umDe(std::string_view valor, std::initializer_list<std::string_view> aceitos, const char* falha) {
    std::string t = Apara(valor);
    for (std::string_view a : aceitos)
        if (t == a) return kValido;
    return falha;
}

} // namespace

Codigo ValidaInscricaoEstabelecimento(std::string_view inscricao) {
    Codigo c = ClassificaInscricao(inscricao);
    // All three ClassificaInscricao results 0050, 0051 and 0052 count as valid; every other code
    // is returned unchanged.
    return c == "0050" || c == "0051" || c == "0052" ? kValido : c;
}

Codigo ValidaPrefixo(std::string_view p) {
    // The prefix is not trimmed, so a leading blank fails the character test with 0060.
    if (p.empty()) return "0061";
    if (!digitoOuMaiuscula(p[0])) return "0060";
    if (p.size() == 1) return "0062";
    if (p.size() > 2) return "X";
    return digitoOuMaiuscula(p[1]) ? kValido : "0060";
}

Codigo ValidaCnae(std::string_view cnae, const store::Referencias& refs) {
    return codigoDeTabela(cnae, 7, "0360", "TB8CNAE", "0361", refs);
}

Codigo ValidaNaturezaJuridica(std::string_view natureza, const store::Referencias& refs) {
    return codigoDeTabela(natureza, 4, "0370", "TB8NATJU", "0371", refs);
}

Codigo ValidaProprietarios(std::string_view numero) { return ValidaNumerico(numero, 2); }

Codigo ValidaMesDataBase(std::string_view mes) {
    std::string t = Apara(mes);
    if (t.empty()) return "0030";
    if (!NumericoValido(t, 2)) return ValidaNumerico(t, 2);
    // "00" passes here; "13" gives 0071.
    return Numero(t) > 12 ? "0071" : kValido;
}

Codigo ValidaIndicadorSemEmpregados(std::string_view indicador) {
    std::string t = Apara(indicador);
    if (t.empty()) return "0140";
    if (!NumericoValido(t, 1)) return ValidaNumerico(t, 1);
    // "0" and "1" pass; "2" to "9" give 0140.
    return Numero(t) > 1 ? "0140" : kValido;
}

Codigo ValidaPorte(std::string_view porte) { return umDe(porte, {"1", "2", "3", "4"}, "3124"); }
Codigo ValidaOptanteSimples(std::string_view i) { return umDe(i, {"1", "2"}, "3604"); }
Codigo ValidaAtividadeAnoBase(std::string_view i) { return umDe(i, {"1", "2"}, "3668"); }
Codigo ValidaSindicalizada(std::string_view i) { return umDe(i, {"1", "2"}, "3704"); }

Codigo ValidaParticipaPat(std::string_view indicador) {
    std::string t = Apara(indicador);
    if (t.empty()) return "3608";
    return t == "1" || t == "2" ? kValido : "3602";
}

Codigo ValidaVinculosPat(std::string_view numero) {
    if (Vazio(numero)) return kValido;
    return ValidaNumerico(numero, 6);
}

Codigo ValidaPercentualPat(std::string_view percentual) {
    if (Vazio(percentual)) return kValido;
    if (!NumericoValido(percentual, 3)) return ValidaNumerico(percentual, 3);
    // "100" passes and "101" gives 3521.
    return Numero(percentual) > 100 ? "3521" : kValido;
}

Codigo ValidaCeiVinculado(std::string_view cgcVinculado) {
    std::string v = Apara(cgcVinculado);
    if (v.empty()) return "0431";
    // Anything not starting with "00" gives 0040 before its digits are examined.
    if (v.substr(0, 2) != "00") return "0040";
    // Characters 3–14 are trimmed and then prefixed with "00" again, so the width check and
    // DigitoCei see a 14-character value.
    std::string resto = Apara(Trecho(v, 3, 12));
    if (resto.empty()) return "0431";
    std::string cei = "00" + resto;
    if (!NumericoValido(cei, 14)) return ValidaNumerico(cei, 14);
    // An all-zero value passes just like a CEI with a correct check digit.
    if (SoZeros(cei) || DigitoCei(cei)) return kValido;
    return "0430";
}

Codigo ValidaEncerramento(std::string_view indicador, std::string_view data, std::string_view anBase, bool analise) {
    std::string d = Apara(data);
    // When the indicator is not "1", the date must be empty, four characters or zeros, else 3515.
    // In analysis mode an empty date gives 3514 instead.
    if (Apara(indicador) != "1") {
        if (d.empty()) return analise ? "3514" : kValido;
        return d.size() == 4 || SoZeros(d) ? kValido : "3515";
    }
    if (d.empty() || SoZeros(d)) return "3513";
    if (!NumericoValido(d, 8)) return ValidaNumerico(d, 8);
    if (!DataValida(d)) return "3514";
    // DDMMAAAA is reordered to AAAAMMDD for numeric comparison, so "15032024" becomes 20240315.
    long long aaaammdd = Numero(d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2));
    long long ano = Numero(anBase);
    // The date must fall between January 1 of the base year and December 31 of the following year;
    // for base 2023, that is 20230101 to 20241231.
    if (aaaammdd < ano * 10000 + 101 || aaaammdd > (ano + 1) * 10000 + 1231) return "3516";
    return kValido;
}

} // namespace tevora::validacao
