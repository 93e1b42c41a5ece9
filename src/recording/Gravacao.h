#pragma once
// Recording a declaration: the store (or the work copies) written as declaration files of
// 550-character records, split into volumes when a medium cannot hold them, each sealed, with
// the receipt tables te8ProID and te8ProES filled for the summary and label reports.

#include "base/Constantes.h"
#include "base/Interacao.h"
#include "recording/Escritor.h"
#include "recording/Unidades.h"
#include "store/Banco.h"
#include "store/LinhasGuardadas.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tevora::recording {

inline constexpr int kBytesRegistro = 552;
inline constexpr std::uint64_t kCapacidadeDisco = 50004 * kBytesRegistro; // 27,602,208 bytes
// A volume takes no further establishment or bond once fewer than these bytes of it are left:
// on the hard disk that is 49,998 records of types 1 and 2, beside the header and the trailer.
inline constexpr std::int64_t kReservaVolume = 3552;
// An establishment with employees needs room for one bond after its own record.
inline constexpr std::int64_t kReservaComVinculo = kReservaVolume + kBytesRegistro; // 4,104
// A medium smaller than this is refused before a volume is opened on it.
inline constexpr std::uint64_t kCapacidadeMinima = 1410;

struct ChaveEstabelecimento {
    std::string anBase, inscricao, prefixo;
};

struct ParametrosGeracao {
    // The establishments to record, in order; with `semSelecao` every row of the work copies.
    std::vector<ChaveEstabelecimento> selecao;
    bool semSelecao = false;
    std::string drive = "C";
    std::string crea; // receipt number of the declaration being rectified
    std::string hora; // HHMMSS
    std::string data; // DDMMAAAA
    bool copiasDeTrabalho = false;
    bool retificacao = false;
    bool particao = false; // the partition function: no seal, " P" in the header
    std::string anoBase{kTextoAnoBase};
    std::string versao{kVersao};
    std::string codigoSistemaOperacional = "0";
    // The hard disk's volume capacity; tests make it small.
    std::uint64_t capacidadeDisco = kCapacidadeDisco;
    // With the work copies: the bond rows kept aside while the file was loaded, taken instead of
    // reading them back from the table when they are all there.
    store::LinhasGuardadas* vinculosGuardados = nullptr;
};

enum class ResultadoGravacao { Sucesso, Erro, Cancelada };

struct ResultadoGeracao {
    ResultadoGravacao codigo = ResultadoGravacao::Sucesso;
    std::vector<std::filesystem::path> arquivos; // the volumes written, in order
    std::filesystem::path ultimoCaminho;
    std::string ultimoNome; // without the extension
    int quantidade = 0;
    std::string motivo; // the system's reason when writing failed
    bool variosArquivos() const { return quantidade > 1; }
};

// "Kivo" + base year + "_" + inscription + prefix + volume (two digits at least) + "R"/"G" + ".dec"
std::string NomeArquivo(const std::string& anoBase, const std::string& inscricao, const std::string& prefixo,
                        int volume, bool retificacao);

// Lets go of the tables it attached when it ends.
ResultadoGeracao GeraArquivoDeclaracao(store::Banco& banco, const Unidades& unidades, Interacao& ui,
                                       const ParametrosGeracao& p, Escritor* escritor = nullptr);

} // namespace tevora::recording
