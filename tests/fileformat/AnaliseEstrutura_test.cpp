/*
 * Runs the structural analysis of declaration files end to end through AnaliseFixture. Each test
 * builds records with Declaracao, calls analisa on the bytes, and then checks several things: the
 * result code, the counts left in tipo1 and tipo2, the rows in te8Emp, te8Resp, te8Vinc and
 * te8Stru, and which work files remain in the folder. The cases cover a clean file, line endings,
 * record-order faults, a trailing Ctrl-Z, interruption, a failed copy, the previous year's layout,
 * files spanning several read blocks, and removal of abandoned work copies. A failed run leaves no
 * work tables behind, and a second run starts from nothing.
 */
#include "fileformat/AnaliseFixture.h"

using namespace tevora;
using namespace tevora::teste;
using rs = tevora::fileformat::ResultadoAnalise;

namespace {

// Combines the fixture's helpers (analisa, linhas, erros, ui, pasta) with a plain gtest test so
// TEST_F can reach them directly.
class AnaliseEstruturaTest : public AnaliseFixture, public ::testing::Test {};

// Header, an establishment with two employees (one of them foreign), one without, trailer.
Declaracao comVinculos() {
    // Sequence numbers follow build order: header 000001, first establishment 000002, first
    // employee 000003, which the te8Vinc checks below rely on.
    Declaracao d;
    d.cabecalho()
        .estabelecimento(kCnpjA, "00", false)
        .vinculo("12011122233", "10")
        .vinculo("12011122234", "30")
        .estabelecimento(kCnpjB, "00", true)
        .fechamento();
    return d;
}

} // namespace

TEST_F(AnaliseEstruturaTest, ArquivoLimpoDeTresRegistros) {
    // 1656 = 3 × 552: three 550-byte records, each followed by the default two-character line end.
    EXPECT_EQ(Declaracao::limpa().bytes().size(), 1656u);
    ASSERT_EQ(analisa(Declaracao::limpa().bytes()), rs::Correta);
    // tipo1 counts establishment records and tipo2 employee records; the clean file has one
    // establishment and no employees.
    EXPECT_EQ(tipo1, 1);
    EXPECT_EQ(tipo2, 0);
    EXPECT_TRUE(erros().empty());
    EXPECT_FALSE(existe("te8Stru"));
    // A successful run deletes its copy of the input and still reports full progress.
    EXPECT_FALSE(restaCopiaDeTrabalho());
    EXPECT_EQ(ui.ultimoProgresso, 100);

    auto emp = linhas("te8Emp");
    ASSERT_EQ(emp.size(), 1u);
    EXPECT_EQ(emp[0]["NuVinculosEstabelecimento"], "000000");
    EXPECT_EQ(emp[0]["NuEstrangeirosEstabelec"], "00000");
    EXPECT_EQ(emp[0]["AnBase"], "2009");
    EXPECT_EQ(emp[0]["CoCgcCeiEstabelecimento"], kCnpjA);
    EXPECT_EQ(emp[0]["NuPrefixoEstabelecimento"], "00");
    EXPECT_EQ(emp[0]["NuSequencialRegistro"], "000002");
    EXPECT_EQ(emp[0]["NoRazaoEstabelecimento"], "PADARIA BOA VISTA LTDA"); // trimmed
    EXPECT_EQ(emp[0]["CoCgcVinculado"], "00000000000000");
    EXPECT_EQ(emp[0]["TxtCnae"], "Fabricação de produtos de panificação");
    EXPECT_EQ(emp[0]["TxtNatJur"], "Sociedade Empresária Limitada");
    // Flag fields are normalized, so both upper and lower case marks become "1".
    EXPECT_EQ(emp[0]["InParticipaPAT"], "1");          // "X"
    EXPECT_EQ(emp[0]["InEncerramentoAtividade"], "1"); // "x"
    EXPECT_EQ(emp[0]["InOptanteSimples"], "1");
    EXPECT_EQ(emp[0]["InPorte"], "2");
    EXPECT_EQ(emp[0]["VaGlobalSindical"], "000012345");
    EXPECT_EQ(emp[0]["CoCNPJSindical"], kCnpjB);
    EXPECT_EQ(emp[0]["InSindicalizada"], "1");
    EXPECT_EQ(emp[0]["InAtividadeAnoBase"], "1");
    EXPECT_EQ(emp[0]["TxUsoEstabelecimento"], "USO PROPRIO");

    auto resp = linhas("te8Resp");
    ASSERT_EQ(resp.size(), 1u);
    EXPECT_EQ(resp[0]["NoResponsavelArquivo"], "CONTABIL EXEMPLO LTDA");
    // Only the first 12 characters of the responsible party's inscription are stored.
    EXPECT_EQ(resp[0]["CoCgcCeiResponsavel"], std::string(kCnpjC).substr(0, 12));
    EXPECT_EQ(resp[0]["InReciboParaRespArquivo"], "1");
    EXPECT_EQ(resp[0]["InRetificacao"], "0");
    EXPECT_EQ(resp[0]["DaNascimentoRespArquivo"], "01011970");
    EXPECT_EQ(resp[0]["NuRespostaPesquisa"], "1234567890");
    EXPECT_EQ(resp[0]["CoCrea"], "590123456789");
    // The analysis object also keeps this value after the run, so callers need not read te8Resp.
    EXPECT_EQ(analise.CreaDoArquivo(), "590123456789");
    EXPECT_TRUE(linhas("te8Vinc").empty());
}

