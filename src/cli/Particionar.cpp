// tevora-cli particionar ARQUIVO [--destino PASTA] [--dados PASTA]
// tevora-cli verificar-selo ARQUIVO

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Listagens.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "cli/Saidas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Particao.h"
#include "recording/Selo.h"

#include <ctime>
#include <filesystem>
#include <iostream>

namespace tevora::cli {

namespace fs = std::filesystem;

// Splits a declaration file into parts under destino and prints the path of each file written. The
// exit code follows the situation ParticionaArquivo reports, with structural faults and
// interruption mapped through the analysis codes.
int particionar(const Argumentos& argumentos) {
    const char* uso = "particionar ARQUIVO [--destino PASTA] [--dados PASTA]";
    fs::path arquivo, destino = LocalPadrao().pastaTransmite, dados = LocalPadrao().pastaDados;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // Both options take the next argument: a value missing at the end is a usage error, and a
        // repeated option keeps its last value.
        if (a == "--destino" || a == "--dados") {
            if (++i == argumentos.size()) return UsoErrado("particionar", a + " sem a pasta", uso);
            (a == "--destino" ? destino : dados) = argumentos[i];
        } else if (a.rfind("--", 0) == 0) {
            return UsoErrado("particionar", "opção desconhecida: " + a, uso);
        } else if (arquivo.empty()) {
            arquivo = a;
        } else {
            return UsoErrado("particionar", "mais de um arquivo", uso);
        }
    }
    if (arquivo.empty()) return UsoErrado("particionar", "falta o arquivo", uso);
    // Input and destination are checked before NaPastaDeDados, so a bad path ends the command
    // before the work tables are touched.
    if (auto falha = ConfereEntrada("particionar", arquivo)) return *falha;
    if (auto falha = ConfereDestino("particionar", destino)) return *falha;
    return NaPastaDeDados("particionar", dados, [&] {
        store::TdmTevora tdm(dados);
        InteracaoTerminal ui(std::cerr);
        // The date passed is today's, in DDMMAAAA form.
        auto r = fileformat::ParticionaArquivo(fs::absolute(arquivo), tdm, fs::absolute(destino), ui, Agora("%d%m%Y"));
        using S = fileformat::ResultadoParticao::Situacao;
        // Paths are printed before the switch, so files already written are listed even when a
        // later step fails.
        for (const auto& p : r.arquivos) std::cout << Visivel(p.string()) << "\n";
        switch (r.situacao) {
        case S::Particionado: return 0;
        case S::ErroEstrutura:
            ListaErrosEstrutura(tdm.banco(), tdm.referencias(), std::cout);
            // The te8Stru lines go to standard output, and the exit code is the analysis's
            // structural-fault code.
            return CodigoSaida(fileformat::ResultadoAnalise::ErroEstrutura);
        case S::Interrompida: return CodigoSaida(fileformat::ResultadoAnalise::Interrompida);
        case S::Ilegivel:
            std::cerr << "tevora-cli particionar: não foi possível ler " << Visivel(arquivo.string()) << "\n";
            return saida::Uso;
        // A file that needs no splitting exits with the usage code 2 and no message here.
        case S::NaoPrecisa: return saida::Uso;
        case S::FalhaGravacao:
            std::cerr << "tevora-cli particionar: a gravação não foi concluída"
                      << (r.motivo.empty() ? std::string() : ": " + Visivel(r.motivo)) << "\n";
            return saida::DestinoIndisponivel;
        }
        // Reached only by a situation value outside the cases above.
        return saida::Uso;
    });
}

int verificarSelo(const Argumentos& argumentos) {
    // Exactly one argument is accepted, and it must not look like an option.
    if (argumentos.size() != 1 || argumentos[0].rfind("--", 0) == 0)
        return UsoErrado("verificar-selo", "informe um arquivo", "verificar-selo ARQUIVO");
    if (auto falha = ConfereEntrada("verificar-selo", argumentos[0])) return *falha;
    // The verdict is printed to standard output and repeated in the exit code: 0 when the seal
    // matches, 1 when it is absent or differs.
    bool ok = recording::ComparaHash(argumentos[0]);
    std::cout << (ok ? "selo confere" : "selo ausente ou não confere") << "\n";
    return ok ? 0 : 1;
}

} // namespace tevora::cli
