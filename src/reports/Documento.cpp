/*
 * Builds report blocks and serves them through two block sources. Each static maker returns one
 * block: content blocks take one element through the mais chain, while table start and end, page
 * context and page break blocks carry only their type and data. ListaBlocos hands out copies of a
 * vector built in advance. FonteGerada pulls batches from its gera callback into a queue, hands
 * them out by move, and calls inicio again on reinicia.
 */
#include "reports/Documento.h"

namespace tevora::relatorios {

Bloco Bloco::titulo(std::string texto) { return Bloco{}.maisTitulo(std::move(texto)); }

Bloco Bloco::campos(std::vector<Celula> celulas) { return Bloco{}.maisCampos(std::move(celulas)); }

Bloco Bloco::linha(std::vector<std::string> valores, bool destaque) {
    Elemento e;
    e.tipo = TipoElemento::Linha;
    e.valores = std::move(valores);
    e.destaque = destaque;
    return Bloco{}.mais(std::move(e));
}

Bloco Bloco::texto(std::string texto, bool destaque) { return Bloco{}.maisTexto(std::move(texto), destaque); }

Bloco Bloco::tabela(std::vector<ColunaTabela> colunas) {
    Bloco b;
    b.tipo = TipoBloco::InicioTabela;
    b.colunas = std::move(colunas);
    return b;
}

Bloco Bloco::fimTabela() {
    Bloco b;
    b.tipo = TipoBloco::FimTabela;
    return b;
}

Bloco Bloco::contextoDePagina(std::string texto) {
    Bloco b;
    b.tipo = TipoBloco::Contexto;
    b.contexto = std::move(texto);
    return b;
}

Bloco Bloco::quebra() {
    Bloco b;
    b.tipo = TipoBloco::Quebra;
    return b;
}

Bloco& Bloco::mais(Elemento e) {
    elementos.push_back(std::move(e));
    return *this;
}

Bloco& Bloco::maisCampos(std::vector<Celula> celulas) {
    Elemento e;
    e.tipo = TipoElemento::Campos;
    e.celulas = std::move(celulas);
    return mais(std::move(e));
}

Bloco& Bloco::maisTitulo(std::string texto) {
    Elemento e;
    e.tipo = TipoElemento::Titulo;
    e.texto = std::move(texto);
    return mais(std::move(e));
}

Bloco& Bloco::maisTexto(std::string texto, bool destaque) {
    Elemento e;
    e.tipo = TipoElemento::Texto;
    e.texto = std::move(texto);
    e.destaque = destaque;
    return mais(std::move(e));
}

Bloco& Bloco::maisEspaco() {
    Elemento e;
    e.tipo = TipoElemento::Espaco;
    return mais(std::move(e));
}

bool ListaBlocos::proximo(Bloco& bloco) {
    if (i_ >= blocos_.size()) return false;
    // A copy, so the list can be read again after reinicia.
    bloco = blocos_[i_++];
    return true;
}

// The queue and the end flag are reset before inicio_, so the next proximo asks gera afresh.
void FonteGerada::reinicia() {
    fila_.clear();
    i_ = 0;
    fim_ = false;
    inicio_();
}

bool FonteGerada::proximo(Bloco& bloco) {
    // The loop skips batches that come back empty while gera still returns true. Blocks filled by
    // the call that returns false are still served: a last call filling 2 blocks gives those 2,
    // then false.
    while (i_ >= fila_.size()) {
        if (fim_) return false;
        fila_.clear();
        i_ = 0;
        fim_ = !gera_(fila_);
    }
    bloco = std::move(fila_[i_++]);
    return true;
}

} // namespace tevora::relatorios
