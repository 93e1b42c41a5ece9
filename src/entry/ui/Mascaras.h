#pragma once
// Edit masks. The declaration's screens give their masks in the notation "mask;keep;blank"
// ("99\.999\.999\/9999\-99;0;_"): `9` an optional digit, `0` a required one, `\` before a
// literal, and `;0` when the literals are not part of the value. Qt's input masks spell the
// digits the other way round (`0` optional, `9` required), so the mask is translated, and the
// binding reads and writes the bare characters when the literals are not kept.

#include <QLineEdit>
#include <QString>

namespace tevora::ui {

struct Mascara {
    QString qt;                  // for QLineEdit::setInputMask ("99.999.999/9999-99;_"); empty: none
    bool guardaLiterais = false; // ";1": the literals belong to the value
    bool vazia() const { return qt.isEmpty(); }
};

// "99\.999\.999\/9999\-99;0;_" -> {"00.000.000/0000-00;_", false}
Mascara TraduzMascara(const QString& notacao);

// The characters keyed into the slots of the edit's mask, without the literals and blanks
// (the text itself when the edit has no mask).
QString TextoSemLiterais(const QLineEdit& edit);

// Puts `mascara` on the edit keeping its value (the bare characters).
void AplicaMascara(QLineEdit& edit, const Mascara& mascara);

// A free text of at most `largura` characters as it is stored: blanks keyed at its start are
// dropped as they come (a field's check would trim them, and they would take room from the
// text's end), so the limit counts only what is kept.
void LimitaTexto(QLineEdit& edit, int largura);

} // namespace tevora::ui
