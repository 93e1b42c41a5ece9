#pragma once
// Validators of the single fields of an employment bond (BD8VINC, te8Vinc): personal data,
// documents, contract, dismissal and leaves. PIS/PASEP and CPF are in Inscricoes.h, the
// employer's text in Textos.h, remunerations in Remuneracao.h.
// The validators that read a reference table take either the whole set, which the screens hold,
// or the table itself, found once by a run over many bonds.

#include "store/Referencias.h"
#include "validation/Geral.h"

#include <string>
#include <string_view>
#include <vector>

namespace tevora::validacao {

// A PIS/PASEP whose holder's full name is fixed (delivered with the reference data).
struct PisNomeFixo {
    std::string pis;
    std::string nome; // upper case
};
using PisNomesFixos = std::vector<PisNomeFixo>;
// The rows delivered with the reference data (TB8PISNM: PIS, name); empty when not loaded.
PisNomesFixos CarregaPisNomesFixos(const store::Referencias& refs, std::string_view tabela = "TB8PISNM");

// `NoEmpregado` with the bond's PIS: empty "0160"; filler "3100"; one word "0161"; `ValidaNome`;
// then the name must agree with the one known for the PIS: same first word as in PISINDEV (when
// both have more than one), or the full fixed name of a PIS in `fixos`; else "3647".
CodigoTexto ValidaNomeEmpregado(std::string_view nome, std::string_view pis, const store::Referencias& refs,
                                const PisNomesFixos& fixos);
CodigoTexto ValidaNomeEmpregado(std::string_view nome, std::string_view pis,
                                const store::TabelaReferencia& pisIndevidos, const PisNomesFixos& fixos);
// `DaNascimentoEmpregado`: empty or zeros "0170"; 8 digits; a calendar date after 1900, else "0175".
Codigo ValidaNascimento(std::string_view data);
// `CoNacionalidade`: empty or zeros "0180"; 2 digits; not in TB8NACIO "0181".
Codigo ValidaNacionalidade(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaNacionalidade(std::string_view codigo, const store::TabelaReferencia& tabela);
// `AnChegadaEmpregado`: 4 digits.
Codigo ValidaAnoChegada(std::string_view ano);
// `InSexo`: "1" or "2", else "3524".
Codigo ValidaSexo(std::string_view sexo);
// `CoTipoRaca`: empty "0480"; not in TB8RACA "0481".
Codigo ValidaRaca(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaRaca(std::string_view codigo, const store::TabelaReferencia& tabela);
// `InDeficienteFisico`, `InAlvaraEmpregado`: "1" or "2", else "0001".
Codigo ValidaIndicadorUmDois(std::string_view indicador);
// `CoDeficienteFisico` with `InDeficienteFisico`: "3701" when code and indicator disagree.
Codigo ValidaDeficiencia(std::string_view codigo, std::string_view indicador, bool analise,
                         const store::Referencias& refs);
// `CoInstrucao`: empty or zeros "0200"; 2 digits; not in TB8INSTR "0201".
Codigo ValidaInstrucao(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaInstrucao(std::string_view codigo, const store::TabelaReferencia& tabela);
// `NuCartTrabEmpregado`: digits only, else "0212".
Codigo ValidaNumeroCtps(std::string_view numero);
// `SeCartTrabEmpregado`: "0020" for a character the file cannot carry.
Codigo ValidaSerieCtps(std::string_view serie);
// `DaAdmissaoEmpregado`: empty or zeros "0392"; 8 digits; a calendar date after 1910, else "0390".
Codigo ValidaAdmissao(std::string_view data);
// `CoTipoAdmissao`: empty or zeros "0221"; 1 digit; not in TB8TPADM "0220".
Codigo ValidaTipoAdmissao(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaTipoAdmissao(std::string_view codigo, const store::TabelaReferencia& tabela);
// `VaSalContratualEmpregado`: 9 digits.
Codigo ValidaSalarioContratual(std::string_view valor);
// `CoTipoSalarioContratual`: empty or zeros "0241"; 1 digit; not in TB8TPSAL "0240".
Codigo ValidaTipoSalario(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaTipoSalario(std::string_view codigo, const store::TabelaReferencia& tabela);
// `HoSemanaisEmpregado`: empty or zero "0251"; 2 digits; above 44 "0250".
Codigo ValidaHorasSemanais(std::string_view horas);
// `CoCbo`: the occupations of elected office "3645" (a warning in the run) and the retired
// family codes "3747"; empty or zeros "0261"; not 6 characters "0030"; 6 digits; not in TB8CBO "0260".
Codigo ValidaCbo(std::string_view cbo, const store::Referencias& refs);
Codigo ValidaCbo(std::string_view cbo, const store::TabelaReferencia& ocupacoes);
// `CoVinculo`: empty or zeros "0273"; 2 digits; not in TB8VINC "0270".
Codigo ValidaVinculo(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaVinculo(std::string_view codigo, const store::TabelaReferencia& tabela);
// `CoCausaDesligamento`: empty "0280"; 2 digits (too short "3648"); zeros pass; not in TB8DESL "0280".
Codigo ValidaCausaDesligamento(std::string_view codigo, const store::Referencias& refs);
Codigo ValidaCausaDesligamento(std::string_view codigo, const store::TabelaReferencia& tabela);
// `DaDesligamentoEmpregado` (DDMM of the base year): empty "0292"; 4 digits; zeros pass; not a
// date of the base year "0292".
Codigo ValidaDataDesligamento(std::string_view ddmm, int anoBase);
// `VaAvisoPrevioEmpregado`: empty "0335"; 9 digits.
Codigo ValidaAvisoPrevio(std::string_view valor);
// `CoMotivoPrimAfas`, `CoMotivoSeguAfas`, `CoMotivoTercAfas`: 2 digits; zeros pass; one of 10, 20,
// 30, 40, 50, 60, 70, else "3629".
Codigo ValidaMotivoAfastamento(std::string_view motivo);
// The six leave dates (DDMM of the base year): 4 digits; zeros pass; not a date "3630".
Codigo ValidaDataAfastamento(std::string_view ddmm, int anoBase);
// `QtDiasAfas` with the first motive: 3 digits; zeros pass; 366 or more "3640"; days without a
// first motive "3753".
Codigo ValidaDiasAfastamento(std::string_view dias, std::string_view primeiroMotivo);
// `CoMunicipioTrabalho`: in analysis mode empty "0030"; empty or "0000000" pass; else a
// municipality code of TB8MUNIC ("0090").
Codigo ValidaMunicipioTrabalhoEmpregado(std::string_view codigo, bool analise, const store::Referencias& refs);
Codigo ValidaMunicipioTrabalhoEmpregado(std::string_view codigo, bool analise,
                                        const store::TabelaReferencia& municipios);

} // namespace tevora::validacao
