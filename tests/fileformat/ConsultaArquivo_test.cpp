// The consultation of a file: the texts derived from an establishment's indicators, the display
// forms of the responsible and bond rows, and the bond lists of an establishment in both orders,
// read from the work tables the structure analysis filled.

#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/ConsultaArquivo.h"
#include "store/Definicoes.h"
#include "store/Referencias.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using D = fileformat::TArquivoKivoTipoDois;
using U = fileformat::TArquivoKivoTipoUm;
using fileformat::OrdemVinculos;

// Builds a row with the full column set of the named table from store::definicao and sets only the
// listed columns. The other columns keep a fresh Registro's values, which is how the cases below
// test absent indicators. The table must be defined, because the definition is dereferenced.
store::Registro Linha(const char* tabela, const std::map<std::string, std::string>& valores) {
    store::Registro r(std::make_shared<const std::vector<store::Coluna>>(store::definicao(tabela)->colunas));
    for (const auto& [coluna, valor] : valores) r.define(coluna, valor);
    return r;
}

TEST(ConsultaArquivo, TextosDerivadosDoEstabelecimento) {
    struct Caso {
        std::map<std::string, std::string> valores;
        std::string kivo, porte, encerrou, declaracao, pat;
    };
    // Traced: InKivoNegEstabelecimento "0" gives "com Empregados", while "1" or absent gives
    // "sem". Closing flag "1" with date 15032010 shows the date as 15/03/2010 and moves the
    // base-year text to an anticipation of 2010. Flag "2" shows no closing text even with a date.
    // InPorte "9" leaves the size part blank, so only "  e Opta pelo Simples" remains. Any
    // InParticipaPAT other than "1", even "X", reads as not participating.
    const std::vector<Caso> casos = {
        {{{"InKivoNegEstabelecimento", "0"}, {"InPorte", "1"}, {"InOptanteSimples", "1"}, {"InParticipaPAT", "1"}},
         "KIVO com Empregados",
         "Microempresa e Opta pelo Simples",
         "",
         "Declaração Ano-Base 2009",
         "Participa do PAT"},
        {{{"InKivoNegEstabelecimento", "1"},
          {"InPorte", "2"},
          {"InEncerramentoAtividade", "1"},
          {"DaEncerramentoAtividade", "15032010"}},
         "KIVO sem Empregados",
         "Pequeno Porte",
         "Encerrou as Atividades: 15/03/2010",
         "Antecipação Ano-Base 2010",
         "Não Participa do PAT"},
        {{{"InPorte", "3"}, {"InEncerramentoAtividade", "2"}, {"DaEncerramentoAtividade", "31122009"}},
         "KIVO sem Empregados",
         "Outros",
         "",
         "Declaração Ano-Base 2009",
         "Não Participa do PAT"},
        {{{"InPorte", "4"}, {"InOptanteSimples", "2"}, {"InParticipaPAT", "X"}},
         "KIVO sem Empregados",
         "Microempreend. Ind.",
         "",
         "Declaração Ano-Base 2009",
         "Não Participa do PAT"},
        {{{"InPorte", "9"}, {"InOptanteSimples", "1"}},
         "KIVO sem Empregados",
         "  e Opta pelo Simples",
         "",
         "Declaração Ano-Base 2009",
         "Não Participa do PAT"},
    };
    for (const auto& c : casos) {
        auto t = fileformat::TextosDoEstabelecimento(Linha("te8Emp", c.valores), "2009");
        EXPECT_EQ(t.kivo, c.kivo);
        // comEmpregados has no column of its own in Caso; it must agree with the expected kivo
        // text.
        EXPECT_EQ(t.comEmpregados, c.kivo == "KIVO com Empregados");
        EXPECT_EQ(t.porte, c.porte);
        EXPECT_EQ(t.encerrou, c.encerrou);
        EXPECT_EQ(t.declaracao, c.declaracao);
        EXPECT_EQ(t.pat, c.pat);
    }
}

