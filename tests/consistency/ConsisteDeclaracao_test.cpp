/*
 * Tests the consistency run over declarations built row by row in a database: each test adds
 * establishments and bonds through the fixture's estabelecimento and vinculo, calls consiste, then
 * compares its result and the rows linhas() reads from te8ErrWa, each a kind, record type, return
 * code, label and value. Expected rows are listed in the exact order the run writes them, so a
 * change in the order of the checks fails here. Parameterised suites vary the share of foreign
 * workers and how the rules over all bonds get their notes; the others cover the error limit, the
 * interrupt dialog, selections and the responsible party.
 */
#include "ConsistenciaFixture.h"

#include "store/Consulta.h"

#include <map>

namespace tevora::teste {
namespace {

using L = LinhaErroAviso;
using res = consistencia::ResultadoConsistencia;

// A run with no faults returns SemFalhas and does not even create te8ErrWa, so linhas() must come
// back empty with no table behind it.
TEST_F(ConsistenciaFixture, DeclaracaoLimpaNaoDeixaTabela) {
    auto e = estabelecimento();
    vinculo(e, pis(1));
    vinculo(e, pis(2));
    EXPECT_EQ(res::SemFalhas, consiste());
    EXPECT_EQ(std::vector<L>{}, linhas());
    EXPECT_FALSE(banco->existeTabela("te8ErrWa"));
}

TEST_F(ConsistenciaFixture, EstabelecimentoSemVinculosDeclaradoComEmpregados) {
    // With no bonds and InKivoNegEstabelecimento at "0", the establishment gets two rows of code
    // 1673, under labels 1661 and 1622, both with the value "0".
    estabelecimento("00", [](store::Registro& e) { e.define("InKivoNegEstabelecimento", "0"); });
    EXPECT_EQ(res::Erros, consiste());
    EXPECT_EQ((std::vector<L>{{"err", "1", "1673", "1661", "0"}, {"err", "1", "1673", "1622", "0"}}), linhas());
}

// Each parameter is the count of foreign workers written into the establishment and whether a
// warning is expected for nine bonds.
class Estrangeiros : public ConsistenciaFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(Estrangeiros, AvisoQuandoPassamDeUmTerco) {
    auto [estrangeiros, aviso] = GetParam();
    char n[8];
    // The count is written as five digits, so 4 becomes "00004", and that text is what the second
    // warning row must carry.
    std::snprintf(n, sizeof n, "%05d", estrangeiros);
    auto e = estabelecimento("00", [&](store::Registro& r) { r.define("NuEstrangeirosEstabelec", n); });
    for (int i = 0; i < 9; ++i) vinculo(e, pis(i + 1));
    std::vector<L> esperado;
    // With nine bonds a third is 3: four foreign workers pass it and warn with code 1670, once
    // with the bond count 9 under label 1661 and once with the count as written under 1659; three
    // or none give no rows.
    if (aviso) esperado = {{"war", "1", "1670", "1661", "9"}, {"war", "1", "1670", "1659", n}};
    EXPECT_EQ(aviso ? res::Avisos : res::SemFalhas, consiste());
    EXPECT_EQ(esperado, linhas());
}

INSTANTIATE_TEST_SUITE_P(NoveVinculos, Estrangeiros,
                         ::testing::Values(std::pair{4, true}, std::pair{3, false}, std::pair{0, false}));

// The rules over all bonds find the same faults whether the table is read for them, every bond was
// noted as the table was loaded, or the notes miss a bond (then the table is read).
enum class Notas { Nenhuma, Todas, FaltaASegunda };

class RegrasCruzadas : public ConsistenciaFixture, public ::testing::WithParamInterface<Notas> {
protected:
    // The notes live in the fixture object, so the pointer handed to the run through resumos stays
    // valid for the whole test.
    consistencia::ResumosCruzados notas;
    // The base SetUp runs first; then Todas and FaltaASegunda point the run at the notes, and
    // FaltaASegunda also leaves the second bond without one, so the table has to be read for it.
    void SetUp() override {
        ConsistenciaFixture::SetUp();
        if (GetParam() != Notas::Nenhuma) resumos = &notas;
        if (GetParam() == Notas::FaltaASegunda) semNota = 2;
    }
};

INSTANTIATE_TEST_SUITE_P(Notas, RegrasCruzadas, ::testing::Values(Notas::Nenhuma, Notas::Todas, Notas::FaltaASegunda));

// Two identical bonds on PIS 1 each get six rows of code 1671, all rows of the first before those
// of the second, each row carrying that bond's value for the column; the bond on PIS 2 gets none.
TEST_P(RegrasCruzadas, VinculoDuplicadoMarcaOsDois) {
    auto e = estabelecimento();
    auto a = vinculo(e, pis(1));
    auto b = vinculo(e, pis(1));
    vinculo(e, pis(2));
    EXPECT_EQ(res::Erros, consiste());
    std::vector<L> esperado;
    for (const auto* v : {&a, &b})
        for (auto [lbl, col] : std::vector<std::pair<const char*, const char*>>{{"1662", "NuSequencialRegistro"},
                                                                                {"1624", "CoPisPasepEmpregado"},
                                                                                {"1625", "NoEmpregado"},
                                                                                {"1632", "DaAdmissaoEmpregado"},
                                                                                {"1640", "DaDesligamentoEmpregado"},
                                                                                {"1637", "CoCbo"}})
            esperado.push_back({"err", "2", "1671", lbl, (*v)[col]});
    EXPECT_EQ(esperado, linhas());
}

TEST_P(RegrasCruzadas, MesmoPisComDoisNomes) {
    auto e = estabelecimento();
    // The same PIS under two names, with different admission dates: each bond gets five rows of
    // code 3761 carrying its own CPF and birth date, and no rows of 1671 are expected.
    auto a = vinculo(e, pis(1), [](store::Registro& v) { v.define("NoEmpregado", "MARIA DA SILVA"); });
    auto b = vinculo(e, pis(1), [](store::Registro& v) {
        v.define("NoEmpregado", "MARIA DE SOUZA");
        v.define("DaAdmissaoEmpregado", "01032006");
    });
    EXPECT_EQ(res::Erros, consiste());
    std::vector<L> esperado;
    for (const auto* v : {&a, &b})
        for (auto [lbl, col] : std::vector<std::pair<const char*, const char*>>{{"1662", "NuSequencialRegistro"},
                                                                                {"1624", "CoPisPasepEmpregado"},
                                                                                {"1625", "NoEmpregado"},
                                                                                {"1631", "CoCpfEmpregado"},
                                                                                {"1626", "DaNascimentoEmpregado"}})
            esperado.push_back({"err", "2", "3761", lbl, (*v)[col]});
    EXPECT_EQ(esperado, linhas());
}

// One PIS on three bonds, two of them with the same personal data: each bond is held against
// the distinct people of its PIS, so the two alike are faulted once each, the third once.
TEST_F(ConsistenciaFixture, MesmoPisEmTresVinculosComparaAsPessoasDistintas) {
    auto e = estabelecimento();
    vinculo(e, pis(1));
    vinculo(e, pis(1), [](store::Registro& v) { v.define("DaAdmissaoEmpregado", "01032006"); });
    vinculo(e, pis(1), [](store::Registro& v) {
        v.define("NoEmpregado", "MARIA DE SOUZA");
        v.define("DaAdmissaoEmpregado", "01042006");
    });
    vinculo(e, pis(2));
    EXPECT_EQ(res::Erros, consiste());
    // One row of each fault carries the PIS (label 1624).
    std::map<std::string, int> pisPorCodigo;
    for (const auto& l : linhas())
        if (l.lbl == "1624") ++pisPorCodigo[l.retorno];
    // The map holds only 3761, so no other fault on these bonds carried a PIS row: the three bonds
    // differ in admission date, and none is flagged with 1671.
    EXPECT_EQ((std::map<std::string, int>{{"3761", 3}}), pisPorCodigo);
}

TEST_F(ConsistenciaFixture, InterromperComNaoContinua) {
    auto e = estabelecimento();
    vinculo(e, pis(1), [](store::Registro& v) { v.define("CoTipoRaca", "7"); });
    vinculo(e, pis(2), [](store::Registro& v) { v.define("CoTipoRaca", "7"); });
    // The run asks "Deseja interromper?" and the answer Não lets it go on, so both bonds with race
    // code 7 are reported.
    CancelaNoPasso u(1);
    u.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao);
    EXPECT_EQ(res::Erros, consiste(u));
    EXPECT_EQ(2u, linhas().size());
}

TEST_F(ConsistenciaFixture, InterromperComSimDevolveQuatroEGuardaOQueAchou) {
    auto e = estabelecimento("00", [](store::Registro& r) { r.define("TxUsoEstabelecimento", "O'HARA"); });
    vinculo(e, pis(1), [](store::Registro& v) { v.define("CoTipoRaca", "7"); });
    CancelaNoPasso u(1);
    u.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
    EXPECT_EQ(res::Interrompida, consiste(u));
    // Stopped after the establishment: its row stays, the bond was never examined.
    EXPECT_EQ((std::vector<L>{{"err", "1", "0020", "1623", "O'HARA"}}), linhas());
}

TEST_F(ConsistenciaFixture, OErro251ParaAExecucao) {
    auto e = estabelecimento();
    // 260 bonds each carry one fault (race code 7); at the 251st error the run shows the limit
    // warning and stops, so 251 identical rows remain and the result is still Erros.
    for (int i = 0; i < 260; ++i) vinculo(e, pis(i + 1), [](store::Registro& v) { v.define("CoTipoRaca", "7"); });
    ui.espera(TipoDialogo::Aviso, consistencia::kAvisoLimiteErros);
    EXPECT_EQ(res::Erros, consiste());
    auto l = linhas();
    EXPECT_EQ(251u, l.size());
    for (const auto& x : l) EXPECT_EQ((L{"err", "2", "0481", "1667", "7"}), x);
}

TEST_F(ConsistenciaFixture, UmErroDeVariasLinhasContaUmaVez) {
    auto e = estabelecimento();
    // 130 pairs of duplicates: 260 bonds with an error each, 6 rows apiece; the limit falls on
    // the 251st bond.
    for (int i = 0; i < 130; ++i) {
        vinculo(e, pis(i + 1));
        vinculo(e, pis(i + 1));
    }
    ui.espera(TipoDialogo::Aviso, consistencia::kAvisoLimiteErros);
    EXPECT_EQ(res::Erros, consiste());
    // 260 faulty bonds with six rows each would give 1560 rows; the limit counts bonds, not rows,
    // so the run stops after 251 × 6 = 1506.
    EXPECT_EQ(251u * 6u, linhas().size());
}

TEST_F(ConsistenciaFixture, TagUmExaminaSoOsMarcadosParaRetificacao) {
    // Adds the logical column InRetificacao to both tables; the fixture's models were made before
    // it existed, so they are rebuilt below before any record is added.
    store::Coluna c;
    c.nome = "InRetificacao";
    c.tipo = store::TipoColuna::Logico;
    banco->adicionaColuna("te8Emp", c);
    banco->adicionaColuna("te8Vinc", c);
    // The models again, now with the new column.
    auto refaz = [&](store::Registro& modelo, const char* tabela) {
        store::Registro novo = banco->abre(tabela).novo();
        for (const auto& col : modelo.colunas()) novo.define(col.nome, modelo[col.nome]);
        modelo = novo;
    };
    refaz(modeloEst, "te8Emp");
    refaz(modeloVinc, "te8Vinc");
    // Returns a setter that writes the mark m, so it can be passed straight to estabelecimento or
    // vinculo, or called inside a larger lambda.
    auto marca = [](bool m) { return [m](store::Registro& r) { r.defineLogico("InRetificacao", m); }; };
    auto e = estabelecimento("00", marca(true));
    vinculo(e, pis(1), [&](store::Registro& v) {
        marca(true)(v);
        v.define("CoTipoRaca", "7");
    });
    vinculo(e, pis(2), [&](store::Registro& v) {
        marca(false)(v);
        v.define("CoTipoRaca", "8");
    });
    auto f = estabelecimento("01", [&](store::Registro& r) {
        marca(false)(r);
        r.define("TxUsoEstabelecimento", "O'HARA");
    });
    // Declared with employees, but its only bond is not marked: the no-employee rule sees none.
    auto g = estabelecimento("02", marca(true));
    vinculo(g, pis(3), marca(false));

    consistencia::ParametrosConsistencia p;
    p.selecao = consistencia::Selecao{{true, true, true}, true};
    // Only marked records are examined: the unmarked bond with race 8 and the unmarked
    // establishment with O'HARA give no rows, while the marked bond gives 0481 and establishment
    // 02 gets 1673 because its one bond is unmarked.
    EXPECT_EQ(res::Erros, consiste(p));
    EXPECT_EQ((std::vector<L>{{"err", "2", "0481", "1667", "7"},
                              {"err", "1", "1673", "1661", "0"},
                              {"err", "1", "1673", "1622", "0"}}),
              linhas());
}

TEST_F(ConsistenciaFixture, SelecaoPorPosicaoEAnoBase) {
    estabelecimento("00", [](store::Registro& r) {
        r.define("TxUsoEstabelecimento", "A'A");
        r.define("InKivoNegEstabelecimento", "1");
    });
    estabelecimento("01", [](store::Registro& r) {
        r.define("TxUsoEstabelecimento", "B'B");
        r.define("InKivoNegEstabelecimento", "1");
    });
    consistencia::ParametrosConsistencia p;
    // The first establishment is left out by the selection and only the second one is reported;
    // with base year 2008 the same run finds no faults at all. Only the rows of the first run are
    // checked, not its result.
    p.selecao = consistencia::Selecao{{false, true}, false};
    p.anoBase = "2009";
    consiste(p);
    EXPECT_EQ((std::vector<L>{{"err", "1", "0020", "1623", "B'B"}}), linhas());
    p.anoBase = "2008";
    EXPECT_EQ(res::SemFalhas, consiste(p));
}

TEST_F(ConsistenciaFixture, EstabelecimentoComVariasFalhasNaOrdemDasChecagens) {
    estabelecimento("00", [](store::Registro& e) {
        e.define("InOpcaoAberta", "4");
        e.define("NoRazaoEstabelecimento", "MATRIZ");
        e.define("InPorte", "9");
        e.define("MeDataBase", "13");
        e.define("InParticipaPAT", "");
        e.define("TxUsoEstabelecimento", "O'HARA");
        e.define("InKivoNegEstabelecimento", "1");
    });
    EXPECT_EQ(res::Erros, consiste());
    // One row per check, in the order the checks run and not the order the fields were set: the
    // row valued "Exclusão de estabelecimento" first, then MATRIZ, InPorte, MeDataBase, the empty
    // InParticipaPAT and the free-use text.
    EXPECT_EQ((std::vector<L>{{"err", "1", "1677", "1666", "Exclusão de estabelecimento"},
                              {"err", "1", "0111", "1604", "MATRIZ"},
                              {"err", "1", "3124", "3520", "9"},
                              {"err", "1", "0071", "1620", "13"},
                              {"err", "1", "3608", "3122", ""},
                              {"err", "1", "0020", "1623", "O'HARA"}}),
              linhas());
}

TEST_F(ConsistenciaFixture, VinculoComVariasFalhasNaOrdemDasChecagens) {
    auto e = estabelecimento();
    vinculo(e, "12345678901", [](store::Registro& v) {
        v.define("CoTipoRaca", "7");
        v.define("CoCbo", "999999");
        v.define("HoSemanaisEmpregado", "50");
        v.define("TxUsoEmpregado", "O'HARA");
        v.define("InSindicalizadoVinculo", "5");
    });
    EXPECT_EQ(res::Erros, consiste());
    // The rows follow the checks, not the order of the define calls: the weekly hours (50) come
    // before the CBO (999999) although the CBO was set first, and the PIS given to vinculo leads
    // with 0150.
    EXPECT_EQ((std::vector<L>{{"err", "2", "0150", "1624", "12345678901"},
                              {"err", "2", "0481", "1667", "7"},
                              {"err", "2", "0250", "1636", "50"},
                              {"err", "2", "0260", "1637", "999999"},
                              {"err", "2", "0020", "1623", "O'HARA"},
                              {"err", "2", "3704", "3703", "5"}}),
              linhas());
}

TEST_F(ConsistenciaFixture, SequencialContinuaEntreExecucoes) {
    auto e = estabelecimento("00", [](store::Registro& r) {
        r.define("TxUsoEstabelecimento", "O'HARA");
        r.define("InKivoNegEstabelecimento", "1");
    });
    consiste();
    consiste();
    // After two runs the table holds a single row, numbered 000002: the Sequencial carries on from
    // the first run, while that run's rows are gone.
    auto q = banco->consulta("SELECT Sequencial, inscricao, prefixo, razaosocial, tipoinscricao FROM te8ErrWa");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ("000002", q.texto(0));
    EXPECT_EQ(e["CoCgcCeiEstabelecimento"], q.texto(1));
    EXPECT_EQ("00", q.texto(2));
    EXPECT_EQ(e["NoRazaoEstabelecimento"], q.texto(3));
    EXPECT_EQ(e["InInscrEstabelecimento"], q.texto(4));
    EXPECT_FALSE(q.proxima());
}

TEST_F(ConsistenciaFixture, LinhaDeVinculoLevaOsDadosDoEmpregado) {
    auto e = estabelecimento();
    // A fault on a bond writes the employee's PIS, name, admission date, free-use text and
    // CoCgcVinculado into the row, with the establishment's inscription beside them.
    auto v = vinculo(e, pis(1), [](store::Registro& r) {
        r.define("CoTipoRaca", "7");
        r.define("TxUsoEmpregado", "MATR 12");
    });
    consiste();
    auto q = banco->consulta("SELECT copispasep, noempregado, DaAdmissao, usoempresa, CoCgcVinculado, inscricao "
                             "FROM te8ErrWa");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(v["CoPisPasepEmpregado"], q.texto(0));
    EXPECT_EQ(v["NoEmpregado"], q.texto(1));
    EXPECT_EQ("01032005", q.texto(2));
    EXPECT_EQ("MATR 12", q.texto(3));
    EXPECT_EQ(v["CoCgcVinculado"], q.texto(4));
    EXPECT_EQ(e["CoCgcCeiEstabelecimento"], q.texto(5));
}

TEST_F(ConsistenciaFixture, MesmaEmpresaComNomesDiferentesEntrePrefixos) {
    estabelecimento("00", [](store::Registro& e) { e.define("InKivoNegEstabelecimento", "1"); });
    estabelecimento("01", [](store::Registro& e) {
        e.define("InKivoNegEstabelecimento", "1");
        e.define("NoRazaoEstabelecimento", "OUTRO NOME LTDA");
    });
    EXPECT_EQ(res::Erros, consiste());
    auto l = linhas();
    // Eight rows come out and only the first five are pinned: each establishment gives a pair of
    // prefix (label 1602) and name (label 1604), and the fifth row starts again from prefix 01.
    ASSERT_EQ(8u, l.size());
    EXPECT_EQ((L{"err", "1", "3762", "1602", "00"}), l[0]);
    EXPECT_EQ((L{"err", "1", "3762", "1604", modeloEst["NoRazaoEstabelecimento"]}), l[1]);
    EXPECT_EQ((L{"err", "1", "3762", "1602", "01"}), l[2]);
    EXPECT_EQ((L{"err", "1", "3762", "1604", "OUTRO NOME LTDA"}), l[3]);
    EXPECT_EQ((L{"err", "1", "3762", "1602", "01"}), l[4]);
}

TEST_F(ConsistenciaFixture, ResponsavelComFalhasVemPrimeiroComSeusRotulos) {
    auto e = estabelecimento("00");
    vinculo(e, pis(1));
    consistencia::ParametrosConsistencia p;
    p.criticaResponsavel = true;
    // The first run must be clean, so that every row of the second run comes from the update
    // below; on failure, the rows found are printed.
    EXPECT_EQ(res::SemFalhas, consiste(p)) << ::testing::PrintToString(linhas());

    // The responsible row the analysis loaded, spoiled in three fields.
    banco->executa("UPDATE te8Resp SET CoCepRespArquivo = '00000000', DaGeracao = '31122009', "
                   "TxEMailRespArquivo = 'FULANO@@X.COM'");
    EXPECT_EQ(res::Erros, consiste(p));
    auto todas = linhas();
    std::vector<L> doResponsavel;
    for (const auto& l : todas)
        if (l.tiporegistro == "0") doResponsavel.push_back(l);
    EXPECT_EQ((std::vector<L>{{"err", "0", "0081", "1609", "00000000"},
                              {"err", "0", "0420", "1616", "31122009"},
                              {"err", "0", "3627", "1617", "FULANO@@X.COM"}}),
              doResponsavel);
    // The responsible party's rows come before any establishment's.
    ASSERT_FALSE(todas.empty());
    EXPECT_EQ(todas.front().tiporegistro, "0");
}

// A leave that ends before it starts and a leave motive without its days are errors of the run,
// as the employee screen refuses them; a leave in order is not.
TEST_F(ConsistenciaFixture, AfastamentoAoContrarioOuSemDiasEErro) {
    struct Caso {
        const char *inicio, *fim, *dias;
    };
    auto e = estabelecimento();
    int n = 0;
    // The first leave ends (0103) before it starts (1003) and gets two rows of 3633 carrying the
    // start and then the end; the second has zero days and gets 3644; the third, in order with ten
    // days, gets none.
    for (const Caso& c : {Caso{"1003", "0103", "010"}, Caso{"0103", "1003", "000"}, Caso{"0103", "1003", "010"}}) {
        vinculo(e, pis(++n), [&](store::Registro& v) {
            v.define("CoMotivoPrimAfas", "10");
            v.define("DaInicioprimeiroAfas", c.inicio);
            v.define("DaFinalPrimeiroAfas", c.fim);
            v.define("QtDiasAfas", c.dias);
        });
    }
    EXPECT_EQ(res::Erros, consiste());
    EXPECT_EQ((std::vector<L>{{"err", "2", "3633", "3637", "1003"},
                              {"err", "2", "3633", "3637", "0103"},
                              {"err", "2", "3644", "3641", "000"}}),
              linhas());
}

} // namespace
} // namespace tevora::teste
