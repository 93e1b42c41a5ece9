/*
 * Builds a work folder for consistency tests. SetUp reads the installation's references and adds
 * the union to the employer and worker tables. It then writes a generated declaration, requires
 * the structure analysis to call it Correta, opens the database, and keeps one establishment and
 * one bond as in-memory models before emptying both tables. Tests insert copies through
 * estabelecimento and vinculo, which share one lazily opened transaction. consiste and linhas both
 * commit that transaction first, so inserts made before either call are visible to the run and to
 * the read-back.
 */
#pragma once
// Small declarations in the work tables of a copy of the installation: one clean establishment
// and one clean bond, taken from a generated file and tidied, serve as models that each test
// copies and spoils. The run's rows are read back from te8ErrWa in Sequencial order.

#include "consistency/ConsisteDeclaracao.h"
#include "consistency/RegrasCruzadas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "store/Banco.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"
#include "support/gerador/GeradorDeclaracao.h"
#include "validation/Digitos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tevora::teste {

// The defaulted == compares all five fields, so a test can compare whole vectors of rows with one
// EXPECT_EQ.
struct LinhaErroAviso {
    std::string errwar, tiporegistro, retorno, lbl, conteudo;
    bool operator==(const LinhaErroAviso&) const = default;
};

// gtest finds this by argument-dependent lookup in the type's namespace and uses it to print rows
// when an assertion on them fails.
inline void PrintTo(const LinhaErroAviso& l, std::ostream* os) {
    *os << "{" << l.errwar << " " << l.tiporegistro << " " << l.retorno << " [" << l.lbl << "] \"" << l.conteudo
        << "\"}";
}

// A union CNPJ (head office, valid digits) registered as employers' and workers' union.
inline constexpr const char* kSindicato = "11222333000181";

// A user who presses the run's cancel button when the run lets events through for the n-th time.
class CancelaNoPasso : public InteracaoRoteirizada {
public:
    // n counts from 1; with n of 0 or less the request never comes, since the count starts at 1
    // and only grows.
    explicit CancelaNoPasso(int n) : n_(n) {}
    void processaEventos() override {
        // Only the exact n-th call raises the request. Later calls leave it alone, so once
        // limpaCancelamento clears it, no new request follows.
        if (++vistos_ == n_) pedido_ = true;
    }
    bool cancelamentoPedido() const override { return pedido_; }
    void limpaCancelamento() override { pedido_ = false; }

private:
    // vistos_ is not reset by limpaCancelamento, so the count runs over the whole life of the
    // object.
    int n_, vistos_ = 0;
    bool pedido_ = false;
};

class ConsistenciaFixture : public ::testing::Test {
protected:
    using Muda = std::function<void(store::Registro&)>;

    // Members are destroyed in reverse order: lote ends before banco, and banco closes before
    // pasta goes.
    PastaDados pasta;
    store::Referencias refs;
    std::unique_ptr<store::Banco> banco;
    InteracaoRoteirizada ui;
    consistencia::ContadorErroAviso contador;
    store::Registro modeloEst, modeloVinc;
    // Bonds inserted so far in this test. The first bond gets 1, which is also the number semNota
    // refers to.
    long sequencial = 0;
    // The rows a test inserts go in one transaction, committed before the run reads them.
    std::unique_ptr<store::Transacao> lote;
    // When set, every bond inserted is noted there as a load notes it, but the one numbered
    // `semNota` (from 1), and the run is given the notes.
    consistencia::ResumosCruzados* resumos = nullptr;
    // With 0 every bond is noted, because sequencial is at least 1 when it is compared.
    long semNota = 0;

    // Opens the transaction over te8Emp and te8Vinc only on the first insert; later inserts reuse
    // it until it is committed.
    void emLote() {
        if (!lote)
            lote = std::make_unique<store::Transacao>(*banco,
                                                      std::initializer_list<std::string_view>{"te8Emp", "te8Vinc"});
    }
    // Does nothing when nothing was inserted since the last commit. The reset lets the next insert
    // open a fresh transaction.
    void confirmaLote() {
        if (!lote) return;
        lote->confirma();
        lote.reset();
    }

    void SetUp() override {
        {
            // The braces end tdm's life before the declaration is generated and analysed.
            store::TdmTevora tdm(pasta.caminho());
            refs = tdm.referencias();
        }
        // The models get this CNPJ as their union, so it must be found in both tables.
        refs.adiciona("tbEmpreg", {kSindicato});
        refs.adiciona("tbTrab", {kSindicato});
        {
            // The braces close the stream, flushing the file before Analisa reads it.
            gerador::GeradorDeclaracao g(&refs, 7);
            std::ofstream out(pasta / "MODELO.DEC", std::ios::binary);
            g.gera(40, out);
        }
        fileformat::TAnaliseEstrutura analise(refs);
        long t1 = 0, t2 = 0;
        // An ASSERT in SetUp only returns from SetUp, so on failure banco stays null and
        // tomaModelos is not reached.
        ASSERT_EQ(fileformat::ResultadoAnalise::Correta,
                  analise.Analisa(pasta / "MODELO.DEC", "2009", false, true, t1, t2, pasta.caminho(), ui));
        banco = std::make_unique<store::Banco>(pasta.caminho());
        tomaModelos();
    }

