/*
 * Gathers what the consistency checks look up repeatedly. `TabelasVinculo` fetches the reference
 * tables used in the link checks, by table name, from `store::Referencias`.
 * `ColunasDoEstabelecimento` and `ColunasDoVinculo` ask a record for the position of each column
 * name once, so that later code can read fields by position. The month, leave and union columns
 * are resolved from parallel arrays of names, whose indexes match the array fields they fill.
 */
#include "consistency/ColunasCritica.h"

namespace tevora::consistencia {

// Each member is fetched by the name of its table; `ocupacoes` is built from the whole `refs`.
// Members are initialized in their declaration order, not in the order of this list.
TabelasVinculo::TabelasVinculo(const store::Referencias& refs)
    : nacionalidades(refs.tabela("TB8NACIO")), racas(refs.tabela("TB8RACA")), instrucoes(refs.tabela("TB8INSTR")),
      tiposAdmissao(refs.tabela("TB8TPADM")), tiposSalario(refs.tabela("TB8TPSAL")), vinculos(refs.tabela("TB8VINC")),
      causasDesligamento(refs.tabela("TB8DESL")), municipios(refs.tabela("TB8MUNIC")),
      sindicatosTrabalhadores(refs.tabela("tbTrab")), pisIndevidos(refs.tabela("PISINDEV")), ocupacoes(refs) {}

// Resolves the establishment columns from a record's column names.
ColunasEstabelecimento ColunasDoEstabelecimento(const store::Registro& e) {
    ColunasEstabelecimento c;
    c.inscricao = e.posicao("CoCgcCeiEstabelecimento");
    c.tipoInscricao = e.posicao("InInscrEstabelecimento");
    c.prefixo = e.posicao("NuPrefixoEstabelecimento");
    c.razao = e.posicao("NoRazaoEstabelecimento");
    c.anBase = e.posicao("AnBase");
    c.inEncerramento = e.posicao("InEncerramentoAtividade");
    c.daEncerramento = e.posicao("DaEncerramentoAtividade");
    c.cnae = e.posicao("CoCnae2");
    c.natureza = e.posicao("CoNaturezaJuridica");
    return c;
}

// Resolves every employee-link column the checks read, including the per-month, per-leave and
// per-contribution groups below.
ColunasVinculo ColunasDoVinculo(const store::Registro& v) {
    ColunasVinculo c;
    c.pis = v.posicao("CoPisPasepEmpregado");
    c.admissao = v.posicao("DaAdmissaoEmpregado");
    c.uso = v.posicao("TxUsoEmpregado");
    c.nome = v.posicao("NoEmpregado");
    c.cgcVinculado = v.posicao("CoCgcVinculado");
    c.sequencial = v.posicao("NuSequencialRegistro");
    c.anBase = v.posicao("AnBase");
    c.nascimento = v.posicao("DaNascimentoEmpregado");
    c.chegada = v.posicao("AnChegadaEmpregado");
    c.nacionalidade = v.posicao("CoNacionalidade");
    c.instrucao = v.posicao("CoInstrucao");
    c.inDeficiente = v.posicao("InDeficienteFisico");
    c.coDeficiente = v.posicao("CoDeficienteFisico");
    c.raca = v.posicao("CoTipoRaca");
    c.sexo = v.posicao("InSexo");
    c.ctps = v.posicao("NuCartTrabEmpregado");
    c.serieCtps = v.posicao("SeCartTrabEmpregado");
    c.cpf = v.posicao("CoCpfEmpregado");
    c.vinculo = v.posicao("CoVinculo");
    c.tipoAdmissao = v.posicao("CoTipoAdmissao");
    c.salario = v.posicao("VaSalContratualEmpregado");
    c.tipoSalario = v.posicao("CoTipoSalarioContratual");
    c.horasSemanais = v.posicao("HoSemanaisEmpregado");
    c.cbo = v.posicao("CoCbo");
    c.alvara = v.posicao("InAlvaraEmpregado");
    c.desligamento = v.posicao("DaDesligamentoEmpregado");
    c.causa = v.posicao("CoCausaDesligamento");
    c.avisoPrevio = v.posicao("VaAvisoPrevioEmpregado");
    c.sindicalizado = v.posicao("InSindicalizadoVinculo");
    c.municipioTrabalho = v.posicao("CoMunicipioTrabalho");
    c.mes13Adiantamento = v.posicao("Me13AdiantamentoEmpregado");
    c.valor13Adiantamento = v.posicao("Va13AdiantamentoEmpregado");
    c.mes13Final = v.posicao("Me13ParcelaFinalEmpregado");
    c.valor13Final = v.posicao("Va13ParcelaFinalEmpregado");

    // Both month arrays run from January to December, so index m is month m+1: `valorMes[0]` is
    // January and `horasMes[11]` is December hours.
    static const char* const valores[] = {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                          "VaAbrilEmpregado",   "VaMaioEmpregado",      "VaJunhoEmpregado",
                                          "VaJulhoEmpregado",   "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                          "VaOutubroEmpregado", "VaNovembroEmpregado",  "VaDezembroEmpregado"};
    static const char* const horas[] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                        "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                        "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                        "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};
    // Twelve matches the length of both arrays.
    for (size_t m = 0; m < 12; ++m) {
        c.valorMes[m] = v.posicao(valores[m]);
        c.horasMes[m] = v.posicao(horas[m]);
    }
    static const char* const motivos[] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    // Dates come in start and end pairs: leave i has its start at 2i and its end at 2i+1, matching
    // `motivos[i]`. For example, i=1 takes positions 2 and 3, the second leave's start and end.
    static const char* const datas[] = {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas",  "DaInicioSegundoAfas",
                                        "DaFinalSegundoAfas",   "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"};
    for (size_t i = 0; i < 3; ++i) c.motivosAfastamento[i] = v.posicao(motivos[i]);
    for (size_t i = 0; i < 6; ++i) c.datasAfastamento[i] = v.posicao(datas[i]);
    c.diasAfastamento = v.posicao("QtDiasAfas");

    // Yearly totals of the extra payments, followed by the number of months the compensatory
    // hours, the collective agreement and the bonuses cover.
    c.ferias = v.posicao("VaGlobalFerias");
    c.multas = v.posicao("VaGlobalMultas");
    c.bancoHoras = v.posicao("VaGlobalBcoHoras");
    c.dissidio = v.posicao("VaGlobalDissidio");
    c.gratificacoes = v.posicao("VaGlobalGratificacoes");
    c.mesesBancoHoras = v.posicao("QtCompBcoHoras");
    c.mesesDissidio = v.posicao("QtCompDissidio");
    c.mesesGratificacoes = v.posicao("QtCompGratificacoes");

    // `cnpjs[i]` and `contribuicoes[i]` name the same kind of contribution, so `cnpjSindical[i]`
    // and `valorSindical[i]` always refer to one contribution.
    static const char* const cnpjs[] = {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                        "CoCNPJAssistencial", "CoCNPJConfederativa"};
    static const char* const contribuicoes[] = {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                                                "VaGlobalAssistencial", "VaGlobalConfederativa"};
    for (size_t i = 0; i < 5; ++i) {
        c.cnpjSindical[i] = v.posicao(cnpjs[i]);
        c.valorSindical[i] = v.posicao(contribuicoes[i]);
    }
    return c;
}

} // namespace tevora::consistencia
