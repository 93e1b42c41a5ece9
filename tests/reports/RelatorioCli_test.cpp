// tevora-cli relatorio as a process: each report of the catalogue rendered to PDF without a
// display, its text read back with pdftotext.

#include "reports/LojaTeste.h"
#include "store/Banco.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace tevora;
using teste::EstabelecimentoTeste;
using teste::VinculoTeste;

namespace {

struct Saida {
    int codigo;
    std::string texto;
};

Saida roda(const std::string& comando) {
    Saida s{-1, {}};
    FILE* p = ::popen((comando + " 2>&1").c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) s.texto.append(buf, n);
    int estado = ::pclose(p);
    s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

std::vector<std::string> paginas(const std::string& texto) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : texto) {
        if (c == '\f') {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty() && atual.find_first_not_of("\n ") != std::string::npos) r.push_back(atual);
    return r;
}

class RelatorioCliTest : public ::testing::Test {
protected:
    teste::PastaDados dados;
    std::filesystem::path pdf = dados / "saida.pdf";

    Saida relatorio(const std::string& argumentos) {
        return roda(std::string(TEVORA_BIN_DIR) + "/tevora-cli relatorio " + argumentos + " --dados " +
                    dados.caminho().string());
    }
    // The PDF's text, page by page ("\f" between pages). A copy stays in the build folder to be looked at.
    std::string texto(const std::string& copia = {}) {
        if (!copia.empty())
            std::filesystem::copy_file(pdf, std::filesystem::path(TEVORA_BIN_DIR) / copia,
                                       std::filesystem::copy_options::overwrite_existing);
        return roda("pdftotext -layout " + pdf.string() + " -").texto;
    }

    void preenche(int vinculos) {
        store::Banco banco(dados.caminho());
        EstabelecimentoTeste e;
        for (int i = 0; i < vinculos; ++i) {
            VinculoTeste v;
            char pis[16];
            std::snprintf(pis, sizeof pis, "1%010d", i);
            v.pis = pis;
            v.nome = "EMPREGADO NUMERO " + std::to_string(i);
            v.outros = {{"DaNascimentoEmpregado", "05111985"}};
            if (i == 0)
                v.outros.insert(v.outros.end(), {{"NuCartTrabEmpregado", "05551234"},
                                                 {"SeCartTrabEmpregado", "00056"},
                                                 {"InDeficienteFisico", "2"},
                                                 {"CoDeficienteFisico", "0"}});
            e.vinculos.push_back(v);
        }
        EstabelecimentoTeste outro;
        outro.inscricao = "44555666000103";
        outro.razao = "OUTRA EMPRESA SA";
        teste::GravaLoja(banco, {e, outro});
    }
};

// A value the renderer had to cut shows an ellipsis in the PDF's text.
bool TemTextoCortado(const std::string& texto) { return texto.find("\u2026") != std::string::npos; }

} // namespace

TEST_F(RelatorioCliTest, DeclaracaoCompletaDeUmaLojaPequena) {
    preenche(2);
    Saida s = relatorio("declaracao --pdf " + pdf.string() + " --estabelecimento 11222333000181/00");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    std::string t = texto("relatorio-declaracao-completa.pdf");
    for (const char* esperado : {"Relatório Completo do Estabelecimento", "11.222.333/0001-81", "EMPRESA EXEMPLO LTDA",
                                 "100.00000.00.0", "100.00000.00.1", "EMPREGADO NUMERO 0", "EMPREGADO NUMERO 1",
                                 "01/02/2005", "CONTABIL EXEMPLO LTDA", "código PIS/PASEP", "01001-000", "50%"})
        EXPECT_NE(t.find(esperado), std::string::npos) << esperado;
    EXPECT_NE(t.find("05/11/1985"), std::string::npos);
    // The work card with its zeros; "Não" without a kind of deficiency; the responsible's street
    // number as the establishment's is printed, without the zeros it is stored with.
    EXPECT_NE(t.find("CTPS: 05551234 / 00056"), std::string::npos) << t;
    // (the PDF's text joins "fi" into one sign: the label is matched from its "ciência")
    EXPECT_NE(t.find("ciência: Não "), std::string::npos) << t;
    EXPECT_EQ(t.find("ciência: Não 0"), std::string::npos) << t;
    EXPECT_NE(t.find("Número: 1000 "), std::string::npos) << t;
    EXPECT_EQ(t.find("001000"), std::string::npos) << t;
    EXPECT_FALSE(TemTextoCortado(t)) << t;
    for (int m = 1; m <= 12; ++m) {
        char valor[16];
        std::snprintf(valor, sizeof valor, "1.234,%02d", m);
        EXPECT_NE(t.find(valor), std::string::npos) << valor;
    }
    EXPECT_EQ(t.find("OUTRA EMPRESA SA"), std::string::npos);
}

