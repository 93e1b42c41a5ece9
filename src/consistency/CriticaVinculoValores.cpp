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

// The month columns and their labels, spelled out: the bond checks read them for every bond.
const char* const kColunasValor[] = {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                     "VaAbrilEmpregado",   "VaMaioEmpregado",      "VaJunhoEmpregado",
                                     "VaJulhoEmpregado",   "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                     "VaOutubroEmpregado", "VaNovembroEmpregado",  "VaDezembroEmpregado"};
const char* const kColunasHoras[] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                     "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                     "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                     "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};
const char* const kRotulosMes[] = {"1641", "1642", "1643", "1644", "1645", "1646",
                                   "1647", "1648", "1649", "1650", "1651", "1652"};

const char* colunaValor(int mes) { return kColunasValor[mes]; }
const char* colunaHoras(int mes) { return kColunasHoras[mes]; }
const char* rotuloMes(int mes) { return kRotulosMes[mes]; }

} // namespace

void Execucao::criticaVinculoRemuneracao(const store::Registro& v) {
    DadosRemuneracao d;
    d.salarioContratual = v["VaSalContratualEmpregado"];
    d.tipoSalario = v["CoTipoSalarioContratual"];
    d.vinculo = v["CoVinculo"];
    d.admissao = v["DaAdmissaoEmpregado"];
    d.desligamento = v["DaDesligamentoEmpregado"];
    d.causaDesligamento = v["CoCausaDesligamento"];
    d.afastamentos = {v["DaInicioprimeiroAfas"], v["DaFinalPrimeiroAfas"],  v["DaInicioSegundoAfas"],
                      v["DaFinalSegundoAfas"],   v["DaInicioTerceiroAfas"], v["DaFinalTerceiroAfas"]};
    d.diasAfastamento = v["QtDiasAfas"];
    d.naturezaJuridica = est("CoNaturezaJuridica");
    d.instrucao = v["CoInstrucao"];
    d.nascimento = v["DaNascimentoEmpregado"];
    d.coDeficiente = v["CoDeficienteFisico"];
    d.anoReferencia = anoReferencia_;
    d.anoBase = kAnoBase;

    std::array<std::string, 12> valores;
    for (int m = 0; m < 12; ++m) valores[static_cast<size_t>(m)] = v[colunaValor(m)];
    auto resultados = ValidaRemuneracoes(valores, d);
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

    const std::string& mesAd = v["Me13AdiantamentoEmpregado"];
    const std::string& valAd = v["Va13AdiantamentoEmpregado"];
    const std::string& mesFin = v["Me13ParcelaFinalEmpregado"];
    const std::string& valFin = v["Va13ParcelaFinalEmpregado"];
    critica(ValidaMes13Adiantamento(mesAd), {{"1653", mesAd}});
    critica(Valida13AntesAdmissao(mesAd, d.admissao, anoReferencia_), {{"1653", mesAd}, {"1632", d.admissao}});
    aviso(Valida13AposDesligamento(mesAd, d.desligamento, false), {{"1653", mesAd}, {"1640", d.desligamento}});
    critica(ValidaValor13Adiantamento(valAd), {{"1654", valAd}});
    critica(Valida13MesValor(mesAd, valAd, false), {{"1654", valAd}, {"1653", mesAd}}, {"0332"});
    critica(ValidaMes13ParcelaFinal(mesFin), {{"1655", mesFin}});
    critica(Valida13Ordem(mesAd, mesFin), {{"1655", mesFin}, {"1653", mesAd}});
    critica(Valida13AntesAdmissao(mesFin, d.admissao, anoReferencia_), {{"1655", mesFin}, {"1632", d.admissao}});
    aviso(Valida13AposDesligamento(mesFin, d.desligamento, true), {{"1655", mesFin}, {"1640", d.desligamento}});
    critica(ValidaValor13ParcelaFinal(valFin), {{"1656", valFin}});
    critica(Valida13MesValor(mesFin, valFin, true), {{"1656", valFin}, {"1655", mesFin}}, {"0332"});

    for (const Codigo& c : ValidaPresencaRemuneracao(valores, valAd, valFin, d)) {
        const char* texto = "Não há remuneração informada.";
        if (c == "1674")
            critica(c, {{"1664", texto}});
        else if (c == "1675")
            aviso(c, {{"1664", texto}});
        else
            aviso(c, {{"1665", texto}});
    }
    Codigo media = Valida13ContraMedia(valores, valAd, valFin);
    if (media != kValido) {
        long long soma = 0;
        for (const auto& x : valores) soma += Numero(x);
        aviso(media, {{"1664", std::to_string(soma)}, {"1665", std::to_string(Numero(valAd) + Numero(valFin))}});
    }
}