TEST(ConsultaArquivo, FormasDeExibicao) {
    // The area code loses its leading zero ("011" → "(11)"). Area "00" drops the parentheses, and
    // an all-zero number leaves only the area.
    EXPECT_EQ(fileformat::TelefoneExibido("011", "32223333"), "(11) 3222-3333");
    EXPECT_EQ(fileformat::TelefoneExibido("00", "32223333"), "3222-3333");
    EXPECT_EQ(fileformat::TelefoneExibido("21", "00000000"), "(21)");
    // All-zero dates show empty, four digits show as dd/mm and eight as dd/mm/yyyy. Values take
    // their last two digits as cents: "000150000" → "1.500,00". Numbers lose their leading zeros.
    EXPECT_EQ(fileformat::DataExibida("00000000"), "");
    EXPECT_EQ(fileformat::DataExibida("0102"), "01/02");
    EXPECT_EQ(fileformat::DataExibida("10051980"), "10/05/1980");
    EXPECT_EQ(fileformat::ValorExibido("000000000"), "");
    EXPECT_EQ(fileformat::ValorExibido("000150000"), "1.500,00");
    EXPECT_EQ(fileformat::NumeroExibido("000120"), "120");
    EXPECT_EQ(fileformat::CeiVinculadoExibido("00000000000000"), "");
    // Of the fourteen digits, the two leading zeros are dropped and the other twelve are grouped
    // 5.5-2.
    EXPECT_EQ(fileformat::CeiVinculadoExibido("00123456789012"), "12345.67890-12");

    store::Referencias refs = referenciasDeTeste();
    // InInscrResponsavel "3" formats the inscription as a CEI. Zero-filled date and CREA fields
    // show empty, the CPF is punctuated, and the rectification box is blank.
    auto resp = fileformat::FichaResponsavel(Linha("te8Resp", {{"CoCgcCeiResponsavel", "00123456789012"},
                                                               {"InInscrResponsavel", "3"},
                                                               {"NuLogradouroRespArquivo", "000100"},
                                                               {"DaRetificacao", "00000000"},
                                                               {"CoCrea", "000000000000"},
                                                               {"CoCpfResponsavel", "52998224725"}}));
    EXPECT_EQ(resp.campo("edInscricao")->texto, "12345.67890-12");
    EXPECT_EQ(resp.campo("edNumero")->texto, "100");
    EXPECT_EQ(resp.campo("edDataRetificacao")->texto, "");
    EXPECT_EQ(resp.campo("edCrea")->texto, "");
    EXPECT_EQ(resp.campo("edCpf")->texto, "529.982.247-25");
    EXPECT_EQ(resp.campo("ckRetificacao")->texto, "");
    // An inscription type with no known format shows the stored text unchanged.
    auto outro =
        fileformat::FichaResponsavel(Linha("te8Resp", {{"CoCgcCeiResponsavel", "ABC"}, {"InInscrResponsavel", "9"}}));
    EXPECT_EQ(outro.campo("edInscricao")->texto, "ABC");

    // Sex "2" shows F and "1" shows M. The deficiency code takes its description from refs. Alvará
    // "X" shows "Sim" and "2" shows "Não". Cause "00" and zero month values show empty.
    auto v = fileformat::FichaVinculo(Linha("te8Vinc", {{"InSexo", "2"},
                                                        {"CoDeficienteFisico", "0"},
                                                        {"InAlvaraEmpregado", "X"},
                                                        {"CoCausaDesligamento", "00"},
                                                        {"VaJaneiroEmpregado", "000000000"},
                                                        {"VaFevereiroEmpregado", "000123456"},
                                                        {"NuCartTrabEmpregado", "05551234"},
                                                        {"SeCartTrabEmpregado", "00056"}}),
                                      refs);
    // The work card keeps its leading zeros, as the employee screen shows it.
    EXPECT_EQ(v.campo("edCtps")->texto, "05551234");
    EXPECT_EQ(v.campo("edSerie")->texto, "00056");
    EXPECT_EQ(v.campo("edSexo")->texto, "F");
    EXPECT_EQ(v.campo("edDeficiencia")->texto, "0");
    EXPECT_EQ(v.campo("edDeficiencia")->descricao.value_or(""), " -  Não é deficiente");
    EXPECT_EQ(v.campo("edAlvara")->texto, "Sim");
    EXPECT_EQ(v.campo("edCausa")->texto, "");
    EXPECT_EQ(v.campo("edVaJaneiro")->texto, "");
    EXPECT_EQ(v.campo("edVaFevereiro")->texto, "1.234,56");
    auto m = fileformat::FichaVinculo(Linha("te8Vinc", {{"InSexo", "1"}, {"InAlvaraEmpregado", "2"}}), refs);
    EXPECT_EQ(m.campo("edSexo")->texto, "M");
    EXPECT_EQ(m.campo("edAlvara")->texto, "Não");
    EXPECT_EQ(m.campo("edCtps")->texto, ""); // blank: nothing to show

    // The two global values are given in opposite states: an empty sindical value shows nine
    // zeros, while an all-zero associative value shows empty. InCentralizada "1" reads Sim, and an
    // absent InSindicalizada reads Não.
    auto e = fileformat::FichaEstabelecimento(
        Linha("te8Emp", {{"VaGlobalSindical", ""}, {"VaGlobalAssociativa", "000000000"}, {"InCentralizada", "1"}}),
        refs, "2009");
    EXPECT_EQ(e.campo("edValorSindical")->texto, "000000000");
    EXPECT_EQ(e.campo("edValorAssociativa")->texto, "");
    EXPECT_EQ(e.campo("rgCentralizada")->texto, "Sim");
    EXPECT_EQ(e.campo("rgSindicalizada")->texto, "Não");
}

