// The generated records against records written out by hand from the layout tables of the
// declaration file: every field at its documented position and width, defaults for empty
// values, fixed texts, upper case for ASCII letters only and Windows-1252 bytes.

#include "recording/Gravacao.h"
#include "recording/Selo.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tevora;
using namespace tevora::recording;
namespace fs = std::filesystem;

namespace {

// A record built piece by piece from the layout tables; each piece must start where the
// previous one ended and carry the table's width, blank-filled.
class RegistroEsperado {
public:
    // Appends one piece, checking that it starts right after the text built so far and fits its
    // width. It then blank-fills up to the piece's end column. For example, after em(1, 6,
    // "000001") the text is six bytes long, so the next call must give position 7. A piece that is
    // too wide fails the check, and the resize cuts it back, so the pieces after it still land on
    // their own columns.
    RegistroEsperado& em(int posicao, int largura, std::string_view texto) {
        EXPECT_EQ(static_cast<int>(r_.size()) + 1, posicao) << "peça \"" << texto << "\"";
        EXPECT_LE(static_cast<int>(texto.size()), largura) << "peça \"" << texto << "\"";
        r_ += std::string(texto);
        // The target size is posicao - 1 + largura. em(126, 21, "") on a 125-byte text therefore
        // yields 146 bytes, all of the new ones blanks.
        r_.resize(static_cast<size_t>(posicao - 1 + largura), ' ');
        return *this;
    }
    // Every record type checked here is 550 bytes long. A table transcription that skips or
    // overlaps columns shows up as a length failure here, besides the position checks in em.
    std::string texto() const {
        EXPECT_EQ(r_.size(), 550u);
        return r_;
    }

private:
    std::string r_;
};

// Reads the whole file in binary mode, so the CR LF pairs reach the checks as written. It then
// cuts the content into 552-byte slices: 550 record bytes followed by CR LF.
std::vector<std::string> registros(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string tudo = s.str();
    std::vector<std::string> r;
    // The loop only takes whole slices. A trailing partial slice is not returned, but the size
    // check after the loop reports it.
    for (size_t i = 0; i + 552 <= tudo.size(); i += 552) {
        EXPECT_EQ(tudo.substr(i + 550, 2), "\r\n");
        r.push_back(tudo.substr(i, 550));
    }
    EXPECT_EQ(tudo.size() % 552, 0u);
    return r;
}

// Both table rows and the generation selection use this inscription as their key. Every expected
// record repeats it at columns 7 to 20.
const char* kInscricao = "33000167000101";

// SetUp writes one responsible row, one establishment row and one employment row for base year
// 2009. It does this inside a single transaction, so the generation in the test reads a complete
// set.
class RegistrosGeradosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the output folder whose path the test later hands to Unidades, before any file
        // is generated into it.
        fs::create_directories(transmite.caminho());
        store::Tabela resp = banco.abre("BD8RESP"), emp = banco.abre("BD8EMP"), vinc = banco.abre("BD8VINC");
        // The three inserts below become visible only through the confirma call at the end of
        // SetUp.
        store::Transacao transacao(banco);
        {
            store::Tabela& t = resp;
            store::Registro r = t.novo();
            r.define("CoCgcCeiResponsavel", "12345678000195");
            r.define("InInscrResponsavel", "1");
            // Stored in mixed case. Record zero expects "CONTABIL MODELO LTDA", so upper casing
            // happens during generation.
            r.define("NoResponsavelArquivo", "Contabil Modelo Ltda");
            r.define("EdLogradouroRespArquivo", "RUA DAS PALMEIRAS");
            r.define("NuLogradouroRespArquivo", "000120");
            r.define("NoBairroRespArquivo", "CENTRO");
            r.define("CoCepRespArquivo", "20040002");
            r.define("CoMunicipioRespArquivo", "3304557");
            r.define("NoMunicipioRespArquivo", "RIO DE JANEIRO");
            r.define("SgUfRespArquivo", "RJ");
            r.define("NuFoneDDD", "21");
            r.define("NuFoneAssinante", "25551234");
            r.define("TxEMailRespArquivo", "contato@modelo.com.br");
            // Record zero expects this false flag as "2" at column 223.
            r.defineLogico("InReciboParaRespArquivo", false);
            // This value is not in record zero. It reappears in the closing record at columns 38
            // to 59.
            r.define("NuRespostaPesquisa", "1234567890123456789012");
            r.define("NoResponsavelDeclaracao", "JOSE DA SILVA");
            r.define("CoCpfResponsavel", "11144477735");
            r.define("DaNascimentoRespArquivo", "15051970");
            t.insere(r);
        }
        {
            store::Tabela& t = emp;
            store::Registro e = t.novo();
            // Each pair is defined as text under its column name. Mixed-case and accented values
            // test upper casing, which applies to ASCII letters only. CoCgcVinculado, stored with
            // 14 digits, lands across columns 281 to 294 of record one.
            for (auto [coluna, valor] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"AnBase", "2009"},
                     {"CoCgcCeiEstabelecimento", kInscricao},
                     {"NuPrefixoEstabelecimento", "00"},
                     {"CoCgcVinculado", "00987654321098"},
                     {"NoRazaoEstabelecimento", "Padaria Pão Quente Ltda"},
                     {"EdEstabelecimento", "AV RIO BRANCO"},
                     {"NuEnderecoEstabelecimento", "000100"},
                     {"TxComplemEstabelecimento", "SALA 2"},
                     {"NoBairroEstabelecimento", "CENTRO"},
                     {"CoCepEstabelecimento", "20040002"},
                     {"CoMunicipio", "3304557"},
                     {"NoMunicEstabelecimento", "RIO DE JANEIRO"},
                     {"SgUf", "RJ"},
                     {"NuDDD", "21"},
                     {"NuTelefone", "22223333"},
                     {"CoCnae2", "1091101"},
                     {"CoNaturezaJuridica", "2062"},
                     {"NuProprietEstabelecimento", "02"},
                     {"MeDataBase", "05"},
                     {"InInscrEstabelecimento", "1"},
                     {"InKivoNegEstabelecimento", "0"},
                     {"InPorte", "1"},
                     {"InOptanteSimples", "2"},
                     {"InParticipaPAT", "2"},
                     {"NuVinculoPatMaior5", "000003"},
                     {"CoCNPJSindical", "37115367003500"},
                     {"VaGlobalSindical", "000012345"},
                     {"InAtividadeAnoBase", "1"},
                     {"TxUsoEstabelecimento", "uso interno"},
                 })
                e.define(coluna, valor);
            t.insere(e);
        }
        {
            store::Tabela& t = vinc;
            store::Registro v = t.novo();
            // The employment row stores January and December pay but nothing for February to
            // November. The expected record shows those months as blanks, not zeros.
            for (auto [coluna, valor] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"AnBase", "2009"},
                     {"CoCgcCeiEstabelecimento", kInscricao},
                     {"NuPrefixoEstabelecimento", "00"},
                     {"CoPisPasepEmpregado", "12345678919"},
                     {"NoEmpregado", "Maria da Conceição"},
                     {"DaNascimentoEmpregado", "01021980"},
                     {"CoNacionalidade", "10"},
                     {"CoInstrucao", "07"},
                     {"CoCpfEmpregado", "52998224725"},
                     {"NuCartTrabEmpregado", "01234567"},
                     {"DaAdmissaoEmpregado", "01022009"},
                     {"CoTipoAdmissao", "2"},
                     {"VaSalContratualEmpregado", "000150000"},
                     {"CoTipoSalarioContratual", "1"},
                     {"HoSemanaisEmpregado", "44"},
                     {"CoCbo", "252105"},
                     {"CoVinculo", "10"},
                     {"VaJaneiroEmpregado", "000150000"},
                     {"VaDezembroEmpregado", "000160000"},
                     {"Va13AdiantamentoEmpregado", "000075000"},
                     {"Me13AdiantamentoEmpregado", "11"},
                     {"Va13ParcelaFinalEmpregado", "000085000"},
                     {"Me13ParcelaFinalEmpregado", "12"},
                     {"InDeficienteFisico", "2"},
                     {"InAlvaraEmpregado", "2"},
                     {"VaAvisoPrevioEmpregado", "000000000"},
                     {"InSexo", "2"},
                     {"VaGlobalFerias", "00000000"},
                     {"HoTrabalhadasJaneiro", "176"},
                     {"InSindicalizadoVinculo", "2"},
                     {"InInscrEstabelecimento", "1"},
                 })
                v.define(coluna, valor);
            t.insere(v);
        }
        // Commits all three rows in one step. Without this, the generation would find no
        // establishment for the selection.
        transacao.confirma();
    }

    // Holds the database files. It is declared before banco, and members are built in declaration
    // order, so this path exists when banco is constructed from it.
    teste::PastaDados pasta;
    // Folder that receives the generated declaration file.
    teste::PastaDados transmite{true};
    store::Banco banco{pasta.caminho()};
    // Scripted interaction passed to the generation in place of a user.
    teste::InteracaoRoteirizada ui;
};

} // namespace

