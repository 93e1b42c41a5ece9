/*
 * Lays out a report document as fixed-width plain-text pages. Paginador reads the document's block
 * source from its start and turns each block into lines. It opens a page whenever a block would
 * not fit, topping each page with the title block, the last context line and the heading of any
 * open table, then pads the page to full height and ends it with a "Página n de m" footer. The
 * footer needs the total, so EscreveTexto runs Paginador twice: once with no stream to count
 * pages, then again to write with that count. Widths are counted in UTF-8 characters, not bytes.
 */
#include "reports/TextoPlano.h"

#include <algorithm>
#include <sstream>

namespace tevora::relatorios {

namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so "ção" is 5 bytes but 3
// characters.
size_t caracteres(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `n` characters (UTF-8), blank-filled on the side the alignment leaves.
std::string ajusta(std::string_view s, size_t n, Alinhamento a) {
    // The scan stops at the lead byte of character n+1, so the cut never splits a multi-byte
    // sequence; with n or fewer characters corte stays at the full size.
    size_t total = 0, corte = s.size();
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (total == n) {
                corte = i;
                break;
            }
            ++total;
        }
    }
    std::string t(s.substr(0, corte));
    // For example, "ab" centred in 7 gives falta 5: 2 blanks before and 3 after. A string that
    // already fills the width gives falta 0.
    size_t falta = n - std::min(n, caracteres(t));
    if (a == Alinhamento::Direita) return std::string(falta, ' ') + t;
    if (a == Alinhamento::Centro) return std::string(falta / 2, ' ') + t + std::string(falta - falta / 2, ' ');
    return t + std::string(falta, ' ');
}

// Splits on whitespace and packs words greedily; a word wider than the line is put alone on its
// line, uncut. Empty or blank text still yields one empty line, so the block takes up a line.
std::vector<std::string> quebraPalavras(const std::string& texto, size_t largura) {
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    std::string palavra, atual;
    while (in >> palavra) {
        if (!atual.empty() && caracteres(atual) + 1 + caracteres(palavra) > largura) {
            linhas.push_back(atual);
            atual.clear();
        }
        atual += (atual.empty() ? "" : " ") + palavra;
    }
    if (!atual.empty() || linhas.empty()) linhas.push_back(atual);
    return linhas;
}

class Paginador {
public:
    Paginador(Documento& doc, std::ostream* out, int totalPaginas)
        : doc_(doc), out_(out), total_(totalPaginas), largura_(static_cast<size_t>(ColunasTexto(doc.orientacao))),
          altura_(LinhasTexto(doc.orientacao)) {}

    // reinicia lets the writing pass read the same blocks as the counting pass.
    int executa() {
        doc_.fonte->reinicia();
        Bloco b;
        while (doc_.fonte->proximo(b)) {
            switch (b.tipo) {
            case TipoBloco::InicioTabela:
                colunas_ = b.colunas;
                // On a fresh page the heading comes from novaPagina; otherwise it is printed in
                // place only if the heading, its rule and at least one row fit (3 lines), else the
                // table starts a new page.
                if (pagina_ == 0 || usadas_ + 3 > altura_)
                    novaPagina();
                else
                    poe(cabecalhoTabela());
                break;
            // Once the table ends, later pages stop repeating its heading.
            case TipoBloco::FimTabela: colunas_.clear(); break;
            // The context shows only in the headers of pages opened after this point, not on the
            // current page.
            case TipoBloco::Contexto: contexto_ = b.contexto; break;
            // The break is deferred until the next content block, so a break with nothing after it
            // adds no blank page.
            case TipoBloco::Quebra: quebraPendente_ = true; break;
            case TipoBloco::Conteudo: {
                auto linhas = linhasDe(b);
                // A content block is never split across pages; it moves whole to a new page when
                // it would pass the page height.
                if (pagina_ == 0 || quebraPendente_ || usadas_ + static_cast<int>(linhas.size()) > altura_)
                    novaPagina();
                quebraPendente_ = false;
                poe(linhas);
                break;
            }
            }
        }
        // An empty source still produces one page with header and footer.
        if (pagina_ == 0) novaPagina();
        fechaPagina();
        return pagina_;
    }

private:
    std::vector<std::string> cabecalhoTabela() const {
        if (colunas_.empty()) return {};
        std::vector<std::string> titulos;
        for (const auto& c : colunas_) titulos.push_back(c.titulo);
        return {linhaTabela(titulos), std::string(largura_, '-')};
    }