void Execucao::criticaVinculoSindical(const store::Registro& v) {
    critica(ValidaTextoLivre(v["TxUsoEmpregado"]), {{"1623", v["TxUsoEmpregado"]}});
    critica(ValidaMunicipioTrabalhoEmpregado(v["CoMunicipioTrabalho"], p_.modoAnalise, refs_),
            {{"3671", v["CoMunicipioTrabalho"]}});

    static const ContribuicaoSindical sindicatos[] = {
        {"CoCNPJSindical", "VaGlobalSindical", EspecieSindical::Sindical, "3652", "3653"},
        {"CoCNPJPrimAssociativa", "VaGlobalPrimAssociativa", EspecieSindical::Associativa, "3754", "3651"},
        {"CoCNPJSegAssociativa", "VaGlobalSegAssociativa", EspecieSindical::Associativa, "3755", "3651"},
        {"CoCNPJAssistencial", "VaGlobalAssistencial", EspecieSindical::Assistencial, "3654", "3655"},
        {"CoCNPJConfederativa", "VaGlobalConfederativa", EspecieSindical::Confederativa, "3656", "3657"},
    };
    const std::string& insc = est("CoCgcCeiEstabelecimento");
    const std::string& inSind = v["InSindicalizadoVinculo"];
    for (const auto& s : sindicatos) {
        const std::string& cnpj = v[s.cnpj];
        aviso(ValidaSindicatoTrabalhadores(cnpj, refs_), {{s.lblCnpj, cnpj}});
        critica(ValidaCnpjSindical(cnpj, s.especie, NivelSindical::Empregado, insc, p_.modoAnalise),
                {{s.lblCnpj, cnpj}});
        if (s.cnpj == sindicatos[1].cnpj) {
            critica(ValidaAssociadoSemCnpj(cnpj, inSind), {{"3754", cnpj}, {"3703", inSind}});
        } else if (s.cnpj == sindicatos[2].cnpj) {
            critica(ValidaSegundaAssociativa(cnpj, inSind), {{"3755", cnpj}, {"3703", inSind}});
            critica(ValidaAssociativasIguais(v[sindicatos[1].cnpj], cnpj),
                    {{"3754", v[sindicatos[1].cnpj]}, {"3755", cnpj}});
        }
    }
    for (const auto& s : sindicatos) {
        const std::string& valor = v[s.valor];
        critica(ValidaValorContribuicao(valor, 8, p_.modoAnalise), {{s.lblValor, valor}});
        critica(ValidaContribuicaoSemCnpj(v[s.cnpj], valor, s.especie, v["CoVinculo"]),
                {{s.lblCnpj, v[s.cnpj]}, {s.lblValor, valor}}, {"3687"});
    }
}

void Execucao::criticaVinculoRescisao(const store::Registro& v) {
    const std::string& causa = v["CoCausaDesligamento"];
    auto valor = [&](const char* coluna, const char* lbl) {
        const std::string& x = v[coluna];
        critica(ValidaValorRescisao(x), {{lbl, x}});
        critica(ValidaRescisaoSemDesligamento(causa, x), {{lbl, x}}, {"3675"});
    };
    auto meses = [&](const char* colValor, const char* lblValor, const char* colMeses, const char* lblMeses,
                     ValorComMeses especie) {
        const std::string& m = v[colMeses];
        critica(ValidaMesesRescisao(m), {{lblMeses, m}});
        critica(ValidaValorMeses(v[colValor], m, especie), {{lblValor, v[colValor]}, {lblMeses, m}});
    };
    valor("VaGlobalFerias", "3658");
    valor("VaGlobalMultas", "3659");
    valor("VaGlobalBcoHoras", "3660");
    meses("VaGlobalBcoHoras", "3660", "QtCompBcoHoras", "3661", ValorComMeses::BancoHoras);
    valor("VaGlobalDissidio", "3662");
    meses("VaGlobalDissidio", "3662", "QtCompDissidio", "3663", ValorComMeses::Dissidio);
    valor("VaGlobalGratificacoes", "3664");
    meses("VaGlobalGratificacoes", "3664", "QtCompGratificacoes", "3665", ValorComMeses::Gratificacoes);

    const std::string anoEnc = Trecho(est("DaEncerramentoAtividade"), 5, 4);
    for (int m = 0; m < 12; ++m) {
        const std::string& h = v[colunaHoras(m)];
        const std::string& val = v[colunaValor(m)];
        critica(ValidaHorasTrabalhadas(h), {{"3670", h}});
        critica(ValidaHorasMes(m + 1, h, val, v["DaAdmissaoEmpregado"], v["DaDesligamentoEmpregado"], anoEnc, kAnoBase),
                {{"3670", h}, {rotuloMes(m), val}}, {"3698"});
    }
}

void Execucao::criticaDuplicados(const store::Registro& v) {
    if (!cruzadas_.duplicado(v)) return;
    if (p_.copiasDeTrabalho) grava(true, "1671", {"1662", v["NuSequencialRegistro"]});
    falha(true, "1671",
          {{"1624", v["CoPisPasepEmpregado"]},
           {"1625", v["NoEmpregado"]},
           {"1632", v["DaAdmissaoEmpregado"]},
           {"1640", v["DaDesligamentoEmpregado"]},
           {"1637", v["CoCbo"]}});
    verificaLimite();
}

void Execucao::criticaPisDivergente(const store::Registro& v) {
    const auto* pessoas = cruzadas_.pessoasDoPis(v["CoPisPasepEmpregado"]);
    if (!pessoas) return;
    for (const auto& p : *pessoas) {
        if (p.nome == v["NoEmpregado"] && p.nascimento == v["DaNascimentoEmpregado"] && p.cpf == v["CoCpfEmpregado"])
            continue;
        if (p_.copiasDeTrabalho) grava(true, "3761", {"1662", v["NuSequencialRegistro"]});
        falha(true, "3761",
              {{"1624", v["CoPisPasepEmpregado"]},
               {"1625", v["NoEmpregado"]},
               {"1631", v["CoCpfEmpregado"]},
               {"1626", v["DaNascimentoEmpregado"]}});
        verificaLimite();
    }
}

} // namespace tevora::consistencia
