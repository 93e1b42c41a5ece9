/*
 * Copies an installation's folders into a fresh set of program-wide values and derives display
 * texts from the base year. The path overload first resolves the folders through LocalNaPasta.
 */
#include "base/ValoresPrograma.h"

namespace tevora {

ValoresPrograma ValoresPrograma::para(const LocalInstalacao& local) {
    ValoresPrograma v;
    v.pastaPrograma = local.pastaPrograma;
    v.pastaDados = local.pastaDados;
    v.pastaTransmite = local.pastaTransmite;
    v.transmissor = local.transmissor;
    return v;
}

ValoresPrograma ValoresPrograma::para(const std::filesystem::path& pastaPrograma) {
    return para(LocalNaPasta(pastaPrograma));
}

std::string ValoresPrograma::anoSeguinte() const { return std::to_string(std::stoi(anoBase) + 1); }

std::string ValoresPrograma::legenda() const {
    return "Tevora" + anoBase + " - " + tituloCompleto + " [Versão: " + versao + "] ";
}

std::string legendaAno(const std::string& ano) {
    // Texts shorter than four characters come back unchanged, and anything past the fourth
    // character is dropped: "20089" gives "200&8".
    if (ano.size() < 4) return ano;
    return ano.substr(0, 3) + "&" + ano.substr(3, 1);
}

} // namespace tevora
