// tevora-cli importar, run as a process over a generated file and the fixture files.

#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Same layout as in the structure tests: TEVORA_FIXTURES + "/estrutura/" + nome.
std::string fixture(const char* nome) { return std::string(TEVORA_FIXTURES) + "/estrutura/" + nome; }

class CliImportar : public ::testing::Test {
protected:
    PastaDados dados;
    // The declaration lives inside the data folder copy, so it goes away with the folder.
    fs::path arquivo = dados / "CLIENTE.DEC";
    // The totals gera returns for the file it wrote; every count below is checked against them.
    gerador::GeradorDeclaracao::Totais totais;

    // References come from the data folder copy, so the generated file uses codes that this folder
    // knows; the stream is binary so the generator's line ends reach the file unchanged.
    void SetUp() override {
        store::TdmTevora tdm(dados.caminho());
        gerador::GeradorDeclaracao g(&tdm.referencias(), 11);
        std::ofstream out(arquivo, std::ios::binary);
        totais = g.gera(120, out);
    }

    Args comDados(Args resto) {
        resto.insert(resto.begin(), "importar");
        resto.insert(resto.end(), {"--dados", dados.caminho().string()});
        return resto;
    }

    // Opens a new Banco on each call, so the count is read after the process has finished and is
    // not taken from an earlier handle.
    long linhasDe(const char* tabela) {
        store::Banco banco(dados.caminho());
        return static_cast<long>(banco.abre(tabela).conta());
    }
};

TEST_F(CliImportar, ImportaCadaEstabelecimentoEDepoisSoDuplicados) {
    ResultadoCli s = ProcessoCli::roda(comDados({arquivo.string()}));
    ASSERT_EQ(s.codigo, 0) << s.erros;
    auto linhas = s.linhas();
    ASSERT_EQ(static_cast<long>(linhas.size()), totais.estabelecimentos);
    long importados = 0;
    for (const auto& l : linhas) {
        // Columns used below: 0 the 14-character inscription, 2 the remark, 4 what was left
        // behind, 5 duplicates, 6 bonds imported.
        ASSERT_GE(l.size(), 7u); // the text of an empty code is empty
        EXPECT_EQ(l[0].size(), 14u);
        EXPECT_EQ(l[2], "");  // no remark
        EXPECT_EQ(l[4], "0"); // none left behind
        EXPECT_EQ(l[5], "0"); // no duplicate
        importados += std::stol(l[6]);
    }
    // The imported column, summed over all establishments, must equal the generator's bond total
    // and the rows of BD8VINC.
    EXPECT_EQ(importados, totais.vinculos);
    EXPECT_EQ(linhasDe("BD8VINC"), totais.vinculos);
    EXPECT_EQ(linhasDe("BD8EMP"), totais.estabelecimentos);

    // A second import of the same file adds nothing: every bond moves to the duplicate column and
    // BD8VINC keeps its count.
    ResultadoCli de_novo = ProcessoCli::roda(comDados({arquivo.string()}));
    ASSERT_EQ(de_novo.codigo, 0) << de_novo.erros;
    long duplicados = 0;
    for (const auto& l : de_novo.linhas()) {
        EXPECT_EQ(l[6], "0");
        duplicados += std::stol(l[5]);
    }
    EXPECT_EQ(duplicados, totais.vinculos);
    EXPECT_EQ(linhasDe("BD8VINC"), totais.vinculos);
}

// estrutura fills te8Emp, from which the first establishment's inscription is read; fechaTudo
// releases the tables before importar runs as another process.
TEST_F(CliImportar, SoOsEstabelecimentosNomeados) {
    ResultadoCli todos = ProcessoCli::roda({"estrutura", arquivo.string(), "--dados", dados.caminho().string()});
    ASSERT_EQ(todos.codigo, 0);
    store::Banco banco(dados.caminho());
    std::string inscricao;
    {
        auto emp = banco.abre("te8Emp");
        auto c = emp.percorre();
        ASSERT_TRUE(c.proximo());
        inscricao = c.registro()["CoCgcCeiEstabelecimento"];
    }
    banco.fechaTudo();
    ResultadoCli s = ProcessoCli::roda(comDados({arquivo.string(), "--estabelecimento", inscricao}));
    ASSERT_EQ(s.codigo, 0) << s.erros;
    ASSERT_GE(s.linhas().size(), 1u);
    for (const auto& l : s.linhas()) EXPECT_EQ(l[0], inscricao);
    // An inscription that is not in the file exits 2 and prints nothing.
    ResultadoCli nenhum = ProcessoCli::roda(comDados({arquivo.string(), "--estabelecimento", "11444777000161/00"}));
    EXPECT_EQ(nenhum.codigo, 2);
    EXPECT_EQ(nenhum.saida, "");
}

TEST_F(CliImportar, ErroDeEstruturaSai11ComAsLinhasDoErro) {
    // A file of the base year read as the previous year's.
    ResultadoCli s = ProcessoCli::roda(comDados({fixture("limpa.dec"), "--anterior"}));
    // The structure error exits 11, its first output line carries code 1911, and BD8EMP stays
    // empty.
    EXPECT_EQ(s.codigo, 11);
    EXPECT_EQ(s.saida.rfind("1911\t", 0), 0u) << s.saida;
    EXPECT_EQ(linhasDe("BD8EMP"), 0);
    // The previous year's file under its own year goes in under the base year.
    ResultadoCli anterior = ProcessoCli::roda(comDados({fixture("ano-2008.dec"), "--anterior"}));
    EXPECT_EQ(anterior.codigo, 0) << anterior.erros;
    store::Banco banco(dados.caminho());
    auto emp = banco.abre("BD8EMP");
    // With --anterior the 2008 file is stored under 2009: no rows for 2008, one row per output
    // line for 2009.
    EXPECT_EQ(emp.conta({"2008"}), 0);
    EXPECT_EQ(emp.conta({"2009"}), static_cast<std::int64_t>(anterior.linhas().size()));
}

TEST_F(CliImportar, UsoErradoArquivoIlegivelOuGrandeDemaisSai2) {
    EXPECT_EQ(ProcessoCli::roda({"importar"}).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({arquivo.string(), "--estabelecimento", "12/3"})).codigo, 2);
    EXPECT_EQ(ProcessoCli::roda(comDados({(dados / "NAO-EXISTE.DEC").string()})).codigo, 2);
    fs::path grande = dados / "GRANDE.DEC";
    // A single 550-byte record, blank except for offset 22 and offsets 29 to 34, followed by CR
    // LF; the run must refuse it with exit 2 and point to Particionar Arquivo.
    std::string fechamento(550, ' ');
    fechamento.replace(22, 1, "9");
    fechamento.replace(29, 6, "050001");
    std::ofstream(grande, std::ios::binary) << fechamento << "\r\n";
    ResultadoCli s = ProcessoCli::roda(comDados({grande.string()}));
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.erros.find("Particionar Arquivo"), std::string::npos) << s.erros;
    ResultadoCli ajuda = ProcessoCli::roda({"--help"});
    // The help text must show the importar usage with its --anterior option.
    EXPECT_NE(ajuda.saida.find("importar ARQUIVO [--anterior]"), std::string::npos);
}

} // namespace
} // namespace tevora::teste