TEST_F(AnaliseEstruturaTest, RetificacaoDaResultado8) {
    Declaracao d = Declaracao::limpa();
    // Marking header position 223 makes the run finish as Retificacao instead of Correta, while
    // the rows are still loaded.
    d.poe(0, 223, "X");
    EXPECT_EQ(analisa(d.bytes()), rs::Retificacao);
    EXPECT_EQ(linhas("te8Resp").at(0)["InRetificacao"], "1");
    EXPECT_EQ(linhas("te8Emp").size(), 1u);
}

TEST_F(AnaliseEstruturaTest, ArquivoDe1649Bytes) {
    // Seven bytes short of three full records, so even the first record cannot be checked, and the
    // fault is reported against sequence 000001.
    std::string bytes = Declaracao::limpa().bytes().substr(0, 1649);
    EXPECT_EQ(analisa(bytes), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1924", "000001", kA00, "", "", ""}}));
    esperaSemTabelasDeTrabalho();
}

TEST_F(AnaliseEstruturaTest, VinculosContadosEDescritos) {
    ASSERT_EQ(analisa(comVinculos().bytes()), rs::Correta);
    EXPECT_EQ(tipo1, 2);
    EXPECT_EQ(tipo2, 2);
    auto emp = linhas("te8Emp");
    ASSERT_EQ(emp.size(), 2u);
    EXPECT_EQ(emp[0]["NuVinculosEstabelecimento"], "000002");
    EXPECT_EQ(emp[0]["NuEstrangeirosEstabelec"], "00001");
    EXPECT_EQ(emp[1]["NuVinculosEstabelecimento"], "000000");

    auto vinc = linhas("te8Vinc");
    ASSERT_EQ(vinc.size(), 2u);
    auto& v = vinc[0];
    // The first te8Vinc row is the third record of the file, hence sequence 000003.
    EXPECT_EQ(v["NuSequencialRegistro"], "000003");
    EXPECT_EQ(v["AnBase"], "2009");
    EXPECT_EQ(v["CoCgcVinculado"], "00000000000000");
    EXPECT_EQ(v["InInscrEstabelecimento"], "1");
    EXPECT_EQ(v["NoEmpregado"], "JOSE DOS SANTOS");
    EXPECT_EQ(v["TxtNacionalidade"], "Brasileira");
    EXPECT_EQ(v["TxtInstrucao"], "Médio completo");
    EXPECT_EQ(v["TxtRaca"], "Parda");
    EXPECT_EQ(v["TxtAdmisao"], "Reemprego");
    EXPECT_EQ(v["TxtCBO"], "Auxiliar de escritório");
    EXPECT_EQ(v["TxtSalario"], "Mensal");
    EXPECT_EQ(v["TxtVinculo"], "Trabalhador urbano vinculado a empregador pessoa jurídica");
    EXPECT_EQ(v["TxtDesligamento"], "Não desligado");
    EXPECT_EQ(v["NoMunicipioTrabalho"], "SAO PAULO");
    EXPECT_EQ(v["SgUfTrabalho"], "SP");
    EXPECT_EQ(v["VaMarcoEmpregado"], "000150000");
    EXPECT_EQ(v["QtDiasAfas"], "028");
    EXPECT_EQ(v["HoTrabalhadasMarco"], "010");
    EXPECT_EQ(v["VaGlobalSindical"], "00005000");
    EXPECT_EQ(v["InSindicalizadoVinculo"], "1");
    EXPECT_EQ(v["InAlvaraEmpregado"], "2");
    EXPECT_EQ(v["TxUsoEmpregado"], "MATRICULA 7");
    // The second employee was built as a foreigner, which is also why the establishment row counts
    // one foreigner.
    EXPECT_EQ(vinc[1]["TxtNacionalidade"], "Estrangeiro");
}

// Records back to back, or followed by one or two line-end characters: the first record
// decides, and every record must repeat it.
class FimDeLinhaTest : public AnaliseFixture, public ::testing::TestWithParam<std::string> {};

TEST_P(FimDeLinhaTest, LidoComOComprimentoEfetivoDoPrimeiroRegistro) {
    // GetParam() is the line end appended after every record; the empty string puts the records
    // back to back.
    std::string bytes = comVinculos().bytes(GetParam());
    // Six records of 550 bytes plus the ending, e.g. "\r\n" gives 6 × 552 = 3312 bytes.
    EXPECT_EQ(bytes.size(), 6 * (550 + GetParam().size()));
    ASSERT_EQ(analisa(bytes), rs::Correta) << ::testing::PrintToString(erros());
    EXPECT_EQ(tipo1, 2);
    EXPECT_EQ(tipo2, 2);
    EXPECT_EQ(linhas("te8Vinc").size(), 2u);
}

// Names are taken by index, so they must stay in the same order as the values in
// INSTANTIATE_TEST_SUITE_P; each number is the effective record length, 550 plus the ending.
std::string nomeDoPadrao(const ::testing::TestParamInfo<std::string>& info) {
    static const char* const nomes[] = {"Nenhum550", "LF551", "CR551", "CRLF552", "LFCR552"};
    return nomes[info.index];
}

INSTANTIATE_TEST_SUITE_P(Padroes, FimDeLinhaTest, ::testing::Values("", "\n", "\r", "\r\n", "\n\r"), nomeDoPadrao);

TEST_F(AnaliseEstruturaTest, LfCrDepoisDeUmInicioCrLf) {
    Declaracao d = comVinculos();
    std::string bytes;
    // Every record ends with CR LF except the third (index 2), which gets LF CR. The first record
    // fixed CR LF as the ending, so the third one breaks the rule.
    for (size_t i = 0; i < d.registros.size(); ++i) bytes += d.registros[i] + (i == 2 ? "\n\r" : "\r\n");
    EXPECT_EQ(analisa(bytes), rs::ErroEstrutura);
    // The fault names the record whose ending differs, at position 551 (the first byte after the
    // 550-byte body), and shows the two bytes in hex.
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1900", "000003", kA00, "5", "551", "0A0D(hexadecimal)"}}));
    esperaSemTabelasDeTrabalho();
}

TEST_F(AnaliseEstruturaTest, EstabelecimentoRepetidoNaoAdjacenteMostraOAnterior) {
    Declaracao d;
    // Establishments A, B, A: the repeat is not adjacent, yet the fault still points back at the
    // earlier A (000002) as well as the repeat (000004).
    d.cabecalho().estabelecimento(kCnpjA).estabelecimento(kCnpjB).estabelecimento(kCnpjA).fechamento();
    EXPECT_EQ(analisa(d.bytes()), rs::ErroEstrutura);
    EXPECT_EQ(erros(),
              (std::vector<LinhaErro>{{"1910", "000002", kA00, "1", "", "1"}, {"1910", "000004", kA00, "1", "", "1"}}));
    esperaSemTabelasDeTrabalho();
}

TEST_F(AnaliseEstruturaTest, EstabelecimentoComEmpregadosSeguidoDoFechamento) {
    Declaracao d;
    // A false third argument declares an establishment with employees, as in comVinculos. Going
    // straight to the trailer is a fault reported on both records.
    d.cabecalho().estabelecimento(kCnpjA, "00", false).fechamento();
    EXPECT_EQ(analisa(d.bytes()), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1915", "000002", kA00, "1", "", "1"},
                                               {"1915", "000002", kA00, "2", "", "0"},
                                               {"1915", "000003", kA00, "1", "", "9"}}));
}

