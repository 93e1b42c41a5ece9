#pragma once

#include <filesystem>
#include <string>

namespace tevora::cli {

// The folder of the running executable, where the installation keeps DADOS/.
std::filesystem::path pastaDoPrograma();

// Tells what was wrong with the command's arguments and how to call it; returns the usage exit code 2.
int UsoErrado(const std::string& comando, const std::string& motivo, const std::string& uso);

// The local date or time in a strftime format ("%d%m%Y", "%H%M%S").
std::string Agora(const char* formato);

} // namespace tevora::cli
