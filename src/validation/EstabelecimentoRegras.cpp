/*
 * Cross-field rules for an establishment: each function takes the raw values it ties together,
 * trims them itself and returns kValido or one fault code. The analise flag switches the meaning
 * of "given" from non-empty to present and non-zero. The two CNPJ question rules share
 * perguntaComCnpj, which maps a yes/no answer and the presence of a CNPJ onto three codes.
 */
#include "validation/EstabelecimentoRegras.h"

namespace tevora::validacao {

namespace {

// Callers pass the first ten characters of the upper-cased name. "PREFEITURA MUNICIPAL" therefore
// matches, but "PREF" and "PREF." match only names that are exactly that text.
bool prefeitura(const std::string& n) { return n == "PREFEITURA" || n == "PREF" || n == "PREF."; }

} // namespace

Codigo ValidaMesDataBaseComEmpregados(std::string_view mes, std::string_view indicador) {
    return Apara(indicador) == "0" && SoZeros(Apara(mes)) ? "0070" : kValido;
}

Codigo ValidaDeclaracaoSemEmpregados(std::string_view indicador, std::string_view tipo, std::string_view cei) {
    if (Apara(indicador) != "1") return kValido;
    std::string t = Apara(tipo);
    // A CEI (type "3") always fails when declaring no employees; a CNPJ (type "1") fails only with
    // a linked CEI present.
    if (t == "3" || (t == "1" && Presente(cei))) return "0133";
    return kValido;
}

Codigo ValidaCeiVinculadoDeCei(std::string_view tipo, std::string_view cei) {
    return Apara(tipo) == "3" && Presente(cei) ? "0350" : kValido;
}

Codigo ValidaPorteSimples(std::string_view optante, std::string_view porte) {
    return Apara(porte) == "3" && Apara(optante) != "2" ? "3125" : kValido;
}

Codigo ValidaAtividadePorNome(std::string_view cnae, std::string_view razao) {
    std::string nome = Maiusculas(Apara(razao));
    std::string n = nome.substr(0, 10);
    std::string c = Apara(cnae);
    // "CONDOMINIO" fills the ten-character cut, while "EDIFICIO" is compared on eight characters.
    if (n == "CONDOMINIO" || nome.substr(0, 8) == "EDIFICIO") return c == "8112500" ? kValido : "0362";
    if (prefeitura(n)) return ComecaCom(c, "84") ? kValido : "0363";
    return kValido;
}

Codigo ValidaNaturezaPorNome(std::string_view natureza, std::string_view razao) {
    std::string n = Maiusculas(Apara(razao)).substr(0, 10);
    if (prefeitura(n)) return Apara(natureza) == "1031" ? kValido : "0372";
    return kValido;
}

Codigo ValidaContagemPat(std::string_view participa, std::string_view menor5, std::string_view maior5) {
    std::string p = Apara(participa);
    long long soma = Numero(menor5) + Numero(maior5);
    if (p == "2" && soma != 0) return "3525";
    // Counts are tested as raw text, so both must be empty or zeros for 3626.
    if (p == "1" && VazioOuZeros(menor5) && VazioOuZeros(maior5)) return "3626";
    return kValido;
}

Codigo ValidaPercentuaisPat(std::string_view participa, const std::array<std::string_view, 6>& percentuais) {
    long long soma = 0;
    for (std::string_view p : percentuais) soma += Numero(p);
    // An empty or absent answer also counts as not taking part.
    return Apara(participa) != "1" && soma != 0 ? "3526" : kValido;
}

Codigo ValidaSindicalECentralizada(std::string_view sindical, std::string_view centralizada, bool analise) {
    bool ambos = analise ? Presente(sindical) && Presente(centralizada) : !Vazio(sindical) && !Vazio(centralizada);
    return ambos ? "3706" : kValido;
}

Codigo ValidaCentralizacao(std::string_view tipo, std::string_view centralizada, std::string_view inCentralizada,
                           bool analise) {
    std::string c = Apara(centralizada);
    bool com = analise ? Presente(c) : !c.empty();
    // In analysis mode a value can be neither "with" nor "without". Outside it, "00000000000000"
    // counts as a CNPJ given.
    bool sem = analise ? SoZeros(c) : c.empty();
    // The CEI test comes first and returns 3719 before the indicator is looked at.
    if (Apara(tipo) == "3" && com) return "3719";
    if (Apara(inCentralizada) == "1") return sem ? "3725" : kValido;
    return com ? "3725" : kValido;
}

Codigo ValidaSemInformacaoSindical(std::string_view sindical, std::string_view centralizada, std::string_view indicador,
                                   bool analise, std::string_view optante, std::string_view natureza) {
    // A centralizing CNPJ makes the rule inapplicable, whatever the union field holds.
    if (!VazioOuZeros(centralizada)) return kValido;
    std::string s = Apara(sindical);
    bool semSindical = analise ? SoZeros(s) : s.empty();
    // The union field counts as missing when it is zeros in analysis mode and empty otherwise.
    // Indicator "1" (no employees) is exempt.
    if (!semSindical || Apara(indicador) == "1") return kValido;
    std::string n = Apara(natureza);
    if ((ComecaCom(n, "1") || ComecaCom(n, "3")) && Apara(optante) == "1") return kValido;
    return "3687";
}

Codigo ValidaAssociativaSindicalizada(std::string_view cnpj, std::string_view inSindicalizada) {
    return VazioOuZeros(cnpj) && Apara(inSindicalizada) == "1" ? "3713" : kValido;
}

namespace {
// Answer "1" requires a CNPJ and "2" forbids one; anything else, including empty, gives
// semResposta.
Codigo perguntaComCnpj(std::string_view resposta, std::string_view cnpj, const char* simSem, const char* naoCom,
                       const char* semResposta) {
    std::string r = Apara(resposta);
    if (r == "1") return VazioOuZeros(cnpj) ? simSem : kValido;
    if (r == "2") return VazioOuZeros(cnpj) ? kValido : naoCom;
    return semResposta;
}
} // namespace

Codigo ValidaCentralizadaComCnpj(std::string_view inCentralizada, std::string_view cnpjCentralizada) {
    return perguntaComCnpj(inCentralizada, cnpjCentralizada, "3707", "3719", "3720");
}

Codigo ValidaSindicalizadaComCnpj(std::string_view inSindicalizada, std::string_view cnpjAssociativa) {
    return perguntaComCnpj(inSindicalizada, cnpjAssociativa, "3713", "3756", "3721");
}

} // namespace tevora::validacao
