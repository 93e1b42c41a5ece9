#pragma once
// The display routines of the reports: each turns a column's stored value into the text the
// report shows. "Blank" is a single space, as the printed forms leave an empty box. A column
// never filled (empty in the store) shows nothing rather than an empty mask.

#include <string>
#include <string_view>

namespace tevora::relatorios {

inline const std::string kBranco = " ";

// Establishment or responsible inscription by its type: "1" CNPJ and "3" CEI masked, "4" CPF
// masked; any other type shows nothing.
std::string DisplayCGCCei(std::string_view inscricao, std::string_view tipo);
std::string DisplayCPF(std::string_view cpf);
// Fourteen zeros show blank; anything else the CEI mask.
std::string DisplayCeiVinculado(std::string_view inscricao);
// Fourteen zeros show blank; anything else the CNPJ mask.
std::string DisplayCNPJ(std::string_view cnpj);
// "0000" and "00000000000" show blank; anything else as stored.
std::string DisplayBranco(std::string_view texto);
// All zeros show "-"; anything else without its leading zeros.
std::string DisplayTrim(std::string_view numero);
// All zeros show "0%"; anything else without its leading zeros, followed by "%".
std::string DisplayTrimPAT(std::string_view percentual);
// A 9-digit amount in centavos as "#,###,##0.00"; a value not all digits shows nothing.
std::string DisplayRemuneracao(std::string_view centavos);
// An 8-digit amount in centavos as "#,###,##0.00"; not all digits shows nothing.
std::string DisplayValorTotal(std::string_view centavos);
// "0000000" shows blank; otherwise "99-99999".
std::string DisplayCodMunicipio(std::string_view municipio);
// The closing date DDMMAAAA: not all digits or all zeros "-", otherwise DD/MM/AAAA.
std::string DisplayEncerramento(std::string_view data);
// The year of a closing date (characters 5-8), as the dismissal dates of its bonds need it.
std::string AnoEncerramento(std::string_view data);
// A dismissal DDMM: not all digits or all zeros "-"; otherwise DD/MM/ and the closing year when
// it is the year after the base year, else the base year.
std::string DisplayDataDeslig(std::string_view ddmm, std::string_view anoEncerramento, std::string_view anoBase);
// A leave date DDMM: not all digits shows nothing; all zeros "-"; otherwise DD/MM.
std::string DisplayDatas(std::string_view ddmm);
// A full date DDMMAAAA as DD/MM/AAAA; not all digits or all zeros show "-".
std::string DisplayData(std::string_view data);
// The closing date of the recording summary: empty shows nothing, "00000000" blank, else DD/MM/AAAA.
std::string DisplayEncerramentoProtocolo(std::string_view data);
// "99999-999"; an empty CEP shows nothing.
std::string DisplayCep(std::string_view cep);
// "(99)"; an empty area code shows nothing.
std::string DisplayDDD(std::string_view ddd);
// Inscription and prefix of the structure errors: "99.999.999/9999-99(99)".
std::string DisplayInscricaoPrefixo(std::string_view inscricaoPrefixo);
// The import's sequence: "(99)".
std::string DisplaySequencia(std::string_view seq);
// "1" Sim, "2" Não, anything else as stored.
std::string DisplaySimNao(std::string_view indicador);

// The values a declaration report remembers from the row it is on, read before the columns they
// govern: each inscription is shown with its own row's type, each dismissal with its own
// establishment's closing year.
class EstadoExibicao {
public:
    explicit EstadoExibicao(std::string anoBase) : anoBase_(std::move(anoBase)) {}
    void GetTipoEstabelecimento(std::string_view tipo) { tipoEstabelecimento_ = tipo; }
    void GetTipoResponsavel(std::string_view tipo) { tipoResponsavel_ = tipo; }
    // Remembers the closing year and shows the date.
    std::string GetAnoEncerramento(std::string_view data);
    std::string DisplayCGCCei(std::string_view inscricao) const;
    std::string DisplayInscResponsavel(std::string_view inscricao) const;
    std::string DisplayDataDeslig(std::string_view ddmm) const;

private:
    std::string anoBase_;
    std::string tipoEstabelecimento_, tipoResponsavel_, anoEncerramento_;
};

} // namespace tevora::relatorios
