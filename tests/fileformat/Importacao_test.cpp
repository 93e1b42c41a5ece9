// Import of a file's establishments and bonds into the store: the copies of both years, the
// import codes and their order numbers, the prefix given to a second linked CEI, duplicates,
// the size limit, and a run that fails or is stopped leaving the store as it was.

#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Importacao.h"
#include "store/Erro.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;
using fileformat::ResultadoImportacao;
using D = fileformat::TArquivoKivoTipoDois;
using U = fileformat::TArquivoKivoTipoUm;
using Linha = std::map<std::string, std::string>;

// A third valid CNPJ, used where a file needs several distinct inscriptions.
constexpr const char* kCnpjD = "11444777000161";

// A user whose n-th progress report fails the way a store write would.
class FalhaNaEscrita : public InteracaoRoteirizada {
public:
    explicit FalhaNaEscrita(int n) : n_(n) {}
    // Records the report as the scripted user does, then throws on the n-th call, counting from 1.
    // The run must let the store error escape from that point.
    void progresso(long atual, long maximo) override {
        InteracaoRoteirizada::progresso(atual, maximo);
        if (++vistos_ == n_) throw store::ErroStore(store::codigo::ErroArquivo, "falha simulada de escrita");
    }

private:
    int n_, vistos_ = 0;
};

// A user who presses Cancelar during the run and answers Yes to "Deseja interromper?".
class CancelaImportacao : public InteracaoRoteirizada {
public:
    // Queues the Sim answer to the interruption question. A cancel request stays pending until the
    // run clears it.
    CancelaImportacao() { espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim); }
    bool cancelamentoPedido() const override { return !limpo_; }
    void limpaCancelamento() override { limpo_ = true; }

private:
    bool limpo_ = false;
};

class Importacao : public ::testing::Test {
protected:
    PastaDados pasta;
    store::TdmTevora tdm{pasta.caminho()};
    InteracaoRoteirizada ui;

    // A file of one establishment with a bond per cause given ("00" not dismissed).
    static Declaracao arquivo(bool anterior, const std::vector<std::string>& causas,
                              const std::string& prefixo = "00") {
        // Declaracao(anterior) chooses the layout. The establishment is marked as without
        // employees exactly when no causes are given. At most four causes fit, since one PIS is
        // taken per bond from the four-entry list.
        Declaracao d(anterior);
        d.cabecalho(kCnpjA, prefixo).estabelecimento(kCnpjA, prefixo, causas.empty());
        long pis = 0;
        for (const auto& causa : causas) {
            const char* numeros[] = {"12011122233", "12011122241", "12011122250", "12011122268"};
            d.vinculo(numeros[pis++]);
            // Sets the dismissal cause of the bond just appended.
            fileformat::Coloca(d.registros.back(), d.layout().dois[D::CoCausaDesligamento], causa);
        }
        return d.fechamento();
    }

    // Loads the file into the work tables as the import's analysis does.
    void carrega(const Declaracao& d, bool anterior) {
        // Each call overwrites IMPORTA.DEC.
        fs::path f = pasta / "IMPORTA.DEC";
        d.grava(f);
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        analise.LayoutAnterior = anterior;
        long t1 = 0, t2 = 0;
        // The import flag is true here. On a structure error, each te8Stru code and content is
        // gathered into the failure message.
        auto r = analise.Analisa(f, "2009", true, false, t1, t2, pasta.caminho(), ui);
        std::string faltas;
        if (r == fileformat::ResultadoAnalise::ErroEstrutura)
            for (auto& l : linhas("te8Stru")) faltas += l["CoMsg"] + " " + l["Conteudo"] + "; ";
        ASSERT_TRUE(fileformat::ArquivoCarregado(r)) << static_cast<int>(r) << " " << faltas;
    }

    ResultadoImportacao importa(bool anterior, Interacao& quem) {
        // The file year is 2008 or 2009, and the store year is always 2009.
        fileformat::ModoImportacao modo{anterior ? "2008" : "2009", "2009"};
        std::vector<fileformat::EstabelecimentoArquivo> todos;
        // Selects every establishment the work tables hold for the file year.
        for (const auto& l : fileformat::EstabelecimentosDoArquivo(tdm.banco(), modo.anoArquivo))
            todos.push_back({l.inscricao, l.prefixo});
        return fileformat::ImportaEstabelecimentos(tdm.banco(), quem, modo, todos);
    }
    ResultadoImportacao importa(bool anterior) { return importa(anterior, ui); }

