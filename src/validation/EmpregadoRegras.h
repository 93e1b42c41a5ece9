#pragma once
// Rules that tie fields of a bond together, or a bond to its establishment: admission, arrival in
// the country, work card (CTPS) and CPF, occupation, salary and bond type. Ages are in Idades.h,
// dismissal and leaves in Desligamento.h. Values their own validators refuse are left to them.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// Admission (DDMMAAAA) in a year after the reference year: "0391".
Codigo ValidaAdmissaoAposAnoReferencia(std::string_view admissao, int anoReferencia);
// Admission after the establishment's closing date (`DaEncerramentoAtividade`): "0394".
Codigo ValidaAdmissaoAposEncerramento(std::string_view daEncerramento, std::string_view admissao);

// Arrival year against nationality: "0190" for a Brazilian ("10")
// with an arrival year, "0191" for another nationality without one ("0000").
Codigo ValidaChegadaNacionalidade(std::string_view anoChegada, std::string_view nacionalidade);
// A foreigner (nationality non-zero and not "10") arrived after the reference year: "0192".
Codigo ValidaChegadaAposAnoReferencia(std::string_view anoChegada, int anoReferencia, std::string_view nacionalidade);
// A foreigner arrived before being born: "0193".
Codigo ValidaChegadaAntesNascimento(std::string_view anoChegada, std::string_view nascimento,
                                    std::string_view nacionalidade);
// A foreigner admitted before arriving: "0194".
Codigo ValidaAdmissaoAntesChegada(std::string_view anoChegada, std::string_view admissao,
                                  std::string_view nacionalidade);

// A CTPS number given must have 8 digits (the `ValidaNumerico` code).
Codigo ValidaCtpsComVinculo(std::string_view numero, std::string_view vinculo);
// Series longer than 5 "0215"; series without number "3723"; number without series "0214".
Codigo ValidaCtpsComSerie(std::string_view numero, std::string_view serie);
// Series of Brazilians ("10", "20"): up to 5 digits; of foreigners: a letter or digit and four
// digits; else "0213".
Codigo ValidaFormaSerieCtps(std::string_view serie, std::string_view nacionalidade, std::string_view numero);
// Neither CTPS nor CPF "0340"; a dismissed employee with CTPS but no CPF "3759" (a warning).
Codigo ValidaCtpsOuCpf(std::string_view numero, std::string_view cpf, std::string_view vinculo,
                       std::string_view desligamento);
// A CPF is required for the bonds that need it, unless dismissed or under judicial authorisation:
// "3722".
Codigo ValidaCpfObrigatorio(std::string_view cpf, std::string_view vinculo, std::string_view desligamento,
                            std::string_view alvara);

// Occupations that need higher education (`InCriticaCbo`) with instruction below 09 "3501";
// occupations that need reading (`InCriticaAna`) with instruction 01 "3635".
Codigo ValidaOcupacaoInstrucao(std::string_view instrucao, std::string_view cbo, const store::Referencias& refs);
// The occupation table with the positions of the two columns that rule reads, found once.
struct TabelaOcupacoes {
    explicit TabelaOcupacoes(const store::Referencias& refs);
    const store::TabelaReferencia& tabela;
    int criticaInstrucao; // InCriticaCbo
    int criticaLeitura;   // InCriticaAna
};
Codigo ValidaOcupacaoInstrucao(std::string_view instrucao, std::string_view cbo, const TabelaOcupacoes& ocupacoes);
// Zero salary outside public service "0232"; a monthly salary below one minimum wage "0230" or of
// 150 minimum wages or more "0231".
Codigo ValidaSalarioTipoVinculo(std::string_view salario, std::string_view tipoSalario, std::string_view vinculo);
// The employee screen's check: a zero salary for bonds 10, 15, 20, 25, 40, 50, 55, 60, 65, 70, 75,
// 80 and 90: "0232".
Codigo ValidaSalarioZero(std::string_view vinculo, std::string_view salario);
// PIS/PASEP of ranges 109–119, 167, 168, 267, 268 only for bonds 35 and 80: "0272".
Codigo ValidaVinculoPis(std::string_view vinculo, std::string_view pis);
// Bond type allowed for the establishment's inscription type ("1" CNPJ, "3" CEI): "0271".
Codigo ValidaVinculoTipoEstabelecimento(std::string_view vinculo, std::string_view tipoInscricao);
// Activity of division 84 with a bond outside public administration: "3507".
Codigo ValidaAdmPublicaPorAtividade(std::string_view vinculo, std::string_view cnae);
// Legal nature of group 1 with a bond outside public administration: "3519".
Codigo ValidaAdmPublicaPorNatureza(std::string_view vinculo, std::string_view natureza);

} // namespace tevora::validacao
