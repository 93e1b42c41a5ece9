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

// How many minimum wages make a remuneration high for the schooling, in private legal natures
// (2…, 3…, 4…, 5… but 2011, 2038): 10 with instruction 1–7, 20 with 8–11; 0 when never.
long long limiteRemuneracaoAlta(std::string_view instrucao, std::string_view natureza) {
    std::string_view n = Aparado(natureza);
    bool privada = !n.empty() && n[0] >= '2' && n[0] <= '5';
    if (!privada || n == "2011" || n == "2038") return 0;
    long long i = SoDigitos(instrucao) ? Numero(instrucao) : 0;
    if (i >= 1 && i <= 7) return 10;
    if (i >= 8 && i <= 11) return 20;
    return 0;
}

// An apprentice (bond 55, not disabled) born in a known month, and the age the base year gives.
struct Aprendiz {
    Aprendiz(std::string_view vinculo, std::string_view nascimento, std::string_view coDeficiente, int anoBase) {
        std::string_view d = Aparado(coDeficiente);
        julgado = VinculoAprendiz(Aparado(vinculo)) && DataCompleta(nascimento) && (d == "0" || d.empty());
        if (!julgado) return;
        idade = anoBase - AnoDe(nascimento);
        mesNascimento = MesDe(nascimento);
    }
    bool pagoForaDaIdade(int mes) const {
        return julgado && ((idade == 24 && mesNascimento < mes) || (idade == 14 && mes < mesNascimento));
    }
    bool julgado = false;
    int idade = 0, mesNascimento = 0;
};

// What the monthly rules read of a bond and do not change with the month, worked out once.
struct FatosDoVinculo {
    explicit FatosDoVinculo(const DadosRemuneracao& d)
        : servidor(VinculoServidorPublico(d.vinculo)), mensal(Aparado(d.tipoSalario) == "1"),
          protegida(naturezaProtegida(Aparado(d.naturezaJuridica))), mesDesligamento(MesDe(d.desligamento)),
          anoAdmissao(AnoDe(d.admissao)), mesAdmissao(MesDe(d.admissao)), anoReferencia(d.anoReferencia),
          limiteAlta(limiteRemuneracaoAlta(d.instrucao, d.naturezaJuridica)),
          aprendiz(d.vinculo, d.nascimento, d.coDeficiente, d.anoBase) {
        comparaSalario = SoDigitos(d.salarioContratual) && mensal && !servidor;
        if (!comparaSalario) return;
        salario = Numero(d.salarioContratual);
        std::string_view desligamento = dataOuZeros(d.desligamento);
        datasLegiveis = TodosDigitos(desligamento);
        mesDesligamentoLegivel = MesDe(desligamento);
        for (size_t i = 0; i < d.afastamentos.size(); ++i) {
            std::string_view data = dataOuZeros(d.afastamentos[i]);
            datasLegiveis = datasLegiveis && TodosDigitos(data);
            mesesDeAfastamento[i] = MesDe(data);
        }
    }

    bool servidor, mensal, protegida;
    int mesDesligamento, anoAdmissao, mesAdmissao, anoReferencia;
    long long limiteAlta;
    Aprendiz aprendiz;
    // For the low remuneration: a monthly contractual salary in digits, outside public service.
    bool comparaSalario = false;
    long long salario = 0;
    // The dismissal and the leaves in digits (or unfilled), the dismissal's month, and the months
    // the leaves start and end in.
    bool datasLegiveis = false;
    int mesDesligamentoLegivel = 0;
    std::array<int, 6> mesesDeAfastamento{};
};

// Step 1: a remuneration below 70% of the monthly contractual salary, outside the months of a leave.
bool remuneracaoBaixa(int mes, long long v, const FatosDoVinculo& b) {
    if (v <= 0 || !b.comparaSalario || 10 * v >= 7 * b.salario) return false;
    if (!b.datasLegiveis) return false;
    for (int m : b.mesesDeAfastamento)
        if (m == mes) return false;
    return b.mesDesligamentoLegivel == 0 || mes < b.mesDesligamentoLegivel;
}

// Step 2, for a field of nine digits: the minimum wage and the ceiling of 150 minimum wages. The
// warning's code, or nullptr when the month passes.
const char* pisoETeto(int mes, std::string_view valor, long long v, const FatosDoVinculo& b) {
    if (SoZeros(valor) || b.servidor) return nullptr;
    long long w = SalarioMinimo(mes);
    bool antesDoDesligamento = b.mesDesligamento == 0 || mes < b.mesDesligamento;
    const char* teto = v >= 150 * w ? "0313" : nullptr;
    if (!b.mensal) return teto;
    if (b.anoAdmissao < b.anoReferencia) {
        if (!antesDoDesligamento) return nullptr;
        if (v < w) return b.protegida ? nullptr : "0312";
        return teto;
    }
    if (antesDoDesligamento && mes != b.mesAdmissao && v < w) return b.protegida ? nullptr : "0312";
    return teto;
}

