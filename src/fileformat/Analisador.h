#pragma once
// The analyser: a declaration file written elsewhere is read into the work tables, checked by
// the consistency run in analysis mode and, when it has no error, recorded again with a seal.

#include "base/Constantes.h"
#include "consistency/ConsisteDeclaracao.h"
#include "recording/Gravacao.h"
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

// The analyser's first stage: the structure analysis (analyser mode, the base year's layout) with
// the data folder as work directory. `Consistida` here means only that the structure is sound.
ResultadoAnalisador AnalisaEstruturaArquivo(const std::filesystem::path& arquivo, store::TdmTevora& dados,
                                            Interacao& ui);

// The second stage: the run over the work tables with the responsible check, in analysis mode,
// without selection or base year.
consistencia::ResultadoConsistencia ConsisteArquivoAnalisado(store::TdmTevora& dados, Interacao& ui,
                                                             consistencia::ContadorErroAviso& contador);

// Both stages.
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

struct GravacaoAnalisado {
    // The bond rows kept aside while the file was loaded, when the caller kept them.
    store::LinhasGuardadas* vinculosGuardados = nullptr;
    std::string drive = "C";
    std::string data; // DDMMAAAA of the recording
    std::string hora; // HHMMSS
    bool retificacao = false;
    std::string crea; // the receipt number a rectifying file replaces; zeros for any other file
    bool particao = false;
    std::string versao{kVersao};
    std::string codigoSistemaOperacional = "0";
};

// Records again, from the work tables the analysis filled, every establishment of the file.
recording::ResultadoGeracao GravaArquivoAnalisado(store::Banco& banco, const recording::Unidades& unidades,
                                                  Interacao& ui, const GravacaoAnalisado& g);

// What the analyser leaves in the data folder: the work tables of the file and of its checks, and
// the receipt tables of its recording. Each goes when its wizard page closes.
void ApagaTabelasAnalise(store::Banco& banco);
void ApagaTabelasGravacao(store::Banco& banco);

// `AnalisaArquivo`, then, when the run found no error, the recording from the work tables.
ResultadoAnalisador AnalisaEGrava(const std::filesystem::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                  consistencia::ContadorErroAviso& contador, const OpcoesGravacaoAnalisador& opcoes);

} // namespace tevora::fileformat
