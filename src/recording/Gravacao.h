#pragma once
// Recording a declaration: the store (or the work copies) written as declaration files of
// 550-character records, split into volumes when a medium cannot hold them, each sealed, with
// the receipt tables te8ProID and te8ProES filled for the summary and label reports.

#include "recording/Escritor.h"
#include "recording/Unidades.h"
#include "base/Interacao.h"
#include "store/Banco.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tevora::recording {

inline constexpr std::uint64_t kCapacidadeDisco = 27602208; // 50,004 records of 552 bytes
inline constexpr int kBytesRegistro = 552;

struct ChaveEstabelecimento {
    std::string anBase, inscricao, prefixo;
};

struct ParametrosGeracao {
    // The establishments to record, in order; with `semSelecao` every row of the work copies.
    std::vector<ChaveEstabelecimento> selecao;
    bool semSelecao = false;
    std::string drive = "C";
    std::string crea;      // receipt number of the declaration being rectified
    std::string hora;      // HHMMSS
    std::string data;      // DDMMAAAA
    bool copiasDeTrabalho = false;
    bool retificacao = false;
    bool particao = false; // the partition function: no seal, " P" in the header
    std::string anoBase = "2009";
    std::string versao = "2009.01.00";
    std::string codigoSistemaOperacional = "0";
    // The hard disk's volume capacity; tests make it small.
    std::uint64_t capacidadeDisco = kCapacidadeDisco;
};

namespace resultado_gravacao {
inline constexpr int Sucesso = 0;
inline constexpr int Erro = 1;
inline constexpr int Cancelada = 2;
} // namespace resultado_gravacao

struct ResultadoGeracao {
    int codigo = resultado_gravacao::Sucesso;
    std::vector<std::filesystem::path> arquivos; // the volumes written, in order
    std::filesystem::path ultimoCaminho;
    std::string ultimoNome; // without the extension
    int quantidade = 0;
    std::string motivo; // the system's reason when writing failed
    bool variosArquivos() const { return quantidade > 1; }
};

// "Kivo2009_" + inscription + prefix + volume (two digits at least) + "R"/"G" + ".dec"
std::string NomeArquivo(const std::string& anoBase, const std::string& inscricao, const std::string& prefixo,
                        int volume, bool retificacao);

ResultadoGeracao GeraArquivoDeclaracao(store::Banco& banco, const Unidades& unidades, Interacao& ui,
                                       const ParametrosGeracao& p, Escritor* escritor = nullptr);

} // namespace tevora::recording
