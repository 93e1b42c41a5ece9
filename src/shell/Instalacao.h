#pragma once
// The tables an installation's data folder must hold, and the indexes start-up rebuilds when
// their files are missing, in the order they are checked.

#include "store/Definicoes.h"

#include <string>
#include <vector>

namespace tevora::shell {

struct IndiceInstalado {
    std::string arquivo; // "BD8VINC.PX"
    std::string nome;    // "Main"
    std::string campos;  // "AnBase;CoCgcCeiEstabelecimento;..." as the rebuild receives them
    store::TipoIndice tipo = store::TipoIndice::Primario;
};

const std::vector<std::string>& tabelasObrigatorias(); // 25 file names
// Reference tables the installation delivers beside those 25; start-up does not require them.
const std::vector<std::string>& tabelasComplementares();
const std::vector<IndiceInstalado>& indicesDaInstalacao(); // 24 index files
std::vector<std::string> separaCampos(const std::string& lista);

} // namespace tevora::shell
