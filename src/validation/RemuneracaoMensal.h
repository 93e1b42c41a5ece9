#pragma once
// The rules of the twelve monthly remunerations of a bond, of the hours worked in each month, of
// the presence of any remuneration, and of the 13th salary against the monthly average. Most of
// their results are plausibility warnings of the consistency run.

#include "validation/Geral.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::validacao {

// The fields of a bond (and of its establishment) the monthly rules read. Views: the texts stay
// with the caller (the row being checked, or the screen's copies) for as long as the rules run.
struct DadosRemuneracao {
    std::string_view salarioContratual; // `VaSalContratualEmpregado`, cents
    std::string_view tipoSalario;       // `CoTipoSalarioContratual`
    std::string_view vinculo;           // `CoVinculo`
    std::string_view admissao;          // `DaAdmissaoEmpregado`, DDMMAAAA
    std::string_view desligamento;      // `DaDesligamentoEmpregado`, DDMM
    std::string_view causaDesligamento; // `CoCausaDesligamento`
    // Start and end (DDMM) of the first, second and third leaves.
    std::array<std::string_view, 6> afastamentos;
    std::string_view diasAfastamento;  // `QtDiasAfas`
    std::string_view naturezaJuridica; // the establishment's `CoNaturezaJuridica`
    std::string_view instrucao;        // `CoInstrucao`
    std::string_view nascimento;       // `DaNascimentoEmpregado`
    std::string_view coDeficiente;     // `CoDeficienteFisico`
    int anoReferencia = 0;
    int anoBase = 0;
};

// Remuneration `valor` of month `mes` (1–12), with the previous month's value, in the order the
// run stores them: low remuneration during the contract "3728"; the field and the minimum wage
// and ceiling ("0315", "0040", "X", "0312", "0313"); then, unless the field was refused, before
// admission "0310", after dismissal "0311", tenfold jump "0314", high remuneration "3768" and the
// apprentice's months "3503". Empty when the month is clean.
std::vector<Codigo> ValidaRemuneracaoMensal(int mes, std::string_view valor, std::string_view anterior,
                                            const DadosRemuneracao& dados);
// The twelve monthly remunerations in cents (0 for a month not in digits), read once for the
// rules that compare or add them up.
using CentavosDoAno = std::array<long long, 12>;
CentavosDoAno Centavos(const std::array<std::string, 12>& valores);

// The twelve months in order, each judged against the value of the month before (January against 0).
std::array<std::vector<Codigo>, 12> ValidaRemuneracoes(const std::array<std::string, 12>& valores,
                                                       const DadosRemuneracao& dados);
// The same, with the months already read as cents.
std::array<std::vector<Codigo>, 12> ValidaRemuneracoes(const std::array<std::string, 12>& valores,
                                                       const CentavosDoAno& centavos, const DadosRemuneracao& dados);

// High remuneration for the schooling, in private legal natures (2…, 3…, 4…, 5… but 2011, 2038):
// above 10 minimum wages with instruction 1–7, above 20 with 8–11: "3768".
Codigo ValidaRemuneracaoAlta(std::string_view valor, std::string_view instrucao, std::string_view natureza, int mes);
// An apprentice (bond 55, not disabled) paid in a month after turning 25 or before turning 14 in
// the base year: "3503".
Codigo ValidaMesAprendiz(int mes, std::string_view vinculo, std::string_view nascimento, std::string_view coDeficiente,
                         int anoBase);

// Hours worked in month `mes`: before the admission "3711", after the dismissal "3710", in a month
// without remuneration "3677", more than 100 "3698" (a warning). `anoEncerramento` is the year of
// the establishment's closing date (empty when it did not close).
Codigo ValidaHorasMes(int mes, std::string_view horas, std::string_view valor, std::string_view admissao,
                      std::string_view desligamento, std::string_view anoEncerramento, int anoBase);

// Presence of remuneration: none at all "1674" (unless a leave, the dismissal or its cause explain
// it); only during the months of a leave that ended with the dismissal "1674"; months without a
// 13th salary "1676" (warning); a 13th salary without months "1675" (warning).
std::vector<Codigo> ValidaPresencaRemuneracao(const std::array<std::string, 12>& valores,
                                              std::string_view valor13Adiantamento,
                                              std::string_view valor13ParcelaFinal, const DadosRemuneracao& dados);
std::vector<Codigo> ValidaPresencaRemuneracao(const CentavosDoAno& centavos, std::string_view valor13Adiantamento,
                                              std::string_view valor13ParcelaFinal, const DadosRemuneracao& dados);
// The 13th salary above one and a half times the average of the paid months: "3508" (warning).
Codigo Valida13ContraMedia(const std::array<std::string, 12>& valores, std::string_view valor13Adiantamento,
                           std::string_view valor13ParcelaFinal);
Codigo Valida13ContraMedia(const CentavosDoAno& centavos, std::string_view valor13Adiantamento,
                           std::string_view valor13ParcelaFinal);
// No remuneration in the month of an admission made in the reference year, for a bond that was
// neither dismissed nor on leave: "3679". A bond admitted in an earlier year has no admission
// month in this declaration, so it is not judged.
Codigo ValidaAdmissaoSemRemuneracao(const std::array<std::string, 12>& valores, std::string_view admissao,
                                    std::string_view causaDesligamento, const std::array<std::string_view, 3>& motivos,
                                    int anoReferencia);

} // namespace tevora::validacao