// Generates one file for the single selection. The test then compares each of its four records,
// byte by byte, with the layout written out by hand.
TEST_F(RegistrosGeradosTest, CadaTipoDeRegistroCampoACampo) {
    ParametrosGeracao p;
    // Year, inscription and prefix match the stored rows, so exactly one establishment is
    // selected.
    p.selecao.push_back({"2009", kInscricao, "00"});
    // This date reappears in record zero at columns 232 to 239.
    p.data = "15032010";
    p.hora = "101010";
    Unidades unidades(transmite.caminho(), {});
    ResultadoGeracao r = GeraArquivoDeclaracao(banco, unidades, ui, p);
    // Closes the tables before the generated file is read and its seal is checked.
    banco.fechaTudo();
    ASSERT_EQ(r.codigo, ResultadoGravacao::Sucesso);
    ASSERT_EQ(r.arquivos.size(), 1u);
    std::vector<std::string> regs = registros(r.arquivos[0]);
    // The type digit at column 23 gives the order of the four records: 0, 1, 2, then 9. Each
    // record carries a sequence number at columns 1 to 6 that runs from 000001 upward.
    ASSERT_EQ(regs.size(), 4u);

    // Empty fields here come out either as blanks or as their zero defaults, for example eight
    // zeros at 224 and twelve at 372. The email address is upper cased, and 0550, V0100 and "A "
    // are fixed texts.
    const std::string zero = RegistroEsperado()
                                 .em(1, 6, "000001")
                                 .em(7, 14, kInscricao)
                                 .em(21, 2, "00")
                                 .em(23, 1, "0")
                                 .em(24, 1, "1") // whatever the row holds
                                 .em(25, 14, "12345678000195")
                                 .em(39, 1, "1")
                                 .em(40, 40, "CONTABIL MODELO LTDA")
                                 .em(80, 40, "RUA DAS PALMEIRAS")
                                 .em(120, 6, "000120")
                                 .em(126, 21, "")
                                 .em(147, 19, "CENTRO")
                                 .em(166, 8, "20040002")
                                 .em(174, 7, "3304557")
                                 .em(181, 30, "RIO DE JANEIRO")
                                 .em(211, 2, "RJ")
                                 .em(213, 2, "21")
                                 .em(215, 8, "25551234")
                                 .em(223, 1, "2")
                                 .em(224, 8, "00000000")
                                 .em(232, 8, "15032010")
                                 .em(240, 45, "CONTATO@MODELO.COM.BR")
                                 .em(285, 52, "JOSE DA SILVA")
                                 .em(337, 20, "")
                                 .em(357, 4, "0550")
                                 .em(361, 11, "11144477735")
                                 .em(372, 12, "000000000000")
                                 .em(384, 8, "15051970")
                                 .em(392, 5, "V0100")
                                 .em(397, 2, "A ")
                                 .em(399, 152, "")
                                 .texto();
    EXPECT_EQ(regs[0], zero);

    // The establishment row leaves many numeric fields unset, and they come out as zero runs of
    // their widths. The lower-case usage text becomes "USO INTERNO" in the last 12 columns.
    const std::string um = RegistroEsperado()
                               .em(1, 6, "000002")
                               .em(7, 14, kInscricao)
                               .em(21, 2, "00")
                               .em(23, 1, "1")
                               .em(24, 52, "PADARIA P\xE3O QUENTE LTDA") // accented letters as stored
                               .em(76, 40, "AV RIO BRANCO")
                               .em(116, 6, "000100")
                               .em(122, 21, "SALA 2")
                               .em(143, 19, "CENTRO")
                               .em(162, 8, "20040002")
                               .em(170, 7, "3304557")
                               .em(177, 30, "RIO DE JANEIRO")
                               .em(207, 2, "RJ")
                               .em(209, 2, "21")
                               .em(211, 8, "22223333")
                               .em(219, 45, "")
                               .em(264, 7, "1091101")
                               .em(271, 4, "2062")
                               .em(275, 2, "02")
                               .em(277, 2, "05")
                               .em(279, 1, "1")
                               .em(280, 1, "0")
                               .em(281, 2, "00")
                               .em(283, 12, "987654321098")
                               .em(295, 4, "2009")
                               .em(299, 1, "1")
                               .em(300, 1, "2")
                               .em(301, 1, "2")
                               .em(302, 6, "000000")
                               .em(308, 6, "000003")
                               .em(314, 3, "000")
                               .em(317, 3, "000")
                               .em(320, 3, "000")
                               .em(323, 3, "000")
                               .em(326, 3, "000")
                               .em(329, 3, "000")
                               .em(332, 1, "2")
                               .em(333, 8, "00000000")
                               .em(341, 14, "00000000000000")
                               .em(355, 9, "000000000")
                               .em(364, 14, "37115367003500")
                               .em(378, 9, "000012345")
                               .em(387, 14, "00000000000000")
                               .em(401, 9, "000000000")
                               .em(410, 14, "00000000000000")
                               .em(424, 9, "000000000")
                               .em(433, 1, "1")
                               .em(434, 1, "2")
                               .em(435, 14, "00000000000000")
                               .em(449, 1, "2")
                               .em(450, 89, "")
                               .em(539, 12, "USO INTERNO")
                               .texto();
    EXPECT_EQ(regs[1], um);

    // Built in steps so the monthly fields can be added by loops instead of being listed one by
    // one.
    RegistroEsperado dois;
    dois.em(1, 6, "000003")
        .em(7, 14, kInscricao)
        .em(21, 2, "00")
        .em(23, 1, "2")
        .em(24, 11, "12345678919")
        .em(35, 52, "MARIA DA CONCEI\xE7\xE3O")
        .em(87, 8, "01021980")
        .em(95, 2, "10")
        .em(97, 4, "")
        .em(101, 2, "07")
        .em(103, 11, "52998224725")
        .em(114, 8, "01234567")
        .em(122, 5, "00000")
        .em(127, 8, "01022009")
        .em(135, 1, "2")
        .em(136, 9, "000150000")
        .em(145, 1, "1")
        .em(146, 2, "44")
        .em(148, 6, "252105")
        .em(154, 2, "10")
        .em(156, 2, "")
        .em(158, 4, "")
        .em(162, 9, "000150000");
    // Month m starts at 162 + 9 × (m − 1). February therefore starts at 171 and November at 252,
    // which leaves December at 261 where the chain continues.
    for (int mes = 2; mes <= 11; ++mes)
        dois.em(162 + 9 * (mes - 1), 9, ""); // February to November: nothing stored, nothing written
    dois.em(261, 9, "000160000")
        .em(270, 9, "000075000")
        .em(279, 2, "11")
        .em(281, 9, "000085000")
        .em(290, 2, "12")
        .em(292, 1, "9")
        .em(293, 1, "2")
        .em(294, 1, "0")
        .em(295, 1, "2")
        .em(296, 9, "000000000")
        .em(305, 1, "2")
        .em(306, 2, "")
        .em(308, 4, "")
        .em(312, 4, "")
        .em(316, 2, "")
        .em(318, 4, "")
        .em(322, 4, "")
        .em(326, 2, "")
        .em(328, 4, "")
        .em(332, 4, "")
        .em(336, 3, "")
        .em(339, 8, "00000000")
        .em(347, 8, "")
        .em(355, 2, "")
        .em(357, 8, "")
        .em(365, 2, "")
        .em(367, 8, "")
        .em(375, 2, "")
        .em(377, 8, "")
        .em(385, 14, "00000000000000")
        .em(399, 8, "")
        .em(407, 14, "00000000000000")
        .em(421, 8, "00000000")
        .em(429, 14, "00000000000000")
        .em(443, 8, "")
        .em(451, 14, "00000000000000")
        .em(465, 8, "")
        .em(473, 14, "00000000000000")
        .em(487, 8, "")
        .em(495, 7, "0000000")
        .em(502, 3, "176");
    // Monthly hours are 3 wide starting at 502. February is at 505 and December at 535, so the run
    // ends at 537, just before the flag at 538.
    for (int mes = 2; mes <= 12; ++mes) dois.em(502 + 3 * (mes - 1), 3, "000");
    // The final blank piece runs from 539 through 550, closing the 550-byte record.
    dois.em(538, 1, "2").em(539, 12, "");
    EXPECT_EQ(regs[2], dois.texto());

    // The closing record carries the sequence 000004 and the value "000001" at columns 24 and 30.
    // The responsible row's twenty-two-digit answer sits at 38. The last 32 columns hold the seal,
    // which depends on the file contents and so is left blank here.
    const std::string nove = RegistroEsperado()
                                 .em(1, 6, "000004")
                                 .em(7, 14, kInscricao)
                                 .em(21, 2, "00")
                                 .em(23, 1, "9")
                                 .em(24, 6, "000001")
                                 .em(30, 6, "000001")
                                 .em(36, 1, "0")
                                 .em(37, 1, "1")
                                 .em(38, 22, "1234567890123456789012")
                                 .em(60, 459, "")
                                 .em(519, 32, "") // the seal, checked below
                                 .texto();
    // Only the first 518 bytes, columns 1 to 518, are compared exactly. The seal occupies
    // zero-based offsets 518 to 549.
    EXPECT_EQ(regs[3].substr(0, 518), nove.substr(0, 518));
    // The seal must fill all 32 of its columns, with no blank left over from padding.
    EXPECT_EQ(regs[3].substr(518).find(' '), std::string::npos);
    // The seal's value is checked only through ComparaHash on the written file, which must report
    // a match.
    EXPECT_TRUE(ComparaHash(r.arquivos[0]));
}
