// The money, union and cross-record checks of a bond.

#include "consistency/Execucao.h"
#include "validation/Remuneracao.h"
#include "validation/RemuneracaoMensal.h"
#include "validation/Sindical.h"
#include "validation/Textos.h"

#include <array>

namespace tevora::consistencia {

using namespace validacao;

namespace {

// Label codes of the twelve monthly pay columns, indexed 0 to 11 by month.
const char* const kRotulosMes[] = {"1641", "1642", "1643", "1644", "1645", "1646",
                                   "1647", "1648", "1649", "1650", "1651", "1652"};

// `mes` must be 0 to 11; the index is not checked here, and every caller here loops over exactly
// that range.
const char* rotuloMes(int mes) { return kRotulosMes[mes]; }

} // namespace

// Gathers the bond's and establishment's fields into `DadosRemuneracao`, and lets
// `ValidaRemuneracoes` return a list of codes for each month. Each code is then written with the
// extra fields it refers to, and the 13th-salary, presence and average checks follow.
void Execucao::criticaVinculoRemuneracao(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    DadosRemuneracao d;
    d.salarioContratual = v.valor(col.salario);
    d.tipoSalario = v.valor(col.tipoSalario);
    d.vinculo = v.valor(col.vinculo);
    d.admissao = v.valor(col.admissao);
    d.desligamento = v.valor(col.desligamento);
    d.causaDesligamento = v.valor(col.causa);
    // The six leave dates, in the same start/end order as the leave checks.
    for (size_t i = 0; i < 6; ++i) d.afastamentos[i] = v.valor(col.datasAfastamento[i]);
    d.diasAfastamento = v.valor(col.diasAfastamento);
    d.naturezaJuridica = est(colEst_.natureza);
    d.instrucao = v.valor(col.instrucao);
    d.nascimento = v.valor(col.nascimento);
    d.coDeficiente = v.valor(col.coDeficiente);
    d.anoReferencia = anoReferencia_;
    d.anoBase = kAnoBase;

    std::array<std::string, 12> valores;
    for (int m = 0; m < 12; ++m) valores[static_cast<size_t>(m)] = v.valor(col.valorMes[static_cast<size_t>(m)]);
    // The cents are computed once and shared by the monthly, presence and 13th-against-average
    // checks.
    const CentavosDoAno centavos = Centavos(valores);
    auto resultados = ValidaRemuneracoes(valores, centavos, d);
    // Kept across all twelve months, so "3728" is written for the first month that raises it and
    // skipped for later months.
    bool baixaGravada = false;
    for (int m = 0; m < 12; ++m) {
        const std::string& valor = valores[static_cast<size_t>(m)];
        const char* lbl = rotuloMes(m);
        for (const Codigo& c : resultados[static_cast<size_t>(m)]) {
            if (c == "3728") {
                // One warning of low pay per bond is enough to point at its contractual salary.
                if (!baixaGravada) aviso(c, {{lbl, valor}, {"1634", d.salarioContratual}});
                baixaGravada = true;
            } else if (c == "0312" || c == "0313" || c == "0311") {
                aviso(c, {{lbl, valor}});
            } else if (c == "0314") {
                aviso(c,
                      {{lbl, valor}, {std::to_string(1640 + m), m == 0 ? "0" : valores[static_cast<size_t>(m - 1)]}});
            } else if (c == "3768") {
                aviso(c, {{lbl, valor}, {"1629", d.instrucao}});
            } else if (c == "0310") {
                critica(c, {{lbl, valor}, {"1632", d.admissao}});
            } else if (c == "3503") {
                critica(c, {{lbl, valor}, {"1638", d.vinculo}, {"1626", d.nascimento}});
            } else {
                critica(c, {{lbl, valor}});
            }
        }
    }

    const std::string& mesAd = v.valor(col.mes13Adiantamento);
    const std::string& valAd = v.valor(col.valor13Adiantamento);
    const std::string& mesFin = v.valor(col.mes13Final);
    const std::string& valFin = v.valor(col.valor13Final);
    critica(ValidaMes13Adiantamento(mesAd), {{"1653", mesAd}});
    critica(Valida13AntesAdmissao(mesAd, d.admissao, anoReferencia_), {{"1653", mesAd}, {"1632", d.admissao}});
    aviso(Valida13AposDesligamento(mesAd, d.desligamento, false), {{"1653", mesAd}, {"1640", d.desligamento}});
    critica(ValidaValor13Adiantamento(valAd), {{"1654", valAd}});
    // "0332" is a warning, here and for the final installment.
    critica(Valida13MesValor(mesAd, valAd, false), {{"1654", valAd}, {"1653", mesAd}}, {"0332"});
    critica(ValidaMes13ParcelaFinal(mesFin), {{"1655", mesFin}});
    critica(Valida13Ordem(mesAd, mesFin), {{"1655", mesFin}, {"1653", mesAd}});
    critica(Valida13AntesAdmissao(mesFin, d.admissao, anoReferencia_), {{"1655", mesFin}, {"1632", d.admissao}});
    aviso(Valida13AposDesligamento(mesFin, d.desligamento, true), {{"1655", mesFin}, {"1640", d.desligamento}});
    critica(ValidaValor13ParcelaFinal(valFin), {{"1656", valFin}});
    critica(Valida13MesValor(mesFin, valFin, true), {{"1656", valFin}, {"1655", mesFin}}, {"0332"});

    // These rows carry a fixed text instead of a value. "1674" is an error under "1664", "1675" a
    // warning under "1664", and any other code a warning under "1665".
    for (const Codigo& c : ValidaPresencaRemuneracao(centavos, valAd, valFin, d)) {
        const char* texto = "Não há remuneração informada.";
        if (c == "1674")
            critica(c, {{"1664", texto}});
        else if (c == "1675")
            aviso(c, {{"1664", texto}});
        else
            aviso(c, {{"1665", texto}});
    }
    // On a failure the row shows the total of the twelve monthly cents and the `Numero` sum of the
    // two 13th-salary values. For example, twelve months of 100000 give "1200000".
    Codigo media = Valida13ContraMedia(centavos, valAd, valFin);
    if (media != kValido) {
        long long soma = 0;
        for (long long x : centavos) soma += x;
        aviso(media, {{"1664", std::to_string(soma)}, {"1665", std::to_string(Numero(valAd) + Numero(valFin))}});
    }
}

// Checks the free-use text, the work municipality and the five union contributions of the bond.
void Execucao::criticaVinculoSindical(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    critica(ValidaTextoLivre(v.valor(col.uso)), {{"1623", v.valor(col.uso)}});
    critica(ValidaMunicipioTrabalhoEmpregado(v.valor(col.municipioTrabalho), p_.modoAnalise, refsVinc_.municipios),
            {{"3671", v.valor(col.municipioTrabalho)}});

    // In the order of the bond's contribution columns: union, two associative, assistance, confederative.
    struct Contribuicao {
        EspecieSindical especie;
        const char* lblCnpj;
        const char* lblValor;
    };
    // Entry i matches columns `cnpjSindical[i]` and `valorSindical[i]`; entries 1 and 2 share the
    // value label "3651".
    static const Contribuicao sindicatos[] = {
        {EspecieSindical::Sindical, "3652", "3653"},      {EspecieSindical::Associativa, "3754", "3651"},
        {EspecieSindical::Associativa, "3755", "3651"},   {EspecieSindical::Assistencial, "3654", "3655"},
        {EspecieSindical::Confederativa, "3656", "3657"},
    };
    const std::string& insc = est(colEst_.inscricao);
    const std::string& inSind = v.valor(col.sindicalizado);
    const std::string& primeiraAssociativa = v.valor(col.cnpjSindical[1]);
    for (size_t i = 0; i < std::size(sindicatos); ++i) {
        const Contribuicao& s = sindicatos[i];
        const std::string& cnpj = v.valor(col.cnpjSindical[i]);
        // A CNPJ missing from the workers' union list is only a warning; the CNPJ's own check is
        // an error.
        aviso(ValidaSindicatoTrabalhadores(cnpj, refsVinc_.sindicatosTrabalhadores), {{s.lblCnpj, cnpj}});
        critica(ValidaCnpjSindical(cnpj, s.especie, NivelSindical::Empregado, insc, p_.modoAnalise),
                {{s.lblCnpj, cnpj}});
        // Only the associative entries have checks against the membership indicator; the second is
        // also compared with the first.
        if (i == 1) {
            critica(ValidaAssociadoSemCnpj(cnpj, inSind), {{"3754", cnpj}, {"3703", inSind}});
        } else if (i == 2) {
            critica(ValidaSegundaAssociativa(cnpj, inSind), {{"3755", cnpj}, {"3703", inSind}});
            critica(ValidaAssociativasIguais(primeiraAssociativa, cnpj),
                    {{"3754", primeiraAssociativa}, {"3755", cnpj}});
        }
    }
    const std::string& vinculo = v.valor(col.vinculo);
    // A second pass, so every CNPJ fault is written before any value fault.
    for (size_t i = 0; i < std::size(sindicatos); ++i) {
        const Contribuicao& s = sindicatos[i];
        const std::string& cnpj = v.valor(col.cnpjSindical[i]);
        const std::string& valor = v.valor(col.valorSindical[i]);
        critica(ValidaValorContribuicao(valor, 8, p_.modoAnalise), {{s.lblValor, valor}});
        // "3687" from this check becomes a warning.
        critica(ValidaContribuicaoSemCnpj(cnpj, valor, s.especie, vinculo), {{s.lblCnpj, cnpj}, {s.lblValor, valor}},
                {"3687"});
    }
}

// Checks the termination amounts and their month counts, then the hours of each month against its
// pay.
void Execucao::criticaVinculoRescisao(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const std::string& causa = v.valor(col.causa);
    // Checks one amount's form, and that it is not filled without a dismissal ("3675" becomes a
    // warning).
    auto valor = [&](size_t coluna, const char* lbl) {
        const std::string& x = v.valor(coluna);
        critica(ValidaValorRescisao(x), {{lbl, x}});
        critica(ValidaRescisaoSemDesligamento(causa, x), {{lbl, x}}, {"3675"});
    };
    // Checks a month count and whether its amount agrees with it for the given kind.
    auto meses = [&](size_t colValor, const char* lblValor, size_t colMeses, const char* lblMeses,
                     ValorComMeses especie) {
        const std::string& m = v.valor(colMeses);
        const std::string& x = v.valor(colValor);
        critica(ValidaMesesRescisao(m), {{lblMeses, m}});
        critica(ValidaValorMeses(x, m, especie), {{lblValor, x}, {lblMeses, m}});
    };
    // Each amount's own checks run before the month checks that pair with it.
    valor(col.ferias, "3658");
    valor(col.multas, "3659");
    valor(col.bancoHoras, "3660");
    meses(col.bancoHoras, "3660", col.mesesBancoHoras, "3661", ValorComMeses::BancoHoras);
    valor(col.dissidio, "3662");
    meses(col.dissidio, "3662", col.mesesDissidio, "3663", ValorComMeses::Dissidio);
    valor(col.gratificacoes, "3664");
    meses(col.gratificacoes, "3664", col.mesesGratificacoes, "3665", ValorComMeses::Gratificacoes);

    // The establishment's closing year, taken as on the dismissal checks.
    const std::string anoEnc = Trecho(est(colEst_.daEncerramento), 5, 4);
    for (int m = 0; m < 12; ++m) {
        const std::string& h = v.valor(col.horasMes[static_cast<size_t>(m)]);
        const std::string& val = v.valor(col.valorMes[static_cast<size_t>(m)]);
        critica(ValidaHorasTrabalhadas(h), {{"3670", h}});
        // The month is passed 1-based as m + 1. "3698" becomes a warning.
        critica(ValidaHorasMes(m + 1, h, val, v.valor(col.admissao), v.valor(col.desligamento), anoEnc, kAnoBase),
                {{"3670", h}, {rotuloMes(m), val}}, {"3698"});
    }
}

// Returns without writing unless `cruzadas_` reports the bond as a duplicate. With work copies on,
// one extra row holds the bond's sequence number under "1662".
void Execucao::criticaDuplicados(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    if (!cruzadas_.duplicado(v)) return;
    if (p_.copiasDeTrabalho) grava(true, "1671", {"1662", v.valor(col.sequencial)});
    falha(true, "1671",
          {{"1624", v.valor(col.pis)},
           {"1625", v.valor(col.nome)},
           {"1632", v.valor(col.admissao)},
           {"1640", v.valor(col.desligamento)},
           {"1637", v.valor(col.cbo)}});
    // `falha` does not check the limit itself, so it is checked here.
    verificaLimite();
}

// Writes fault "3761" once for each person recorded under this PIS whose name, birth date or CPF
// differs from the bond's. A PIS with no record writes nothing.
void Execucao::criticaPisDivergente(const store::Registro& v) {
    const ColunasVinculo& col = colVinc_;
    const auto* pessoas = cruzadas_.pessoasDoPis(v.valor(col.pis));
    if (!pessoas) return;
    for (const auto& p : *pessoas) {
        if (p.nome == v.valor(col.nome) && p.nascimento == v.valor(col.nascimento) && p.cpf == v.valor(col.cpf))
            continue;
        if (p_.copiasDeTrabalho) grava(true, "3761", {"1662", v.valor(col.sequencial)});
        falha(true, "3761",
              {{"1624", v.valor(col.pis)},
               {"1625", v.valor(col.nome)},
               {"1631", v.valor(col.cpf)},
               {"1626", v.valor(col.nascimento)}});
        // Checked after each fault, so a PIS with many differing persons can end the run inside
        // this loop.
        verificaLimite();
    }
}

} // namespace tevora::consistencia
