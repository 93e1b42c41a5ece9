#pragma once
// Alt+letter shortcuts that two controls of one window answer at once. Qt then only cycles the
// focus between them, so a button sharing its letter with a label is never pressed by its key.

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace tevora::teste {

// The letters the controls visible in `janela` (as it stands: its current pages) answer to more
// than once, each with the names and texts of the controls that answer it
// ("Alt+V: btVinculos \"&Vínculos\", lbCeiVinc \"CEI &Vinculado\"").
inline QStringList AtalhosRepetidos(QWidget* janela) {
    QMap<QString, QStringList> donos;
    auto anota = [&](const QString& texto, const QString& dono) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty()) donos[tecla.toString()] << dono;
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // A dialog the window owns is a window of its own, with keys of its own.
        if (!w->isVisibleTo(janela) || w->window() != janela) continue;
        const QString nome = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        auto dono = [&](const QString& texto) { return nome + " \"" + texto + "\""; };
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            anota(b->text(), dono(b->text()));
        else if (auto* r = qobject_cast<QLabel*>(w); r && r->buddy())
            anota(r->text(), dono(r->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            anota(g->title(), dono(g->title()));
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) anota(t->tabText(i), dono(t->tabText(i)));
    }
    QStringList repetidos;
    for (auto it = donos.cbegin(); it != donos.cend(); ++it)
        if (it.value().size() > 1) repetidos << it.key() + ": " + it.value().join(", ");
    return repetidos;
}

} // namespace tevora::teste
