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

// Checks a bond's admission fields, then runs the other bond check groups in a fixed order. Each
// `critica` and `aviso` call ends in `verificaLimite`, which throws `FimDaExecucao` once the run
// is stopped or the error limit is passed. So this order decides which faults are already written
// when a run ends early.
void Execucao::criticaVinculo(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& pis = v.valor(col.pis);
    const std::string& adm = v.valor(col.admissao);
    const std::string& nasc = v.valor(col.nascimento);
    const std::string& chegada = v.valor(col.chegada);
    const std::string& nac = v.valor(col.nacionalidade);
    // Read from the current establishment through `estAtual_`, so that pointer must be set before
    // any bond of the establishment is checked.
    const std::string& daEnc = est(colEst_.daEncerramento);
    const std::string& ano = v.valor(col.anBase);

    // Each field pair is a label code and its content; a failed check writes one row per pair, and
    // a check returning "0000" writes nothing.
    critica(ValidaPisEmpregado(pis), {{"1624", pis}});
    critica(ValidaAdmissao(adm), {{"1632", adm}});
    // The check compares against `anoReferencia_`, while the fault row shows the bond's own
    // base-year column under "1658".
    critica(ValidaAdmissaoAposAnoReferencia(adm, anoReferencia_), {{"1632", adm}, {"1658", ano}});
    critica(ValidaAdmissaoAposEncerramento(daEnc, adm), {{"1632", adm}, {"1669", daEnc}});
    // A failure with code "0171" is written as a warning; any other failing code of this check is
    // an error.
    critica(ValidaIdadeNaAdmissao(nasc, adm), {{"1632", adm}, {"1626", nasc}}, {"0171"});
    critica(ValidaAdmissaoAntesChegada(chegada, adm, nac), {{"1632", adm}, {"1628", chegada}});

    // Duplicates are judged by `cruzadas_` against other bonds, not by this record's fields alone.
    criticaDuplicados(v);
    criticaVinculoPessoa(v);
    criticaVinculoContrato(v);
    criticaVinculoDesligamento(v);
    criticaVinculoRemuneracao(v);
    criticaVinculoAfastamentos(v);
    criticaVinculoSindical(v);
    criticaVinculoRescisao(v);
    // The union-membership indicator is checked after the union contributions, which also read it.
    critica(ValidaSindicalizada(v.valor(col.sindicalizado)), {{"3703", v.valor(col.sindicalizado)}});
    criticaPisDivergente(v);
}

