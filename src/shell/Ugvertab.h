#pragma once
// Start-up verification of the data folder: every table present, missing or damaged index
// files rebuilt.

#include "base/Interacao.h"
#include "store/Banco.h"

#include <filesystem>
#include <string>

namespace tevora::shell {

inline constexpr const char* kFaltamArquivos = "Faltam arquivos para execução do sistema. Instale novamente o TEVORA.";

// Rebuilds one index file, telling the user why when it cannot. True when the index was built.
bool ReconstroiIndice(store::Banco& banco, Interacao& ui, const std::string& arquivoIndice,
                      const std::string& nomeIndice, const std::string& campos, store::TipoIndice tipo);

// True when the 25 tables are present (after rebuilding the indexes whose files are missing or
// out of step with their tables); false at the first missing table.
bool VerificaTabelas(const std::filesystem::path& pastaDados, Interacao& ui);

} // namespace tevora::shell
