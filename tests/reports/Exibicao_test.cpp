// The display routines of the reports, each over a table of stored values and the texts shown.

#include "reports/Exibicao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tevora::relatorios;

namespace {

struct Caso {
    const char* rotina;
    std::function<std::string(const std::string&)> f;
    std::string entrada, esperado;
};

std::string deslig(const std::string& v) {
    // value "DDMM|closing year"
    return DisplayDataDeslig(v.substr(0, 4), v.substr(5), "2009");
}

} // namespace

TEST(Exibicao, TabelaDeCasos) {
    const std::vector<Caso> casos = {
        {"DisplayCGCCei CNPJ", [](auto v) { return DisplayCGCCei(v, "1"); }, "11222333000181", "11.222.333/0001-81"},
        {"DisplayCGCCei CEI", [](auto v) { return DisplayCGCCei(v, "3"); }, "00123451234512", "12345.12345-12"},
        {"DisplayCGCCei CEI de 12", [](auto v) { return DisplayCGCCei(v, "3"); }, "123451234512", "12345.12345-12"},
        {"DisplayCGCCei CPF", [](auto v) { return DisplayCGCCei(v, "4"); }, "00052998224725", "529.982.247-25"},
        {"DisplayCGCCei outro tipo", [](auto v) { return DisplayCGCCei(v, "2"); }, "11222333000181", ""},
        {"DisplayCPF", DisplayCPF, "52998224725", "529.982.247-25"},
        {"DisplayCeiVinculado zeros", DisplayCeiVinculado, "00000000000000", " "},
        {"DisplayCeiVinculado", DisplayCeiVinculado, "00123451234512", "12345.12345-12"},
        {"DisplayCNPJ zeros", DisplayCNPJ, "00000000000000", " "},
        {"DisplayCNPJ", DisplayCNPJ, "37115367003500", "37.115.367/0035-00"},
        {"DisplayCNPJ vazio", DisplayCNPJ, "", ""},
        {"DisplayCeiVinculado vazio", DisplayCeiVinculado, "", ""},
        {"DisplayTrimPAT vazio", DisplayTrimPAT, "", ""},
        {"DisplayCPF vazio", DisplayCPF, "", ""},
        {"DisplayBranco 0000", DisplayBranco, "0000", " "},
        {"DisplayBranco 11 zeros", DisplayBranco, "00000000000", " "},
        {"DisplayBranco texto", DisplayBranco, "PADARIA 0000", "PADARIA 0000"},
        {"DisplayTrim zeros", DisplayTrim, "000000", "-"},
        {"DisplayTrim", DisplayTrim, "000120", "120"},
        {"DisplayTrimPAT 000", DisplayTrimPAT, "000", "0%"},
        {"DisplayTrimPAT 050", DisplayTrimPAT, "050", "50%"},
        {"DisplayTrimPAT 100", DisplayTrimPAT, "100", "100%"},
        {"DisplayRemuneracao", DisplayRemuneracao, "000123456", "1.234,56"},
        {"DisplayRemuneracao milhões", DisplayRemuneracao, "123456789", "1.234.567,89"},
        {"DisplayRemuneracao zeros", DisplayRemuneracao, "000000000", "0,00"},
        {"DisplayRemuneracao centavos", DisplayRemuneracao, "000000005", "0,05"},
        {"DisplayRemuneracao não dígitos", DisplayRemuneracao, "00012A456", ""},
        {"DisplayRemuneracao vazio", DisplayRemuneracao, "", ""},
        {"DisplayValorTotal", DisplayValorTotal, "12345678", "123.456,78"},
        {"DisplayValorTotal zeros", DisplayValorTotal, "00000000", "0,00"},
        {"DisplayValorTotal não dígitos", DisplayValorTotal, "1234 678", ""},
        {"DisplayCodMunicipio", DisplayCodMunicipio, "3550308", "35-50308"},
        {"DisplayCodMunicipio zeros", DisplayCodMunicipio, "0000000", " "},
        {"DisplayEncerramento", DisplayEncerramento, "31122010", "31/12/2010"},
        {"DisplayEncerramento zeros", DisplayEncerramento, "00000000", "-"},
        {"DisplayEncerramento vazio", DisplayEncerramento, "", "-"},
        {"DisplayDataDeslig ano seguinte", deslig, "1503|2010", "15/03/2010"},
        {"DisplayDataDeslig no ano-base", deslig, "1503|2009", "15/03/2009"},
        {"DisplayDataDeslig sem encerramento", deslig, "1503|0000", "15/03/2009"},
        {"DisplayDataDeslig dois anos depois", deslig, "1503|2011", "15/03/2009"},
        {"DisplayDataDeslig zeros", deslig, "0000|2010", "-"},
        {"DisplayDatas", DisplayDatas, "0107", "01/07"},
        {"DisplayDatas zeros", DisplayDatas, "0000", "-"},
        {"DisplayDatas vazio", DisplayDatas, "", ""},
        {"DisplayEncerramentoProtocolo vazio", DisplayEncerramentoProtocolo, "  ", ""},
        {"DisplayEncerramentoProtocolo zeros", DisplayEncerramentoProtocolo, "00000000", " "},
        {"DisplayEncerramentoProtocolo", DisplayEncerramentoProtocolo, "30062009", "30/06/2009"},
        {"DisplayCep", DisplayCep, "01001000", "01001-000"},
        {"DisplayDDD", DisplayDDD, "11", "(11)"},
        {"DisplayInscricaoPrefixo", DisplayInscricaoPrefixo, "1122233300018101", "11.222.333/0001-81(01)"},
        {"DisplaySequencia", DisplaySequencia, "3", "(03)"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.f(c.entrada), c.esperado) << c.rotina << " de \"" << c.entrada << "\"";
}

TEST(Exibicao, CadaLinhaMostraASuaInscricaoEOSeuAnoDeEncerramento) {
    EstadoExibicao ex("2009");
    ex.GetTipoEstabelecimento("3");
    EXPECT_EQ(ex.DisplayCGCCei("00123451234512"), "12345.12345-12");
    ex.GetTipoEstabelecimento("1");
    EXPECT_EQ(ex.DisplayCGCCei("11222333000181"), "11.222.333/0001-81");
    ex.GetTipoResponsavel("4");
    EXPECT_EQ(ex.DisplayInscResponsavel("00052998224725"), "529.982.247-25");
    EXPECT_EQ(ex.GetAnoEncerramento("31012010"), "31/01/2010");
    EXPECT_EQ(ex.DisplayDataDeslig("1501"), "15/01/2010");
    EXPECT_EQ(ex.GetAnoEncerramento("00000000"), "-");
    EXPECT_EQ(ex.DisplayDataDeslig("1501"), "15/01/2009");
}
