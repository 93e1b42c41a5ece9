/*
 * Tests of the checks on the declaration's responsible party. RegrasResponsavel is built from the
 * reference tables of a fresh data folder and the base year 2009. It checks a CamposResponsavel
 * field by field, reports a code and the field to focus, and fills derived fields. Each test
 * starts from Bom(), which every check accepts, and changes only what it tests. The tests also
 * store and read back the single responsible row.
 */
#include "entry/DadosResponsavel.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tevora::teste {
namespace {

using namespace entrada;
using C = CampoResponsavel;

class DadosResponsavel : public ::testing::Test {
protected:
    PastaDados pasta;
    // dados must stay declared before regras: members are built in declaration order, and regras
    // takes its references from dados.
    std::unique_ptr<store::TdmTevora> dados = std::make_unique<store::TdmTevora>(pasta.caminho());
    RegrasResponsavel regras{dados->referencias(), 2009};

    // A responsible party every rule accepts.
    static CamposResponsavel Bom() {
        CamposResponsavel c;
        c.tipo = "1";
        c.inscricao = "11222333000181";
        c.nome = "EMPRESA RESPONSAVEL";
        c.logradouro = "RUA DAS FLORES";
        c.numero = "12";
        c.bairro = "CENTRO";
        c.cep = "01310100";
        c.municipio = "3550308";
        c.ddd = "11";
        c.telefone = "32345678";
        c.email = "contato@empresa.com.br";
        c.cpf = "21586328956";
        c.nomeResponsavel = "JOSE DA SILVA";
        c.nascimento = "15051970";
        return c;
    }
};

// criticaTudo reports the first refused field in field order, so each case breaks one field of
// Bom() and expects that field's code and focus. An 11-digit inscription with type "1" puts the
// blame on Tipo, not on Inscricao. CEP "20040000" with municipality 3550308 gives "0083", a CEP of
// another state.
TEST_F(DadosResponsavel, OkRecusaNoPrimeiroCampoEmOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(CamposResponsavel&)> muda;
        const char* codigo;
        C foco;
    };
    const Caso casos[] = {
        {"aceito", [](CamposResponsavel&) {}, "0000", C::Tipo},
        {"sem tipo", [](CamposResponsavel& c) { c.tipo = ""; }, "0049", C::Tipo},
        {"CNPJ curto", [](CamposResponsavel& c) { c.inscricao = "360305000104"; }, "1003", C::Inscricao},
        {"CPF com tipo CNPJ", [](CamposResponsavel& c) { c.inscricao = "21586328956"; }, "0131", C::Tipo},
        {"sem nome", [](CamposResponsavel& c) { c.nome = ""; }, "0110", C::Nome},
        {"rua repetida", [](CamposResponsavel& c) { c.logradouro = "AAAA"; }, "3100", C::Logradouro},
        {"CEP vazio", [](CamposResponsavel& c) { c.cep = ""; }, "0081", C::Cep},
        {"municipio inexistente", [](CamposResponsavel& c) { c.municipio = "3550309"; }, "0090", C::Municipio},
        {"CEP de outro estado", [](CamposResponsavel& c) { c.cep = "20040000"; }, "0083", C::Cep},
        {"sem DDD", [](CamposResponsavel& c) { c.ddd = ""; }, "3674", C::Ddd},
        {"telefone curto", [](CamposResponsavel& c) { c.telefone = "1234567"; }, "3101", C::Telefone},
        {"email", [](CamposResponsavel& c) { c.email = "sem-arroba"; }, "3627", C::Email},
        {"contato de uma palavra", [](CamposResponsavel& c) { c.nomeResponsavel = "JOSE"; }, "3716",
         C::NomeResponsavel},
        {"CPF vazio", [](CamposResponsavel& c) { c.cpf = ""; }, "3718", C::Cpf},
        {"CPF diferente da inscricao",
         [](CamposResponsavel& c) {
             c.tipo = "4";
             c.inscricao = "21586328956";
             c.cpf = "08249270010";
         },
         "0210", C::Cpf},
        {"menor de idade", [](CamposResponsavel& c) { c.nascimento = "01011992"; }, "0179", C::Nascimento},
        {"DDD de outro estado passa", [](CamposResponsavel& c) { c.ddd = "83"; }, "0402", C::Ddd},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CamposResponsavel c = Bom();
        caso.muda(c);
        CriticaResponsavel r = regras.criticaTudo(c);
        // DDD "83" with an SP municipality only warns ("0402"), and criticaTudo still accepts.
        // That case is checked for acceptance alone.
        if (std::string(caso.codigo) == "0402") {
            EXPECT_TRUE(r.aceito());
            continue;
        }
        EXPECT_EQ(caso.codigo, r.codigo);
        if (!r.aceito()) {
            EXPECT_EQ(caso.foco, r.foco);
        }
    }
}

