/*
 * Turns stored values into display text: month names, amounts in "###,##0.00" style, and
 * inscriptions, PIS, dates, telephones and work-card numbers with their punctuation. All amounts
 * take one path: dots are stripped, centavos parses the text to integer cents, mascara punctuates
 * it and alinha left-pads it. Text that does not parse becomes "Erro". The fixed-width digit
 * variants first insert a comma at a known position so they can use the same path.
 */
#include "validation/Formatos.h"

#include "validation/Geral.h"

#include <optional>

namespace tevora::validacao {

namespace {

// Amount text with "," as the decimal separator, as the Brazilian settings read it, to cents
// rounded half away from zero.
std::optional<long long> centavos(std::string_view texto) {
    std::string t = Apara(texto);
    bool negativo = false;
    size_t i = 0;
    // A leading "+" is accepted and ignored.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    std::string inteira, fracao;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') inteira += t[i++];
    if (i < t.size() && t[i] == ',') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') fracao += t[i++];
    }
    // Any character outside digits and one comma rejects the text, as do "," or "-" alone. For
    // example, "12,3x" gives no value.
    if (i != t.size() || (inteira.empty() && fracao.empty())) return std::nullopt;
    inteira = TiraZerosEsquerda(inteira);
    // At most 15 integer digits keeps the multiplication by 100 inside long long.
    if (inteira.size() > 15) return std::nullopt;
    long long c = inteira.empty() ? 0 : std::stoll(inteira) * 100;
    // Padding guarantees three fraction digits, and the third one rounds. "1,235" gives 124 cents
    // and "1,5" gives 150. Rounding works on the magnitude before the sign is applied, so it goes
    // away from zero.
    fracao += "000";
    c += (fracao[0] - '0') * 10 + (fracao[1] - '0');
    if (fracao[2] >= '5') ++c;
    return negativo ? -c : c;
}

// "###,##0.00": thousands ".", decimals ",".
std::string mascara(long long c) {
    bool negativo = c < 0;
    unsigned long long u = negativo ? static_cast<unsigned long long>(-c) : static_cast<unsigned long long>(c);
    std::string inteira = std::to_string(u / 100);
    std::string comPontos;
    for (size_t i = 0; i < inteira.size(); ++i) {
        // A dot is inserted before each group of three digits counted from the right, so "1234567"
        // becomes "1.234.567".
        if (i > 0 && (inteira.size() - i) % 3 == 0) comPontos += '.';
        comPontos += inteira[i];
    }
    unsigned long long f = u % 100;
    std::string r = comPontos + "," + (f < 10 ? "0" : "") + std::to_string(f);
    return negativo ? "-" + r : r;
}

// Pads the text to right-align it in a column. Lengths not listed get no padding; "1.234,56" (8
// characters) gets 7 blanks, or 4 when narrow.
std::string alinha(const std::string& formatado, bool estreito) {
    int brancos = 0;
    switch (formatado.size()) {
    case 4: brancos = estreito ? 8 : 14; break;
    case 5: brancos = estreito ? 7 : 12; break;
    case 6: brancos = estreito ? 6 : 11; break;
    case 8: brancos = estreito ? 4 : 7; break;
    case 9: brancos = estreito ? 3 : 5; break;
    case 10: brancos = estreito ? 2 : 3; break;
    default: break;
    }
    return Brancos(brancos) + formatado;
}

std::string formata(std::string_view valor, bool estreito) {
    // Dots are stripped first because they are thousands separators that centavos does not accept.
    auto c = centavos(TiraPontos(Apara(valor)));
    if (!c) return "Erro";
    return alinha(mascara(*c), estreito);
}

} // namespace

