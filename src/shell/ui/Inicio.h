#pragma once
// The program entry's pieces, apart from main() so that they can be tested.

#include "base/Interacao.h"
#include "store/TravaPasta.h"

#include <QLockFile>
#include <QSplashScreen>
#include <QString>
#include <memory>

namespace tevora::ui {

// The single-instance lock "Tevora". Null, after telling the user, when another copy runs.
std::unique_ptr<QLockFile> TravaInstanciaUnica(Interacao& ui, const QString& pastaTravas = {});

// The lock of the data folder, held for the program's whole life so that no command line run
// works on the folder meanwhile; `trava` keeps it. False, after telling the user, when another
// program holds it. A folder that does not exist is left to the start-up verification.
bool TravaPastaDados(Interacao& ui, const QString& pastaDados, std::unique_ptr<store::TravaPasta>& trava);

// The splash window: borderless, centred, 386 x 251, teal, one picture.
std::unique_ptr<QSplashScreen> CriaAbertura();

} // namespace tevora::ui