    // Widths are proportional to the weights, and the last column takes the remainder so they sum
    // exactly to the line width: weights 1 and 2 at 78 give 26 and 52. max(soma, 1) avoids a
    // division by zero when every weight is 0.
    std::vector<size_t> largurasColunas() const {
        int soma = 0;
        for (const auto& c : colunas_) soma += c.largura;
        std::vector<size_t> r;
        size_t usado = 0;
        for (size_t i = 0; i < colunas_.size(); ++i) {
            size_t w = i + 1 == colunas_.size() ? largura_ - usado
                                                : static_cast<size_t>(colunas_[i].largura) * largura_ /
                                                      static_cast<size_t>(std::max(soma, 1));
            r.push_back(w);
            usado += w;
        }
        return r;
    }

    std::string linhaTabela(const std::vector<std::string>& valores) const {
        auto w = largurasColunas();
        std::string r;
        for (size_t i = 0; i < colunas_.size(); ++i) {
            std::string v = i < valores.size() ? valores[i] : "";
            // Each cell gets w-1 characters plus a separating blank; a 1-wide column gets no
            // blank. Missing values print blank.
            r += ajusta(v, w[i] > 1 ? w[i] - 1 : w[i], colunas_[i].alinhamento) + (w[i] > 1 ? " " : "");
        }
        return r;
    }

    std::vector<std::string> linhasDe(const Bloco& b) const {
        std::vector<std::string> r;
        for (const auto& e : b.elementos) {
            switch (e.tipo) {
            case TipoElemento::Titulo:
                r.push_back("");
                // A title is a blank line, then "== text " padded to the line; the blanks after
                // the first size+4 bytes become '=', giving "== text ====…" across the page.
                r.push_back(ajusta("== " + e.texto + " ", largura_, Alinhamento::Esquerda));
                std::replace(r.back().begin() + static_cast<long>(std::min(r.back().size(), e.texto.size() + 4)),
                             r.back().end(), ' ', '=');
                break;
            case TipoElemento::Campos: {
                std::string linha;
                for (const auto& c : e.celulas) {
                    // Field widths are measured on a grid of kGradeCampos units, so a cell whose
                    // width equals kGradeCampos spans the whole line.
                    size_t w = static_cast<size_t>(c.largura) * largura_ / kGradeCampos;
                    linha += ajusta(c.rotulo + ": " + c.valor, w > 1 ? w - 1 : w, Alinhamento::Esquerda) + " ";
                }
                r.push_back(linha);
                break;
            }
            case TipoElemento::Linha: r.push_back(linhaTabela(e.valores)); break;
            case TipoElemento::Texto:
                for (auto& l : quebraPalavras(e.texto, largura_)) r.push_back(l);
                break;
            case TipoElemento::Espaco: r.push_back(""); break;
            }
        }
        return r;
    }

    // Closes the previous page before counting the new one.
    void novaPagina() {
        if (pagina_ > 0) fechaPagina();
        ++pagina_;
        usadas_ = 0;
        std::vector<std::string> topo{ajusta(doc_.titulo, largura_, Alinhamento::Centro)};
        for (const auto& s : doc_.subtitulo) topo.push_back(ajusta(s, largura_, Alinhamento::Centro));
        if (!contexto_.empty()) topo.push_back(contexto_);
        topo.push_back(std::string(largura_, '='));
        for (auto& l : cabecalhoTabela()) topo.push_back(l);
        poe(topo);
    }

    // Padding with blank lines keeps the footer at the same line on every page. The form feed goes
    // between pages but not after the last one.
    void fechaPagina() {
        while (usadas_ < altura_) poe({""});
        std::string rodape = "Página " + std::to_string(pagina_) + " de " + std::to_string(total_);
        if (out_) *out_ << ajusta(rodape, largura_, Alinhamento::Direita) << "\n";
        if (out_ && pagina_ < total_) *out_ << '\f';
    }

    // Trailing blanks are dropped from the output, but usadas_ advances even with no stream; that
    // is what makes the counting pass match the writing pass.
    void poe(const std::vector<std::string>& linhas) {
        for (const auto& l : linhas) {
            if (out_) {
                std::string t = l;
                while (!t.empty() && t.back() == ' ') t.pop_back();
                *out_ << t << "\n";
            }
            ++usadas_;
        }
    }

    Documento& doc_;
    std::ostream* out_;
    int total_;
    size_t largura_;
    int altura_;
    int pagina_ = 0, usadas_ = 0;
    bool quebraPendente_ = false;
    std::vector<ColunaTabela> colunas_;
    std::string contexto_;
};

} // namespace

// Portrait is 78 by 64; landscape is 112 by 42.
int ColunasTexto(Orientacao o) { return o == Orientacao::Retrato ? 78 : 112; }
int LinhasTexto(Orientacao o) { return o == Orientacao::Retrato ? 64 : 42; }

// The first pass writes nothing and only counts pages, so the second pass can print "de N" on
// every footer.
int EscreveTexto(Documento& doc, std::ostream& out) {
    int paginas = Paginador(doc, nullptr, 0).executa();
    return Paginador(doc, &out, paginas).executa();
}

} // namespace tevora::relatorios
