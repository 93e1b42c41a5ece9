/*
 * Turns stored column values into report text. Most functions first handle empty, all-zero or
 * non-digit input, then pass the rest to the masking and slicing helpers of validacao; Trecho
 * counts characters from 1. The free functions keep no state. EstadoExibicao holds the current
 * row's establishment type, responsible type and saved closing year, and passes them to the free
 * functions of the same name. For each row, the setters must therefore run before the inscriptions
 * and dismissal dates they govern.
 */
#include "reports/Exibicao.h"

#include "validation/Formatos.h"
#include "validation/Geral.h"

namespace tevora::relatorios {

using namespace validacao;

namespace {

// "#,###,##0.00" of whole and cents digits: "." for thousands, "," for the decimals.
std::string milhares(std::string_view inteira, std::string_view centavos) {
    // Leading zeros are dropped first so that only significant digits are grouped. An all-zero
    // whole part becomes "0", which is how "000000000" shows as "0,00".
    std::string i = TiraZerosEsquerda(inteira);
    if (i.empty()) i = "0";
    std::string r;
    for (size_t k = 0; k < i.size(); ++k) {
        // A dot goes before each digit except the first whose count of remaining digits, itself
        // included, is a multiple of three. For "1234567" that puts dots before indexes 1 and 4,
        // giving "1.234.567".
        if (k > 0 && (i.size() - k) % 3 == 0) r += '.';
        r += i[k];
    }
    return r + "," + std::string(centavos);
}

} // namespace

std::string DisplayCGCCei(std::string_view inscricao, std::string_view tipo) {
    // Any other type, including an empty one, shows nothing rather than the raw value.
    if (tipo == "1" || tipo == "3" || tipo == "4") return FormataInscricao(inscricao, tipo);
    return {};
}

std::string DisplayCPF(std::string_view cpf) {
    if (Apara(cpf).empty()) return {};
    return FormataInscricao(cpf, "4");
}

std::string DisplayCeiVinculado(std::string_view inscricao) {
    // The exact fourteen-zero string is tested before trimming, so it gives the one-space blank
    // while an all-space value gives an empty string.
    if (inscricao == "00000000000000") return kBranco;
    if (Apara(inscricao).empty()) return {};
    return FormataInscricao(inscricao, "3");
}

std::string DisplayCNPJ(std::string_view cnpj) {
    if (cnpj == "00000000000000") return kBranco;
    if (Apara(cnpj).empty()) return {};
    return FormataInscricao(cnpj, "1");
}

std::string DisplayBranco(std::string_view texto) {
    if (texto == "0000" || texto == "00000000000") return kBranco;
    return std::string(texto);
}

std::string DisplayTrim(std::string_view numero) {
    if (SoZeros(numero)) return "-";
    return TiraZerosEsquerda(numero);
}

std::string DisplayTrimPAT(std::string_view percentual) {
    if (SoZeros(percentual)) return "0%";
    if (Apara(percentual).empty()) return {};
    return TiraZerosEsquerda(percentual) + "%";
}

std::string DisplayRemuneracao(std::string_view c) {
    if (!TodosDigitos(c)) return {};
    // Characters 1-7 are the whole part and 8-9 the centavos, so "000123456" gives "1.234,56".
    return milhares(Trecho(c, 1, 7), Trecho(c, 8, 2));
}

std::string DisplayValorTotal(std::string_view c) {
    if (!TodosDigitos(c)) return {};
    // Characters 1-6 are the whole part and 7-8 the centavos, so "00012345" gives "123,45".
    if (SoZeros(c)) return "0,00";
    return milhares(Trecho(c, 1, 6), Trecho(c, 7, 2));
}

std::string DisplayCodMunicipio(std::string_view municipio) {
    if (municipio == "0000000") return kBranco;
    return Trecho(municipio, 1, 2) + "-" + Trecho(municipio, 3, 5);
}

std::string DisplayEncerramento(std::string_view data) {
    if (!TodosDigitos(data) || SoZeros(data)) return "-";
    return FormataData(data);
}

std::string AnoEncerramento(std::string_view data) { return Trecho(data, 5, 4); }

std::string DisplayDataDeslig(std::string_view ddmm, std::string_view anoEncerramento, std::string_view anoBase) {
    if (!TodosDigitos(ddmm) || SoZeros(ddmm)) return "-";
    std::string ano(anoBase);
    // The comparison is on text, so the closing year is used only when it equals to_string of the
    // base year plus one. Any other closing year, including an empty one, leaves the base year.
    if (TodosDigitos(anoBase) && anoEncerramento == std::to_string(Numero(anoBase) + 1))
        ano = std::string(anoEncerramento);
    return Trecho(ddmm, 1, 2) + "/" + Trecho(ddmm, 3, 2) + "/" + ano;
}

std::string DisplayDatas(std::string_view ddmm) {
    // Unlike DisplayData, the non-digit test comes first and shows nothing; only a digit-only,
    // all-zero value shows "-".
    if (!TodosDigitos(ddmm)) return {};
    if (SoZeros(ddmm)) return "-";
    return Trecho(ddmm, 1, 2) + "/" + Trecho(ddmm, 3, 2);
}

std::string DisplayData(std::string_view data) {
    if (!TodosDigitos(data) || SoZeros(data)) return "-";
    return FormataData(data);
}

std::string DisplayEncerramentoProtocolo(std::string_view data) {
    if (Apara(data).empty()) return {};
    if (data == "00000000") return kBranco;
    return FormataData(data);
}

std::string DisplayCep(std::string_view cep) {
    if (Apara(cep).empty()) return {};
    return Trecho(cep, 1, 5) + "-" + Trecho(cep, 6, 3);
}

std::string DisplayDDD(std::string_view ddd) {
    if (Apara(ddd).empty()) return {};
    return "(" + std::string(ddd) + ")";
}

std::string DisplayInscricaoPrefixo(std::string_view v) {
    if (Apara(v).empty()) return {};
    return FormataInscricao(Trecho(v, 1, 14), "1") + "(" + Trecho(v, 15, 2) + ")";
}

std::string DisplaySequencia(std::string_view seq) {
    if (Apara(seq).empty()) return {};
    return "(" + ZerosEsquerda(Apara(seq), 2) + ")";
}

std::string DisplaySimNao(std::string_view indicador) {
    if (indicador == "1") return "Sim";
    if (indicador == "2") return "Não";
    return std::string(indicador);
}

std::string EstadoExibicao::GetAnoEncerramento(std::string_view data) {
    // The year is saved even when the date shows "-". Call this once per establishment, before
    // DisplayDataDeslig for its bonds.
    anoEncerramento_ = AnoEncerramento(data);
    return DisplayEncerramento(data);
}

std::string EstadoExibicao::DisplayCGCCei(std::string_view inscricao) const {
    // Before any call to GetTipoEstabelecimento the type is empty, so the inscription shows
    // nothing.
    return relatorios::DisplayCGCCei(inscricao, tipoEstabelecimento_);
}

std::string EstadoExibicao::DisplayInscResponsavel(std::string_view inscricao) const {
    return relatorios::DisplayCGCCei(inscricao, tipoResponsavel_);
}

std::string EstadoExibicao::DisplayDataDeslig(std::string_view ddmm) const {
    return relatorios::DisplayDataDeslig(ddmm, anoEncerramento_, anoBase_);
}

} // namespace tevora::relatorios
