#pragma once

#include <filesystem>

namespace tevora::cli {

// The folder of the running executable, where the installation keeps DADOS/.
std::filesystem::path pastaDoPrograma();

} // namespace tevora::cli
