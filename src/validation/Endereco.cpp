/*
 * Validates the address fields of a declaration, first one field at a time (CEP, municipality
 * code, UF abbreviation, municipality name) and then the pairs that must agree. Each validator
 * trims its input and returns kValido or a fault code. The pair checks let empty or zero values
 * pass so that the single-field validators report them. Municipality rows come from TB8MUNIC
 * through refs: column 1 is compared with the name, column 2 with the CEP's first five digits, and
 * column 3 decides whether TB8FXCEP is consulted. ValidaCepMunicipio falls back to the fixed state
 * list when the municipality's own data rejects a CEP.
 */
#include "validation/Endereco.h"

#include <algorithm>
#include <vector>

namespace tevora::validacao {

namespace {

// One fallback entry pairs a state code, matched against the first two digits of a municipality
// code, with an inclusive range of five-digit CEP prefixes. A single prefix has inicial equal to
// final_.
struct FaixaEstado {
    int coUf;
    long inicial, final_;
};

// CEP prefixes (first five digits) accepted for a state when its municipality's ranges fail.
const std::vector<FaixaEstado>& faixasEstado() {
    // The list is built on first use and shared by every later call. It is scanned linearly, so
    // entry order does not matter and a state may appear several times.
    static const std::vector<FaixaEstado> faixas = {
        {11, 78939, 78939}, {17, 77714, 77714}, {17, 77785, 77785}, {21, 65368, 65368}, {22, 64180, 64180},
        {22, 64764, 64764}, {23, 62230, 62230}, {23, 62790, 62790}, {23, 62980, 62980}, {23, 63165, 63165},
        {24, 59182, 59182}, {24, 59245, 59245}, {24, 59260, 59260}, {24, 59270, 59270}, {24, 59290, 59290},
        {24, 59440, 59440}, {24, 59680, 59680}, {24, 59950, 59950}, {25, 58124, 58978}, {26, 53400, 56870},
        {27, 57150, 57150}, {27, 57180, 57180}, {27, 57420, 57420}, {27, 57490, 57490}, {27, 57525, 57525},
        {27, 57630, 57630}, {27, 57700, 57700}, {28, 49130, 49130}, {28, 49500, 49500}, {28, 49580, 49580},
        {28, 49670, 49670}, {28, 49700, 49700}, {28, 49945, 49945}, {28, 49970, 49970}, {29, 44270, 48895},
        {31, 33000, 39848}, {32, 29135, 29135}, {32, 29350, 29350}, {32, 29845, 29845}, {33, 25880, 25880},
        {33, 27600, 27600}, {33, 28380, 28380}, {33, 28500, 28500}, {33, 28660, 28660}, {35, 11300, 19300},
        {35, 9000, 9000},   {41, 84950, 87840}, {42, 88180, 89998}, {43, 94800, 99950}, {50, 79000, 79980},
        {51, 78110, 78795}, {52, 73860, 76530}, {53, 70640, 73499}};
    return faixas;
}

// Both ends of the range are inclusive.
bool entre(long long v, long long a, long long b) { return a <= v && v <= b; }

} // namespace

Codigo ValidaCep(std::string_view cep) {
    std::string t = Apara(cep);
    if (t.empty()) return "0081";
    // A value that fails the numeric check gets ValidaNumerico's generic code, not a CEP-specific
    // one.
    if (!NumericoValido(t, 8)) return ValidaNumerico(t, 8);
    if (SoZeros(t)) return "0081";
    // A CEP that is not all zeros but starts with "00", such as "00123456", gives 0080.
    if (t.substr(0, 2) == "00") return "0080";
    return kValido;
}

Codigo ValidaMunicipio(std::string_view coMunicipio, const store::Referencias& refs) {
    std::string t = Apara(coMunicipio);
    if (t.empty()) return "0092";
    if (!NumericoValido(t, 7)) return ValidaNumerico(t, 7);
    if (SoZeros(t)) return "0092";
    // Only the presence of the code as a key is tested; the row's columns are not read.
    return refs.existe("TB8MUNIC", t) ? kValido : "0090";
}

Codigo ValidaMunicipioTrabalho(std::string_view coMunicipio, const store::Referencias& refs) {
    return ValidaMunicipioTrabalho(coMunicipio, refs.tabela("TB8MUNIC"));
}

// Unlike ValidaMunicipio, there is no empty or zero test, so an empty value goes straight to the
// numeric check. Taking the table directly lets a caller resolve TB8MUNIC once for many rows.
Codigo ValidaMunicipioTrabalho(std::string_view coMunicipio, const store::TabelaReferencia& municipios) {
    std::string_view t = Aparado(coMunicipio);
    if (!NumericoValido(t, 7)) return ValidaNumerico(t, 7);
    return municipios.existe(t) ? kValido : "0090";
}

Codigo ValidaUf(std::string_view sgUf, const store::Referencias& refs) {
    std::string t = Apara(sgUf);
    if (t.empty() || SoZeros(t)) return "0101";
    return refs.ufPorSigla(t) ? kValido : "0100";
}

CodigoTexto ValidaNomeMunicipio(std::string_view nome, std::string_view coMunicipio, const store::Referencias& refs) {
    std::string t = Apara(nome);
    // The trimmed name goes back with every code, including faults.
    if (t.empty()) return {"0093", t};
    Codigo c = ValidaNome(t);
    if (c != kValido) return {c, t};
    const store::LinhaReferencia* m = refs.busca("TB8MUNIC", Apara(coMunicipio));
    // A code with no TB8MUNIC row also gives 3666. The comparison is exact and case-sensitive.
    return {m && (*m)[1] == t ? kValido : "3666", t};
}

Codigo ValidaCepFaixaEstado(std::string_view cep, std::string_view coMunicipio) {
    std::string c = Apara(cep), m = Apara(coMunicipio);
    // The state comes from the municipality's first two digits and the prefix from the CEP's first
    // five. For example, municipality "3550308" and CEP "01310100" give uf 35 and p 1310, which no
    // entry for 35 covers, so the result is 0082.
    if (!TodosDigitos(c) || !TodosDigitos(m) || m.size() < 2) return kValido;
    int uf = static_cast<int>(Numero(m.substr(0, 2)));
    long long p = Numero(c.substr(0, 5));
    const auto& faixas = faixasEstado();
    bool aceito = std::any_of(faixas.begin(), faixas.end(),
                              [&](const FaixaEstado& f) { return f.coUf == uf && entre(p, f.inicial, f.final_); });
    return aceito ? kValido : "0082";
}

Codigo ValidaCepMunicipio(std::string_view cep, std::string_view coMunicipio, bool tolerante,
                          const store::Referencias& refs) {
    std::string c = Apara(cep), m = Apara(coMunicipio);
    if (VazioOuZeros(c) || VazioOuZeros(m)) return kValido;
    const store::LinhaReferencia* municipio = refs.busca("TB8MUNIC", m);
    if (!municipio) return kValido; // the municipality code validator reports it
    const std::string& inFaixa = (*municipio)[3];
    const std::string& coCep = (*municipio)[2];
    // A flag other than "0" sends the check to TB8FXCEP. A missing range row gives 0082 without
    // trying the state list.
    if (inFaixa != "0") {
        const store::LinhaReferencia* f = refs.busca("TB8FXCEP", m);
        if (!f) return "0082";
        if (TodosDigitos(c)) {
            long long n = Numero(c);
            // Columns 1–2 and 3–4 hold two ranges of five-digit prefixes. Each is widened to eight
            // digits by appending 000 to the start and 999 to the end, so "01000" to "05999"
            // covers 01000000 to 05999999.
            auto faixa = [&](size_t i) { return entre(n, Numero((*f)[i] + "000"), Numero((*f)[i + 1] + "999")); };
            if (faixa(1) || faixa(3)) return kValido;
        }
        // A non-digit CEP skips the ranges and reaches the state list, which lets non-digit values
        // pass.
        return ValidaCepFaixaEstado(c, m);
    }
    // Without ranges, the CEP must begin with the municipality's registered five-digit CEP.
    if (coCep == c.substr(0, 5)) return kValido;
    // Only in tolerant mode does an empty registered CEP accept anything; otherwise the state list
    // decides.
    if (coCep.empty() && tolerante) return kValido;
    return ValidaCepFaixaEstado(c, m);
}

Codigo ValidaMunicipioUf(std::string_view coMunicipio, std::string_view sgUf, const store::Referencias& refs) {
    std::string m = Apara(coMunicipio), uf = Apara(sgUf);
    if (VazioOuZeros(m) || uf.empty()) return kValido;
    // TBUF is keyed by the municipality's first two digits. Column 1 is compared with the given
    // abbreviation, both upper-cased.
    const store::LinhaReferencia* estado = refs.busca("TBUF", m.substr(0, 2));
    if (!estado) return kValido;
    return Maiusculas((*estado)[1]) == Maiusculas(uf) ? kValido : "0091";
}

Codigo ValidaCepUf(std::string_view cep, std::string_view coUf, const store::Referencias& refs) {
    std::string c = Apara(cep), uf = Apara(coUf);
    if (VazioOuZeros(c) || !TodosDigitos(c) || VazioOuZeros(uf)) return kValido;
    return refs.cepNaUf(uf, c) ? kValido : "0083";
}

} // namespace tevora::validacao
