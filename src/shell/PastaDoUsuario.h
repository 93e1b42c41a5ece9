#pragma once
// The user's data folder of an installed program, made ready before anything opens it: DADOS/
// seeded from the installed pristine copy the first time, Transmite/, and the transmitter under
// the user's root (a link to the installed one), so that the hand-over file and the
// transmitter keep the places the program expects of them.

#include "base/LocalInstalacao.h"

#include <string>

namespace tevora::shell {

// Does nothing for a program folder that holds its own data. A store already there is never
// touched: the new one is copied into a folder of its own and renamed into place only where
// no DADOS/ exists, so two starts at once leave one whole store. False when the folder could
// not be made ready, with the real cause in `motivo` (a folder that cannot be made and the
// system's reason, a missing installed copy): reinstalling rarely helps then.
bool PreparaPastaDoUsuario(const LocalInstalacao& local, std::string* motivo = nullptr);

} // namespace tevora::shell
