// The bond checks of the run, in the order the error report lists them.

#include "consistency/Execucao.h"
#include "validation/Desligamento.h"
#include "validation/Empregado.h"
#include "validation/EmpregadoRegras.h"
#include "validation/Estabelecimento.h"
#include "validation/Idades.h"
#include "validation/Inscricoes.h"
#include "validation/Remuneracao.h"
#include "validation/Textos.h"
#include "validation/Vinculo.h"

namespace tevora::consistencia {

using namespace validacao;

void Execucao::criticaVinculo(const store::Registro& v) {
    const std::string& pis = v["CoPisPasepEmpregado"];
    const std::string& adm = v["DaAdmissaoEmpregado"];
    const std::string& nasc = v["DaNascimentoEmpregado"];
    const std::string& chegada = v["AnChegadaEmpregado"];
    const std::string& nac = v["CoNacionalidade"];
    const std::string& daEnc = est("DaEncerramentoAtividade");
    const std::string ano = v["AnBase"];

    critica(ValidaPisEmpregado(pis), {{"1624", pis}});
    critica(ValidaAdmissao(adm), {{"1632", adm}});
    critica(ValidaAdmissaoAposAnoReferencia(adm, anoReferencia_), {{"1632", adm}, {"1658", ano}});
    critica(ValidaAdmissaoAposEncerramento(daEnc, adm), {{"1632", adm}, {"1669", daEnc}});
    critica(ValidaIdadeNaAdmissao(nasc, adm), {{"1632", adm}, {"1626", nasc}}, {"0171"});
    critica(ValidaAdmissaoAntesChegada(chegada, adm, nac), {{"1632", adm}, {"1628", chegada}});

    criticaDuplicados(v);
    criticaVinculoPessoa(v);
    criticaVinculoContrato(v);
    criticaVinculoDesligamento(v);
    criticaVinculoRemuneracao(v);
    criticaVinculoAfastamentos(v);
    criticaVinculoSindical(v);
    criticaVinculoRescisao(v);
    critica(ValidaSindicalizada(v["InSindicalizadoVinculo"]), {{"3703", v["InSindicalizadoVinculo"]}});
    criticaPisDivergente(v);
}

void Execucao::criticaVinculoPessoa(const store::Registro& v) {
    const std::string& nome = v["NoEmpregado"];
    const std::string& nasc = v["DaNascimentoEmpregado"];
    const std::string& inDef = v["InDeficienteFisico"];
    const std::string& coDef = v["CoDeficienteFisico"];
    const std::string& chegada = v["AnChegadaEmpregado"];
    const std::string& nac = v["CoNacionalidade"];
    const std::string& instr = v["CoInstrucao"];
    const std::string ano = v["AnBase"];

    critica(ValidaNomeEmpregado(nome, v["CoPisPasepEmpregado"], refs_, pisFixos_).codigo, {{"1625", nome}});
    critica(ValidaNascimento(nasc), {{"1626", nasc}});
    critica(ValidaIdadeNoAnoReferencia(nasc, anoReferencia_), {{"1626", nasc}, {"1658", ano}}, {"0176"});
    critica(ValidaDeficiencia(coDef, inDef, p_.modoAnalise, refs_), {{"3620", inDef}, {"3623", coDef}});
    critica(ValidaIndicadorUmDois(inDef), {{"3620", inDef}});
    critica(ValidaRaca(v["CoTipoRaca"], refs_), {{"1667", v["CoTipoRaca"]}});
    critica(ValidaNacionalidade(nac, refs_), {{"1627", nac}});
    critica(ValidaSexo(v["InSexo"]), {{"3523", v["InSexo"]}});
    critica(ValidaAnoChegada(chegada), {{"1628", chegada}});
    critica(ValidaChegadaNacionalidade(chegada, nac), {{"1628", chegada}, {"1627", nac}});
    critica(ValidaChegadaAposAnoReferencia(chegada, anoReferencia_, nac), {{"1628", chegada}, {"1658", ano}});
    critica(ValidaChegadaAntesNascimento(chegada, nasc, nac), {{"1628", chegada}, {"1626", nasc}});
    critica(ValidaInstrucao(instr, refs_), {{"1629", instr}});

    const std::string& ctps = v["NuCartTrabEmpregado"];
    const std::string& serie = v["SeCartTrabEmpregado"];
    const std::string& vinc = v["CoVinculo"];
    const std::string& cpf = v["CoCpfEmpregado"];
    const std::string& desl = v["DaDesligamentoEmpregado"];
    critica(ValidaNumeroCtps(ctps), {{"1630", ctps}});
    critica(ValidaSerieCtps(serie), {{"3700", serie}});
    critica(ValidaCtpsComVinculo(ctps, vinc), {{"1630", ctps}, {"1638", vinc}});
    critica(ValidaCtpsComSerie(ctps, serie), {{"1630", ctps}, {"3700", serie}});
    critica(ValidaFormaSerieCtps(serie, nac, ctps), {{"1630", ctps}, {"3700", serie}, {"1627", nac}});
    Codigo c = ValidaCtpsOuCpf(ctps, cpf, vinc, desl);
    if (c == "3759")
        aviso(c, {{"1631", cpf}});
    else
        critica(c, {{"1630", ctps}, {"1631", cpf}});
}

void Execucao::criticaVinculoContrato(const store::Registro& v) {
    const std::string& cpf = v["CoCpfEmpregado"];
    const std::string& vinc = v["CoVinculo"];
    const std::string& desl = v["DaDesligamentoEmpregado"];
    const std::string& alvara = v["InAlvaraEmpregado"];
    const std::string& salario = v["VaSalContratualEmpregado"];
    const std::string& tipoSal = v["CoTipoSalarioContratual"];
    const std::string& cbo = v["CoCbo"];
    const std::string& instr = v["CoInstrucao"];
    const std::string& nasc = v["DaNascimentoEmpregado"];
    const std::string& adm = v["DaAdmissaoEmpregado"];
    const std::string& tipoEst = est("InInscrEstabelecimento");

    critica(ValidaCpfEmpregado(cpf), {{"1631", cpf}});
    critica(ValidaCpfObrigatorio(cpf, vinc, desl, alvara), {{"1631", cpf}});
    critica(ValidaTipoAdmissao(v["CoTipoAdmissao"], refs_), {{"1633", v["CoTipoAdmissao"]}});
    critica(ValidaSalarioContratual(salario), {{"1634", salario}});
    critica(ValidaTipoSalario(tipoSal, refs_), {{"1635", tipoSal}});
    Codigo c = ValidaSalarioTipoVinculo(salario, tipoSal, vinc);
    if (c == "0232")
        critica(c, {{"1635", tipoSal}, {"1634", salario}});
    else
        aviso(c, {{"1634", salario}, {"1635", tipoSal}});
    critica(ValidaHorasSemanais(v["HoSemanaisEmpregado"]), {{"1636", v["HoSemanaisEmpregado"]}});
    critica(ValidaCbo(cbo, refs_), {{"1637", cbo}}, {"3645"});
    critica(ValidaOcupacaoInstrucao(instr, cbo, refs_), {{"1637", cbo}, {"1629", instr}});

    critica(ValidaVinculo(vinc, refs_), {{"1638", vinc}});
    critica(ValidaVinculoPis(vinc, v["CoPisPasepEmpregado"]), {{"1638", vinc}, {"1624", v["CoPisPasepEmpregado"]}});
    critica(ValidaVinculoTipoEstabelecimento(vinc, tipoEst), {{"1638", vinc}, {"1601", TextoTipoInscricao(tipoEst)}});
    critica(ValidaIdadeAprendiz(vinc, nasc, adm, v["InDeficienteFisico"], kAnoBase), {{"1638", vinc}, {"1626", nasc}});
    aviso(ValidaAdmPublicaPorAtividade(vinc, est("CoCnae2")), {{"1638", vinc}, {"1618", est("CoCnae2")}});
    aviso(ValidaAdmPublicaPorNatureza(vinc, est("CoNaturezaJuridica")),
          {{"1638", vinc}, {"1619", est("CoNaturezaJuridica")}});
    critica(ValidaIndicadorUmDois(alvara), {{"3621", alvara}});
    critica(ValidaMenorAlvara(alvara, nasc, vinc, adm, kAnoBase), {{"3621", alvara}, {"1638", vinc}, {"1626", nasc}});
}

void Execucao::criticaVinculoDesligamento(const store::Registro& v) {
    const std::string& causa = v["CoCausaDesligamento"];
    const std::string& desl = v["DaDesligamentoEmpregado"];
    const std::string& adm = v["DaAdmissaoEmpregado"];
    const std::string& inEnc = est("InEncerramentoAtividade");
    const std::string& daEnc = est("DaEncerramentoAtividade");
    const std::string ano = v["AnBase"];
    const std::string deslAno = desl + std::to_string(anoReferencia_);

    critica(ValidaCausaDesligamento(causa, refs_), {{"1639", causa}});
    critica(ValidaCausaEncerramento(inEnc, est("AnBase"), causa, kAnoBase), {{"1639", causa}, {"3618", inEnc}});
    critica(ValidaDataDesligamento(desl, kAnoBase), {{"1640", desl}});
    critica(ValidaDataCausaDesligamento(desl, causa), {{"1640", desl}, {"1639", causa}});
    critica(ValidaDesligamentoAposEncerramentoPosterior(anoReferencia_, desl, kAnoBase),
            {{"1640", desl}, {"1658", ano}});
    std::string anoEnc = Trecho(daEnc, 5, 4);
    if (causa != "00" && causa != "71" && causa != "78" && causa != "80" && !Vazio(causa) &&
        (Vazio(anoEnc) || anoEnc == std::to_string(kAnoBase))) {
        static const char* const valores[] = {"VaGlobalFerias", "VaGlobalMultas", "VaGlobalBcoHoras",
                                              "VaGlobalDissidio", "VaGlobalGratificacoes"};
        aviso(ValidaRescisaoZerada({v[valores[0]], v[valores[1]], v[valores[2]], v[valores[3]], v[valores[4]]}),
              {{"3658", v[valores[0]]},
               {"3659", v[valores[1]]},
               {"3660", v[valores[2]]},
               {"3662", v[valores[3]]},
               {"3664", v[valores[4]]}});
    }
    critica(ValidaDesligamentoAntesAdmissao(desl, adm, anoReferencia_), {{"1640", desl}, {"1632", adm}});
    critica(ValidaDesligamentoAposEncerramento(desl, daEnc, anoReferencia_), {{"1640", deslAno}, {"3619", daEnc}});
    const std::string& avisoPrevio = v["VaAvisoPrevioEmpregado"];
    critica(ValidaAvisoPrevio(avisoPrevio), {{"3511", avisoPrevio}});
    critica(ValidaAvisoPrevioCausa(avisoPrevio, causa), {{"1639", causa}, {"3511", avisoPrevio}});
}

void Execucao::criticaVinculoAfastamentos(const store::Registro& v) {
    static const char* const motivos[] = {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"};
    static const char* const datas[] = {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas",  "DaInicioSegundoAfas",
                                        "DaFinalSegundoAfas",   "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"};
    for (const char* m : motivos) critica(ValidaMotivoAfastamento(v[m]), {{"3636", v[m]}});
    critica(ValidaMotivosEmOrdem(v[motivos[0]], v[motivos[1]], v[motivos[2]]),
            {{"3636", v[motivos[0]]}, {"3636", v[motivos[1]]}, {"3636", v[motivos[2]]}});
    const std::string& adm = v["DaAdmissaoEmpregado"];
    const std::string& desl = v["DaDesligamentoEmpregado"];
    const std::string deslAno = desl + std::to_string(anoReferencia_);
    for (int i = 0; i < 6; ++i) {
        const std::string& d = v[datas[i]];
        const std::string& motivo = v[motivos[i / 2]];
        critica(ValidaDataAfastamento(d, kAnoBase), {{"3637", d}});
        critica(ValidaAfastamentoMotivo(d, motivo, i % 2 == 0), {{"3637", d}, {"3642", motivo}});
        critica(ValidaAfastamentoAntesAdmissao(d, adm, anoReferencia_), {{"3637", d}, {"1632", adm}});
        critica(ValidaAfastamentoAposDesligamento(d, desl), {{"3637", d}, {"1640", deslAno}});
    }
    const std::string& dias = v["QtDiasAfas"];
    Codigo c = ValidaDiasAfastamento(dias, v[motivos[0]]);
    if (c == "3753")
        critica(c, {{"3641", dias}, {"3642", v[motivos[0]]}});
    else
        critica(c, {{"3641", dias}});
}

} // namespace tevora::consistencia