// Checks the person's data (name, birth, disability, race, nationality, sex, arrival, schooling)
// and then the work-card and CPF fields.
void Execucao::criticaVinculoPessoa(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& nome = v.valor(col.nome);
    const std::string& nasc = v.valor(col.nascimento);
    const std::string& inDef = v.valor(col.inDeficiente);
    const std::string& coDef = v.valor(col.coDeficiente);
    const std::string& chegada = v.valor(col.chegada);
    const std::string& nac = v.valor(col.nacionalidade);
    const std::string& instr = v.valor(col.instrucao);
    const std::string& ano = v.valor(col.anBase);

    // The name check also looks at the PIS, the list of improper PIS numbers and `pisFixos_`; only
    // the `codigo` of its result is reported.
    critica(ValidaNomeEmpregado(nome, v.valor(col.pis), refsVinc_.pisIndevidos, pisFixos_).codigo, {{"1625", nome}});
    critica(ValidaNascimento(nasc), {{"1626", nasc}});
    // "0176" from this check becomes a warning.
    critica(ValidaIdadeNoAnoReferencia(nasc, anoReferencia_), {{"1626", nasc}, {"1658", ano}}, {"0176"});
    // This check uses the run's analysis mode and the general references `refs_`, not the bond
    // tables in `refsVinc_`.
    critica(ValidaDeficiencia(coDef, inDef, p_.modoAnalise, refs_), {{"3620", inDef}, {"3623", coDef}});
    critica(ValidaIndicadorUmDois(inDef), {{"3620", inDef}});
    critica(ValidaRaca(v.valor(col.raca), refsVinc_.racas), {{"1667", v.valor(col.raca)}});
    critica(ValidaNacionalidade(nac, refsVinc_.nacionalidades), {{"1627", nac}});
    critica(ValidaSexo(v.valor(col.sexo)), {{"3523", v.valor(col.sexo)}});
    critica(ValidaAnoChegada(chegada), {{"1628", chegada}});
    // The arrival checks all take the nationality, and each fault shows the other field it was
    // compared with.
    critica(ValidaChegadaNacionalidade(chegada, nac), {{"1628", chegada}, {"1627", nac}});
    critica(ValidaChegadaAposAnoReferencia(chegada, anoReferencia_, nac), {{"1628", chegada}, {"1658", ano}});
    critica(ValidaChegadaAntesNascimento(chegada, nasc, nac), {{"1628", chegada}, {"1626", nasc}});
    critica(ValidaInstrucao(instr, refsVinc_.instrucoes), {{"1629", instr}});

    const std::string& ctps = v.valor(col.ctps);
    const std::string& serie = v.valor(col.serieCtps);
    const std::string& vinc = v.valor(col.vinculo);
    const std::string& cpf = v.valor(col.cpf);
    const std::string& desl = v.valor(col.desligamento);
    critica(ValidaNumeroCtps(ctps), {{"1630", ctps}});
    critica(ValidaSerieCtps(serie), {{"3700", serie}});
    critica(ValidaCtpsComVinculo(ctps, vinc), {{"1630", ctps}, {"1638", vinc}});
    critica(ValidaCtpsComSerie(ctps, serie), {{"1630", ctps}, {"3700", serie}});
    critica(ValidaFormaSerieCtps(serie, nac, ctps), {{"1630", ctps}, {"3700", serie}, {"1627", nac}});
    // Code "3759" is written as a warning that shows only the CPF. Any other failure is an error
    // showing both the work card and the CPF. A pass goes to `critica` and writes nothing.
    Codigo c = ValidaCtpsOuCpf(ctps, cpf, vinc, desl);
    if (c == "3759")
        aviso(c, {{"1631", cpf}});
    else
        critica(c, {{"1630", ctps}, {"1631", cpf}});
}

