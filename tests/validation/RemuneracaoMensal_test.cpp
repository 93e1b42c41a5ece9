#include "validation/RemuneracaoMensal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora::validacao;

namespace {

using Codigos = std::vector<Codigo>;

// A monthly-paid employee (R$ 465,00) admitted before the base year, not dismissed, no leaves.
DadosRemuneracao vinculoBase() {
    DadosRemuneracao d;
    d.salarioContratual = "000046500";
    d.tipoSalario = "1";
    d.vinculo = "10";
    d.admissao = "01022005";
    d.desligamento = "0000";
    d.causaDesligamento = "00";
    d.afastamentos = {"0000", "0000", "0000", "0000", "0000", "0000"};
    d.diasAfastamento = "000";
    d.naturezaJuridica = "1031";
    d.instrucao = "07";
    d.nascimento = "15061980";
    d.coDeficiente = "0";
    d.anoReferencia = 2009;
    d.anoBase = 2009;
    return d;
}

std::array<std::string, 12> meses(const std::string& valor) {
    std::array<std::string, 12> m;
    m.fill(valor);
    return m;
}

} // namespace

TEST(RemuneracaoMensal, PisoETetoPorMes) {
    struct Caso {
        int mes;
        std::string valor;
        Codigos esperado;
    };
    std::vector<Caso> casos = {
        {1, "000041499", {"0312"}},                             // one cent below January's R$ 415,00
        {1, "000041500", {}},       {2, "000041500", {"0312"}}, // February's minimum is R$ 465,00
        {2, "000046499", {"0312"}}, {2, "000046500", {}},       {2, "006975000", {"0313"}}, // exactly 150 minimum wages
        {2, "006974999", {}},       {3, "000000000", {}},       {3, "", {"0315"}},
        {3, "46500", {"0040"}},     {3, "0000465000", {"X"}},   {3, "00004650A", {"0040"}},
    };
    DadosRemuneracao d = vinculoBase();
    for (const auto& c : casos)
        EXPECT_EQ(ValidaRemuneracaoMensal(c.mes, c.valor, "0", d), c.esperado) << c.mes << c.valor;
}

TEST(RemuneracaoMensal, QuemNaoEJulgadoPeloPiso) {
    DadosRemuneracao protegida = vinculoBase();
    protegida.naturezaJuridica = "1015";
    EXPECT_EQ(ValidaRemuneracaoMensal(1, "000041499", "0", protegida), Codigos{});
    DadosRemuneracao horista = vinculoBase();
    horista.tipoSalario = "5";
    EXPECT_EQ(ValidaRemuneracaoMensal(1, "000041499", "0", horista), Codigos{});
    EXPECT_EQ(ValidaRemuneracaoMensal(1, "006225000", "0", horista), Codigos{"0313"});
    DadosRemuneracao servidor = vinculoBase();
    servidor.vinculo = "30";
    EXPECT_EQ(ValidaRemuneracaoMensal(1, "000001000", "0", servidor), Codigos{});
    EXPECT_EQ(ValidaRemuneracaoMensal(1, "008000000", "0", servidor), Codigos{});
}

TEST(RemuneracaoMensal, AdmissaoEDesligamentoNoAno) {
    DadosRemuneracao admitido = vinculoBase();
    admitido.admissao = "15032009";
    EXPECT_EQ(ValidaRemuneracaoMensal(2, "000046500", "0", admitido), Codigos{"0310"});
    EXPECT_EQ(ValidaRemuneracaoMensal(3, "000040000", "0", admitido), Codigos{}); // admission month: ceiling only
    EXPECT_EQ(ValidaRemuneracaoMensal(4, "000040000", "0", admitido), Codigos{"0312"});
    EXPECT_EQ(ValidaRemuneracaoMensal(3, "000010000", "0", admitido), Codigos{"3728"}); // below 70% of the salary

    DadosRemuneracao demitido = vinculoBase();
    demitido.desligamento = "1506";
    EXPECT_EQ(ValidaRemuneracaoMensal(7, "000046500", "0", demitido), Codigos{"0311"});
    EXPECT_EQ(ValidaRemuneracaoMensal(6, "000010000", "0", demitido), Codigos{});
    EXPECT_EQ(ValidaRemuneracaoMensal(5, "000010000", "0", demitido), (Codigos{"3728", "0312"}));
}

TEST(RemuneracaoMensal, RemuneracaoBaixaForaDosAfastamentos) {
    DadosRemuneracao d = vinculoBase();
    d.afastamentos = {"1003", "2005", "0000", "0000", "0000", "0000"};
    EXPECT_EQ(ValidaRemuneracaoMensal(3, "000010000", "0", d), Codigos{"0312"});
    EXPECT_EQ(ValidaRemuneracaoMensal(5, "000010000", "0", d), Codigos{"0312"});
    EXPECT_EQ(ValidaRemuneracaoMensal(4, "000010000", "0", d), (Codigos{"3728", "0312"}));
    EXPECT_EQ(ValidaRemuneracaoMensal(4, "000032551", "0", d), Codigos{"0312"}); // 70% of R$ 465,00 is 325,50
}