TEST_F(AnaliseEstruturaTest, ContagemDeVinculosDoFechamentoErradaPorUm) {
    Declaracao d;
    d.cabecalho().estabelecimento(kCnpjA, "00", false).vinculo().fechamento();
    // Overwrites the trailer's employee count at position 30 with 2 while only one employee record
    // exists.
    d.poe(3, 30, "000002");
    EXPECT_EQ(analisa(d.bytes()), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1920", "000004", kA00, "1", "", "9"},
                                               {"1920", "000004", kA00, "3", "", "000002"},
                                               {"1920", "000004", kA00, "7", "", "1"}}));
    // tipo2 still counts the one employee actually read, even though the trailer disagrees.
    EXPECT_EQ(tipo2, 1);
}

TEST_F(AnaliseEstruturaTest, UmCtrlZDepoisDoFechamentoEAceito) {
    // A single Ctrl-Z after the trailer is taken as the end of the file, and the rows are still
    // loaded.
    EXPECT_EQ(analisa(Declaracao::limpa().bytes() + "\x1A"), rs::Correta);
    EXPECT_EQ(linhas("te8Emp").size(), 1u);
}

TEST_F(AnaliseEstruturaTest, DoisFechamentosSaoRecusados) {
    Declaracao d = Declaracao::limpa();
    d.fechamento();
    EXPECT_EQ(analisa(d.bytes()), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1903", "000003", kA00, "1", "", "9"},
                                               {"1903", "000004", kA00, "5", "1", "0"}}));
}

