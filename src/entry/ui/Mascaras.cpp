/*
 * Turns the screens' mask notation into a Qt input mask and reads a masked edit's value back as
 * its bare characters. TraduzMascara rewrites the slot letters and escapes any literal Qt would
 * read as a control. TextoSemLiterais walks the Qt mask beside the displayed text, and
 * AplicaMascara uses it to carry the value over when the mask changes.
 */
#include "entry/ui/Mascaras.h"

#include <algorithm>

namespace tevora::ui {

namespace {

// Characters that are slots or controls in a Qt input mask.
const QString kEspeciaisQt = "AaNnXx9D0dHhBb#><!{}[]\\";

// For example, '0' becomes Qt's required digit '9' and 'L' becomes Qt's required letter 'A'; a
// character that is no slot comes back unchanged.
QChar traduzSlot(QChar c) {
    switch (c.unicode()) {
    case '0': return '9';
    case '9': return '0';
    case 'L': return 'A';
    case 'l': return 'a';
    case 'A': return 'N';
    case 'a': return 'n';
    case 'C': return 'X';
    case 'c': return 'x';
    default: return c;
    }
}

bool ehSlotQt(QChar c) { return QString("AaNnXx9D0dHhBb#").contains(c); }

} // namespace

Mascara TraduzMascara(const QString& notacao) {
    if (notacao.isEmpty()) return {};
    QStringList partes = notacao.split(';');
    const QString& origem = partes[0];
    QString qt;
    for (qsizetype i = 0; i < origem.size(); ++i) {
        QChar c = origem[i];
        // An escaped literal is escaped again only when Qt would take it for a slot: "\." gives
        // ".", but "\9" stays "\9".
        if (c == '\\' && i + 1 < origem.size()) {
            QChar literal = origem[++i];
            if (kEspeciaisQt.contains(literal)) qt += '\\';
            qt += literal;
        } else if (c == '>' || c == '<') {
            qt += c;
        } else if (c == '!') {
            continue; // blanks kept at the start: Qt has no such switch
        } else if (QString("09#LlAaCc").contains(c)) {
            qt += traduzSlot(c);
        } else {
            if (kEspeciaisQt.contains(c)) qt += '\\';
            qt += c;
        }
    }
    Mascara m;
    // Only an exact "1" keeps the literals. The blank is the third part's first character, '_'
    // when that part is missing or empty: "99\.999;0;_" gives {"00.000;_", false}.
    m.guardaLiterais = partes.size() > 1 && partes[1] == "1";
    m.qt = qt + ";" + (partes.size() > 2 && !partes[2].isEmpty() ? partes[2].left(1) : QString("_"));
    return m;
}

QString TextoSemLiterais(const QLineEdit& edit) {
    QString mascara = edit.inputMask();
    if (mascara.isEmpty()) return edit.text();
    // The blank that marks an empty slot follows the last ';', with ' ' when there is none; the
    // mask is then cut to its slots.
    qsizetype ponto = mascara.lastIndexOf(';');
    QChar branco = ponto >= 0 && ponto + 1 < mascara.size() ? mascara[ponto + 1] : QChar(' ');
    if (ponto >= 0) mascara.truncate(ponto);
    const QString exibido = edit.displayText();
    QString valor;
    qsizetype posicao = 0;
    // Case and group markers take no place in the display, and an escaped literal takes one place
    // but is never kept. With "00.000;_" showing "12.3__", the result is "123".
    for (qsizetype i = 0; i < mascara.size() && posicao < exibido.size(); ++i) {
        QChar c = mascara[i];
        if (c == '>' || c == '<' || c == '!' || c == '{' || c == '}' || c == '[' || c == ']') continue;
        if (c == '\\') {
            ++i;
            ++posicao;
            continue;
        }
        QChar visto = exibido[posicao++];
        if (ehSlotQt(c) && visto != branco) valor += visto;
    }
    return valor;
}

void AplicaMascara(QLineEdit& edit, const Mascara& mascara) {
    // If the mask is already on, the text is left untouched; otherwise the value is read under the
    // old mask before it is replaced.
    if (edit.inputMask() == mascara.qt) return;
    QString valor = TextoSemLiterais(edit);
    edit.setInputMask(mascara.qt);
    edit.setText(valor);
}

void LimitaTexto(QLineEdit& edit, int largura) {
    edit.setMaxLength(largura);
    // textEdited reports only the user's edits, so the setText below does not call this again.
    // Keying "  ab" with the cursor at 4 leaves "ab" with the cursor at 2, never below 0.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& texto) {
        qsizetype brancos = 0;
        while (brancos < texto.size() && texto[brancos].isSpace()) ++brancos;
        if (brancos == 0) return;
        const int cursor = std::max(0, edit.cursorPosition() - static_cast<int>(brancos));
        edit.setText(texto.mid(brancos));
        edit.setCursorPosition(cursor);
    });
}

} // namespace tevora::ui
