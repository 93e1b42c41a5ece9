#pragma once
// The program entry's pieces, apart from main() so that they can be tested.

#include "base/Interacao.h"

#include <QLockFile>
#include <QSplashScreen>
#include <QString>
#include <memory>

namespace tevora::ui {

// The single-instance lock "Tevora". Null, after telling the user, when another copy runs.
std::unique_ptr<QLockFile> TravaInstanciaUnica(Interacao& ui, const QString& pastaTravas = {});

// The splash window: borderless, centred, 386 x 251, teal, one picture.
std::unique_ptr<QSplashScreen> CriaAbertura();

} // namespace tevora::ui
