/*
 * Builds the establishment lines for drop-down lists and reads the bond lines of one establishment
 * window by window. ListaVinculos keeps the order key and rid of the last line read; proximas
 * continues strictly after them, reinicia clears them, and fim turns true when a window comes back
 * short.
 */
#include "maintenance/Linhas.h"

#include "store/Consulta.h"
#include "store/Tabela.h"
#include "validation/Formatos.h"

namespace tevora::manutencao {

using namespace validacao;

std::string TextoLinhaEstabelecimento(std::string_view inscricao, std::string_view tipo, std::string_view prefixo,
                                      std::string_view razaoSocial) {
    // Padding the inscription to 18 characters puts the prefix after column 20, where
    // InscricaoDaLinha reads characters 1–18 back.
    return BrancosDireita(FormataInscricao(inscricao, tipo), 18) + "  " + std::string(prefixo) + "  " +
           std::string(razaoSocial);
}

std::vector<LinhaEstabelecimento> LinhasEstabelecimentos(store::Banco& banco, std::string_view anBase,
                                                         bool soComEmpregados) {
    std::vector<LinhaEstabelecimento> r;
    auto q = banco.consulta("SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                            "InInscrEstabelecimento FROM BD8EMP WHERE AnBase = ?1 AND "
                            "(?2 = 0 OR InKivoNegEstabelecimento = '0')");
    q.liga(1, std::string(anBase)).liga(2, soComEmpregados ? 1 : 0);
    while (q.proxima()) {
        // Aggregate order is texto, inscricao, prefixo, razaoSocial, tipo, so columns 0–3 land in
        // the last four fields and texto is filled next.
        LinhaEstabelecimento l{{}, q.texto(0), q.texto(1), q.texto(2), q.texto(3)};
        l.texto = TextoLinhaEstabelecimento(l.inscricao, l.tipo, l.prefixo, l.razaoSocial);
        r.push_back(std::move(l));
    }
    return r;
}

std::string InscricaoDaLinha(std::string_view texto) {
    std::string s;
    // Undoes the formatting of TextoLinhaEstabelecimento, so "00" restores a 14-digit form for a
    // 12-digit number.
    for (char c : Apara(Trecho(texto, 1, 18)))
        if (c != '.' && c != '/' && c != '-') s += c;
    return s.size() == 12 ? "00" + s : s;
}

std::string TextoLinhaVinculo(const LinhaVinculo& v, Ordem ordem) {
    if (ordem == Ordem::PisPasep) return FormataPis(v.pis) + "  " + FormataData(v.admissao) + "  " + v.nome;
    // The 52-character name keeps the PIS and date columns aligned in name order.
    return BrancosDireita(v.nome, 52) + "  " + FormataPis(v.pis) + "  " + FormataData(v.admissao);
}

ListaVinculos::ListaVinculos(store::Banco& banco, ChaveEstabelecimento estab, Ordem ordem)
    : banco_(banco), estab_(std::move(estab)), ordem_(ordem) {}

std::int64_t ListaVinculos::total() {
    // Counted afresh on each call, so it reflects deletions or moves made since the list was
    // built.
    store::Tabela vinc = banco_.abre("BD8VINC");
    return vinc.conta(estab_.chave());
}

void ListaVinculos::reinicia() {
    ultimaChave_.clear();
    // An empty key with rid -1 admits every row whose key is non-empty or whose rid exceeds -1.
    ultimoRid_ = -1;
    fim_ = false;
}

std::vector<LinhaVinculo> ListaVinculos::proximas(int n) {
    std::vector<LinhaVinculo> r;
    if (fim_) return r;
    // The order column, then the row id, make each line's place unique, so that a window
    // starts right after the last line of the one before.
    const char* coluna = ordem_ == Ordem::PisPasep ? "CoPisPasepEmpregado" : "NoEmpregado";
    // COALESCE makes null columns sort as ''. A null in the row-value comparison would make the
    // row fall out of every window.
    std::string ordem = std::string("COALESCE(") + coluna + ", '')";
    auto q = banco_.consulta("SELECT rid, " + ordem +
                             ", CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado "
                             "FROM BD8VINC WHERE AnBase = ?1 AND CoCgcCeiEstabelecimento = ?2 AND "
                             "NuPrefixoEstabelecimento = ?3 AND (" +
                             ordem +
                             ", rid) > (?4, ?5) "
                             "ORDER BY " +
                             ordem + ", rid LIMIT ?6");
    q.liga(1, estab_.anBase).liga(2, estab_.inscricao).liga(3, estab_.prefixo);
    // LIMIT ?6 is `n`. The window starts after the pair (last key, last rid) of the previous call.
    q.liga(4, ultimaChave_).liga(5, ultimoRid_).liga(6, n);
    while (q.proxima()) {
        ultimoRid_ = q.inteiro(0);
        ultimaChave_ = q.texto(1);
        r.push_back({q.texto(2), q.texto(3), q.texto(4)});
    }
    // With n = 64 and 130 bonds, the calls return 64, 64 and 2, and the third sets fim. With
    // exactly 128 bonds, a third call returns none and sets it.
    if (static_cast<int>(r.size()) < n) fim_ = true;
    return r;
}

} // namespace tevora::manutencao