    std::vector<Linha> linhas(const char* tabela) {
        std::vector<Linha> r;
        store::Tabela t = tdm.banco().abre(tabela);
        store::Cursor c = t.percorreNatural();
        while (c.proximo()) {
            Linha l;
            for (size_t i = 0; i < c.registro().tamanho(); ++i)
                l[c.registro().colunas()[i].nome] = c.registro().valor(i);
            r.push_back(std::move(l));
        }
        // Closes the store's tables after reading, so this helper leaves none open for the next
        // load or import.
        tdm.banco().fechaTudo();
        return r;
    }

    // A store establishment of kCnpjA declared before the import.
    void estabelecimentoNaLoja(const std::string& prefixo, const std::string& vinculado, bool semEmpregados) {
        store::Tabela t = tdm.banco().abre("BD8EMP");
        // The row is inserted inside a transaction on BD8EMP, which confirma commits.
        store::Transacao tr(tdm.banco(), {"BD8EMP"});
        store::Registro r = t.novo();
        r.define("AnBase", "2009");
        r.define("CoCgcCeiEstabelecimento", kCnpjA);
        r.define("NuPrefixoEstabelecimento", prefixo);
        r.define("CoCgcVinculado", vinculado);
        r.define("NoRazaoEstabelecimento", "RAZAO DA LOJA");
        r.define("InInscrEstabelecimento", "1");
        // "1" marks the establishment as having no employees.
        r.define("InKivoNegEstabelecimento", semEmpregados ? "1" : "0");
        t.insere(r);
        tr.confirma();
    }
};

// The second character steps 0–9 and then A–Z. After Z it returns to 0 and the first character
// advances, so GZ → H0 and 9Z → A0. ZZ wraps to 00.
TEST(SucessorPrefixo, SegueDigitosDepoisLetrasEVoltaAoInicio) {
    struct Caso {
        const char* de;
        const char* para;
    } casos[] = {{"G0", "G1"}, {"G8", "G9"}, {"G9", "GA"}, {"GA", "GB"}, {"GZ", "H0"},
                 {"Z9", "ZA"}, {"ZZ", "00"}, {"09", "0A"}, {"9Z", "A0"}, {"00", "01"}};
    for (const auto& c : casos) EXPECT_EQ(fileformat::SucessorPrefixo(c.de), c.para) << c.de;
}

