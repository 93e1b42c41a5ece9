/*
 * Builds icons that prefer the desktop theme's drawing of a freedesktop name and fall back to a
 * compiled-in SVG of that name.
 */
#include "shell/ui/Icones.h"

#include <QFile>

namespace tevora::ui {

QIcon IconeDoTema(const QString& nome) {
    QString proprio = ":/icones/" + nome + ".svg";
    return QIcon::fromTheme(nome, QFile::exists(proprio) ? QIcon(proprio) : QIcon());
}

QIcon IconePrograma() { return QIcon(":/icones/tevora.svg"); }

} // namespace tevora::ui
