/*
 * Reads, counts, saves and deletes establishment rows in BD8EMP and keeps the bonds in BD8VINC in
 * step with them. Each routine first builds a store::Liberacao, so the tables it opens are let go
 * when it returns. GravaEstabelecimento is the main path: inside one transaction over both tables
 * it drops the bonds when asked, recounts the remaining ones into the row, posts the row and
 * passes a changed linked CEI down to the bonds. AvisosEntrePrefixos reads the other prefixes of
 * the same inscription and turns their differing values into warnings.
 */
#include "entry/DadosEstabelecimento.h"

#include "entry/Contagens.h"
#include "store/Consulta.h"
#include "store/Tabela.h"

#include <set>
#include <tuple>

namespace tevora::entrada {

using namespace validacao;

ChaveEstab ChaveDe(const store::Registro& emp) {
    return {emp["AnBase"], emp["CoCgcCeiEstabelecimento"], emp["NuPrefixoEstabelecimento"]};
}

std::optional<store::Registro> LeEstabelecimento(store::Banco& banco, const ChaveEstab& c) {
    store::Liberacao libera{banco};
    return banco.abre("BD8EMP").busca(c.chave());
}

std::int64_t QuantosVinculos(store::Banco& banco, const ChaveEstab& c) {
    store::Liberacao libera{banco};
    return banco.abre("BD8VINC").conta(c.chave());
}

bool HaEstabelecimentos(store::Banco& banco) {
    store::Liberacao libera{banco};
    return banco.abre("BD8EMP").conta() > 0;
}

void GravaEstabelecimento(store::Banco& banco, store::Registro& emp, const OpcoesGravacao& opcoes) {
    store::Liberacao libera{banco};
    const ChaveEstab c = ChaveDe(emp);
    store::Tabela tabela = banco.abre("BD8EMP");
    // The table is opened before the transaction starts, and nothing is kept until confirma at the
    // end.
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    if (opcoes.apagaVinculos) {
        // COALESCE lets a NULL prefix match the empty prefix of the key.
        auto q = banco.consulta("DELETE FROM BD8VINC WHERE AnBase = ?1 AND CoCgcCeiEstabelecimento = ?2 AND "
                                "COALESCE(NuPrefixoEstabelecimento, '') = ?3");
        q.liga(1, c.anBase).liga(2, c.inscricao).liga(3, c.prefixo);
        q.executa();
    }
    // The count comes after the optional delete, so the counts stored in the row describe only the
    // bonds that remain.
    const ContagemVinculos contagem = ContaVinculos(banco, c.anBase, c.inscricao, c.prefixo);
    // For example, 37 bonds are stored as "000037" and 3 foreigners as "00003".
    emp.define("NuVinculosEstabelecimento", ZerosEsquerda(std::to_string(contagem.vinculos), 6));
    emp.define("NuEstrangeirosEstabelec", ZerosEsquerda(std::to_string(contagem.estrangeiros), 5));
    emp.define("InOpcaoAberta", "0");
    tabela.grava(emp);
    // The bonds are rewritten only when the linked CEI differs from the one loaded. Only bonds
    // with the row's inscription type are matched.
    if (emp["CoCgcVinculado"] != opcoes.ceiVinculadoCarregado) {
        auto q = banco.consulta("UPDATE BD8VINC SET CoCgcVinculado = ?1 WHERE AnBase = ?2 AND "
                                "CoCgcCeiEstabelecimento = ?3 AND InInscrEstabelecimento = ?4 AND "
                                "COALESCE(NuPrefixoEstabelecimento, '') = ?5");
        q.liga(1, emp["CoCgcVinculado"])
            .liga(2, c.anBase)
            .liga(3, c.inscricao)
            .liga(4, emp["InInscrEstabelecimento"])
            .liga(5, c.prefixo);
        q.executa();
    }
    t.confirma();
}

bool MarcaOpcaoAberta(store::Banco& banco, const ChaveEstab& c, std::string_view valor) {
    store::Liberacao libera{banco};
    store::Tabela emp = banco.abre("BD8EMP");
    // The row is read outside the transaction, which covers just the write. The function returns
    // false before any transaction is opened.
    auto r = emp.busca(c.chave());
    if (!r) return false;
    r->define("InOpcaoAberta", std::string(valor));
    store::Transacao t(banco, {"BD8EMP"});
    emp.grava(*r);
    t.confirma();
    return true;
}

void ExcluiEstabelecimentoNovo(store::Banco& banco, const ChaveEstab& c) {
    store::Liberacao libera{banco};
    store::Tabela emp = banco.abre("BD8EMP");
    auto r = emp.busca(c.chave());
    // With no such row, nothing is opened or written.
    if (!r) return;
    store::Transacao t(banco, {"BD8EMP"});
    emp.apaga(*r);
    t.confirma();
}

std::vector<std::string> AvisosEntrePrefixos(store::Banco& banco, const ChaveEstab& c, std::string_view tipo,
                                             std::string_view ceiVinculado14, std::string_view razao,
                                             std::string_view natureza, std::string_view cnae) {
    store::Liberacao libera{banco};
    // Every prefix of the inscription is read, the current establishment's own stored row
    // included. DISTINCT leaves one row per combination of name, nature and CNAE.
    auto q = banco.consulta("SELECT DISTINCT NoRazaoEstabelecimento, CoNaturezaJuridica, CoCnae2 FROM BD8EMP "
                            "WHERE AnBase = ?1 AND CoCgcCeiEstabelecimento = ?2 AND InInscrEstabelecimento = ?3 AND "
                            "COALESCE(CoCgcVinculado, '') = ?4");
    q.liga(1, c.anBase).liga(2, c.inscricao).liga(3, std::string(tipo)).liga(4, std::string(ceiVinculado14));
    std::vector<std::tuple<std::string, std::string, std::string>> linhas;
    while (q.proxima()) linhas.emplace_back(q.texto(0), q.texto(1), q.texto(2));
    std::vector<std::string> avisos;
    // One combination means all prefixes already agree, so no warning is given.
    if (linhas.size() < 2) return avisos;
    bool razaoDada = false, naturezaDada = false, cnaeDado = false;
    // Each row raises at most one kind, the first field that differs in the order name, nature,
    // CNAE. For example, with the screen's name "A", a row (B, N, C) warns only on the name, even
    // if its nature also differs. The flags keep each message to one.
    for (const auto& [r, n, a] : linhas) {
        if (r != razao) {
            if (!razaoDada)
                avisos.push_back("Esta inscrição já esta cadastrada com outra Razão Social. Verificar qual a correta.");
            razaoDada = true;
        } else if (n != natureza) {
            if (!naturezaDada)
                avisos.push_back(
                    "Esta Inscrição já esta cadastrada com outra Natureza Jurídica. Verificar qual a correta.");
            naturezaDada = true;
        } else if (a != cnae) {
            if (!cnaeDado)
                avisos.push_back("Esta inscrição já esta cadastrada com outro CNAE. Verificar qual o correto.");
            cnaeDado = true;
        }
    }
    return avisos;
}

std::string NumeroSemZeros(std::string_view valor) {
    std::string t = Apara(valor);
    // For example, " 000120" gives "120", while "000000" gives an empty string.
    return SoZeros(t) ? std::string() : TiraZerosEsquerda(t);
}

bool EncerramentoAntecipado(std::string_view indicador, std::string_view data, std::string_view anBase) {
    // The date must have 8 characters; its last four are read as the year and compared with the
    // base year plus one. The indicator must be exactly "1".
    return indicador == "1" && data.size() == 8 && Numero(data.substr(4)) == Numero(anBase) + 1;
}

} // namespace tevora::entrada
