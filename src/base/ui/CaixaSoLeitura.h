#pragma once
// A box the user reads but does not key: read-only, and a text longer than the box shows its start
// (a line edit given a text puts its cursor, and so what it shows, at the end).

#include <QLineEdit>

namespace tevora::ui {

inline void SoLeitura(QLineEdit* caixa) {
    caixa->setReadOnly(true);
    QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa] {
        if (caixa->isReadOnly()) caixa->setCursorPosition(0);
    });
}

} // namespace tevora::ui
