/*
 * A notice strip at the foot of a screen, with an icon and a wrapping text label, that shows one
 * notice at a time. mostra fills both labels, tints the background, sets the accessible name and
 * announces the text. limpa empties the labels and drops the tint. The constructor ends with
 * limpa, and every show of the widget calls it again, so the strip starts blank each time.
 */
#include "base/ui/LinhaDeNotas.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QStyle>

namespace tevora::ui {

LinhaDeNotas::LinhaDeNotas(QWidget* pai) : QWidget(pai) {
    setObjectName("pnNotas");
    setFocusPolicy(Qt::NoFocus);
    icone_ = new QLabel(this);
    texto_ = new QLabel(this);
    texto_->setObjectName("lbNota");
    texto_->setWordWrap(true);
    texto_->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(icone_, 0, Qt::AlignTop);
    l->addWidget(texto_, 1);
    setAutoFillBackground(true);
    // The line keeps its room when empty, so that the screen does not jump when a notice comes.
    setMinimumHeight(fontMetrics().height() * 2 + 6);
    limpa();
}

void LinhaDeNotas::mostra(TipoDialogo tipo, const QString& texto) {
    // Any type other than Erro or Informacao, such as a question, gets the warning icon.
    const auto icone = tipo == TipoDialogo::Erro         ? QStyle::SP_MessageBoxCritical
                       : tipo == TipoDialogo::Informacao ? QStyle::SP_MessageBoxInformation
                                                         : QStyle::SP_MessageBoxWarning;
    // The icon is one text line high and aligned to the top, so it sits beside the first line of a
    // wrapped notice.
    const int lado = fontMetrics().height();
    icone_->setPixmap(style()->standardIcon(icone).pixmap(lado, lado));
    texto_->setText(texto);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc2));
    setPalette(p);
    setAccessibleName("Aviso: " + texto);
    QApplication::beep();
    // Screen readers hear the notice without the focus moving.
    QAccessibleEvent evento(texto_, QAccessible::Alert);
    QAccessible::updateAccessibility(&evento);
}

void LinhaDeNotas::showEvent(QShowEvent* e) {
    limpa();
    QWidget::showEvent(e);
}

void LinhaDeNotas::limpa() {
    icone_->clear();
    texto_->clear();
    // An empty palette replaces the yellow one set by mostra, so the background no longer carries
    // the notice tint.
    setPalette({});
    setAccessibleName({});
}

} // namespace tevora::ui