TEST_F(RelatorioCliTest, DoisMilVinculosComCabecalhoEmTodaPagina) {
    preenche(2000);
    Saida s = relatorio("declaracao --resumido --ordem nome --pdf " + pdf.string());
    ASSERT_EQ(s.codigo, 0) << s.texto;
    auto p = paginas(texto("relatorio-declaracao-resumida.pdf"));
    ASSERT_GT(p.size(), 20u);
    for (const auto& pagina : p) EXPECT_FALSE(TemTextoCortado(pagina)) << pagina;
    const std::string total = std::to_string(p.size());
    size_t linhas = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("página " + std::to_string(i + 1));
        EXPECT_NE(p[i].find("Relatório Resumido do Estabelecimento"), std::string::npos);
        EXPECT_NE(p[i].find("Página " + std::to_string(i + 1) + " de " + total), std::string::npos);
        bool bonds = p[i].find("EMPREGADO NUMERO") != std::string::npos;
        if (bonds) {
            EXPECT_NE(p[i].find("Nome do empregado"), std::string::npos);
        }
        for (size_t k = p[i].find("EMPREGADO NUMERO"); k != std::string::npos; k = p[i].find("EMPREGADO NUMERO", k + 1))
            ++linhas;
    }
    EXPECT_EQ(linhas, 2000u); // every bond once: none cut, none lost across the page breaks
    EXPECT_NE(p.back().find("OUTRA EMPRESA SA"), std::string::npos);
}