TEST_F(AnaliseEstruturaTest, NaoAPerguntaDeInterromperDeixaTerminar) {
    // The scripted screen asks to cancel; answering No lets the run continue to a normal result
    // with all rows written.
    ui.cancelaNaConsulta(2);
    ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Nao);
    EXPECT_EQ(analisa(comVinculos().bytes()), rs::Correta);
    EXPECT_EQ(linhas("te8Vinc").size(), 2u);
    EXPECT_EQ(tipo1, 2);
}

TEST_F(AnaliseEstruturaTest, SimAPerguntaDeInterromperApagaAsTabelas) {
    ui.cancelaNaConsulta(3);
    // Answering Yes ends the run as Interrompida and removes every work table, including te8Stru.
    ui.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
    EXPECT_EQ(analisa(comVinculos().bytes()), rs::Interrompida);
    esperaSemTabelasDeTrabalho();
    EXPECT_FALSE(existe("te8Stru"));
}

// The screen's cancel button calls Interrompe while the run lets events through.
TEST_F(AnaliseEstruturaTest, InterrompeChamadoDuranteAAnalise) {
    // Replaces the scripted event pump so that the fourth call cancels from inside the running
    // analysis, as a cancel button would.
    struct Tela : InteracaoRoteirizada {
        fileformat::TAnaliseEstrutura* analise = nullptr;
        int eventos = 0;
        void processaEventos() override {
            if (++eventos == 4) analise->Interrompe();
        }
    } tela;
    tela.analise = &analise;
    tela.espera(TipoDialogo::Informacao, "Deseja interromper?", Botao::Sim);
    // Writes the input by hand because Analisa is called directly with this custom screen instead
    // of through the analisa helper.
    std::ofstream(entrada(), std::ios::binary) << comVinculos().bytes();
    EXPECT_EQ(analise.Analisa(entrada(), "2009", false, false, tipo1, tipo2, pasta.caminho(), tela), rs::Interrompida);
    esperaSemTabelasDeTrabalho();
}

