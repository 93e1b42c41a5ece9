/*
 * Lays a report's blocks out on A4 pages and paints them on a paged device. `Paginacao` makes one
 * pass over the report's block source, keeping the current height `y_` on the page. It opens new
 * pages with the title, subtitles, context line and a rule, and repeats the open table's header on
 * each new page. With no painter it only measures and counts pages. `ContaPaginas` runs the pass
 * that way, and `Renderiza` then runs it again with a painter, passing the count in for the
 * footer's "de M". Both passes use the same heights, so the page breaks fall in the same places.
 */
#include "reports/ui/Renderizador.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace tevora::relatorios::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QFont fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void preparaPagina(Documento& doc, QPagedPaintDevice& d) {
    // The 12 mm margins are set here. The pixel size of the rect inside them, at the device's
    // logical DPI, gives `largura_` and `altura_`, so every coordinate below is in device pixels.
    QPageLayout layout(QPageSize(QPageSize::A4),
                       doc.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    d.setPageLayout(layout);
}

// One pass over the report: places every block, and paints it when it has a painter.
class Paginacao {
public:
    // The font metrics are built against the device, so the measurements match what the device
    // will draw.
    Paginacao(Documento& doc, QPagedPaintDevice& d, QPainter* p, int total, const ProgressoPagina& progresso)
        : doc_(doc), dispositivo_(d), p_(p), total_(total), progresso_(progresso), corpo_(fonte(8)),
          corpoNegrito_(fonte(8, true)), rotulo_(fonte(6.5)), titulo_(fonte(13, true)), subtitulo_(fonte(8.5)),
          secao_(fonte(8.5, true)), rodape_(fonte(7)), mCorpo_(corpo_, &d), mNegrito_(corpoNegrito_, &d),
          mRotulo_(rotulo_, &d), mTitulo_(titulo_, &d), mSubtitulo_(subtitulo_, &d), mSecao_(secao_, &d),
          mRodape_(rodape_, &d) {
        QRect r = d.pageLayout().paintRectPixels(d.logicalDpiX());
        largura_ = r.width();
        altura_ = r.height();
        // The row height is 1.3 body-font heights. For example, a body font 10 px high gives
        // `linha_` = 13; most spacings below are fractions of it.
        linha_ = mCorpo_.height() * 1.3;
        alturaRodape_ = mRodape_.height() * 2.2;
    }

    int executa() {
        // The source is restarted, so the counting pass and the painting pass read the same blocks
        // from the start.
        doc_.fonte->reinicia();
        Bloco b;
        while (doc_.fonte->proximo(b)) {
            switch (b.tipo) {
            case TipoBloco::InicioTabela:
                colunas_ = b.colunas;
                // A table needs room for about three rows (header and two lines) below the current
                // height, or it starts on a new page. `novaPagina` draws the header itself,
                // because `colunas_` is already set.
                if (pagina_ == 0 || quebraPendente_ || y_ + 3 * linha_ > limite())
                    novaPagina();
                else
                    cabecalhoTabela();
                quebraPendente_ = false;
                break;
            case TipoBloco::FimTabela:
                // Clearing the columns stops later pages from repeating the header of a table that
                // has ended.
                colunas_.clear();
                y_ += linha_ * 0.4;
                break;
            case TipoBloco::Contexto: contexto_ = q(b.contexto); break;
            // A break is only recorded here. It takes effect at the next table or block, so a
            // break at the end of the report adds no blank page.
            case TipoBloco::Quebra: quebraPendente_ = true; break;
            case TipoBloco::Conteudo: bloco(b); break;
            }
        }
        // An empty report still makes one page, with its title and footer.
        if (pagina_ == 0) novaPagina();
        // `novaPagina` only draws the footer of the page before it, so the last page's footer is
        // drawn here.
        rodape();
        return pagina_;
    }

private:
    // The body ends above the strip kept for the footer.
    double limite() const { return altura_ - alturaRodape_; }

    double alturaDe(const Elemento& e) const {
        switch (e.tipo) {
        case TipoElemento::Titulo: return linha_ * 1.7;
        case TipoElemento::Campos: return linha_;
        case TipoElemento::Linha: return alturaLinha(e.valores, e.destaque ? mNegrito_ : mCorpo_);
        case TipoElemento::Texto: {
            const QFontMetricsF& m = e.destaque ? mNegrito_ : mCorpo_;
            QRectF r = m.boundingRect(QRectF(0, 0, largura_, 1e7), Qt::TextWordWrap, q(e.texto));
            // The height is the wrapped text's height plus the same padding a row has (`linha_`
            // minus the font height). The max gives empty text a full row.
            return std::max(r.height(), m.height()) + linha_ - m.height();
        }
        case TipoElemento::Espaco: return linha_ * 0.5;
        }
        return linha_;
    }

