#include "consistency/ErroAviso.h"

#include "store/Registro.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace tevora::consistencia {

namespace {
// Rows waiting in memory before they go to the table in one transaction.
constexpr size_t kLote = 20000;

// te8ErrWa's columns, in the order of a queued row's fields.
constexpr size_t kCampos = 15;
const char* const kColunas[kCampos] = {"errwar",     "inscricao",   "tipoinscricao", "prefixo",     "tiporegistro",
                                       "retorno",    "razaosocial", "copispasep",    "noempregado", "DaAdmissao",
                                       "usoempresa", "lbl",         "Conteudo",      "Sequencial",  "CoCgcVinculado"};

// Sequencial keeps six digits: past 999,999 the count starts over.
void seisDigitos(long n, char (&s)[6]) {
    n %= 1000000;
    for (size_t i = 6; i-- > 0; n /= 10) s[i] = static_cast<char>('0' + n % 10);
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
    fila_.clear();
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

void GravadorErroAviso::acrescenta(bool erro, const LinhaErroAviso& l) {
    if (usadas_ >= kLote) descarrega();
    (erro ? erro_ : aviso_) = true;
    char sequencial[6];
    seisDigitos(contador_.proximo(), sequencial);
    const std::string_view campos[] = {erro ? "err" : "war", l.inscricao,
                                       l.tipoinscricao,      l.prefixo,
                                       l.tiporegistro,       l.retorno,
                                       l.razaosocial,        l.copispasep,
                                       l.noempregado,        l.DaAdmissao,
                                       l.usoempresa,         l.lbl,
                                       l.Conteudo,           std::string_view(sequencial, 6),
                                       l.CoCgcVinculado};
    for (std::string_view c : campos) {
        const auto n = static_cast<std::uint32_t>(c.size());
        fila_.append(reinterpret_cast<const char*>(&n), sizeof n);
        fila_.append(c);
    }
    ++usadas_;
}

void GravadorErroAviso::descarrega() {
    if (usadas_ == 0 || !tabela_) return;
    store::Tabela& t = *tabela_;
    // The same rows go to every statement, so what repeats from one group to the next (the kind,
    // the establishment, most of a bond's fields) is bound once.
    const size_t porGrupo = t.linhasPorInsercao();
    std::vector<store::Registro> grupo(porGrupo, t.novo());
    size_t posicoes[kCampos];
    for (size_t i = 0; i < kCampos; ++i) posicoes[i] = grupo[0].posicao(kColunas[i]);
    store::Transacao tx(banco_);
    const char* p = fila_.data();
    for (size_t inicio = 0; inicio < usadas_; inicio += porGrupo) {
        const size_t n = std::min(porGrupo, usadas_ - inicio);
        for (size_t k = 0; k < n; ++k)
            for (size_t i = 0; i < kCampos; ++i) {
                std::uint32_t tamanho;
                std::memcpy(&tamanho, p, sizeof tamanho);
                p += sizeof tamanho;
                grupo[k].copiaValor(posicoes[i], std::string_view(p, tamanho));
                p += tamanho;
            }
        t.insereVarias(std::span<const store::Registro>(grupo.data(), n));
    }
    tx.confirma();
    escritas_ += static_cast<long>(usadas_);
    usadas_ = 0;
    fila_.clear();
}

} // namespace tevora::consistencia