TEST_F(AnaliseEstruturaTest, FalhaNaCopiaTemResultadoProprio) {
    // Reading a missing input fails while copying it. The warning names the work-copy path built
    // from the R01TXZZZ- prefix in the folder.
    ui.esperaContendo(TipoDialogo::Aviso, "Ocorreu erro na cópia do arquivo " + (pasta / "R01TXZZZ-").string());
    rs r = analise.Analisa(pasta / "NAOEXISTE.DEC", "2009", false, false, tipo1, tipo2, pasta.caminho(), ui);
    EXPECT_EQ(r, rs::FalhaCopia);
    // FalhaCopia is not a result that counts as a loaded file.
    EXPECT_FALSE(tevora::fileformat::ArquivoCarregado(r));
    esperaSemTabelasDeTrabalho();
    EXPECT_FALSE(existe("te8Stru"));
}

// The first run fails, and the second must not see its te8Stru rows or its te8Emp row: only the
// second run's two establishments remain.
TEST_F(AnaliseEstruturaTest, UmaSegundaAnaliseRecomeca) {
    Declaracao d;
    d.cabecalho().estabelecimento(kCnpjA, "00", false).fechamento();
    EXPECT_EQ(analisa(d.bytes()), rs::ErroEstrutura);
    EXPECT_EQ(analisa(comVinculos().bytes()), rs::Correta);
    EXPECT_FALSE(existe("te8Stru"));
    EXPECT_EQ(linhas("te8Emp").size(), 2u);
}

// --- the previous year ------------------------------------------------------------------------

Declaracao anoAnterior() {
    // Declaracao(true) builds records in the previous year's layout, with base year 2008.
    Declaracao d(true);
    d.cabecalho().estabelecimento(kCnpjA, "00", false).vinculo().fechamento();
    return d;
}