    void bloco(const Bloco& b) {
        double h = 0;
        for (const auto& e : b.elementos) h += alturaDe(e);
        // The whole block is measured first and moved to a new page if it doesn't fit. A block
        // already at the top of the body stays where it is, so a block taller than a page doesn't
        // produce an endless run of empty pages.
        if (pagina_ == 0 || quebraPendente_ || (y_ + h > limite() && y_ > inicioCorpo_)) novaPagina();
        quebraPendente_ = false;
        for (const auto& e : b.elementos) {
            double he = alturaDe(e);
            // Only a block taller than a whole page gets here with no room left: it continues on the next.
            if (y_ + he > limite() && y_ > inicioCorpo_) novaPagina();
            elemento(e, he);
            y_ += he;
        }
    }

    void elemento(const Elemento& e, double h) {
        // In the counting pass nothing is painted, but the caller still advances `y_` by the same
        // height.
        if (!p_) return;
        switch (e.tipo) {
        case TipoElemento::Titulo: {
            // The grey bar sits 0.35 rows down and is 1.2 rows tall, inside the 1.7 rows that
            // `alturaDe` gives a title.
            QRectF barra(0, y_ + linha_ * 0.35, largura_, linha_ * 1.2);
            p_->fillRect(barra, QColor(225, 225, 225));
            p_->setFont(secao_);
            p_->setPen(Qt::black);
            p_->drawText(barra.adjusted(linha_ * 0.3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, q(e.texto));
            break;
        }
        case TipoElemento::Campos: {
            // The width is split into `kGradeCampos` units, and each cell takes `c.largura` of
            // them. A gap of 0.3 rows is kept at its right, while `x` moves by the cell's full
            // width.
            double unidade = largura_ / kGradeCampos;
            double x = 0;
            for (const auto& c : e.celulas) {
                double w = unidade * c.largura - linha_ * 0.3;
                QString rot = q(c.rotulo) + QStringLiteral(": ");
                p_->setFont(rotulo_);
                p_->setPen(QColor(80, 80, 80));
                // The label takes at most the cell's width; the value gets what is left on the
                // line.
                double wr = std::min(mRotulo_.horizontalAdvance(rot), w);
                p_->drawText(QRectF(x, y_, wr, h), Qt::AlignVCenter | Qt::AlignLeft, rot);
                p_->setPen(Qt::black);
                emUmaLinha(QRectF(x + wr, y_, w - wr, h), Qt::AlignVCenter | Qt::AlignLeft, q(c.valor), corpo_,
                           mCorpo_);
                x += unidade * c.largura;
            }
            break;
        }
        case TipoElemento::Linha:
            linhaTabela(e.valores, e.destaque ? corpoNegrito_ : corpo_, e.destaque ? mNegrito_ : mCorpo_, h);
            break;
        case TipoElemento::Texto:
            p_->setFont(e.destaque ? corpoNegrito_ : corpo_);
            p_->setPen(Qt::black);
            // The text is moved down by half of the padding that `alturaDe` added, so it sits in
            // the middle of its row.
            p_->drawText(QRectF(0, y_ + (linha_ - mCorpo_.height()) / 2, largura_, h), Qt::TextWordWrap, q(e.texto));
            break;
        case TipoElemento::Espaco: break;
        }
    }

    static QString cabe(const QString& s, double w, const QFontMetricsF& m) {
        if (s.isEmpty() || m.horizontalAdvance(s) <= w) return s;
        return m.elidedText(s, Qt::ElideRight, w);
    }

    std::vector<double> largurasColunas() const {
        double soma = 0;
        for (const auto& c : colunas_) soma += c.largura;
        std::vector<double> r;
        // Each column's share of the width is proportional to its weight. With weights 1, 2, 1 and
        // a width of 1000, the columns are 250, 500 and 250. The max keeps all-zero weights from
        // dividing by zero.
        for (const auto& c : colunas_) r.push_back(largura_ * c.largura / std::max(soma, 1.0));
        return r;
    }

    // A value wider than its room is first set smaller (down to kMenorEscala of its size); only
    // beyond that is it cut.
    static constexpr double kMenorEscala = 0.7;

    QFont fonteQueCabe(const QString& s, double largura, const QFont& f, const QFontMetricsF& m) const {
        const double w = m.horizontalAdvance(s);
        if (w <= largura || w <= 0) return f;
        QFont menor(f);
        // The text is scaled just under the ratio needed to fit. For example, with text 200 wide
        // and 150 of room, the factor is 0.7275 and an 8 pt font becomes 5.82 pt. With 100 of room
        // the ratio 0.485 is clamped to 0.7, and `cabe` elides the rest.
        menor.setPointSizeF(f.pointSizeF() * std::max(kMenorEscala, largura / w * 0.97));
        return menor;
    }

    void emUmaLinha(const QRectF& r, Qt::Alignment a, const QString& s, const QFont& f, const QFontMetricsF& m) {
        const QFont usada = fonteQueCabe(s, r.width(), f, m);
        p_->setFont(usada);
        // Eliding uses metrics of the reduced font, and the caller's font is restored afterwards,
        // because `linhaTabela` sets the font only once for all its cells.
        p_->drawText(r, a, cabe(s, r.width(), QFontMetricsF(usada, &dispositivo_)));
        p_->setFont(f);
    }

    // A cell's text breaks into lines at its blanks when it is wider than its column and each of its
    // words fits; otherwise it stays on one line.
    bool quebra(const QString& s, double largura, const QFontMetricsF& m) const {
        // A single word wider than the column couldn't be wrapped into it, so such text is shrunk
        // or elided instead.
        if (m.horizontalAdvance(s) <= largura) return false;
        for (const QString& palavra : s.split(' ', Qt::SkipEmptyParts))
            if (m.horizontalAdvance(palavra) > largura) return false;
        return true;
    }

    std::vector<QRectF> celulas(double altura) const {
        auto w = largurasColunas();
        const double folga = linha_ * 0.25;
        std::vector<QRectF> r;
        double x = 0;
        for (double wi : w) {
            r.emplace_back(x + folga, y_, wi - 2 * folga, altura);
            x += wi;
        }
        return r;
    }

    double alturaLinha(const std::vector<std::string>& valores, const QFontMetricsF& m) const {
        double altura = linha_;
        // The row is measured with the same `quebra` test and the same cell widths that
        // `linhaTabela` paints with, so the measured height and the painted rows agree.
        auto r = celulas(linha_);
        for (size_t i = 0; i < colunas_.size() && i < valores.size(); ++i) {
            const QString v = q(valores[i]);
            if (!quebra(v, r[i].width(), m)) continue;
            const double h = m.boundingRect(QRectF(0, 0, r[i].width(), 1e7), Qt::TextWordWrap, v).height();
            altura = std::max(altura, h + linha_ - m.height());
        }
        return altura;
    }

    void linhaTabela(const std::vector<std::string>& valores, const QFont& f, const QFontMetricsF& m, double altura) {
        // Each cell is inset by a quarter row on each side, so the text of one column doesn't run
        // into the next.
        auto r = celulas(altura);
        p_->setFont(f);
        p_->setPen(Qt::black);
        for (size_t i = 0; i < colunas_.size(); ++i) {
            QString v = i < valores.size() ? q(valores[i]) : QString();
            Qt::Alignment a = colunas_[i].alinhamento == Alinhamento::Direita  ? Qt::AlignRight
                              : colunas_[i].alinhamento == Alinhamento::Centro ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
            if (quebra(v, r[i].width(), m))
                p_->drawText(r[i], a | Qt::AlignVCenter | Qt::TextWordWrap, v);
            else
                emUmaLinha(r[i], a | Qt::AlignVCenter, v, f, m);
        }
    }

    void cabecalhoTabela() {
        if (colunas_.empty()) return;
        std::vector<std::string> titulos;
        for (const auto& c : colunas_) titulos.push_back(c.titulo);
        // A title wider than its column takes a second line rather than losing its end.
        const double altura = alturaLinha(titulos, mNegrito_), faixa = altura + linha_ * 0.2;
        if (p_) {
            p_->fillRect(QRectF(0, y_, largura_, faixa), QColor(235, 235, 235));
            double y = y_;
            // The header row is drawn 0.1 rows down inside the band, and `y_` is restored
            // afterwards. The shared advance below runs in both passes, so the page count still
            // matches.
            y_ += linha_ * 0.1;
            linhaTabela(titulos, corpoNegrito_, mNegrito_, altura);
            y_ = y;
            p_->setPen(QPen(Qt::black, 0));
            p_->drawLine(QPointF(0, y_ + faixa), QPointF(largura_, y_ + faixa));
        }
        y_ += faixa + linha_ * 0.2;
    }

    void novaPagina() {
        if (pagina_ > 0) {
            rodape();
            // The device gets a new page only in the painting pass; counting never touches it.
            if (p_) dispositivo_.newPage();
        }
        ++pagina_;
        if (progresso_ && p_) progresso_(pagina_);
        y_ = 0;
        if (p_) {
            p_->setPen(Qt::black);
            p_->setFont(titulo_);
            p_->drawText(QRectF(0, y_, largura_, mTitulo_.height()), Qt::AlignHCenter, q(doc_.titulo));
        }
        y_ += mTitulo_.height() * 1.15;
        for (const auto& s : doc_.subtitulo) {
            if (p_) {
                p_->setFont(subtitulo_);
                p_->drawText(QRectF(0, y_, largura_, mSubtitulo_.height()), Qt::AlignHCenter, q(s));
            }
            y_ += mSubtitulo_.height() * 1.1;
        }
        if (!contexto_.isEmpty()) {
            y_ += linha_ * 0.3;
            if (p_) {
                p_->setFont(secao_);
                p_->drawText(QRectF(0, y_, largura_, mSecao_.height()), Qt::AlignLeft,
                             cabe(contexto_, largura_, mSecao_));
            }
            y_ += mSecao_.height() * 1.1;
        }
        y_ += linha_ * 0.3;
        if (p_) {
            p_->setPen(QPen(Qt::black, largura_ / 1500.0));
            p_->drawLine(QPointF(0, y_), QPointF(largura_, y_));
        }
        y_ += linha_ * 0.4;
        // This is set before the header and again after it, so a block placed right under the
        // header counts as being at the top of the body.
        inicioCorpo_ = y_;
        cabecalhoTabela();
        if (colunas_.empty())
            inicioCorpo_ = y_;
        else
            inicioCorpo_ = y_;
    }

    void rodape() {
        if (!p_) return;
        // The footer sits 1.4 footer-heights above the bottom, inside the 2.2 heights that
        // `limite` keeps clear. `total_` is 0 only in the counting pass, which returns above.
        double y = altura_ - mRodape_.height() * 1.4;
        p_->setPen(QPen(Qt::black, 0));
        p_->drawLine(QPointF(0, y - mRodape_.height() * 0.3), QPointF(largura_, y - mRodape_.height() * 0.3));
        p_->setFont(rodape_);
        p_->drawText(QRectF(0, y, largura_, mRodape_.height()), Qt::AlignLeft, q(doc_.titulo));
        p_->drawText(QRectF(0, y, largura_, mRodape_.height()), Qt::AlignRight,
                     QStringLiteral("Página %1 de %2").arg(pagina_).arg(total_));
    }

    Documento& doc_;
    QPagedPaintDevice& dispositivo_;
    QPainter* p_;
    int total_;
    const ProgressoPagina& progresso_;
    QFont corpo_, corpoNegrito_, rotulo_, titulo_, subtitulo_, secao_, rodape_;
    QFontMetricsF mCorpo_, mNegrito_, mRotulo_, mTitulo_, mSubtitulo_, mSecao_, mRodape_;
    double largura_ = 0, altura_ = 0, linha_ = 0, alturaRodape_ = 0;
    double y_ = 0, inicioCorpo_ = 0;
    int pagina_ = 0;
    bool quebraPendente_ = false;
    std::vector<ColunaTabela> colunas_;
    QString contexto_;
};

} // namespace

int ContaPaginas(Documento& doc, QPagedPaintDevice& dispositivo) {
    preparaPagina(doc, dispositivo);
    // There is no painter and no progress callback, so only page breaks are computed.
    return Paginacao(doc, dispositivo, nullptr, 0, {}).executa();
}

int Renderiza(Documento& doc, QPagedPaintDevice& dispositivo, const ProgressoPagina& progresso) {
    // Counting runs on the same device, with the page layout it has just set, so both passes lay
    // out the same pages.
    int total = ContaPaginas(doc, dispositivo);
    QPainter p;
    // If the painter can't open the device, 0 pages are reported.
    if (!p.begin(&dispositivo)) return 0;
    int feitas = Paginacao(doc, dispositivo, &p, total, progresso).executa();
    p.end();
    return feitas;
}

} // namespace tevora::relatorios::ui
