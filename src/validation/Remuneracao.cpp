#include "validation/Remuneracao.h"

#include "validation/Datas.h"
#include "validation/Vinculo.h"

namespace tevora::validacao {

namespace {

Codigo mes13(std::string_view mes, bool aceita99) {
    std::string_view t = Aparado(mes);
    if (t.empty()) return "0322";
    if (!NumericoValido(t, 2)) return ValidaNumerico(t, 2);
    long long n = Numero(t);
    return n <= 12 || (aceita99 && n == 99) ? kValido : "0322";
}

Codigo valor13(std::string_view valor, const char* vazio) {
    if (Vazio(valor)) return vazio;
    return ValidaNumerico(valor, 9);
}

// Rescission values may come from the screens in their display form.
bool valorZero(std::string_view valor) {
    std::string_view v = Aparado(valor);
    return v.empty() || SoZeros(v) || v == "0,00";
}

} // namespace

Codigo ValidaHorasTrabalhadas(std::string_view horas) { return SoDigitos(horas) ? kValido : "0030"; }
Codigo ValidaMes13Adiantamento(std::string_view mes) { return mes13(mes, false); }
Codigo ValidaMes13ParcelaFinal(std::string_view mes) { return mes13(mes, true); }
Codigo ValidaValor13Adiantamento(std::string_view valor) { return valor13(valor, "0333"); }
Codigo ValidaValor13ParcelaFinal(std::string_view valor) { return valor13(valor, "0334"); }
Codigo ValidaValorRescisao(std::string_view valor) { return NumericoValido(valor, 8) ? kValido : "3648"; }
Codigo ValidaMesesRescisao(std::string_view meses) { return NumericoValido(meses, 2) ? kValido : "3648"; }

Codigo ValidaRescisaoSemDesligamento(std::string_view causa, std::string_view valor) {
    std::string_view c = Aparado(causa);
    return (c.empty() || c == "00") && !valorZero(valor) ? "3675" : kValido;
}

Codigo ValidaValorMeses(std::string_view valor, std::string_view meses, ValorComMeses especie) {
    bool temValor = !valorZero(valor), temMeses = Presente(meses);
    if (!temValor && temMeses) {
        switch (especie) {
        case ValorComMeses::BancoHoras: return "3681";
        case ValorComMeses::Dissidio: return "3682";
        case ValorComMeses::Gratificacoes: return "3683";
        }
    }
    if (temValor && !temMeses) return "3680";
    return kValido;
}

Codigo ValidaRescisaoZerada(const std::array<std::string_view, 5>& valores) {
    for (std::string_view v : valores)
        if (!valorZero(v)) return kValido;
    return "3758";
}

Codigo Valida13AntesAdmissao(std::string_view mes, std::string_view admissao, int anoReferencia) {
    if (!Presente(mes) || !DataCompleta(admissao) || AnoDe(admissao) != anoReferencia) return kValido;
    return Numero(mes) < MesDe(admissao) ? "0320" : kValido;
}

Codigo Valida13AposDesligamento(std::string_view mes, std::string_view desligamento, bool parcelaFinal) {
    if (!Presente(mes) || !Presente(desligamento)) return kValido;
    long long m = Numero(mes);
    if (parcelaFinal && m == 99) return kValido;
    int d = MesDe(desligamento);
    return d > 0 && d < m ? "0321" : kValido;
}

Codigo Valida13MesValor(std::string_view mes, std::string_view valor, bool parcelaFinal) {
    bool temMes = Presente(mes), temValor = Presente(valor);
    if (!temMes && temValor) return parcelaFinal ? "0325" : "0324";
    if (temMes && !temValor) return parcelaFinal ? "0331" : "0330";
    if (temMes && Numero(valor) >= 150 * SalarioMinimo(static_cast<int>(Numero(mes)))) return "0332";
    return kValido;
}

Codigo Valida13Ordem(std::string_view mesAdiantamento, std::string_view mesParcelaFinal) {
    if (!Presente(mesAdiantamento) || !Presente(mesParcelaFinal)) return kValido;
    long long a = Numero(mesAdiantamento), f = Numero(mesParcelaFinal);
    if (f <= a) return "0323";
    if (f == 99) return "0326";
    return kValido;
}

Codigo ValidaContribuicaoSemCnpj(std::string_view cnpj, std::string_view valor, EspecieSindical especie,
                                 std::string_view vinculo) {
    bool semCnpj = VazioOuZeros(cnpj);
    if (semCnpj && Presente(valor)) return "3744";
    if (especie == EspecieSindical::Sindical && semCnpj && !VinculoServidorPublico(vinculo)) return "3687";
    return kValido;
}

Codigo ValidaAssociadoSemCnpj(std::string_view primeiraAssociativa, std::string_view inSindicalizado) {
    std::string_view i = Aparado(inSindicalizado);
    if (i == "1" && VazioOuZeros(primeiraAssociativa)) return "3702";
    if (i == "2" && Presente(primeiraAssociativa)) return "3757";
    return kValido;
}

Codigo ValidaSegundaAssociativa(std::string_view segundaAssociativa, std::string_view inSindicalizado) {
    return Aparado(inSindicalizado) == "2" && Presente(segundaAssociativa) ? "3757" : kValido;
}

Codigo ValidaAssociativasIguais(std::string_view primeira, std::string_view segunda) {
    return Presente(primeira) && Aparado(primeira) == Aparado(segunda) ? "3745" : kValido;
}

} // namespace tevora::validacao