TEST_F(AnaliseEstruturaTest, ArquivoDe2008ComOLayoutDe2009) {
    // The second argument to analisa marks an import; here it is combined with the current layout,
    // so the year at establishment position 295 is rejected.
    EXPECT_EQ(analisa(anoAnterior().bytes(), true), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1911", "000002", kA00, "5", "295", "2008"}}));
}

TEST_F(AnaliseEstruturaTest, ArquivoDe2009ComOLayoutDe2008) {
    // LayoutAnterior switches the expected year to 2008, so a 2009 file is now the one rejected.
    analise.LayoutAnterior = true;
    Declaracao d;
    d.cabecalho().estabelecimento().fechamento();
    EXPECT_EQ(analisa(d.bytes(), true), rs::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1911", "000002", kA00, "5", "295", "2009"}}));
}

TEST_F(AnaliseEstruturaTest, ArquivoDe2008ComOLayoutDe2008NaImportacao) {
    // On import with the older layout, fields the older records do not carry come out zeroed or
    // empty rather than read from the bytes.
    analise.LayoutAnterior = true;
    ASSERT_EQ(analisa(anoAnterior().bytes(), true), rs::Correta) << ::testing::PrintToString(erros());
    auto emp = linhas("te8Emp").at(0);
    EXPECT_EQ(emp["AnBase"], "2008");
    EXPECT_EQ(emp["NuVinculoPatMenor5"], "000000");
    EXPECT_EQ(emp["NuVinculoPatMaior5"], "000000");
    EXPECT_EQ(emp["PoServicoProprio"], "000");
    EXPECT_EQ(emp["PoCestaAlimento"], "000");
    EXPECT_EQ(emp["VaGlobalSindical"], "000000000");
    EXPECT_EQ(emp["CoCNPJSindical"], "00000000000000");
    EXPECT_EQ(emp["CoCNPJCentralizada"], "00000000000000");
    EXPECT_EQ(emp["InCentralizada"], "");
    EXPECT_EQ(emp["InAtividadeAnoBase"], "");
    EXPECT_EQ(emp["InSindicalizada"], "1"); // read from position 445
    EXPECT_EQ(emp["NuVinculosEstabelecimento"], "000001");
    EXPECT_EQ(linhas("te8Resp").at(0)["DaNascimentoRespArquivo"], "");

    auto v = linhas("te8Vinc").at(0);
    EXPECT_EQ(v["AnBase"], "2008");
    EXPECT_EQ(v["VaSalContratualEmpregado"], "000000000");
    EXPECT_EQ(v["VaMarcoEmpregado"], "000000000");
    EXPECT_EQ(v["Va13ParcelaFinalEmpregado"], "000000000");
    EXPECT_EQ(v["Me13ParcelaFinalEmpregado"], "00");
    EXPECT_EQ(v["VaGlobalSindical"], "00000000");
    EXPECT_EQ(v["InSindicalizadoVinculo"], "2");
    EXPECT_EQ(v["InDeficienteFisico"], "");
    EXPECT_EQ(v["CoDeficienteFisico"], "");
    EXPECT_EQ(v["CoMotivoPrimAfas"], "");
    EXPECT_EQ(v["QtDiasAfas"], "");
    EXPECT_EQ(v["HoTrabalhadasMarco"], "");
    EXPECT_EQ(v["CoCNPJSindical"], "");
    // Registration data stays.
    EXPECT_EQ(v["NoEmpregado"], "JOSE DOS SANTOS");
    EXPECT_EQ(v["CoCbo"], "411005");
    EXPECT_EQ(v["CoMunicipioTrabalho"], "3550308");
    EXPECT_EQ(v["InAlvaraEmpregado"], "2");
}

TEST_F(AnaliseEstruturaTest, ArquivoDe2008ForaDaImportacaoGuardaOsValores) {
    // Outside an import, the employee's amounts and days are kept; only the establishment's union
    // value is zeroed in both modes.
    analise.LayoutAnterior = true;
    ASSERT_EQ(analisa(anoAnterior().bytes(), false), rs::Correta);
    auto v = linhas("te8Vinc").at(0);
    EXPECT_EQ(v["VaMarcoEmpregado"], "000150000");
    EXPECT_EQ(v["QtDiasAfas"], "028");
    EXPECT_EQ(linhas("te8Emp").at(0)["VaGlobalSindical"], "000000000"); // establishments: always
}

// --- files of several read blocks ------------------------------------------------------------

Declaracao grande(int vinculos) {
    // 150 employees plus header, two establishments and trailer make 154 records.
    Declaracao d;
    d.cabecalho().estabelecimento(kCnpjA, "00", false);
    for (int i = 0; i < vinculos; ++i) d.vinculo();
    d.estabelecimento(kCnpjB).fechamento();
    return d;
}

TEST_F(AnaliseEstruturaTest, RegistrosQueCruzamOLimiteDosBlocos) {
    for (const char* fim : {"", "\r\n", "\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(fim)));
        std::string bytes = grande(150).bytes(fim);
        // 154 × 552 = 85008 bytes, more than two blocks of 32766, so records must be joined across
        // block boundaries.
        ASSERT_GT(bytes.size(), 2u * 32766);
        ASSERT_EQ(analisa(bytes), fileformat::ResultadoAnalise::Correta) << ::testing::PrintToString(erros());
        EXPECT_EQ(tipo2, 150);
        EXPECT_EQ(linhas("te8Emp").at(0)["NuVinculosEstabelecimento"], "000150");
    }
}

TEST_F(AnaliseEstruturaTest, DadosDepoisDoFechamentoAindaNaoLidos) {
    Declaracao d = grande(150);
    Declaracao inicio;
    inicio.cabecalho().estabelecimento(kCnpjA, "00", false).vinculo().fechamento();
    // Four records, a Ctrl-Z, and then the large file from its fifth record on (4 × 552 bytes
    // skipped). Data after the Ctrl-Z turns it into a fault at sequence 000005.
    std::string bytes = inicio.bytes() + std::string(1, '\x1A') + d.bytes().substr(4 * 552);
    EXPECT_EQ(analisa(bytes), fileformat::ResultadoAnalise::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1903", "000004", kA00, "1", "", "9"},
                                               {"1903", "000005", "5112223330001810", "5", "1", "1A(hexadecimal)"}}));
}

TEST_F(AnaliseEstruturaTest, UltimoRegistroIncompletoDeUmArquivoGrande) {
    std::string bytes = grande(150).bytes();
    // Dropping 3 bytes leaves the trailer (000154) with 549 of the expected 552 bytes; both
    // numbers appear in the fault rows.
    bytes.resize(bytes.size() - 3);
    EXPECT_EQ(analisa(bytes), fileformat::ResultadoAnalise::ErroEstrutura);
    EXPECT_EQ(erros(), (std::vector<LinhaErro>{{"1904", "000154", kB00, "9", "", "552"},
                                               {"1904", "000154", kB00, "A", "", "549"}}));
}

// --- work copies --------------------------------------------------------------------------------

TEST_F(AnaliseEstruturaTest, CopiaDeTrabalhoDeNomeProprioNaoApagaADeOutraExecucao) {
    // A work copy of another run that is still going on must survive this run.
    std::ofstream(pasta / "R01TXZZZ-outra.$$$") << "de outra execução";
    // The fixed work-copy name and another prefixed copy stand in for a second run that is still
    // going on; this run must not delete either one.
    std::ofstream(pasta / fileformat::kCopiaDeTrabalho) << "de outra execução";
    EXPECT_EQ(analisa(comVinculos().bytes()), rs::Correta);
    EXPECT_TRUE(std::filesystem::exists(pasta / "R01TXZZZ-outra.$$$"));
    EXPECT_TRUE(std::filesystem::exists(pasta / fileformat::kCopiaDeTrabalho));
}

TEST_F(AnaliseEstruturaTest, CopiasAbandonadasRemovidasSoAsDaAnalise) {
    for (const char* nome : {"R01TXZZZ-a1b2c3.$$$", "R01TXZZZ.$$$", "R01TXZZZ-curto.$$$", "outro.$$$"})
        std::ofstream(pasta / nome) << "x";
    // Of the four files, only the two shown removed count; the -curto copy and a name without the
    // prefix are kept.
    EXPECT_EQ(fileformat::RemoveCopiasAbandonadas(pasta.caminho()), 2);
    EXPECT_FALSE(std::filesystem::exists(pasta / "R01TXZZZ-a1b2c3.$$$"));
    EXPECT_FALSE(std::filesystem::exists(pasta / "R01TXZZZ.$$$"));
    EXPECT_TRUE(std::filesystem::exists(pasta / "R01TXZZZ-curto.$$$"));
    EXPECT_TRUE(std::filesystem::exists(pasta / "outro.$$$"));
}
