#pragma once
// The analyser: a declaration file written elsewhere is read into the work tables, checked by
// the consistency run in analysis mode and, when it has no error, recorded again with a seal.

#include "consistency/ConsisteDeclaracao.h"
#include "store/Referencias.h"
#include "validation/Geral.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tevora::fileformat {

struct ResultadoAnalisador {
    enum class Situacao {
        Consistida,    // the run went through; see `consistencia`
        ErroEstrutura, // te8Stru holds the fault
        Ilegivel,      // the file could not be read
        Interrompida,  // the user stopped the analysis or the run
        CreaInvalido,  // recording refused: `codigoCrea`
        Gravada,       // recorded: `arquivos`
        FalhaGravacao, // the generation failed or was cancelled
    } situacao = Situacao::Consistida;
    consistencia::ResultadoConsistencia consistencia = consistencia::ResultadoConsistencia::SemFalhas;
    bool retificacao = false;
    std::string creaDoArquivo;
    validacao::Codigo codigoCrea = validacao::kValido;
    std::vector<std::filesystem::path> arquivos;
    std::string motivo; // the system's reason when the recording failed
};

// Structure analysis with the data folder as work directory, then the run over the work tables
// with the responsible check, in analysis mode, without selection or base year.
ResultadoAnalisador AnalisaArquivo(const std::filesystem::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                   consistencia::ContadorErroAviso& contador);

struct OpcoesGravacaoAnalisador {
    std::filesystem::path destino; // the folder of drive C
    std::string data;              // DDMMAAAA of the recording
    std::string hora;              // HHMMSS
    // The receipt number of the declaration a rectifying file replaces; absent: the one the
    // file's header carries. Ignored for a file that does not rectify.
    std::optional<std::string> crea;
};

// `AnalisaArquivo`, then, when the run found no error, the recording from the work tables.
ResultadoAnalisador AnalisaEGrava(const std::filesystem::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                  consistencia::ContadorErroAviso& contador, const OpcoesGravacaoAnalisador& opcoes);

} // namespace tevora::fileformat