class ConsultaArquivoLista : public ::testing::Test {
protected:
    PastaDados pasta;
    // Built on the folder's path, so pasta must be declared before it.
    store::TdmTevora tdm{pasta.caminho()};
    InteracaoRoteirizada ui;

    // One inscription twice: without a prefix (three bonds), and with prefix "01" (one bond),
    // closing in the year after the base year.
    void carrega() {
        Declaracao d;
        // The first establishment of CNPJ A has a blank prefix of two spaces.
        d.cabecalho(kCnpjA, "  ").estabelecimento(kCnpjA, "  ", false);
        // PIS order, name order and insertion order all differ, so each listing order can be told
        // apart from plain append order.
        const std::pair<const char*, const char*> vinculos[] = {
            {"13000000003", "CARLA NUNES"}, {"12000000001", "BRUNO ALVES"}, {"14000000004", "ANA PRADO"}};
        for (const auto& [pis, nome] : vinculos) {
            d.vinculo(pis);
            // Writes the name into the bond just appended, at the NoEmpregado field of the current
            // layout.
            fileformat::Coloca(d.registros.back(), d.layout().dois[D::NoEmpregado], nome);
        }
        // Same CNPJ with prefix "01" and a closing date in 2010. Its single bond is named "AAA…"
        // so that it would sort first by name if it leaked into the other establishment's list.
        d.estabelecimento(kCnpjA, "01", false);
        fileformat::Coloca(d.registros.back(), d.layout().um[U::InEncerramentoAtividade], "1");
        fileformat::Coloca(d.registros.back(), d.layout().um[U::DaEncerramentoAtividade], "15032010");
        d.vinculo("15000000005");
        fileformat::Coloca(d.registros.back(), d.layout().dois[D::NoEmpregado], "AAA OUTRO PREFIXO");
        d.fechamento();
        fs::path f = pasta / "CONSULTA.DEC";
        d.grava(f);
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        long t1 = 0, t2 = 0;
        // The load must count as done for ListaEstabelecimentosArquivo to find anything; on
        // failure the numeric result is printed.
        auto r = analise.Analisa(f, "2009", false, false, t1, t2, pasta.caminho(), ui);
        ASSERT_TRUE(fileformat::ArquivoCarregado(r)) << static_cast<int>(r);
    }