// Checks the CPF, admission type, salary, hours, occupation, bond type, apprentice age and the
// judicial permit for minors.
void Execucao::criticaVinculoContrato(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& cpf = v.valor(col.cpf);
    const std::string& vinc = v.valor(col.vinculo);
    const std::string& desl = v.valor(col.desligamento);
    const std::string& alvara = v.valor(col.alvara);
    const std::string& salario = v.valor(col.salario);
    const std::string& tipoSal = v.valor(col.tipoSalario);
    const std::string& cbo = v.valor(col.cbo);
    const std::string& instr = v.valor(col.instrucao);
    const std::string& nasc = v.valor(col.nascimento);
    const std::string& adm = v.valor(col.admissao);
    const std::string& tipoEst = est(colEst_.tipoInscricao);

    critica(ValidaCpfEmpregado(cpf), {{"1631", cpf}});
    critica(ValidaCpfObrigatorio(cpf, vinc, desl, alvara), {{"1631", cpf}});
    critica(ValidaTipoAdmissao(v.valor(col.tipoAdmissao), refsVinc_.tiposAdmissao),
            {{"1633", v.valor(col.tipoAdmissao)}});
    critica(ValidaSalarioContratual(salario), {{"1634", salario}});
    critica(ValidaTipoSalario(tipoSal, refsVinc_.tiposSalario), {{"1635", tipoSal}});
    // "0232" is an error with the salary type listed first. Any other failing code is a warning
    // with the salary listed first.
    Codigo c = ValidaSalarioTipoVinculo(salario, tipoSal, vinc);
    if (c == "0232")
        critica(c, {{"1635", tipoSal}, {"1634", salario}});
    else
        aviso(c, {{"1634", salario}, {"1635", tipoSal}});
    critica(ValidaHorasSemanais(v.valor(col.horasSemanais)), {{"1636", v.valor(col.horasSemanais)}});
    // "3645" from the occupation check is written as a warning.
    critica(ValidaCbo(cbo, refsVinc_.ocupacoes.tabela), {{"1637", cbo}}, {"3645"});
    // Takes the whole occupations reference, not only its table, so schooling can be matched to
    // the occupation.
    critica(ValidaOcupacaoInstrucao(instr, cbo, refsVinc_.ocupacoes), {{"1637", cbo}, {"1629", instr}});

    critica(ValidaVinculo(vinc, refsVinc_.vinculos), {{"1638", vinc}});
    critica(ValidaVinculoPis(vinc, v.valor(col.pis)), {{"1638", vinc}, {"1624", v.valor(col.pis)}});
    // The fault row shows the establishment's inscription type as text from `TextoTipoInscricao`,
    // not its raw code.
    critica(ValidaVinculoTipoEstabelecimento(vinc, tipoEst), {{"1638", vinc}, {"1601", TextoTipoInscricao(tipoEst)}});
    // The age rule here uses `kAnoBase`, not `anoReferencia_`. The fault row omits the admission
    // and disability fields the check also reads.
    critica(ValidaIdadeAprendiz(vinc, nasc, adm, v.valor(col.inDeficiente), kAnoBase),
            {{"1638", vinc}, {"1626", nasc}});
    // Both public-administration checks are always warnings, and their rows add the
    // establishment's activity or legal nature.
    aviso(ValidaAdmPublicaPorAtividade(vinc, est(colEst_.cnae)), {{"1638", vinc}, {"1618", est(colEst_.cnae)}});
    aviso(ValidaAdmPublicaPorNatureza(vinc, est(colEst_.natureza)), {{"1638", vinc}, {"1619", est(colEst_.natureza)}});
    critica(ValidaIndicadorUmDois(alvara), {{"3621", alvara}});
    critica(ValidaMenorAlvara(alvara, nasc, vinc, adm, kAnoBase), {{"3621", alvara}, {"1638", vinc}, {"1626", nasc}});
}

// Checks the dismissal cause and date against the bond, the establishment's closing and the
// reference year, then the prior-notice fields.
void Execucao::criticaVinculoDesligamento(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& causa = v.valor(col.causa);
    const std::string& desl = v.valor(col.desligamento);
    const std::string& adm = v.valor(col.admissao);
    const std::string& inEnc = est(colEst_.inEncerramento);
    const std::string& daEnc = est(colEst_.daEncerramento);
    const std::string& ano = v.valor(col.anBase);
    // The dismissal value with the reference year appended as digits: with `anoReferencia_` 2024,
    // "1503" becomes "15032024". It is used only for the row of the check against the
    // establishment's closing.
    const std::string deslAno = desl + std::to_string(anoReferencia_);

    critica(ValidaCausaDesligamento(causa, refsVinc_.causasDesligamento), {{"1639", causa}});
    // Compares the cause with the establishment's closing indicator and the establishment's own
    // base-year column.
    critica(ValidaCausaEncerramento(inEnc, est(colEst_.anBase), causa, kAnoBase), {{"1639", causa}, {"3618", inEnc}});
    critica(ValidaDataDesligamento(desl, kAnoBase), {{"1640", desl}});
    critica(ValidaDataCausaDesligamento(desl, causa), {{"1640", desl}, {"1639", causa}});
    critica(ValidaDesligamentoAposEncerramentoPosterior(anoReferencia_, desl, kAnoBase),
            {{"1640", desl}, {"1658", ano}});
    // Four characters of the closing date from position 5, as `Trecho` counts them; they are
    // compared with `kAnoBase` as a year, and an empty result counts as no closing year.
    std::string anoEnc = Trecho(daEnc, 5, 4);
    // The zeroed-termination warning runs only for a filled cause other than "00", "71", "78" and
    // "80". The establishment must also have no closing year or close in `kAnoBase`. For example,
    // cause "11" with an empty closing date is checked, and cause "71" is not.
    if (causa != "00" && causa != "71" && causa != "78" && causa != "80" && !Vazio(causa) &&
        (Vazio(anoEnc) || anoEnc == std::to_string(kAnoBase))) {
        const std::string &ferias = v.valor(col.ferias), &multas = v.valor(col.multas),
                          &bancoHoras = v.valor(col.bancoHoras), &dissidio = v.valor(col.dissidio),
                          &gratificacoes = v.valor(col.gratificacoes);
        // The five amounts are judged together, so one failure writes five rows, one per amount.
        aviso(ValidaRescisaoZerada({ferias, multas, bancoHoras, dissidio, gratificacoes}),
              {{"3658", ferias}, {"3659", multas}, {"3660", bancoHoras}, {"3662", dissidio}, {"3664", gratificacoes}});
    }
    critica(ValidaDesligamentoAntesAdmissao(desl, adm, anoReferencia_), {{"1640", desl}, {"1632", adm}});
    critica(ValidaDesligamentoAposEncerramento(desl, daEnc, anoReferencia_), {{"1640", deslAno}, {"3619", daEnc}});
    const std::string& avisoPrevio = v.valor(col.avisoPrevio);
    critica(ValidaAvisoPrevio(avisoPrevio), {{"3511", avisoPrevio}});
    critica(ValidaAvisoPrevioCausa(avisoPrevio, causa), {{"1639", causa}, {"3511", avisoPrevio}});
}