// With only the type filled, each of these six fields is accepted blank when the third argument is
// true and refused when it is false. The DDD of another state comes back as code "0402" marked as
// a warning.
TEST_F(DadosResponsavel, SaidaDeixaPassarOsEmBrancoQueOOkRecusa) {
    for (C campo : {C::Nome, C::Logradouro, C::Cep, C::Cpf, C::NomeResponsavel, C::Nascimento}) {
        CamposResponsavel c;
        c.tipo = "1";
        EXPECT_TRUE(regras.critica(campo, c, true).aceito()) << static_cast<int>(campo);
        EXPECT_FALSE(regras.critica(campo, c, false).aceito()) << static_cast<int>(campo);
    }
    // The DDD against the state only warns.
    CamposResponsavel c = Bom();
    c.ddd = "83";
    auto r = regras.critica(C::Ddd, c, true);
    EXPECT_EQ("0402", r.codigo);
    EXPECT_TRUE(r.aviso);
}

// Type "4" with an 11-digit number is stored as "00021586328956" in inscricao14 and is copied into
// the empty CPF. "00123456000149" is valid both as CNPJ and as CEI, so the chosen type "3" stays.
// The municipality check fills the name and UF from the references, and an empty municipality
// passes and clears them.
TEST_F(DadosResponsavel, InscricaoCpfCopiadaParaOCpfEMunicipioPreencheNomeEUf) {
    CamposResponsavel c = Bom();
    c.tipo = "4";
    c.inscricao = "21586328956";
    c.cpf = "";
    ASSERT_TRUE(regras.critica(C::Inscricao, c, true).aceito());
    EXPECT_EQ("00021586328956", c.inscricao14);
    EXPECT_EQ("21586328956", c.cpf);
    // A number valid both ways keeps the chosen type.
    c.tipo = "3";
    c.inscricao = "00123456000149";
    ASSERT_TRUE(regras.critica(C::Inscricao, c, true).aceito());
    EXPECT_EQ("3", c.tipo);

    ASSERT_TRUE(regras.critica(C::Municipio, c, true).aceito());
    EXPECT_EQ("SAO PAULO", c.nomeMunicipio);
    EXPECT_EQ("SP", c.uf);
    c.municipio = "";
    ASSERT_TRUE(regras.critica(C::Municipio, c, true).aceito());
    EXPECT_EQ("", c.nomeMunicipio);
    EXPECT_EQ("", c.uf);
}

// Descarrega moves the fields into the stored row. Number "12" is stored as "000012", and Carrega
// shows it again as "12". Writing the row back still leaves one row in BD8RESP.
TEST_F(DadosResponsavel, NumeroGuardadoComZerosEMostradoSem) {
    CamposResponsavel c = Bom();
    ASSERT_TRUE(regras.criticaTudo(c).aceito());
    store::Registro r = LeResponsavel(dados->banco());
    RegrasResponsavel::Descarrega(c, r);
    GravaResponsavel(dados->banco(), r);
    store::Registro lido = LeResponsavel(dados->banco());
    EXPECT_EQ("000012", lido["NuLogradouroRespArquivo"]);
    EXPECT_EQ("11222333000181", lido["CoCgcCeiResponsavel"]);
    EXPECT_EQ("1", lido["InInscrResponsavel"]);
    EXPECT_EQ("12", RegrasResponsavel::Carrega(lido).numero);
    // Stored again: the same single row.
    GravaResponsavel(dados->banco(), lido);
    EXPECT_EQ(1, dados->banco().abre("BD8RESP").conta());
}

// The digits shown depend on the type. A CNPJ keeps all 14. A CEI (type 3) drops two leading
// zeros, giving 12 digits. A CPF (type 4) drops three, giving 11. Empty stays empty.
TEST_F(DadosResponsavel, InscricaoMostradaPeloTipo) {
    struct Caso {
        const char *inscricao, *tipo, *digitos;
    };
    for (const Caso& c : {Caso{"33000167000101", "1", "33000167000101"}, Caso{"00492605249129", "3", "492605249129"},
                          Caso{"00021586328956", "4", "21586328956"}, Caso{"", "1", ""}}) {
        EXPECT_EQ(c.digitos, ExibeInscricaoResponsavel(c.inscricao, c.tipo).digitos) << c.inscricao;
    }
}

} // namespace
} // namespace tevora::teste
