#pragma once
// The program-wide values: set once by the main window, read by every screen and run.

#include "base/Constantes.h"
#include "base/LocalInstalacao.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tevora {

struct ValoresPrograma {
    std::string anoBase{kTextoAnoBase};
    std::string anoAnterior{kTextoAnoAnterior};
    std::string versao{kVersao};
    std::string ambiente = "Produção";
    std::string tituloCompleto = "Programa de Declaração da KIVO";
    std::string enderecoInternet = "https://www.kivo.gov.br";
    std::filesystem::path pastaPrograma;  // the executable's folder, or the user's data folder (LocalInstalacao)
    std::filesystem::path pastaDados;     // DADOS/ in it
    std::filesystem::path pastaTransmite; // Transmite/ in it (drive "C")
    std::filesystem::path transmissor;    // "Tramix" + base year, twice, under the root
    std::string codigoSistemaOperacional = "0";
    bool semDeclaracao = true;
    // Handed from one wizard to the next.
    std::string crea;
    std::string ultimoCaminho;
    std::string ultimoNome;
    int quantidadeArquivos = 0;
    std::vector<std::filesystem::path> arquivosGravados; // by the last recording, in order
    std::string dataGeracao;                             // DDMMAAAA the user gave last

    // The values for the folders an installation works in (LocalizaInstalacao).
    static ValoresPrograma para(const LocalInstalacao& local);
    // The values for a program folder that holds its own data.
    static ValoresPrograma para(const std::filesystem::path& pastaPrograma);
    std::string anoSeguinte() const;
    // "Tevora" + base year + " - <full title> [Versão: " + version + "] "
    std::string legenda() const;
};

// "200&8": the year's first three digits, "&" and its last digit.
std::string legendaAno(const std::string& ano);

} // namespace tevora
