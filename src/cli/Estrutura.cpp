// tevora-cli estrutura ARQUIVO [--anterior] [--dados PASTA]
//
// Runs the structure analysis with the data folder as work directory, then lists the fault
// rows of te8Stru (tab-separated: CoMsg, Sequencia, InscricaoPrefixo, TipoCampo,
// PosicaoInicial, Conteudo, the catalogue text of CoMsg) and the counts of establishments and
// bonds. The exit code is the analysis result (0, 1, 4, 8); 2 for a usage error or a file that
// cannot be read; the codes of cli/Saidas.h for the data folder.

#include "base/Constantes.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Listagens.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "cli/Saidas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "store/Referencias.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace tevora::cli {

namespace fs = std::filesystem;

namespace {

int usoErrado(const std::string& motivo) {
    return UsoErrado("estrutura", motivo, "estrutura ARQUIVO [--anterior] [--dados PASTA]");
}

} // namespace

int estrutura(const Argumentos& argumentos) {
    fs::path arquivo, dados;
    bool anterior = false, temDados = false;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--anterior") {
            anterior = true;
        } else if (a == "--dados") {
            if (++i == argumentos.size()) return usoErrado("--dados sem a pasta");
            dados = argumentos[i];
            temDados = true;
        } else if (a.rfind("--", 0) == 0) {
            return usoErrado("opção desconhecida: " + a);
        } else if (arquivo.empty()) {
            arquivo = a;
        } else {
            return usoErrado("mais de um arquivo");
        }
    }
    if (arquivo.empty()) return usoErrado("falta o arquivo");
    if (!temDados) dados = LocalPadrao().pastaDados;

    if (auto falha = ConfereEntrada("estrutura", arquivo)) return *falha;
    return NaPastaDeDados("estrutura", dados, [&] {
        store::TdmTevora tdm(dados);
        InteracaoTerminal ui(std::cerr);
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        analise.LayoutAnterior = anterior;
        long tipo1 = 0, tipo2 = 0;
        fileformat::ResultadoAnalise resultado =
            analise.Analisa(fs::absolute(arquivo), kTextoAnoBase, false, false, tipo1, tipo2, fs::absolute(dados), ui);
        if (resultado == fileformat::ResultadoAnalise::FalhaCopia) return CodigoSaida(resultado);
        ListaErrosEstrutura(tdm.banco(), tdm.referencias(), std::cout);
        std::cout << "tipo1=" << tipo1 << " tipo2=" << tipo2 << "\n";
        return CodigoSaida(resultado);
    });
}

} // namespace tevora::cli
