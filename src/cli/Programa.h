#pragma once

#include "base/LocalInstalacao.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tevora::cli {

// Where this installation keeps its data folder and Transmite/, by the program's own rule (the
// executable's folder when writable, else the user's data folder): the commands' defaults.
LocalInstalacao LocalPadrao();

// When `pasta` is the default data folder or Transmite/ of an installed program, makes the
// user's folder ready first (seeding DADOS/ the first time), as the program's start does. The
// real cause when it could not.
std::optional<std::string> PreparaSePadrao(const std::filesystem::path& pasta);

// Tells what was wrong with the command's arguments and how to call it; returns the usage exit code 2.
int UsoErrado(const std::string& comando, const std::string& motivo, const std::string& uso);

// The local date or time in a strftime format ("%d%m%Y", "%H%M%S").
std::string Agora(const char* formato);

// The value of --estabelecimento, INSCRICAO[/PREFIXO] (the inscription may carry its mask): the
// inscription zero-filled to 14 digits and the prefix, empty for every prefix. Nothing when malformed.
struct EstabelecimentoNomeado {
    std::string inscricao, prefixo;
};
std::optional<EstabelecimentoNomeado> LeEstabelecimento(const std::string& valor);

} // namespace tevora::cli