TEST_F(Importacao, AnoAnteriorLevaSoOsVinculosQueContinuam) {
    // From a previous-year file, bonds with cause "11" are counted as dismissed and left out.
    // Bonds with "00", "71" or "78" are brought over. With both bonds dismissed, not even the
    // establishment is created: 0 rows, "2" dismissed.
    struct Caso {
        std::vector<std::string> causas;
        size_t estabelecimentos, vinculos;
        const char *desligados, *importados;
    } casos[] = {
        {{"00", "11"}, 1, 1, "1", "1"},
        {{"11", "11"}, 0, 0, "2", "0"},
        {{"71", "78"}, 1, 2, "0", "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.causas[0] + "/" + c.causas[1]);
        // Cases share one store, so both tables are emptied first.
        tdm.banco().executa("DELETE FROM BD8VINC");
        tdm.banco().executa("DELETE FROM BD8EMP");
        carrega(arquivo(true, c.causas), true);
        auto r = importa(true);
        ASSERT_EQ(r.situacao, ResultadoImportacao::Situacao::Concluida);
        auto emp = linhas("BD8EMP");
        auto vinc = linhas("BD8VINC");
        ASSERT_EQ(emp.size(), c.estabelecimentos);
        ASSERT_EQ(vinc.size(), c.vinculos);
        auto imp = linhas("te8Imp");
        ASSERT_EQ(imp.size(), 1u);
        EXPECT_EQ(imp[0]["AnBase"], "2009");
        EXPECT_EQ(imp[0]["NuTotalDesligados"], c.desligados);
        EXPECT_EQ(imp[0]["NuTotalImportados"], c.importados);
        EXPECT_EQ(imp[0]["NuTotalDuplicados"], "0");
        EXPECT_EQ(imp[0]["CoImp"], "");
        if (!emp.empty()) {
            EXPECT_EQ(emp[0]["AnBase"], "2009");
            EXPECT_EQ(emp[0]["InAvisoCnae"], "1");
            EXPECT_EQ(emp[0]["InSindicalizada"], "");
            EXPECT_EQ(emp[0]["CoCNPJCentralizada"], "");
            // The bond count is zero-padded to six digits; this prefix holds only for one-digit
            // counts.
            EXPECT_EQ(emp[0]["NuVinculosEstabelecimento"], "00000" + std::to_string(c.vinculos));
        }
        for (auto& v : vinc) {
            EXPECT_EQ(v["AnBase"], "2009");
            EXPECT_TRUE(v["CoCausaDesligamento"] == "00" || v["CoCausaDesligamento"] == "71" ||
                        v["CoCausaDesligamento"] == "78");
            // Month values, hours, deficiency and union fields of a previous-year bond are not
            // carried; they start zeroed or blank.
            for (const char* m : {"VaJaneiroEmpregado", "VaJunhoEmpregado", "VaDezembroEmpregado"})
                EXPECT_EQ(v[m], "000000000") << m;
            EXPECT_EQ(v["HoTrabalhadasJaneiro"], "000");
            EXPECT_EQ(v["CoDeficienteFisico"], "");
            EXPECT_EQ(v["InSindicalizadoVinculo"], "");
        }
    }
}

TEST_F(Importacao, MesmoArquivoDuasVezesSoDuplicados) {
    // Two continuing bonds and one with cause "11". In a current-year import all three are brought
    // over.
    carrega(arquivo(false, {"00", "00", "11"}), false);
    auto primeira = importa(false);
    ASSERT_EQ(primeira.situacao, ResultadoImportacao::Situacao::Concluida);
    // The import let its tables go: the file can be read into the work tables again at once.
    carrega(arquivo(false, {"00", "00", "11"}), false);
    ASSERT_EQ(primeira.linhas.size(), 1u);
    EXPECT_EQ(primeira.linhas[0].importados, 3);
    auto emp = linhas("BD8EMP");
    ASSERT_EQ(emp.size(), 1u);
    // A current-year import leaves InAvisoCnae at "0", while the previous-year case sets it to
    // "1".
    EXPECT_EQ(emp[0]["InAvisoCnae"], "0");
    EXPECT_EQ(emp[0]["InSindicalizada"], "1");
    EXPECT_EQ(emp[0]["CoCNPJSindical"], kCnpjB);
    auto vinc = linhas("BD8VINC");
    ASSERT_EQ(vinc.size(), 3u);
    EXPECT_EQ(vinc[0]["VaJaneiroEmpregado"], "000150000");

    // Every bond already in the store counts as a duplicate. Nothing is written, and no code is
    // given.
    auto segunda = importa(false);
    ASSERT_EQ(segunda.linhas.size(), 1u);
    EXPECT_EQ(segunda.linhas[0].duplicados, 3);
    EXPECT_EQ(segunda.linhas[0].importados, 0);
    EXPECT_EQ(segunda.linhas[0].coImp, "");
    EXPECT_EQ(linhas("BD8EMP"), emp);
    EXPECT_EQ(linhas("BD8VINC"), vinc);
    auto imp = linhas("te8Imp");
    ASSERT_EQ(imp.size(), 1u);
    // te8Imp keeps only this second run's row.
    EXPECT_EQ(imp[0]["NuTotalDuplicados"], "3");
}

TEST_F(Importacao, OutroCeiVinculadoRecebeOPrimeiroPrefixoLivre) {
    struct Caso {
        std::vector<std::string> ocupados;
        const char* esperado;
    } casos[] = {{{"00"}, "G0"}, {{"00", "G0"}, "G1"}, {{"00", "G0", "G1", "G2"}, "G3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        tdm.banco().executa("DELETE FROM BD8VINC");
        tdm.banco().executa("DELETE FROM BD8EMP");
        for (const auto& p : c.ocupados) estabelecimentoNaLoja(p, "00123456789012", false);
        carrega(arquivo(false, {"00"}), false);
        auto r = importa(false);
        ASSERT_EQ(r.linhas.size(), 1u);
        EXPECT_EQ(r.linhas[0].prefixo, c.esperado);
        EXPECT_EQ(r.linhas[0].coImp, "1505");
        EXPECT_EQ(r.linhas[0].seq, "1");
        store::Tabela emp = tdm.banco().abre("BD8EMP");
        auto novo = emp.busca({"2009", kCnpjA, c.esperado});
        ASSERT_TRUE(novo);
        // The new row has no linked CEI. The store's "00" row keeps its name, and the file's bond
        // goes only under the new prefix.
        EXPECT_EQ((*novo)["CoCgcVinculado"], "00000000000000");
        EXPECT_EQ((*emp.busca({"2009", kCnpjA, "00"}))["NoRazaoEstabelecimento"], "RAZAO DA LOJA");
        store::Tabela vinc = tdm.banco().abre("BD8VINC");
        EXPECT_EQ(vinc.conta({"2009", kCnpjA, c.esperado}), 1);
        EXPECT_EQ(vinc.conta({"2009", kCnpjA, "00"}), 0);
        auto imp = linhas("te8Imp");
        EXPECT_EQ(imp[0]["NuPrefixoEstabelecimento"], c.esperado);
    }
}

// CNPJ A already exists at "00". 1501: the file has no employees, so nothing is taken. 1502: only
// the store lacks employees, so the file's row and name replace the store's. No code: both have
// employees, so bonds are added and the name is kept. 1504: previous-year files with dismissed
// bonds left out.
TEST_F(Importacao, CodigosDoEstabelecimentoQueJaExiste) {
    struct Caso {
        const char* nome;
        bool anterior, lojaSemEmpregados;
        std::vector<std::string> causas; // empty: the file declares no employees
        const char* coImp;
        long importados;
        const char* razao; // the store's company name afterwards
    } casos[] = {
        {"arquivo sem empregados", false, false, {}, "1501", 0, "RAZAO DA LOJA"},
        {"loja sem empregados", false, true, {"00"}, "1502", 1, "PADARIA BOA VISTA LTDA"},
        {"ambos com empregados", false, false, {"00"}, "", 1, "RAZAO DA LOJA"},
        {"anterior, arquivo sem empregados", true, true, {}, "1501", 0, "RAZAO DA LOJA"},
        {"anterior, loja sem empregados", true, true, {"00", "00"}, "1502", 2, "PADARIA BOA VISTA LTDA"},
        {"anterior, um desligado deixado", true, true, {"00", "11"}, "1504", 1, "PADARIA BOA VISTA LTDA"},
        {"anterior, todos desligados", true, true, {"11"}, "1504", 0, "RAZAO DA LOJA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        tdm.banco().executa("DELETE FROM BD8VINC");
        tdm.banco().executa("DELETE FROM BD8EMP");
        estabelecimentoNaLoja("00", "00000000000000", c.lojaSemEmpregados);
        carrega(arquivo(c.anterior, c.causas), c.anterior);
        auto r = importa(c.anterior);
        ASSERT_EQ(r.linhas.size(), 1u);
        EXPECT_EQ(r.linhas[0].coImp, c.coImp);
        // The order number is "1" whenever there is a code, since each case has one establishment.
        EXPECT_EQ(r.linhas[0].seq, std::string(c.coImp).empty() ? "" : "1");
        EXPECT_EQ(r.linhas[0].importados, c.importados);
        auto emp = linhas("BD8EMP");
        ASSERT_EQ(emp.size(), 1u);
        EXPECT_EQ(emp[0]["NoRazaoEstabelecimento"], c.razao);
        EXPECT_EQ(linhas("BD8VINC").size(), static_cast<size_t>(c.importados));
    }
}

TEST_F(Importacao, ChaveInvalidaNaoImportaEOrdemDosCodigos) {
    // A bad check digit, a CNPJ declared as a CEI, a valid one, a second bad check digit: the
    // repeated code keeps its order number.
    Declaracao d;
    d.cabecalho("11222333000182");
    d.estabelecimento("11222333000182", "00", true);
    d.estabelecimento(kCnpjD, "00", true);
    // Type "3" declares this CNPJ as a CEI.
    fileformat::Coloca(d.registros.back(), d.layout().um[U::InInscrEstabelecimento], "3");
    d.estabelecimento(kCnpjC, "00", true);
    d.estabelecimento("44555666000104", "00", true);
    d.fechamento();
    carrega(d, false);
    auto r = importa(false);
    ASSERT_EQ(r.linhas.size(), 4u);
    std::map<std::string, std::pair<std::string, std::string>> porInscricao;
    for (const auto& l : r.linhas) porInscricao[l.inscricao] = {l.coImp, l.seq};
    EXPECT_EQ(porInscricao["11222333000182"], std::make_pair(std::string("0053"), std::string("1")));
    EXPECT_EQ(porInscricao[kCnpjD], std::make_pair(std::string("0135"), std::string("2")));
    EXPECT_EQ(porInscricao[kCnpjC], std::make_pair(std::string(""), std::string("")));
    EXPECT_EQ(porInscricao["44555666000104"], std::make_pair(std::string("0053"), std::string("1")));
    auto emp = linhas("BD8EMP");
    ASSERT_EQ(emp.size(), 1u);
    // Only the establishment without a code reaches the store.
    EXPECT_EQ(emp[0]["CoCgcCeiEstabelecimento"], kCnpjC);
}

TEST_F(Importacao, NadaEscolhidoEhRecusado) {
    carrega(arquivo(false, {"00"}), false);
    // An empty selection is refused before anything is written.
    auto r = fileformat::ImportaEstabelecimentos(tdm.banco(), ui, {"2009", "2009"}, {});
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::SemEscolha);
    EXPECT_TRUE(linhas("BD8VINC").empty());
}

TEST_F(Importacao, FalhaOuCancelamentoNoMeioDeixaALojaComoEstava) {
    // Rows of another establishment committed before; the file brings three establishments of 50
    // bonds, so that the progress is reported (and fails) between and inside them.
    estabelecimentoNaLoja("00", "00000000000000", false);
    Declaracao d;
    d.cabecalho(kCnpjD);
    // The PIS numbers increase across all three establishments, so all 150 bonds are distinct.
    long pis = 12000000000;
    // The third establishment is CNPJ A at prefix "01", kept apart from the store's "00" row.
    for (auto [inscricao, prefixo] : {std::pair{kCnpjD, "00"}, {kCnpjC, "00"}, {kCnpjA, "01"}}) {
        d.estabelecimento(inscricao, prefixo, false);
        for (int i = 0; i < 50; ++i) d.vinculo(std::to_string(pis++));
    }
    d.fechamento();
    carrega(d, false);
    // Snapshot taken after loading, against which every interrupted run is compared.
    auto emp = linhas("BD8EMP");
    auto vinc = linhas("BD8VINC");
    // Every report of the run: before anything, inside the second and third establishments, after
    // the last bond, at the end.
    for (int n : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        FalhaNaEscrita falha(n);
        // For each report position, the error must escape and leave both store tables and te8Imp
        // as before.
        EXPECT_THROW(importa(false, falha), store::ErroStore);
        EXPECT_EQ(linhas("BD8EMP"), emp);
        EXPECT_EQ(linhas("BD8VINC"), vinc);
        EXPECT_TRUE(linhas("te8Imp").empty());
    }
    CancelaImportacao cancela;
    // The cancel request is answered Sim, so the run ends as Interrompida.
    EXPECT_EQ(importa(false, cancela).situacao, ResultadoImportacao::Situacao::Interrompida);
    cancela.verificaFim();
    EXPECT_EQ(linhas("BD8EMP"), emp);
    EXPECT_EQ(linhas("BD8VINC"), vinc);
    // Undisturbed, the same run brings everything.
    auto r = importa(false);
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Concluida);
    EXPECT_EQ(linhas("BD8EMP").size(), emp.size() + 3);
    EXPECT_EQ(linhas("BD8VINC").size(), vinc.size() + 150);
}

// The file's header names a responsible party; a store without one is offered it, and taking it
// keeps the user's own choices of the row.
TEST_F(Importacao, ResponsavelDoCabecalhoOferecidoSoALojaSemResponsavel) {
    // No BD8RESP row; a row with only a user preference; a row with a responsible name.
    enum class Loja { SemLinha, SoPreferencia, ComResponsavel };
    for (Loja loja : {Loja::SemLinha, Loja::SoPreferencia, Loja::ComResponsavel}) {
        tdm.banco().executa("DELETE FROM BD8RESP");
        if (loja != Loja::SemLinha) {
            store::Tabela t = tdm.banco().abre("BD8RESP");
            store::Registro r = t.novo();
            // InDicas is the only column set, standing for the user's own choice.
            r.defineLogico("InDicas", true);
            if (loja == Loja::ComResponsavel) r.define("NoResponsavelArquivo", "ESCRITORIO PROPRIO");
            t.insere(r);
            tdm.banco().fechaTudo();
        }
        carrega(arquivo(false, {"00"}), false);
        auto oferecido = fileformat::ResponsavelDoArquivoAOferecer(tdm.banco());
        if (loja == Loja::ComResponsavel) {
            // A store that already names a responsible is offered nothing.
            EXPECT_FALSE(oferecido);
            continue;
        }
        ASSERT_TRUE(oferecido);
        EXPECT_EQ(*oferecido, "CONTABIL EXEMPLO LTDA");
        fileformat::TomaResponsavelDoArquivo(tdm.banco());
        auto resp = linhas("BD8RESP");
        auto doArquivo = linhas("te8Resp");
        ASSERT_EQ(resp.size(), 1u);
        // These columns must come from the file's te8Resp row unchanged.
        for (const char* c :
             {"CoCgcCeiResponsavel", "InInscrResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
              "NuLogradouroRespArquivo", "CoCpfResponsavel", "DaNascimentoRespArquivo"})
            EXPECT_EQ(resp[0][c], doArquivo[0][c]) << c;
        // An existing row keeps its InDicas. A row created by the copy leaves it empty.
        EXPECT_EQ(resp[0]["InDicas"].empty(), loja == Loja::SemLinha);
        // What belongs to the file's own recording stays out of the store.
        EXPECT_EQ(resp[0]["DaGeracao"], "");
        // Once taken, the store has a responsible, so nothing is offered again.
        EXPECT_FALSE(fileformat::ResponsavelDoArquivoAOferecer(tdm.banco()));
    }
}

TEST(EscolhaImportacao, LinhaDaListaEPrefixoImportavel) {
    // Fields: inscription, prefix, name, inscription type and bond count. A CNPJ is punctuated and
    // followed by its prefix, the padded name and the count.
    fileformat::LinhaEscolha cnpj{kCnpjA, "00", "PADARIA BOA VISTA LTDA", "1", "000012"};
    EXPECT_EQ(fileformat::TextoLinhaEscolha(cnpj), "11.222.333/0001-81  00  PADARIA BOA VISTA LTDA          000012");
    fileformat::LinhaEscolha cei{"00123456789012", "", "OBRA", "3", "000001"};
    // Type "3" is formatted as a CEI, with blanks where the prefix would be.
    EXPECT_EQ(fileformat::TextoLinhaEscolha(cei), "12345.67890-12          OBRA                            000001");
    // Only a CNPJ-typed row with a two-character prefix is importable; a CEI or a one-character
    // prefix is not.
    EXPECT_TRUE(fileformat::PrefixoImportavel(cnpj));
    EXPECT_FALSE(fileformat::PrefixoImportavel(cei));
    EXPECT_FALSE(fileformat::PrefixoImportavel({kCnpjA, "0", "X", "1", "000001"}));
    // Without rectification the text names the file year; with rectification it names the
    // rectifying declaration.
    EXPECT_EQ(fileformat::TextoSituacaoEscolha("2008", false), "Informações referentes ao ano 2008");
    EXPECT_EQ(fileformat::TextoSituacaoEscolha("2009", true), "Informações referentes à declaração de retificação");
}

// Each file is a 550-zero first line, then a 550-byte closing line with '9' at offset 22 and a
// six-character count at offset 29. 050001 exceeds the limit, 050000 does not, and a count that is
// not all digits does not either.
TEST(LimiteImportacao, ContaDoFechamentoAcimaDeCinquentaMil) {
    PastaDados pasta(true);
    struct Caso {
        const char* conta;
        bool excede;
    } casos[] = {{"050001", true}, {"050000", false}, {"000010", false}, {"05X001", false}};
    for (const auto& c : casos) {
        std::string fechamento(550, ' ');
        fechamento.replace(22, 1, "9");
        fechamento.replace(29, 6, c.conta);
        fs::path f = pasta / "GRANDE.DEC";
        std::ofstream(f, std::ios::binary) << std::string(550, '0') << "\r\n" << fechamento << "\r\n";
        EXPECT_EQ(fileformat::ExcedeLimiteImportacao(f), c.excede) << c.conta;
    }
}

} // namespace
} // namespace tevora::teste