TEST_F(RelatorioCliTest, RelatoriosDasTabelasDeTrabalho) {
    {
        store::Banco banco(dados.caminho());
        for (const char* t : {"te8ErrWa", "te8Stru", "te8Imp", "te8ProID", "te8ProES"}) banco.criaTabela(t);
        store::Transacao tr(banco, {"te8ErrWa", "te8Stru", "te8Imp", "te8ProID", "te8ProES"});
        auto erros = banco.abre("te8ErrWa");
        for (const char* tipo : {"err", "war"}) {
            auto r = erros.novo();
            r.define("errwar", tipo);
            r.define("inscricao", "11222333000181");
            r.define("tipoinscricao", "1");
            r.define("prefixo", "00");
            r.define("tiporegistro", "2");
            r.define("retorno", "0040");
            r.define("copispasep", "12011122233");
            r.define("noempregado", std::string(tipo) == "err" ? "FULANO COM ERRO" : "BELTRANO COM AVISO");
            r.define("Sequencial", "000003");
            erros.insere(r);
        }
        auto stru = banco.abre("te8Stru");
        auto s = stru.novo();
        s.define("CoMsg", "1910");
        s.define("Sequencia", "000002");
        s.define("InscricaoPrefixo", "1122233300018101");
        s.define("TipoCampo", "1");
        stru.insere(s);
        auto imp = banco.abre("te8Imp");
        auto i = imp.novo();
        i.define("CoCgcCeiEstabelecimento", "44555666000103");
        i.define("NuPrefixoEstabelecimento", "00");
        i.define("InInscrEstabelecimento", "1");
        i.define("NuVinculosEstabelecimento", "000012");
        i.define("NuTotalImportados", "000010");
        i.define("CoImp", "0040");
        i.define("Seq", "1");
        imp.insere(i);
        auto id = banco.abre("te8ProID");
        auto d = id.novo();
        d.define("NuDisquete", "01");
        d.define("AnBase", "2009");
        d.define("CoCgcCeiEstabelecimento", "11222333000181");
        d.define("InInscrEstabelecimento", "1");
        d.define("NoRazaoEstabelecimento", "EMPRESA DO PROTOCOLO");
        d.define("NuEstabelecimentos", "000002");
        d.define("NuVinculos", "000345");
        d.define("DaGeracao", "15012010");
        id.insere(d);
        auto es = banco.abre("te8ProES");
        for (const char* insc : {"11222333000181", "00123451234512"}) {
            auto e = es.novo();
            e.define("NuDisquete", "01");
            e.define("CoCgcCeiEstabelecimento", insc);
            e.define("InInscrEstabelecimento", insc[0] == '1' ? "1" : "3");
            e.define("NuPrefixoEstabelecimento", "00");
            e.define("NoRazaoEstabelecimento", insc[0] == '1' ? "EMPRESA DO PROTOCOLO" : "OBRA DO PROTOCOLO");
            e.define("NuVinculosEstabelecimento", "000300");
            e.define("DaEncerramentoAtividade", "00000000");
            es.insere(e);
        }
        tr.confirma();
    }
    struct Caso {
        std::string tipo;
        std::vector<std::string> textos;
        std::vector<std::string> ausentes;
    };
    const std::vector<Caso> casos = {
        {"erros",
         {"Relatório de Erros da Declaração", "FULANO COM ERRO", "11.222.333/0001-81", "0040 - "},
         {"BELTRANO"}},
        {"avisos", {"Relatório de Avisos da Declaração", "BELTRANO COM AVISO"}, {"FULANO"}},
        {"estrutura", {"Erros de Estrutura", "11.222.333/0001-81(01)", "1910 - "}, {}},
        {"importacao", {"Relatório de Importação", "44.555.666/0001-03", "(01)", "Ocorrências"}, {}},
        {"protocolo",
         {"Relação dos Estabelecimentos declarados", "EMPRESA DO PROTOCOLO", "OBRA DO PROTOCOLO", "12345.12345-12",
          "15/01/2010", "345"},
         {}},
        {"etiqueta", {"2009,V.01", "EMPRESA DO PROTOCOLO", "Arquivo 01"}, {"OBRA DO PROTOCOLO"}},
        {"cartela",
         {"Descrição do arquivo KIVO 2009", "Registro Tipo 0", "Registro Tipo 1", "Registro Tipo 2", "Registro Tipo 9",
          "Sequencial"},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Saida s = relatorio(c.tipo + " --pdf " + pdf.string() + " --texto " + (dados / "saida.txt").string());
        ASSERT_EQ(s.codigo, 0) << s.texto;
        std::string t = texto();
        for (const auto& e : c.textos) EXPECT_NE(t.find(e), std::string::npos) << e;
        for (const auto& a : c.ausentes) EXPECT_EQ(t.find(a), std::string::npos) << a;
        EXPECT_FALSE(TemTextoCortado(t)) << t;
        std::filesystem::copy_file(dados / "saida.txt",
                                   std::filesystem::path(TEVORA_BIN_DIR) / ("relatorio-" + c.tipo + ".txt"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(pdf, std::filesystem::path(TEVORA_BIN_DIR) / ("relatorio-" + c.tipo + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(RelatorioCliTest, ArgumentosRuinsOuFonteVaziaSaemComDois) {
    const std::vector<std::string> casos = {
        "",                                             // no type
        "balancete --pdf x.pdf",                        // unknown type
        "cartela",                                      // no output
        "declaracao --pdf x.pdf --ordem idade",         // bad order
        "declaracao --pdf x.pdf --estabelecimento 11A", // bad inscription
        "erros --pdf " + pdf.string(),                  // no consistency run yet
        "declaracao --pdf " + pdf.string(),             // an empty store
        "protocolo --pdf " + pdf.string(),              // nothing recorded
    };
    for (const auto& c : casos) {
        Saida s = relatorio(c);
        EXPECT_EQ(s.codigo, 2) << c;
        EXPECT_NE(s.texto.find("tevora-cli relatorio: "), std::string::npos) << c;
        EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << c << ": " << s.texto;
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
