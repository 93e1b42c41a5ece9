// tevora-cli backup and restaurar on a store in trouble: a damaged declaration table, which the
// restore is there to repair, and a restore a killed run left half-done.

#include "store/TravaPasta.h"
#include "store/TrocaArquivos.h"
#include "support/Conteudo.h"
#include "support/Danifica.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "utilities/CopiaFixture.h"

#include <gtest/gtest.h>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;

class RestauracaoCli : public ::testing::Test {
protected:
    PastaDados dados;
    PastaDados fora{true};
    fs::path arquivo = fora / "Kivo2009_backup.bkp";
    std::string guardado;

    void SetUp() override {
        copia::preenche(dados.caminho(), 300);
        guardado = tabelas();
        ResultadoCli b = roda("backup", arquivo);
        ASSERT_EQ(b.codigo, 0) << b.erros;
    }

    std::string tabelas() const {
        std::string r;
        for (const char* t : {"BD8EMP", "BD8VINC", "BD8RESP"}) r += copia::linhas(dados.caminho(), t);
        return r;
    }

    ResultadoCli roda(const std::string& comando, const fs::path& bkp) const {
        return ProcessoCli::roda({comando, bkp.string(), "--dados", dados.caminho().string()});
    }
};

TEST_F(RestauracaoCli, RestaurarSubstituiTabelaDaDeclaracaoDanificada) {
    for (const char* tabela : {"BD8VINC.DB", "BD8EMP.DB"}) {
        SCOPED_TRACE(tabela);
        if (std::string(tabela) == "BD8EMP.DB")
            fs::resize_file(dados / tabela, 100); // cut short: not even a database
        else
            DanificaOMeio(dados / tabela);
        // Every other command stops at the damaged table, naming it.
        ResultadoCli outro = roda("backup", fora / "outro.bkp");
        EXPECT_EQ(outro.codigo, 78);
        EXPECT_NE(outro.erros.find(tabela), std::string::npos) << outro.erros;

        ResultadoCli r = roda("restaurar", arquivo);
        ASSERT_EQ(r.codigo, 0) << r.erros;
        EXPECT_EQ(tabelas(), guardado);
        ResultadoCli depois = roda("backup", fora / "outro.bkp");
        EXPECT_EQ(depois.codigo, 0) << depois.erros;
        fs::remove(fora / "outro.bkp");
    }
}

// The damage of a reference table is not the restore's to repair: it still stops with 78.
TEST_F(RestauracaoCli, RestaurarNaoPassaPorTabelaDeReferenciaDanificada) {
    DanificaOMeio(dados / "TB8MUNIC.DB");
    ResultadoCli r = roda("restaurar", arquivo);
    EXPECT_EQ(r.codigo, 78);
    EXPECT_NE(r.erros.find("TB8MUNIC.DB"), std::string::npos) << r.erros;
}

TEST_F(RestauracaoCli, DiarioDaTrocaIlegivelParaCom74SemTocarNaPasta) {
    copia::grava(dados / store::kDiarioTroca,
                 "TEVORA TROCA 1\nfase\tavanca\ncoloca\t../../etc/passwd\tBD8EMP.DB\nfim\n");
    // The lock file says who holds the folder; the rest must not change.
    auto pasta = [&] {
        auto b = copia::bytesDaPasta(dados.caminho());
        b.erase(store::kArquivoTravaPasta);
        return b;
    };
    auto antes = pasta();
    ResultadoCli r = roda("backup", fora / "outro.bkp");
    EXPECT_EQ(r.codigo, 74);
    EXPECT_NE(r.erros.find("restauração interrompida"), std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find(store::kDiarioTroca), std::string::npos) << r.erros;
    EXPECT_TRUE(pasta() == antes);
    EXPECT_FALSE(fs::exists(fora / "outro.bkp"));
}

} // namespace
} // namespace tevora::teste