// Checks the three leave motives, the six leave dates in start/end pairs, and the leave days.
void Execucao::criticaVinculoAfastamentos(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& motivo1 = v.valor(col.motivosAfastamento[0]);
    const std::string& motivo2 = v.valor(col.motivosAfastamento[1]);
    const std::string& motivo3 = v.valor(col.motivosAfastamento[2]);
    // Each motive column is checked on its own before the order of the three is checked.
    for (size_t m : col.motivosAfastamento) critica(ValidaMotivoAfastamento(v.valor(m)), {{"3636", v.valor(m)}});
    critica(ValidaMotivosEmOrdem(motivo1, motivo2, motivo3), {{"3636", motivo1}, {"3636", motivo2}, {"3636", motivo3}});
    const std::string& adm = v.valor(col.admissao);
    const std::string& desl = v.valor(col.desligamento);
    const std::string deslAno = desl + std::to_string(anoReferencia_);
    // Date i belongs to motive i/2 and is a start date when i is even. For example, i = 3 is the
    // end of the second leave and is paired with date 2 as its start.
    for (int i = 0; i < 6; ++i) {
        const std::string& d = v.valor(col.datasAfastamento[static_cast<size_t>(i)]);
        const std::string& motivo = v.valor(col.motivosAfastamento[static_cast<size_t>(i / 2)]);
        critica(ValidaDataAfastamento(d, kAnoBase), {{"3637", d}});
        critica(ValidaAfastamentoMotivo(d, motivo, i % 2 == 0), {{"3637", d}, {"3642", motivo}});
        critica(ValidaAfastamentoAntesAdmissao(d, adm, anoReferencia_), {{"3637", d}, {"1632", adm}});
        // The row shows the dismissal with the reference year appended, as in the dismissal
        // checks.
        critica(ValidaAfastamentoAposDesligamento(d, desl), {{"3637", d}, {"1640", deslAno}});
        // The employee screen refuses a leave that ends before it starts; a file is held to the same.
        if (i % 2 == 1) {
            const std::string& inicio = v.valor(col.datasAfastamento[static_cast<size_t>(i - 1)]);
            critica(ValidaAfastamentoFimAntesInicio(inicio, d), {{"3637", inicio}, {"3637", d}});
        }
    }
    const std::string& dias = v.valor(col.diasAfastamento);
    critica(ValidaMotivoSemDias(motivo1, motivo2, motivo3, dias), {{"3641", dias}});
    // "3753" also shows the first motive beside the days; any other failure shows only the days.
    Codigo c = ValidaDiasAfastamento(dias, motivo1);
    if (c == "3753")
        critica(c, {{"3641", dias}, {"3642", motivo1}});
    else
        critica(c, {{"3641", dias}});
}

} // namespace tevora::consistencia
