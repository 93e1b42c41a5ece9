/*
 * Walks the declaration to print, one row per call of proxima. reinicia opens the establishment
 * and bond tables, reads the responsible row and prepares a query by rid, and it must run before
 * proxima, which uses what it sets. abreEstabelecimento seeks each ticked establishment by base
 * year, inscription and prefix. proximoVinculo then hands out that establishment's bonds, either
 * straight from a key-order cursor (PIS/PASEP order in Total scope) or from rids that ordenados
 * sorted by the order column. In Parcial scope escolhido filters bonds against the ticked
 * employees.
 */
#include "reports/ConsultaDeclaracao.h"

#include "validation/Geral.h"

#include <algorithm>
#include <tuple>

namespace tevora::relatorios {

using validacao::Apara;
using validacao::BrancosDireita;

std::string TextoOrdem(Ordem ordem) {
    switch (ordem) {
    case Ordem::Pis: return "código PIS/PASEP";
    case Ordem::Nome: return "Nome do empregado";
    case Ordem::Uso: return "Para uso da empresa";
    }
    return {};
}

// A missing table gives an empty list rather than an error; percorre walks the rows whose key
// starts with the base year.
std::vector<store::Registro> EstabelecimentosDoAno(store::Banco& banco, const std::string& tabela,
                                                   const std::string& anoBase) {
    std::vector<store::Registro> r;
    if (!banco.existeTabela(tabela)) return r;
    store::Tabela t = banco.abre(tabela);
    auto c = t.percorre({anoBase});
    while (c.proximo()) r.push_back(c.registro());
    return r;
}

ConsultaDeclaracao::ConsultaDeclaracao(store::Banco& banco, SelecaoDeclaracao selecao)
    : banco_(banco), sel_(std::move(selecao)) {}

ConsultaDeclaracao::~ConsultaDeclaracao() = default;

void ConsultaDeclaracao::reinicia() {
    // The cursor and the query are dropped before the tables they read are closed and reopened.
    cursor_.reset();
    porRid_.reset();
    vinc_.reset();
    emp_.reset();
    emp_.emplace(banco_.abre(sel_.tabelaEstabelecimentos));
    vinc_.emplace(banco_.abre(sel_.tabelaVinculos));
    store::Tabela resp = banco_.abre(sel_.tabelaResponsavel);
    // The responsible row goes with every row; a store without one still lists its establishments.
    auto c = resp.percorreNatural();
    // With no responsible row a blank new row stands in, so the establishments are still listed.
    responsavel_ = c.proximo() ? c.registro() : resp.novo();
    std::string colunas;
    // Columns are listed in definition order, for example "A", "B", so leVinculo can copy the
    // result by position into a new row.
    for (const auto& col : vinc_->definicao().colunas)
        colunas += (colunas.empty() ? "" : ", ") + ("\"" + col.nome + "\"");
    porRid_ = std::make_unique<store::Consulta>(banco_,
                                                "SELECT " + colunas + " FROM \"" + vinc_->nome() + "\" WHERE rid = ?");
    proximoEstab_ = 0;
    emEstabelecimento_ = false;
}

// Total scope takes every bond. Parcial takes a bond whose PIS and admission date match a ticked
// employee. When the PIS is that literal, the stored name must also match: it is brought to 30
// characters and trimmed, as the list shows it.
bool ConsultaDeclaracao::escolhido(const store::Registro& v) const {
    if (!sel_.parcial) return true;
    for (const auto& e : sel_.empregados) {
        if (v["CoPisPasepEmpregado"] != e.pis || v["DaAdmissaoEmpregado"] != e.admissao) continue;
        if (e.pis == "00000000000" && Apara(BrancosDireita(v["NoEmpregado"], 30)) != Apara(e.nome)) continue;
        return true;
    }
    return false;
}

// The query is reset and rebound for each rid. When no row comes back, a blank row still carrying
// the rid is returned.
store::Registro ConsultaDeclaracao::leVinculo(std::int64_t rid) {
    porRid_->reinicia();
    porRid_->liga(1, store::Valor(rid));
    store::Registro r = vinc_->novo();
    if (porRid_->proxima())
        for (size_t i = 0; i < r.tamanho(); ++i) r.defineValor(i, porRid_->texto(static_cast<int>(i)));
    r.defineRid(rid);
    return r;
}

// The bonds of the current establishment in the order text's column; ties keep the key order.
std::vector<std::int64_t> ConsultaDeclaracao::ordenados() {
    std::vector<std::tuple<std::string, size_t, std::int64_t>> chaves;
    std::vector<std::string> prefixo{sel_.anoBase, estabelecimento_["CoCgcCeiEstabelecimento"],
                                     estabelecimento_["NuPrefixoEstabelecimento"]};
    auto varre = [&](const std::vector<std::string>& chave) {
        auto c = vinc_->percorre(chave);
        while (c.proximo()) {
            const auto& v = c.registro();
            if (!escolhido(v)) continue;
            const std::string& k = sel_.ordem == Ordem::Nome  ? v["NoEmpregado"]
                                   : sel_.ordem == Ordem::Uso ? v["TxUsoEmpregado"]
                                                              : v["CoPisPasepEmpregado"];
            chaves.emplace_back(k, chaves.size(), v.rid());
        }
    };
    if (sel_.parcial) {
        // A seek for each ticked employee: PIS/PASEP and admission date lead the rest of the key.
        std::vector<std::pair<std::string, std::string>> vistos;
        for (const auto& e : sel_.empregados) {
            if (std::find(vistos.begin(), vistos.end(), std::make_pair(e.pis, e.admissao)) != vistos.end()) continue;
            vistos.emplace_back(e.pis, e.admissao);
            auto chave = prefixo;
            chave.push_back(e.pis);
            chave.push_back(e.admissao);
            varre(chave);
        }
    } else {
        varre(prefixo);
    }
    std::sort(chaves.begin(), chaves.end());
    std::vector<std::int64_t> r;
    r.reserve(chaves.size());
    for (auto& k : chaves) r.push_back(std::get<2>(k));
    return r;
}

// proximoEstab_ advances before the seek, so a ticked establishment missing from the table is
// skipped and never retried. The count comes from vinc_->conta on the cursor path and from the
// sorted rids otherwise.
bool ConsultaDeclaracao::abreEstabelecimento() {
    while (proximoEstab_ < sel_.estabelecimentos.size()) {
        const auto& m = sel_.estabelecimentos[proximoEstab_++];
        auto e = emp_->busca({sel_.anoBase, m.inscricao, m.prefixo});
        if (!e) continue;
        estabelecimento_ = *e;
        cursor_.reset();
        rids_.clear();
        proximoRid_ = 0;
        if (sel_.ordem == Ordem::Pis && !sel_.parcial) {
            cursor_.emplace(vinc_->percorre({sel_.anoBase, m.inscricao, m.prefixo}));
            vinculosEstab_ = vinc_->conta({sel_.anoBase, m.inscricao, m.prefixo});
        } else {
            rids_ = ordenados();
            vinculosEstab_ = static_cast<std::int64_t>(rids_.size());
        }
        // "Parcial" lists an establishment only with a ticked employee's bond.
        if (sel_.parcial && rids_.empty()) continue;
        emEstabelecimento_ = true;
        vinculoJaDado_ = false;
        return true;
    }
    return false;
}

// cursor_ is set only for PIS order in Total scope; otherwise the bonds come from the sorted rids.
bool ConsultaDeclaracao::proximoVinculo() {
    if (cursor_) {
        if (!cursor_->proximo()) return false;
        vinculo_ = cursor_->registro();
        return true;
    }
    if (proximoRid_ >= rids_.size()) return false;
    vinculo_ = leVinculo(rids_[proximoRid_++]);
    return true;
}

// For example, E1 with bonds b1 and b2, then E2 with none, gives (E1, b1, new), (E1, b2), (E2, no
// bond, new), then false. A bondless establishment clears emEstabelecimento_ at once, so the next
// call opens the next establishment.
bool ConsultaDeclaracao::proxima() {
    for (;;) {
        if (!emEstabelecimento_) {
            if (!abreEstabelecimento()) return false;
            novoEstabelecimento_ = true;
            temVinculo_ = proximoVinculo();
            vinculoJaDado_ = true;
            if (!temVinculo_) emEstabelecimento_ = false; // the establishment alone, then the next
            return true;
        }
        novoEstabelecimento_ = false;
        if (proximoVinculo()) {
            temVinculo_ = true;
            return true;
        }
        // When an establishment's bonds run out, the loop opens the next establishment within the
        // same call.
        emEstabelecimento_ = false;
    }
}

} // namespace tevora::relatorios
