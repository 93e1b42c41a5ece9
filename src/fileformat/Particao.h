#pragma once
// Splitting a declaration file of more than 50,000 bonds into volumes the authority accepts:
// the file is read into the work tables and recorded again on the hard disk, each volume
// marked " P" and left without a seal (each must then pass through the analyser).

#include "recording/Gravacao.h"
#include "store/Referencias.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tevora::fileformat {

inline constexpr long kLimiteVinculos = 50000;

// The trailer's count of type 2 records (characters 30-35 of the last type 9 record, the records
// stepped through by the file's line end as the reader steps); empty when there is no trailer or
// the characters are not digits.
std::optional<long> VinculosDoFechamento(const std::filesystem::path& arquivo);

// The 50,000 rule of the analyser and of the partition, on the trailer's count: the text that turns
// the file away from the function chosen, or nothing. Exactly 50,000 passes both.
std::optional<std::string> RecusaPeloTamanho(const std::filesystem::path& arquivo, bool particao);

// True when the whole file can be read.
bool ArquivoLegivel(const std::filesystem::path& arquivo);

struct ResultadoParticao {
    enum class Situacao { Particionado, NaoPrecisa, Ilegivel, ErroEstrutura, Interrompida, FalhaGravacao } situacao;
    std::vector<std::filesystem::path> arquivos;
    std::string motivo; // the system's reason when the recording failed
};

// `dados`: the data folder (work tables and reference tables); `destino`: where volumes go.
ResultadoParticao ParticionaArquivo(const std::filesystem::path& arquivo, store::TdmTevora& dados,
                                    const std::filesystem::path& destino, Interacao& ui, const std::string& data);

} // namespace tevora::fileformat