    void tomaModelos() {
        store::Tabela emp = banco->abre("te8Emp");
        store::Tabela vinc = banco->abre("te8Vinc");
        auto c = emp.percorre();
        // Stops at the first establishment whose InKivoNegEstabelecimento is "0".
        while (c.proximo())
            if (c.registro()["InKivoNegEstabelecimento"] == "0") break;
        modeloEst = c.registro();
        // Reads that establishment's bonds by year, CNPJ/CEI and prefix; the ASSERT requires at
        // least one.
        auto cv = vinc.percorre(
            {modeloEst["AnBase"], modeloEst["CoCgcCeiEstabelecimento"], modeloEst["NuPrefixoEstabelecimento"]});
        ASSERT_TRUE(cv.proximo());
        modeloVinc = cv.registro();
        // Each test then starts with empty tables; only the in-memory models survive.
        banco->executa("DELETE FROM te8Emp");
        banco->executa("DELETE FROM te8Vinc");

        modeloEst.define("CoCNPJSindical", kSindicato);
        modeloEst.define("NuEstrangeirosEstabelec", "00000");
        // As the establishment screen leaves it: no centralizing CNPJ.
        modeloEst.define("CoCNPJCentralizada", "");
        modeloEst.define("InCentralizada", "2");
        modeloEst.define("NuVinculosEstabelecimento", "000000");
        modeloVinc.define("CoCNPJSindical", kSindicato);
        modeloVinc.define("CoNacionalidade", "10");
        modeloVinc.define("AnChegadaEmpregado", "0000");
        modeloVinc.define("DaAdmissaoEmpregado", "01032005");
        modeloVinc.define("DaDesligamentoEmpregado", "0000");
        modeloVinc.define("CoCausaDesligamento", "00");
        modeloVinc.define("VaAvisoPrevioEmpregado", "000000000");
        modeloVinc.define("VaSalContratualEmpregado", "000150000");
        modeloVinc.define("CoTipoSalarioContratual", "1");
        for (const char* m : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                              "Outubro", "Novembro", "Dezembro"})
            modeloVinc.define(std::string("Va") + m + "Empregado", "000150000");
        modeloVinc.define("Me13AdiantamentoEmpregado", "11");
        // The two 13th-salary parts, 000075000 + 000075000, add up to the 000150000 of each month.
        modeloVinc.define("Va13AdiantamentoEmpregado", "000075000");
        modeloVinc.define("Me13ParcelaFinalEmpregado", "12");
        modeloVinc.define("Va13ParcelaFinalEmpregado", "000075000");
    }

    // A valid PIS/PASEP, different for each `n`.
    static std::string pis(int n) {
        // Tries every check digit on "120" plus k padded to 7 digits, starting at k = n*10, and
        // returns the first one DigitoPis accepts. For example, n = 3 starts from base
        // "1200000030"; if no digit passes, it moves on to k + 1.
        for (int k = n * 10;; ++k) {
            char base[32];
            std::snprintf(base, sizeof base, "120%07d", k);
            for (char d = '0'; d <= '9'; ++d) {
                std::string p = std::string(base) + d;
                if (validacao::DigitoPis(p)) return p;
            }
        }
    }

    // Copies the model, sets the prefix and clears the row id before inserting. muda runs last, so
    // it can override even the prefix. Two calls with the same prefix insert two rows.
    store::Registro estabelecimento(const std::string& prefixo = "00", const Muda& muda = {}) {
        store::Registro e = modeloEst;
        e.define("NuPrefixoEstabelecimento", prefixo);
        e.defineRid(0);
        if (muda) muda(e);
        emLote();
        store::Tabela t = banco->abre("te8Emp");
        t.insere(e);
        return e;
    }

    // The key fields come from e, so the bond belongs to that establishment unless muda changes
    // them afterwards. Numbers run 000001, 000002 and so on across the test.
    store::Registro vinculo(const store::Registro& e, const std::string& nuPis, const Muda& muda = {}) {
        store::Registro v = modeloVinc;
        for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                              "InInscrEstabelecimento"})
            v.define(c, e[c]);
        v.define("CoPisPasepEmpregado", nuPis);
        char seq[24];
        std::snprintf(seq, sizeof seq, "%06ld", ++sequencial);
        v.define("NuSequencialRegistro", seq);
        v.defineRid(0);
        if (muda) muda(v);
        emLote();
        store::Tabela t = banco->abre("te8Vinc");
        t.insere(v);
        // Noted after the insert, with the row as muda left it.
        if (resumos && sequencial != semNota) resumos->anota(v);
        return v;
    }

    consistencia::ResultadoConsistencia consiste(consistencia::ParametrosConsistencia p = {}) {
        return consiste(ui, p);
    }
    // Commits pending rows first. It always forces copiasDeTrabalho on and replaces any
    // resumosCruzados the caller set with the fixture's own.
    consistencia::ResultadoConsistencia consiste(Interacao& u, consistencia::ParametrosConsistencia p = {}) {
        confirmaLote();
        p.copiasDeTrabalho = true;
        p.resumosCruzados = resumos;
        return consistencia::ConsisteDeclaracao(*banco, refs, u, contador, p);
    }

    // Commits pending rows, and returns an empty list when te8ErrWa does not exist.
    std::vector<LinhaErroAviso> linhas() {
        confirmaLote();
        std::vector<LinhaErroAviso> r;
        if (!banco->existeTabela("te8ErrWa")) return r;
        auto q =
            banco->consulta("SELECT errwar, tiporegistro, retorno, lbl, Conteudo FROM te8ErrWa ORDER BY Sequencial");
        while (q.proxima()) r.push_back({q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.texto(4)});
        return r;
    }
};

} // namespace tevora::teste