std::string NomeMes(std::string_view mes, std::string_view atual) {
    static const char* nomes[] = {"",      "Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",    "Junho",
                                  "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};
    // Non-digit input gives empty text, "00" gives nomes[0], which is empty, 99 gives the total
    // label, and any other number returns atual.
    if (!SoDigitos(mes)) return {};
    long long n = Numero(mes);
    if (n >= 0 && n <= 12) return nomes[n];
    if (n == 99) return "Totalização";
    return std::string(atual);
}

std::string FormataValor(std::string_view valor) { return formata(valor, false); }

std::string FormataValorEstreito(std::string_view valor) { return formata(valor, true); }

std::string FormataValorNove(std::string_view c) {
    if (!TodosDigitos(c)) return std::string(c);
    // Nine digits are split 7+2. "000123456" has its leading zeros dropped and shows as "1.234,56"
    // after padding; non-digit text is returned as is.
    return formata(Trecho(c, 1, 7) + "," + Trecho(c, 8, 2), false);
}

std::string FormataValorOito(std::string_view c) {
    if (!TodosDigitos(c)) return std::string(c);
    return formata(Trecho(c, 1, 6) + "," + Trecho(c, 7, 2), false);
}

std::string FormataValorCentavos(std::string_view c) {
    std::string t = Apara(c);
    // Empty or zero input shows as "0,00" with 14 blanks.
    if (t.empty() || SoZeros(t)) return FormataValor("0000000,00");
    // Shorter values are zero-filled to nine digits, so "12345" becomes "000012345" and shows as
    // "123,45".
    t = ZerosEsquerda(t, 9);
    return FormataValor(Trecho(t, 1, 7) + "," + Trecho(t, 8, 2));
}

std::string FormataInscricao(std::string_view inscricao, std::string_view tipo) {
    std::string s(inscricao);
    // A 12-character CEI is widened to 14 and a 11-character type 4 value to 14, so the fixed
    // positions below line up.
    if (tipo == "3" && s.size() == 12) s = "00" + s;
    if (tipo == "4" && s.size() == 11) s = "000" + s;
    // For example, "12345678000195" becomes "12.345.678/0001-95".
    if (tipo == "1")
        return Trecho(s, 1, 2) + "." + Trecho(s, 3, 3) + "." + Trecho(s, 6, 3) + "/" + Trecho(s, 9, 4) + "-" +
               Trecho(s, 13, 2);
    // Characters 3–14 are shown as 5.5-2, so "00123451234512" becomes "12345.12345-12".
    if (tipo == "3") return Trecho(s, 3, 5) + "." + Trecho(s, 8, 5) + "-" + Trecho(s, 13, 2);
    if (tipo == "4") return Trecho(s, 4, 3) + "." + Trecho(s, 7, 3) + "." + Trecho(s, 10, 3) + "-" + Trecho(s, 13, 2);
    return s;
}

std::string FormataInscricaoCnpjCei(std::string_view inscricao, std::string_view tipo) {
    // Only types 1 and 3 are punctuated here; type 4 is returned unchanged.
    if (tipo != "1" && tipo != "3") return std::string(inscricao);
    return FormataInscricao(inscricao, tipo);
}

std::string FormataPis(std::string_view p) {
    return Trecho(p, 1, 3) + "." + Trecho(p, 4, 5) + "." + Trecho(p, 9, 2) + "." + Trecho(p, 11, 1);
}

std::string FormataData(std::string_view d) { return Trecho(d, 1, 2) + "/" + Trecho(d, 3, 2) + "/" + Trecho(d, 5, 4); }

std::string FormataTelefone(std::string_view telefone) {
    std::string t = TiraZerosEsquerda(telefone);
    // A hyphen goes before the last four digits once at least five remain after leading zeros are
    // removed, so "0032345678" becomes "3234-5678".
    if (t.size() >= 5) t.insert(t.size() - 4, "-");
    return t;
}

std::string FormataCarteira(std::string_view numero) {
    const std::string n = Apara(numero);
    // An all-zero card number is shown as empty.
    return SoZeros(n) ? std::string() : n;
}

} // namespace tevora::validacao