// The month's rules: `valor` as typed, `n` its cents, `anterior` the previous month's cents.
std::vector<Codigo> remuneracaoDoMes(int mes, std::string_view valor, long long n, long long anterior,
                                     const FatosDoVinculo& b) {
    std::vector<Codigo> r;
    std::string_view v = Aparado(valor);
    if (remuneracaoBaixa(mes, n, b)) r.push_back("3728");
    // Step 2: an empty field or one that is not nine digits ends the month's rules.
    if (v.empty()) {
        r.push_back("0315");
        return r;
    }
    if (!NumericoValido(v, 9)) {
        r.push_back(ValidaNumerico(v, 9));
        return r;
    }
    if (const char* aviso = pisoETeto(mes, v, n, b)) r.push_back(aviso);
    if (n != 0) {
        if (b.anoAdmissao == b.anoReferencia && mes < b.mesAdmissao) r.push_back("0310");
        if (b.mesDesligamento != 0 && b.mesDesligamento < mes) r.push_back("0311");
        if (mes >= 2 && anterior != 0 && n == 10 * anterior) r.push_back("0314");
    }
    if (b.limiteAlta != 0 && n > b.limiteAlta * SalarioMinimo(mes)) r.push_back("3768");
    if (b.aprendiz.pagoForaDaIdade(mes)) r.push_back("3503");
    return r;
}

} // namespace

Codigo ValidaRemuneracaoAlta(std::string_view valor, std::string_view instrucao, std::string_view natureza, int mes) {
    long long limite = limiteRemuneracaoAlta(instrucao, natureza);
    return limite != 0 && Numero(valor) > limite * SalarioMinimo(mes) ? "3768" : kValido;
}

Codigo ValidaMesAprendiz(int mes, std::string_view vinculo, std::string_view nascimento, std::string_view coDeficiente,
                         int anoBase) {
    return Aprendiz(vinculo, nascimento, coDeficiente, anoBase).pagoForaDaIdade(mes) ? "3503" : kValido;
}

std::vector<Codigo> ValidaRemuneracaoMensal(int mes, std::string_view valor, std::string_view anterior,
                                            const DadosRemuneracao& d) {
    return remuneracaoDoMes(mes, valor, Numero(valor), Numero(anterior), FatosDoVinculo(d));
}

CentavosDoAno Centavos(const std::array<std::string, 12>& valores) {
    CentavosDoAno r;
    for (size_t m = 0; m < 12; ++m) r[m] = Numero(valores[m]);
    return r;
}

std::array<std::vector<Codigo>, 12> ValidaRemuneracoes(const std::array<std::string, 12>& valores,
                                                       const DadosRemuneracao& dados) {
    return ValidaRemuneracoes(valores, Centavos(valores), dados);
}

std::array<std::vector<Codigo>, 12> ValidaRemuneracoes(const std::array<std::string, 12>& valores,
                                                       const CentavosDoAno& centavos, const DadosRemuneracao& dados) {
    const FatosDoVinculo vinculo(dados);
    std::array<std::vector<Codigo>, 12> r;
    for (size_t m = 0; m < 12; ++m)
        r[m] =
            remuneracaoDoMes(static_cast<int>(m + 1), valores[m], centavos[m], m == 0 ? 0 : centavos[m - 1], vinculo);
    return r;
}

Codigo ValidaHorasMes(int mes, std::string_view horas, std::string_view valor, std::string_view admissao,
                      std::string_view desligamento, std::string_view anoEncerramento, int anoBase) {
    const long long h = Numero(horas); // 0 also when not in digits
    if (h == 0) return kValido;
    int mesDesligamento = MesDe(desligamento);
    if (mesDesligamento == 0) {
        std::string_view e = Aparado(anoEncerramento);
        bool encerramento = e.empty() || SoZeros(e) || Numero(e) == AnoDe(admissao);
        if (AnoDe(admissao) >= anoBase && mes < MesDe(admissao) && encerramento) return "3711";
    } else if (mesDesligamento < mes) {
        return "3710";
    }
    if (VazioOuZeros(valor)) return "3677";
    return h > 100 ? "3698" : kValido;
}

std::vector<Codigo> ValidaPresencaRemuneracao(const std::array<std::string, 12>& valores,
                                              std::string_view valor13Adiantamento,
                                              std::string_view valor13ParcelaFinal, const DadosRemuneracao& d) {
    return ValidaPresencaRemuneracao(Centavos(valores), valor13Adiantamento, valor13ParcelaFinal, d);
}

std::vector<Codigo> ValidaPresencaRemuneracao(const CentavosDoAno& centavos, std::string_view valor13Adiantamento,
                                              std::string_view valor13ParcelaFinal, const DadosRemuneracao& d) {
    long long total = 0;
    for (long long v : centavos) total += v;
    long long decimo = Numero(valor13Adiantamento) + Numero(valor13ParcelaFinal);
    std::string_view desligamento = Aparado(d.desligamento), inicio = Aparado(d.afastamentos[0]),
                     fim = Aparado(d.afastamentos[1]);
    std::vector<Codigo> r;
    if (total == 0 && decimo == 0) {
        static const char* causas[] = {"30", "31", "60", "70", "72", "73", "74", "75", "76", "79"};
        std::string_view causa = Aparado(d.causaDesligamento);
        bool explicado =
            (Presente(desligamento) && desligamento == fim) || (inicio == "0101" && fim == "3112") ||
            (AnoDe(d.admissao) == d.anoBase && Trecho(Aparado(d.admissao), 1, 4) == inicio && fim == "3112") ||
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
            // A month past December (itself a fault of the date) stops at the year's end.
            const int antesDoAfastamento = std::min(MesDe(inicio), 13);
            for (int m = primeiro; m < antesDoAfastamento; ++m) semAntes = semAntes && centavos[m - 1] == 0;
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
    return Valida13ContraMedia(Centavos(valores), valor13Adiantamento, valor13ParcelaFinal);
}

Codigo Valida13ContraMedia(const CentavosDoAno& centavos, std::string_view valor13Adiantamento,
                           std::string_view valor13ParcelaFinal) {
    long long soma = 0, meses = 0;
    for (long long n : centavos)
        if (n != 0) {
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
