#include "base/ValoresPrograma.h"

namespace tevora {

ValoresPrograma ValoresPrograma::para(const std::filesystem::path& pastaPrograma) {
    ValoresPrograma v;
    v.pastaPrograma = pastaPrograma;
    v.pastaDados = pastaPrograma / "DADOS";
    v.pastaTransmite = pastaPrograma / "Transmite";
    v.transmissor = pastaPrograma.parent_path() / ("Tramix" + v.anoBase) / ("Tramix" + v.anoBase);
    return v;
}

std::string ValoresPrograma::anoSeguinte() const { return std::to_string(std::stoi(anoBase) + 1); }

std::string ValoresPrograma::legenda() const {
    return "Tevora" + anoBase + " - " + tituloCompleto + " [Versão: " + versao + "] ";
}

std::string legendaAno(const std::string& ano) {
    if (ano.size() < 4) return ano;
    return ano.substr(0, 3) + "&" + ano.substr(3, 1);
}

} // namespace tevora
