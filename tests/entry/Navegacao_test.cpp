/*
 * Tests of the paged lists the entry screens browse. ListaEstabelecimentos and ListaEmpregados
 * return a ListaPorIndice that is read in windows with proximas until fim. FiltroLista narrows
 * them by number prefix, name prefix and a set of initial letters. A mark taken before a window
 * lets that window be read again and the list go on from it. grava inserts the establishments, and
 * the bonds of the first one, in one transaction, and le drains a list. The rest covers
 * AnoListado, deleting bonds without a PIS, and judging the inscription type when an establishment
 * is opened.
 */
#include "entry/Navegacao.h"
#include "maintenance/ManutencaoFixture.h"

namespace tevora::teste {
namespace {

using namespace entrada;

// A CEI (valid only as CEI) as stored: "00" and its twelve digits.
const std::string kCei14 = "00492605249129";

class Navegacao : public ManutencaoFixture {
protected:
    // One establishment row; the linked CEI defaults to fourteen zeros.
    struct E {
        std::string ano, inscricao, prefixo, tipo, nome, vinculado = "00000000000000";
    };
    // One bond; the linked CEI defaults to fourteen zeros and the inscription type to "1".
    struct V {
        std::string pis, nome, vinculado = "00000000000000", tipo = "1";
    };
    // Establishments and the bonds of the first one, in one transaction.
    void grava(const std::vector<E>& estabs, const std::vector<V>& vinculos = {}) {
        store::Tabela emp = banco().abre("BD8EMP");
        store::Tabela vinc = banco().abre("BD8VINC");
        store::Transacao t(banco(), {"BD8EMP", "BD8VINC"});
        for (const auto& e : estabs) {
            store::Registro r = emp.novo();
            r.define("AnBase", e.ano);
            r.define("CoCgcCeiEstabelecimento", e.inscricao);
            r.define("NuPrefixoEstabelecimento", e.prefixo);
            r.define("InInscrEstabelecimento", e.tipo);
            r.define("NoRazaoEstabelecimento", e.nome);
            r.define("CoCgcVinculado", e.vinculado);
            emp.insere(r);
        }
        int seq = 0;
        for (const auto& v : vinculos) {
            store::Registro r = vinc.novo();
            // Every bond goes under estabs[0], so a call with bonds needs at least one
            // establishment.
            r.define("AnBase", estabs[0].ano);
            r.define("CoCgcCeiEstabelecimento", estabs[0].inscricao);
            r.define("NuPrefixoEstabelecimento", estabs[0].prefixo);
            r.define("CoPisPasepEmpregado", v.pis);
            r.define("NoEmpregado", v.nome);
            r.define("DaAdmissaoEmpregado", "01022009");
            // Five-digit zero-padded sequence: seq 1 gives "100001", and dropping the first
            // character leaves "00001".
            r.define("NuSequencialRegistro", std::to_string(100000 + ++seq).substr(1));
            r.define("CoCgcVinculado", v.vinculado);
            r.define("InInscrEstabelecimento", v.tipo);
            vinc.insere(r);
        }
        t.confirma();
    }
    // Reads the 2009 row of the inscription and prefix. The test must have written that row
    // before.
    store::Registro estab(const std::string& inscricao, const std::string& prefixo = "00") {
        store::Tabela emp = banco().abre("BD8EMP");
        return *emp.busca({"2009", inscricao, prefixo});
    }
    // Everything a list gives, read in windows of `janela` rows, as "column" values.
    static std::vector<std::string> le(ListaPorIndice lista, const char* coluna, int janela = 2) {
        std::vector<std::string> r;
        while (!lista.fim())
            for (const auto& reg : lista.proximas(janela)) r.push_back(reg[coluna]);
        return r;
    }
};

// With no filter only 2009 rows come back, VERA of 2010 is left out, and the order follows the
// stored inscription, then the prefix. "4926" finds the CEI by its displayed twelve digits. "11"
// together with letters "VW" keeps only VIVA.
TEST_F(Navegacao, EstabelecimentosPorNumeroNomeELetra) {
    grava({{"2009", kCnpjA, "00", "1", "ALFA"},
           {"2009", kCnpjA, "01", "1", "VIVA"},
           {"2009", kCnpjB, "00", "1", "WAVE"},
           {"2009", kCei14, "00", "3", "XIS"},
           {"2009", "00123456000100", "00", "1", "ZERO"},
           {"2010", kCnpjC, "00", "1", "VERA"}});
    struct Caso {
        FiltroLista filtro;
        std::vector<std::string> nomes;
    };
    for (const Caso& c : {
             Caso{{}, {"ZERO", "XIS", "ALFA", "VIVA", "WAVE"}},
             // the CEI's twelve digits, typed as the user sees them
             Caso{{"4926", "", ""}, {"XIS"}},
             // a CNPJ beginning with the "00" of a stored CEI is still a CNPJ
             Caso{{"0049", "", ""}, {}},
             Caso{{"00123", "", ""}, {"ZERO"}},
             Caso{{"11222", "", ""}, {"ALFA", "VIVA"}},
             Caso{{"", "VI", ""}, {"VIVA"}},
             Caso{{"", "", "VW"}, {"VIVA", "WAVE"}},
             Caso{{"", "", "X"}, {"XIS"}},
             Caso{{"11", "", "VW"}, {"VIVA"}},
         }) {
        SCOPED_TRACE(c.filtro.numero + "/" + c.filtro.nome + "/" + c.filtro.letras);
        EXPECT_EQ(c.nomes, le(ListaEstabelecimentos(banco(), "2009", c.filtro), "NoRazaoEstabelecimento"));
    }
}

TEST_F(Navegacao, JanelaLidaDeNovoAPartirDaSuaMarca) {
    // A typed "00111" looks in two stretches of the index, CNPJs and CEIs ("00" + "00111..."):
    // a mark holds where each of them stood.
    std::vector<E> estabs;
    for (int i = 1; i <= 5; ++i) {
        // CNPJs "0011100000000i" and CEIs "0000111000000i". The CEIs come first because "00001…"
        // sorts before "00111…", so the full list runs from "CEI 1" to "CNPJ 5".
        estabs.push_back({"2009", "0011100000000" + std::to_string(i), "00", "1", "CNPJ " + std::to_string(i)});
        estabs.push_back({"2009", "0000111000000" + std::to_string(i), "00", "3", "CEI " + std::to_string(i)});
    }
    estabs.push_back({"2009", "00111000000009", "00", "3", "FORA"}); // a CEI among the CNPJs
    grava(estabs);
    const FiltroLista filtro{"00111", "", ""};
    // FORA is left out: its stored number begins "00111", but its type is 3, so the expected count
    // is 10.
    const auto todos = le(ListaEstabelecimentos(banco(), "2009", filtro), "NoRazaoEstabelecimento", 100);
    ASSERT_EQ(10u, todos.size());
    EXPECT_EQ("CEI 1", todos.front());
    EXPECT_EQ("CNPJ 5", todos.back());

    auto nomes = [](const std::vector<store::Registro>& linhas) {
        std::vector<std::string> r;
        for (const auto& l : linhas) r.push_back(l["NoRazaoEstabelecimento"]);
        return r;
    };
    // Windows of 1, 3 and 4 end at different places across the two stretches; 3 and 4 don't divide
    // 10.
    for (int janela : {1, 3, 4}) {
        SCOPED_TRACE(janela);
        ListaPorIndice lista = ListaEstabelecimentos(banco(), "2009", filtro);
        std::vector<MarcaJanela> marcas;
        std::vector<std::vector<std::string>> janelas;
        std::vector<std::string> lidos;
        while (!lista.fim()) {
            marcas.push_back(*lista.marca());
            janelas.push_back(nomes(lista.proximas(janela)));
            lidos.insert(lidos.end(), janelas.back().begin(), janelas.back().end());
        }
        EXPECT_EQ(todos, lidos);
        // Back to each mark, the last first: the same window, and the list goes on from there.
        for (size_t i = marcas.size(); i-- > 0;) {
            lista.volta(marcas[i]);
            EXPECT_EQ(janelas[i], nomes(lista.proximas(janela))) << i;
        }
        // From the second mark the list runs to its end: everything after the first window.
        lista.volta(marcas[1]);
        std::vector<std::string> resto;
        while (!lista.fim())
            for (auto& n : nomes(lista.proximas(janela))) resto.push_back(n);
        EXPECT_EQ(std::vector<std::string>(todos.begin() + janela, todos.end()), resto);
    }
}

TEST_F(Navegacao, EmpregadosDoEstabelecimentoEmJanelas) {
    // The first five bonds are listed, in the order they were inserted. BRUNO has a blank linked
    // CEI and still shows. The bond with type "3" and the bond with another linked CEI don't.
    grava({{"2009", kCnpjA, "00", "1", "ALFA"}, {"2009", kCnpjA, "01", "1", "OUTRO"}},
          {{pis(1), "ANA"},
           {pis(2), "VITOR"},
           {pis(3), "WANDA"},
           {pis(4), "XAVIER"},
           {pis(5), "BRUNO", "", "1"},
           {pis(6), "OUTRO TIPO", "00000000000000", "3"},
           {pis(7), "OUTRO CEI", "00492605249129", "1"}});
    const store::Registro e = estab(kCnpjA);
    struct Caso {
        FiltroLista filtro;
        std::vector<std::string> nomes;
    };
    for (const Caso& c : {
             Caso{{}, {"ANA", "VITOR", "WANDA", "XAVIER", "BRUNO"}},
             Caso{{pis(3).substr(0, 10), "", ""}, {"WANDA"}},
             Caso{{"9", "", ""}, {}},
             Caso{{"", "WA", ""}, {"WANDA"}},
             Caso{{"", "", "VW"}, {"VITOR", "WANDA"}},
             Caso{{"", "", "X"}, {"XAVIER"}},
         }) {
        SCOPED_TRACE(c.filtro.numero + "/" + c.filtro.nome + "/" + c.filtro.letras);
        // Each filter is read in windows of 1, 2 and 100 and must give the same names.
        for (int janela : {1, 2, 100})
            EXPECT_EQ(c.nomes, le(ListaEmpregados(banco(), e, c.filtro), "NoEmpregado", janela));
    }
    // Another prefix of the same inscription has none.
    EXPECT_TRUE(le(ListaEmpregados(banco(), estab(kCnpjA, "01"), {}), "NoEmpregado").empty());
}

// With the flag true, AnoListado gives the following year only once that year has establishments.
// It gives nullopt while even 2009 has none. With the flag false it gives 2009.
TEST_F(Navegacao, AnoSeguinteSoQuandoTemEstabelecimentos) {
    EXPECT_EQ(std::nullopt, AnoListado(banco(), "2009", true));
    grava({{"2009", kCnpjA, "00", "1", "ALFA"}});
    EXPECT_EQ("2009", AnoListado(banco(), "2009", true));
    EXPECT_EQ("2009", AnoListado(banco(), "2009", false));
    grava({{"2010", kCnpjA, "00", "1", "ALFA"}});
    EXPECT_EQ("2010", AnoListado(banco(), "2009", true));
    EXPECT_EQ("2009", AnoListado(banco(), "2009", false));
}

// Deleting the bond with the empty PIS also recounts the establishment, to "000001".
TEST_F(Navegacao, VinculoSemPisExcluidoComARecontagem) {
    grava({{"2009", kCnpjA, "00", "1", "ALFA"}}, {{"", "SEM PIS"}, {pis(1), "ANA"}});
    const store::Registro e = estab(kCnpjA);
    ASSERT_TRUE(VinculoSemPis(banco(), e));
    ExcluiVinculoSemPis(banco(), e);
    EXPECT_FALSE(VinculoSemPis(banco(), e));
    EXPECT_EQ(std::vector<std::string>{"ANA"}, le(ListaEmpregados(banco(), e, {}), "NoEmpregado"));
    EXPECT_EQ("000001", estab(kCnpjA)["NuVinculosEstabelecimento"]);
}

// The repaired type is "" when the type fits the number. It is the other type when the number fits
// only that kind: a CNPJ with type "3" or "2" gives "1", and a CEI with "1" gives "3". It is "?"
// when the number is valid as both and the type is neither "1" nor "3". A wrong check digit gives
// "1002", and a one-digit prefix gives "1052".
TEST_F(Navegacao, AberturaJulgaInscricaoTipoEPrefixo) {
    struct Caso {
        std::string inscricao, tipo, prefixo, codigo, reparo;
    };
    for (const Caso& c : {Caso{kCnpjA, "1", "00", "0000", ""}, Caso{kCnpjA, "3", "00", "0000", "1"},
                          Caso{kCei14, "1", "00", "0000", "3"}, Caso{kCnpjECei, "3", "00", "0000", ""},
                          Caso{kCnpjECei, "2", "00", "0000", "?"}, Caso{kCnpjECei, "", "00", "0000", "?"},
                          Caso{kCnpjA, "2", "00", "0000", "1"}, Caso{"11222333000182", "1", "00", "1002", ""},
                          Caso{kCnpjA, "1", "0", "1052", ""}}) {
        SCOPED_TRACE(c.inscricao + "/" + c.tipo + "/" + c.prefixo);
        store::Registro r = banco().abre("BD8EMP").novo();
        r.define("CoCgcCeiEstabelecimento", c.inscricao);
        r.define("InInscrEstabelecimento", c.tipo);
        r.define("NuPrefixoEstabelecimento", c.prefixo);
        auto a = JulgaAberturaEstabelecimento(r);
        EXPECT_EQ(c.codigo, a.codigo);
        EXPECT_EQ(c.reparo, a.tipoReparado);
    }
    grava({{"2009", kCnpjA, "00", "3", "ALFA"}});
    store::Registro e = estab(kCnpjA);
    // ReparaTipoInscricao changes both the Registro passed in and the stored row.
    ReparaTipoInscricao(banco(), e, "1");
    EXPECT_EQ("1", e["InInscrEstabelecimento"]);
    EXPECT_EQ("1", estab(kCnpjA)["InInscrEstabelecimento"]);
}

} // namespace
} // namespace tevora::teste