TEST(RemuneracaoMensal, SaltoDeDezVezes) {
    auto valores = meses("000046500");
    valores[1] = "000465000";
    auto r = ValidaRemuneracoes(valores, vinculoBase());
    EXPECT_EQ(r[0], Codigos{});
    EXPECT_EQ(r[1], Codigos{"0314"});
    EXPECT_EQ(r[2], Codigos{}); // a tenth of the month before is no jump
    valores[1] = "000465001";
    EXPECT_EQ(ValidaRemuneracoes(valores, vinculoBase())[1], Codigos{});
}

TEST(RemuneracaoMensal, RemuneracaoAltaParaAInstrucao) {
    struct Caso {
        std::string valor, instrucao, natureza;
        int mes;
        Codigo esperado;
    };
    std::vector<Caso> casos = {{"000465001", "07", "2062", 2, "3768"}, {"000465000", "07", "2062", 2, "0000"},
                               {"000415001", "01", "3999", 1, "3768"}, {"000930000", "08", "2062", 2, "0000"},
                               {"000930001", "11", "4014", 2, "3768"}, {"000930001", "07", "2011", 2, "0000"},
                               {"000930001", "07", "1031", 2, "0000"}, {"000930001", "00", "2062", 2, "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaRemuneracaoAlta(c.valor, c.instrucao, c.natureza, c.mes), c.esperado)
            << c.valor << "/" << c.instrucao << "/" << c.natureza;
    DadosRemuneracao d = vinculoBase();
    d.naturezaJuridica = "2062";
    EXPECT_EQ(ValidaRemuneracaoMensal(2, "000465001", "0", d), Codigos{"3768"});
}

TEST(RemuneracaoMensal, MesesDoAprendiz) {
    struct Caso {
        int mes;
        std::string nascimento, deficiente;
        Codigo esperado;
    };
    std::vector<Caso> casos = {{6, "15061985", "0", "0000"}, {7, "15061985", "0", "3503"}, {7, "15061985", "", "3503"},
                               {7, "15061985", "2", "0000"}, {5, "15061995", "0", "3503"}, {6, "15061995", "0", "0000"},
                               {1, "15061990", "0", "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaMesAprendiz(c.mes, "55", c.nascimento, c.deficiente, 2009), c.esperado)
            << c.mes << "/" << c.nascimento;
    EXPECT_EQ(ValidaMesAprendiz(7, "10", "15061985", "0", 2009), "0000");
    DadosRemuneracao d = vinculoBase();
    d.vinculo = "55";
    d.nascimento = "15061985";
    EXPECT_EQ(ValidaRemuneracaoMensal(7, "000046500", "0", d), Codigos{"3503"});
}

TEST(RemuneracaoMensal, HorasTrabalhadas) {
    struct Caso {
        int mes;
        std::string horas, valor, admissao, desligamento, encerramento;
        Codigo esperado;
    };
    std::vector<Caso> casos = {
        {5, "101", "000046500", "01022005", "0000", "", "3698"},
        {5, "100", "000046500", "01022005", "0000", "", "0000"},
        {5, "040", "000000000", "01022005", "0000", "", "3677"}, // hours in a month without remuneration
        {5, "000", "000000000", "01022005", "0000", "", "0000"},
        {5, "040", "000046500", "15072009", "0000", "", "3711"},
        {5, "040", "000046500", "15072009", "0000", "2009", "3711"},
        {5, "040", "000046500", "15072009", "0000", "2010", "0000"},
        {7, "040", "000046500", "01022005", "1506", "", "3710"},
        {6, "040", "000046500", "01022005", "1506", "", "0000"},
        {6, "040", "000000000", "01022005", "1506", "", "3677"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaHorasMes(c.mes, c.horas, c.valor, c.admissao, c.desligamento, c.encerramento, 2009), c.esperado)
            << c.mes << "/" << c.horas << "/" << c.admissao << "/" << c.desligamento << "/" << c.encerramento;
}

TEST(RemuneracaoMensal, PresencaDeRemuneracao) {
    auto zero = meses("000000000");
    auto pago = meses("000046500");
    struct Caso {
        std::string descricao;
        std::array<std::string, 12> valores;
        std::string adiantamento, final_;
        DadosRemuneracao dados;
        Codigos esperado;
    };
    auto com = [](auto f) {
        DadosRemuneracao d = vinculoBase();
        f(d);
        return d;
    };
    std::vector<Caso> casos = {
        {"nada", zero, "000000000", "000000000", vinculoBase(), {"1674"}},
        {"causa 60", zero, "000000000", "000000000", com([](auto& d) { d.causaDesligamento = "60"; }), {}},
        {"causa 79", zero, "", "", com([](auto& d) { d.causaDesligamento = "79"; }), {}},
        {"afastado o ano todo",
         zero,
         "000000000",
         "000000000",
         com([](auto& d) { d.afastamentos[0] = "0101", d.afastamentos[1] = "3112"; }),
         {}},
        {"desligado ao fim do afastamento",
         zero,
         "000000000",
         "000000000",
         com([](auto& d) { d.afastamentos[0] = "1002", d.afastamentos[1] = "1503", d.desligamento = "1503"; }),
         {}},
        {"desligado em janeiro", zero, "000000000", "000000000", com([](auto& d) { d.desligamento = "2001"; }), {}},
        {"365 dias", zero, "000000000", "000000000", com([](auto& d) { d.diasAfastamento = "365"; }), {}},
        {"admitido afastado",
         zero,
         "000000000",
         "000000000",
         com([](auto& d) { d.admissao = "10032009", d.afastamentos[0] = "1003", d.afastamentos[1] = "3112"; }),
         {}},
        {"sem décimo terceiro", pago, "000000000", "000000000", vinculoBase(), {"1676"}},
        {"só décimo terceiro", zero, "000023250", "000023250", vinculoBase(), {"1675"}},
        {"completo", pago, "000023250", "000023250", vinculoBase(), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaPresencaRemuneracao(c.valores, c.adiantamento, c.final_, c.dados), c.esperado) << c.descricao;

    // Paid only from the start of a leave that ended with the dismissal.
    auto soNoAfastamento = zero;
    for (int m = 3; m <= 6; ++m) soNoAfastamento[m - 1] = "000046500";
    DadosRemuneracao d =
        com([](auto& d) { d.afastamentos[0] = "1003", d.afastamentos[1] = "1506", d.desligamento = "1506"; });
    EXPECT_EQ(ValidaPresencaRemuneracao(soNoAfastamento, "000023250", "000000000", d), Codigos{"1674"});
    soNoAfastamento[1] = "000046500";
    EXPECT_EQ(ValidaPresencaRemuneracao(soNoAfastamento, "000023250", "000000000", d), Codigos{});

    // A leave and a dismissal in a month past December (a fault of their own) look at the
    // twelve months only: pay in February means something was paid before the leave.
    DadosRemuneracao foraDoAno =
        com([](auto& d) { d.afastamentos[0] = "0199", d.afastamentos[1] = "1599", d.desligamento = "1599"; });
    EXPECT_EQ(ValidaPresencaRemuneracao(soNoAfastamento, "000023250", "000000000", foraDoAno), Codigos{});
    // Admitted in June, nothing paid from June to December: nothing before the leave either.
    DadosRemuneracao admitidoEmJunho = foraDoAno;
    admitidoEmJunho.admissao = "01062009";
    auto soEmJaneiro = zero;
    soEmJaneiro[0] = "000046500";
    EXPECT_EQ(ValidaPresencaRemuneracao(soEmJaneiro, "000023250", "000000000", admitidoEmJunho), Codigos{"1674"});
}

TEST(RemuneracaoMensal, DecimoTerceiroContraMedia) {
    auto valores = meses("000100000");
    EXPECT_EQ(Valida13ContraMedia(valores, "000075000", "000075000"), "0000"); // exactly 1.5 × the average
    EXPECT_EQ(Valida13ContraMedia(valores, "000075000", "000075001"), "3508");
    auto metade = meses("000000000");
    for (int m = 0; m < 6; ++m) metade[m] = "000100000";
    EXPECT_EQ(Valida13ContraMedia(metade, "000150001", "000000000"), "3508");
    EXPECT_EQ(Valida13ContraMedia(meses("000000000"), "000150001", "000000000"), "0000");
}

TEST(RemuneracaoMensal, AdmissaoSemRemuneracaoNoMes) {
    struct Caso {
        const char* admissao;
        int mesZerado; // 0: none
        const char* causa;
        const char* motivo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"10032009", 3, "00", "", "3679"},   // March admission, March unpaid
        {"10032009", 3, "", "00", "3679"},   // blank cause and zero leave read as none
        {"10032009", 4, "00", "", "0000"},   // another month unpaid
        {"10032009", 0, "00", "", "0000"},   // paid in the admission month
        {"10032009", 3, "11", "", "0000"},   // dismissed
        {"10032009", 3, "00", "10", "0000"}, // on leave
        {"10032005", 3, "00", "", "0000"},   // admitted in an earlier year
        {"", 3, "00", "", "0000"},           // no admission date yet
    };
    for (const Caso& c : casos) {
        auto valores = meses("000100000");
        if (c.mesZerado) valores[c.mesZerado - 1] = "000000000";
        EXPECT_EQ(ValidaAdmissaoSemRemuneracao(valores, c.admissao, c.causa, {c.motivo, "", ""}, 2009), c.esperado)
            << c.admissao << " " << c.mesZerado << " " << c.causa << " " << c.motivo;
    }
    auto vazio = meses("");
    EXPECT_EQ(ValidaAdmissaoSemRemuneracao(vazio, "01012009", "00", {"", "", ""}, 2009), "3679");
    EXPECT_EQ(ValidaAdmissaoSemRemuneracao(meses("000100000"), "10032009", "00", {"", "", "20"}, 2009), "0000");
}
