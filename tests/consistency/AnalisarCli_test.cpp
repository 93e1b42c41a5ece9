// tevora-cli analisar and gravar on generated files, as a payroll vendor would run them.

#include "fileformat/Cp1252.h"
#include "fileformat/Layout.h"
#include "store/Referencias.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// Each test gets its own data folder holding the reference store and a generated file KIVO.DEC of
// 120 bonds; the same folder is passed to every command as --dados and, in some tests, as the
// --destino of gravar.
class AnalisarCli : public ::testing::Test {
protected:
    PastaDados pasta;
    fs::path arquivo = pasta / "KIVO.DEC";

    void SetUp() override {
        store::TdmTevora tdm(pasta.caminho());
        gerador::GeradorDeclaracao g(&tdm.referencias(), 11);
        std::ofstream out(arquivo, std::ios::binary);
        g.gera(120, out);
    }

    // Every command line starts with the command, the input file and --dados; the extra arguments
    // are appended after them, so options such as --destino and --data always follow the fixed
    // ones.
    Args args(const std::string& comando, const Args& mais = {}) const {
        Args a{comando, arquivo.string(), "--dados", pasta.caminho().string()};
        a.insert(a.end(), mais.begin(), mais.end());
        return a;
    }

    // Writes `valor` in the first bond record of the file.
    void estraga(int campo, const std::string& valor) {
        // The current layout gives the offset and width of the field in bond records; only the
        // first record of type 2 is changed, and the file is then written back whole.
        fileformat::LayoutKivo layout;
        fileformat::CarregaLayoutAtual(layout);
        std::ifstream in(arquivo, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        in.close();
        std::string t = ss.str();
        size_t pos = 0;
        // Records are read 550 bytes at a time and are separated by CRLF: each step jumps to the
        // byte after the next separator until a record of type 2 is found.
        while (pos < t.size() && fileformat::TipoRegistro(std::string_view(t).substr(pos, 550)) != '2')
            pos = t.find("\r\n", pos) + 2;
        // When the file holds no bond record, this assertion ends only this helper, and the test
        // goes on with the file unchanged.
        ASSERT_LT(pos, t.size());
        std::string r = t.substr(pos, 550);
        fileformat::Coloca(r, layout.dois[campo], valor);
        t.replace(pos, 550, r);
        std::ofstream(arquivo, std::ios::binary) << t;
    }

    // True when some output row has nine fields, is an error ("err") on a bond record ("2"),
    // carries the given return code in field 5 and label in field 6, and has a non-empty value in
    // field 8.
    static bool tem(const ResultadoCli& s, const std::string& codigo, const std::string& lbl) {
        for (const auto& l : s.linhas())
            if (l.size() == 9 && l[0] == "err" && l[1] == "2" && l[5] == codigo && l[6] == lbl && !l[8].empty())
                return true;
        return false;
    }
};

TEST_F(AnalisarCli, ArquivoGeradoNaoTemErros) {
    ResultadoCli s = ProcessoCli::roda(args("analisar"));
    EXPECT_TRUE(s.codigo == 0 || s.codigo == 1) << s.codigo;
    for (const auto& l : s.linhas()) {
        ASSERT_EQ(9u, l.size());
        EXPECT_EQ("war", l[0]) << l[5] << " " << l[6] << " " << l[7];
    }
}

// All three faults go into the same first bond, so the relative order of their rows depends only
// on the analyser and not on where the bonds sit in the file.
TEST_F(AnalisarCli, FalhasInjetadasAparecemComSeusRotulos) {
    using D = fileformat::TArquivoKivoTipoDois;
    estraga(D::CoPisPasepEmpregado, "12345678901");
    estraga(D::CoCbo, "999999");
    estraga(D::DaDesligamentoEmpregado, "3002");
    ResultadoCli s = ProcessoCli::roda(args("analisar"));
    EXPECT_TRUE(s.codigo == 2 || s.codigo == 3) << s.codigo;
    EXPECT_TRUE(tem(s, "0150", "1624"));
    EXPECT_TRUE(tem(s, "0260", "1637"));
    EXPECT_TRUE(tem(s, "0292", "1640"));
    // Rows come in Sequencial order: the PIS before the CBO before the dismissal.
    std::vector<std::string> ordem;
    for (const auto& l : s.linhas())
        if (l.size() == 9 && (l[5] == "0150" || l[5] == "0260" || l[5] == "0292")) ordem.push_back(l[5]);
    EXPECT_EQ((std::vector<std::string>{"0150", "0260", "0292"}), ordem);

    // gravar on the same spoilt file must end with the exit code that analisar gave.
    ResultadoCli g = ProcessoCli::roda(args("gravar", {"--destino", pasta.caminho().string()}));
    EXPECT_EQ(s.codigo, g.codigo);
}

// A clean file with a full date is written once: the single output row's first field is the path
// of the sealed file, which verificar-selo then accepts with 0.
TEST_F(AnalisarCli, GravarRegravaComSelo) {
    fs::create_directories(pasta / "Transmite");
    ResultadoCli s =
        ProcessoCli::roda(args("gravar", {"--destino", (pasta / "Transmite").string(), "--data", "15012010"}));
    ASSERT_EQ(0, s.codigo);
    ASSERT_EQ(1u, s.linhas().size());
    fs::path gravado = s.linhas()[0][0];
    EXPECT_TRUE(fs::exists(gravado));
    EXPECT_EQ(0, ProcessoCli::roda({"verificar-selo", gravado.string()}).codigo);
}

// Appending a line of junk makes analisar end with 11 and still print rows; a missing file
// argument, a file that does not exist and a short --data each end with 2.
TEST_F(AnalisarCli, ErroDeEstruturaEUsoErrado) {
    { std::ofstream(arquivo, std::ios::binary | std::ios::app) << "lixo\r\n"; }
    ResultadoCli s = ProcessoCli::roda(args("analisar"));
    EXPECT_EQ(11, s.codigo);
    EXPECT_FALSE(s.linhas().empty());
    EXPECT_EQ(2, ProcessoCli::roda({"analisar"}).codigo);
    EXPECT_EQ(2,
              ProcessoCli::roda({"analisar", (pasta / "NAO-EXISTE.DEC").string(), "--dados", pasta.caminho().string()})
                  .codigo);
    EXPECT_EQ(2, ProcessoCli::roda(args("gravar", {"--data", "1501"})).codigo);
}

} // namespace
} // namespace tevora::teste
