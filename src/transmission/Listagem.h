#pragma once
// The declaration files of a folder as the transmission screen lists them: one row per file
// named "Kivo" + base year + "*.dec", with what its header, first establishment and trailer say,
// its receipt number when the transmitter left a receipt, and its status. A sealed file whose
// seal no longer matches is not listed.

#include <filesystem>
#include <string>
#include <vector>

namespace tevora {
class Interacao;
}

namespace tevora::transmission {

// The icons of the list, in the legend's order.
enum class Situacao { Gravada = 0, Transmitida = 1, Retificadora = 2, NaoAnalisada = 3 };
const char* NomeSituacao(Situacao s); // "Gravada", "Transmitida", "Retificadora", "Não-Analisada"

struct ArquivoListado {
    std::filesystem::path caminho;
    Situacao situacao = Situacao::NaoAnalisada;
    bool retificadora = false; // the second icon column
    std::string legenda;       // "p" for a partitioned file
    std::string crea;          // receipt number as shown; empty without a receipt
    std::string inscricao;     // first establishment, in the mask of its inscription type
    std::string prefixo;
    std::string sequencial;       // volume number, characters 26-27 of the name
    std::string estabelecimentos; // trailer counts, without leading zeros
    std::string vinculos;
    std::string razaoSocial;
};

// True for a name the listing takes: "Kivo" + base year at its start and ".dec" at its end, in
// either case, as the search pattern of the folder matches them.
bool NomeListavel(const std::string& nome, const std::string& anoBase);

// The files of `pasta`, by name. A sealed file ("A" at position 397 of the header) whose seal
// fails is reported through `ui` and left out.
std::vector<ArquivoListado> ListaPasta(const std::filesystem::path& pasta, const std::string& anoBase, Interacao& ui);

// One file's row; false when it cannot be read or its seal fails (`ui` then told why).
bool ListaArquivo(const std::filesystem::path& arquivo, ArquivoListado& linha, Interacao& ui);

} // namespace tevora::transmission
