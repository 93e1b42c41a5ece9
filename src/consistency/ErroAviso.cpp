#include "consistency/ErroAviso.h"

#include "store/Registro.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tevora::consistencia {

namespace {
// Rows waiting in memory before they go to the table in one transaction.
constexpr size_t kLote = 20000;
// Rows handed to the table at once.
constexpr size_t kGrupo = 64;

// Sequencial keeps six digits: past 999,999 the count starts over.
void seisDigitos(long n, std::string& s) {
    n %= 1000000;
    s.assign(6, '0');
    for (size_t i = 6; i-- > 0 && n > 0; n /= 10) s[i] = static_cast<char>('0' + n % 10);
}
} // namespace

GravadorErroAviso::~GravadorErroAviso() {
    // Rows written before a failure stay: what was found is still worth reading.
    try {
        termina();
    } catch (...) {
    }
}

void GravadorErroAviso::inicia() {
    pendentes_.clear();
    usadas_ = 0;
    tabela_.reset();
    escritas_ = 0;
    erro_ = aviso_ = false;
    if (banco_.existeTabela(kTabelaErroAviso)) banco_.apagaTabela(kTabelaErroAviso);
    banco_.criaTabela(kTabelaErroAviso);
    tabela_.emplace(banco_.abre(kTabelaErroAviso));
}

void GravadorErroAviso::termina() {
    descarrega();
    if (tabela_ && escritas_ == 0) {
        tabela_.reset();
        banco_.apagaTabela(kTabelaErroAviso);
    }
    tabela_.reset();
}

LinhaErroAviso& GravadorErroAviso::novaLinha(bool erro) {
    if (usadas_ >= kLote) descarrega();
    (erro ? erro_ : aviso_) = true;
    if (usadas_ == pendentes_.size()) pendentes_.emplace_back();
    LinhaErroAviso& l = pendentes_[usadas_++];
    l.errwar = erro ? "err" : "war";
    seisDigitos(contador_.proximo(), l.Sequencial);
    return l;
}

void GravadorErroAviso::descarrega() {
    if (usadas_ == 0 || !tabela_) return;
    store::Tabela& t = *tabela_;
    static const char* nomes[] = {"errwar",     "inscricao",   "tipoinscricao", "prefixo",     "tiporegistro",
                                  "retorno",    "razaosocial", "copispasep",    "noempregado", "DaAdmissao",
                                  "usoempresa", "lbl",         "Conteudo",      "Sequencial",  "CoCgcVinculado"};
    std::vector<store::Registro> grupo(kGrupo, t.novo());
    size_t posicoes[15];
    for (size_t i = 0; i < 15; ++i) posicoes[i] = grupo[0].posicao(nomes[i]);
    store::Transacao tx(banco_);
    for (size_t inicio = 0; inicio < usadas_; inicio += kGrupo) {
        const size_t n = std::min(kGrupo, usadas_ - inicio);
        for (size_t k = 0; k < n; ++k) {
            LinhaErroAviso& l = pendentes_[inicio + k];
            std::string* v[] = {&l.errwar,     &l.inscricao,   &l.tipoinscricao, &l.prefixo,     &l.tiporegistro,
                                &l.retorno,    &l.razaosocial, &l.copispasep,    &l.noempregado, &l.DaAdmissao,
                                &l.usoempresa, &l.lbl,         &l.Conteudo,      &l.Sequencial,  &l.CoCgcVinculado};
            // The texts change places with the row's, not copied: every field of a queued row is
            // set again when it is reused.
            for (size_t i = 0; i < 15; ++i) grupo[k].bufferDoValor(posicoes[i]).swap(*v[i]);
        }
        t.insereVarias(std::span<const store::Registro>(grupo.data(), n));
    }
    tx.confirma();
    escritas_ += static_cast<long>(usadas_);
    usadas_ = 0;
}

} // namespace tevora::consistencia
