#pragma once
// Icons by their freedesktop names: the desktop's icon theme draws them where it has them, and
// the program's own drawings (compiled in, under :/icones/) stand in where it has not, so that
// the toolbar reads the same on a desktop without a theme.

#include <QIcon>
#include <QString>

namespace tevora::ui {

QIcon IconeDoTema(const QString& nome);

// The program's own icon (windows, the desktop's menu entry).
QIcon IconePrograma();

} // namespace tevora::ui
