#include "validation/RemuneracaoMensal.h"

#include "validation/Datas.h"
#include "validation/Vinculo.h"

#include <algorithm>

namespace tevora::validacao {

namespace {

// An unfilled DDMM date of a bond reads as "0000".
std::string_view dataOuZeros(std::string_view d) { return Vazio(d) ? std::string_view("0000") : Aparado(d); }

bool naturezaProtegida(std::string_view n) {
    static constexpr std::string_view protegidas[] = {"1015", "1040", "1074", "1104", "1139", "1163"};
    return std::any_of(std::begin(protegidas), std::end(protegidas), [&](std::string_view p) { return n == p; });
}

// Step 1: a remuneration below 70% of the monthly contractual salary, outside the months of a leave.
Codigo remuneracaoBaixa(int mes, long long v, const DadosRemuneracao& d) {
    if (v <= 0 || !SoDigitos(d.salarioContratual) || Aparado(d.tipoSalario) != "1" || VinculoServidorPublico(d.vinculo))
        return kValido;
    if (10 * v >= 7 * Numero(d.salarioContratual)) return kValido;
    std::string_view desligamento = dataOuZeros(d.desligamento);
    if (!TodosDigitos(desligamento)) return kValido;
    for (const std::string& a : d.afastamentos) {
        std::string_view data = dataOuZeros(a);
        if (!TodosDigitos(data)) return kValido;
        if (MesDe(data) == mes) return kValido;
    }
    int mesDesligamento = MesDe(desligamento);
    if (mesDesligamento != 0) return mes < mesDesligamento ? "3728" : kValido;
    return "3728";
}

// Step 2: the field, then the minimum wage and the ceiling of 150 minimum wages.
Codigo pisoETeto(int mes, std::string_view valor, const DadosRemuneracao& d) {
    if (valor.empty()) return "0315";
    Codigo c = ValidaNumerico(valor, 9);
    if (c != kValido) return c;
    if (SoZeros(valor) || VinculoServidorPublico(d.vinculo)) return kValido;
    long long v = Numero(valor), w = SalarioMinimo(mes);
    int mesDesligamento = MesDe(d.desligamento);
    bool antesDoDesligamento = mesDesligamento == 0 || mes < mesDesligamento;
    bool protegida = naturezaProtegida(Aparado(d.naturezaJuridica));
    Codigo teto = v >= 150 * w ? "0313" : kValido;
    if (Aparado(d.tipoSalario) != "1") return teto;
    if (AnoDe(d.admissao) < d.anoReferencia) {
        if (!antesDoDesligamento) return kValido;
        if (v < w) return protegida ? kValido : "0312";
        return teto;
    }
    if (antesDoDesligamento && mes != MesDe(d.admissao) && v < w) return protegida ? kValido : "0312";
    return teto;
}

} // namespace

Codigo ValidaRemuneracaoAlta(std::string_view valor, std::string_view instrucao, std::string_view natureza, int mes) {
    std::string_view n = Aparado(natureza);
    bool privada = !n.empty() && n[0] >= '2' && n[0] <= '5';
    if (!privada || n == "2011" || n == "2038") return kValido;
    long long v = Numero(valor), w = SalarioMinimo(mes), i = SoDigitos(instrucao) ? Numero(instrucao) : 0;
    if (i >= 1 && i <= 7 && v > 10 * w) return "3768";
    if (i >= 8 && i <= 11 && v > 20 * w) return "3768";
    return kValido;
}

Codigo ValidaMesAprendiz(int mes, std::string_view vinculo, std::string_view nascimento, std::string_view coDeficiente,
                         int anoBase) {
    std::string_view d = Aparado(coDeficiente);
    if (!VinculoAprendiz(Aparado(vinculo)) || !DataCompleta(nascimento) || (d != "0" && !d.empty())) return kValido;
    int idade = anoBase - AnoDe(nascimento);
    if (idade == 24 && MesDe(nascimento) < mes) return "3503";
    if (idade == 14 && mes < MesDe(nascimento)) return "3503";
    return kValido;
}

std::vector<Codigo> ValidaRemuneracaoMensal(int mes, std::string_view valor, std::string_view anterior,
                                            const DadosRemuneracao& d) {
    std::vector<Codigo> r;
    std::string_view v = Aparado(valor);
    long long n = SoDigitos(v) ? Numero(v) : 0;
    if (Codigo c = remuneracaoBaixa(mes, n, d); c != kValido) r.push_back(c);
    Codigo piso = pisoETeto(mes, v, d);
    if (piso != kValido) r.push_back(piso);
    if (piso != kValido && piso != "0312" && piso != "0313") return r;
    if (n != 0) {
        if (AnoDe(d.admissao) == d.anoReferencia && mes < MesDe(d.admissao)) r.push_back("0310");
        int mesDesligamento = MesDe(d.desligamento);
        if (mesDesligamento != 0 && mesDesligamento < mes) r.push_back("0311");
        long long a = SoDigitos(anterior) ? Numero(anterior) : 0;
        if (mes >= 2 && a != 0 && n == 10 * a) r.push_back("0314");
    }
    if (Codigo c = ValidaRemuneracaoAlta(v, d.instrucao, d.naturezaJuridica, mes); c != kValido) r.push_back(c);
    if (Codigo c = ValidaMesAprendiz(mes, d.vinculo, d.nascimento, d.coDeficiente, d.anoBase); c != kValido)
        r.push_back(c);
    return r;
}

std::array<std::vector<Codigo>, 12> ValidaRemuneracoes(const std::array<std::string, 12>& valores,
                                                       const DadosRemuneracao& dados) {
    std::array<std::vector<Codigo>, 12> r;
    std::string_view anterior = "0";
    for (int m = 1; m <= 12; ++m) {
        r[m - 1] = ValidaRemuneracaoMensal(m, valores[m - 1], anterior, dados);
        anterior = valores[m - 1];
    }
    return r;
}

Codigo ValidaHorasMes(int mes, std::string_view horas, std::string_view valor, std::string_view admissao,
                      std::string_view desligamento, std::string_view anoEncerramento, int anoBase) {
    if (!SoDigitos(horas) || Numero(horas) == 0) return kValido;
    int mesDesligamento = MesDe(desligamento);
    if (mesDesligamento == 0) {
        std::string e = Apara(anoEncerramento);
        bool encerramento = e.empty() || SoZeros(e) || Numero(e) == AnoDe(admissao);
        if (AnoDe(admissao) >= anoBase && mes < MesDe(admissao) && encerramento) return "3711";
    } else if (mesDesligamento < mes) {
        return "3710";
    }
    if (VazioOuZeros(valor)) return "3677";
    return Numero(horas) > 100 ? "3698" : kValido;
}

std::vector<Codigo> ValidaPresencaRemuneracao(const std::array<std::string, 12>& valores,
                                              std::string_view valor13Adiantamento,
                                              std::string_view valor13ParcelaFinal, const DadosRemuneracao& d) {
    long long total = 0;
    for (const auto& v : valores) total += Numero(v);
    long long decimo = Numero(valor13Adiantamento) + Numero(valor13ParcelaFinal);
    std::string desligamento = Apara(d.desligamento), inicio = Apara(d.afastamentos[0]), fim = Apara(d.afastamentos[1]);
    std::vector<Codigo> r;
    if (total == 0 && decimo == 0) {
        static const char* causas[] = {"30", "31", "60", "70", "72", "73", "74", "75", "76", "79"};
        std::string causa = Apara(d.causaDesligamento);
        bool explicado =
            (Presente(desligamento) && desligamento == fim) || (inicio == "0101" && fim == "3112") ||
            (AnoDe(d.admissao) == d.anoBase && Trecho(Apara(d.admissao), 1, 4) == inicio && fim == "3112") ||
            std::any_of(std::begin(causas), std::end(causas), [&](const char* c) { return causa == c; }) ||
            MesDe(desligamento) == 1 || Numero(d.diasAfastamento) == 365;
        if (!explicado) r.push_back("1674");
        return r;
    }
    if (total != 0) {
        int mesDesligamento = MesDe(desligamento);
        if (mesDesligamento != 0 && mesDesligamento == MesDe(fim)) {
            int primeiro = AnoDe(d.admissao) == d.anoBase ? std::max(1, MesDe(d.admissao)) : 1;
            bool semAntes = true;
            for (int m = primeiro; m < MesDe(inicio); ++m) semAntes = semAntes && Numero(valores[m - 1]) == 0;
            if (semAntes) r.push_back("1674");
        }
        if (decimo == 0) r.push_back("1676");
        return r;
    }
    r.push_back("1675");
    return r;
}

Codigo Valida13ContraMedia(const std::array<std::string, 12>& valores, std::string_view valor13Adiantamento,
                           std::string_view valor13ParcelaFinal) {
    long long soma = 0, meses = 0;
    for (const auto& v : valores)
        if (long long n = Numero(v); n != 0) {
            soma += n;
            ++meses;
        }
    if (meses == 0) return kValido;
    long long decimo = Numero(valor13Adiantamento) + Numero(valor13ParcelaFinal);
    // 13th above 1.5 × (soma / meses), in whole cents without rounding.
    return 2 * decimo * meses > 3 * soma ? "3508" : kValido;
}

Codigo ValidaAdmissaoSemRemuneracao(const std::array<std::string, 12>& valores, std::string_view admissao,
                                    std::string_view causaDesligamento, const std::array<std::string_view, 3>& motivos,
                                    int anoReferencia) {
    if (!VazioOuZeros(causaDesligamento)) return kValido;
    for (std::string_view m : motivos)
        if (!VazioOuZeros(m)) return kValido;
    if (!DataCompleta(admissao) || AnoDe(admissao) != anoReferencia) return kValido;
    const int mes = MesDe(admissao);
    if (mes < 1 || mes > 12) return kValido;
    return Numero(valores[mes - 1]) == 0 ? "3679" : kValido;
}

} // namespace tevora::validacao
