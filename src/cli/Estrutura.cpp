// tevora-cli estrutura ARQUIVO [--anterior] [--dados PASTA]
//
// Runs the structure analysis with the data folder as work directory, then lists the fault
// rows of te8Stru (tab-separated: CoMsg, Sequencia, InscricaoPrefixo, TipoCampo,
// PosicaoInicial, Conteudo) and the counts of establishments and bonds. The exit code is the
// analysis result (0, 1, 4, 8); 2 for a usage error or a file that cannot be read; 3 for a
// failure of the data folder.

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Programa.h"
#include "fileformat/AnaliseEstrutura.h"
#include "store/Consulta.h"
#include "store/Erro.h"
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

void listaErros(store::Banco& banco, std::ostream& out) {
    if (!banco.existeTabela("te8Stru")) return;
    store::Consulta q =
        banco.consulta("SELECT CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, "
                       "Conteudo FROM te8Stru ORDER BY Sequencia, rid");
    while (q.proxima()) {
        for (int i = 0; i < 6; ++i)
            out << (i ? "\t" : "") << q.texto(i);
        out << "\n";
    }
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
    if (!temDados) dados = pastaDoPrograma() / "DADOS";

    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec) || !std::ifstream(arquivo, std::ios::binary)) {
        std::cerr << "tevora-cli estrutura: não foi possível ler " << arquivo.string() << "\n";
        return 2;
    }
    if (!fs::is_directory(dados, ec)) {
        std::cerr << "tevora-cli estrutura: pasta de dados inexistente: " << dados.string() << "\n";
        return 2;
    }

    try {
        store::TdmTevora tdm(dados);
        InteracaoTerminal ui(std::cerr);
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        analise.LayoutAnterior = anterior;
        long tipo1 = 0, tipo2 = 0;
        std::uint8_t resultado = analise.Analisa(fs::absolute(arquivo), "2009", false, false, tipo1, tipo2,
                                                 fs::absolute(dados), ui);
        if (resultado == fileformat::resultado::FalhaCopia) return 2;
        listaErros(tdm.banco(), std::cout);
        std::cout << "tipo1=" << tipo1 << " tipo2=" << tipo2 << "\n";
        return resultado;
    } catch (const store::ErroStore& e) {
        std::cerr << "tevora-cli estrutura: erro na pasta de dados (" << e.codigo() << "): " << e.what()
                  << "\n";
        return 3;
    }
}

} // namespace tevora::cli