    // Drains the list janela rows at a time until fim(). The empty-batch check also ends the loop
    // if fim never turns true.
    std::vector<std::string> nomes(fileformat::OrdemVinculos ordem, const store::Registro& emp, int janela) {
        auto lista = fileformat::ListaVinculosArquivo(tdm.banco(), emp, ordem);
        std::vector<std::string> r;
        while (!lista->fim()) {
            auto linhas = lista->proximas(janela);
            if (linhas.empty()) break;
            for (const auto& l : linhas) r.push_back(l["NoEmpregado"]);
        }
        return r;
    }
};

TEST_F(ConsultaArquivoLista, VinculosDoEstabelecimentoSemPrefixoNasDuasOrdens) {
    carrega();
    auto estabs = fileformat::ListaEstabelecimentosArquivo(tdm.banco()).proximas(10);
    ASSERT_EQ(estabs.size(), 2u);
    // The two-space prefix reads back as an empty string.
    EXPECT_EQ(estabs[0]["NuPrefixoEstabelecimento"], "");
    EXPECT_EQ(estabs[1]["NuPrefixoEstabelecimento"], "01");
    // Windows of 1 and 2 cut the three bonds across pages, and 100 takes them in one page; the
    // order must not depend on paging.
    for (int janela : {1, 2, 100}) {
        EXPECT_EQ(nomes(OrdemVinculos::Pis, estabs[0], janela),
                  (std::vector<std::string>{"BRUNO ALVES", "CARLA NUNES", "ANA PRADO"}))
            << janela;
        EXPECT_EQ(nomes(OrdemVinculos::Nome, estabs[0], janela),
                  (std::vector<std::string>{"ANA PRADO", "BRUNO ALVES", "CARLA NUNES"}))
            << janela;
    }
    EXPECT_EQ(nomes(OrdemVinculos::Nome, estabs[1], 10), std::vector<std::string>{"AAA OUTRO PREFIXO"});
    EXPECT_EQ(nomes(OrdemVinculos::Pis, estabs[1], 10), std::vector<std::string>{"AAA OUTRO PREFIXO"});
    // The name comes from the header that Declaracao writes.
    EXPECT_EQ(fileformat::ResponsavelDoArquivo(tdm.banco())["NoResponsavelArquivo"], "CONTABIL EXEMPLO LTDA");
}

TEST_F(ConsultaArquivoLista, FichasDosEstabelecimentosDoArquivo) {
    carrega();
    auto estabs = fileformat::ListaEstabelecimentosArquivo(tdm.banco()).proximas(10);
    ASSERT_EQ(estabs.size(), 2u);
    auto seguinte = fileformat::FichaEstabelecimento(estabs[1], tdm.referencias(), "2009");
    // A closing date after the base year, 15/03/2010, turns the form into an anticipation of 2010.
    EXPECT_EQ(seguinte.campo("edAnoBase")->texto, "Antecipação Ano-Base 2010");
    EXPECT_EQ(seguinte.campo("edEncerramento")->texto, "Encerrou as Atividades: 15/03/2010");
    // The fixture's own establishment closes on 31/12/2009: a declaration of the base year.
    auto ficha = fileformat::FichaEstabelecimento(estabs[0], tdm.referencias(), "2009");
    EXPECT_EQ(ficha.campo("edAnoBase")->texto, "Declaração Ano-Base 2009");
    EXPECT_EQ(ficha.campo("edKivo")->texto, "KIVO com Empregados");
    // The CNPJ is punctuated 2.3.3/4-2.
    EXPECT_EQ(ficha.campo("edInscricao")->texto, "11.222.333/0001-81");
    // The CNAE description is looked up in the store's references, so it must be found.
    EXPECT_FALSE(ficha.campo("edCnae")->descricao.value_or("").empty());
}

} // namespace
} // namespace tevora::teste
