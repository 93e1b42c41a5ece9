// tevora-cli analisar ARQUIVO [--dados PASTA]
// tevora-cli gravar ARQUIVO [--destino PASTA] [--data DDMMAAAA] [--crea N] [--dados PASTA]
//
// The analyser without its wizard. `analisar` prints one line per te8ErrWa row in Sequencial
// order (errwar, tiporegistro, inscricao, prefixo, copispasep, retorno, lbl, Conteudo and the
// catalogue text of retorno, tab-separated), or the te8Stru lines of a structural fault with the
// catalogue text of their code. Exit code: the run's result (0 clean, 1 warnings, 2 errors, 3
// both), 11 for a structural fault, 2 for a usage error or an unreadable file, 4 when
// interrupted, and the codes of cli/Saidas.h. `gravar` records a file without errors again with
// its seal and prints the paths written (exit 0); a recording that fails gives 73 and the
// reason; otherwise it gives what `analisar` would.

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Listagens.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "cli/Saidas.h"
#include "consistency/ErroAviso.h"
#include "fileformat/Analisador.h"
#include "validation/Geral.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

namespace tevora::cli {

namespace fs = std::filesystem;

namespace {

struct Opcoes {
    fs::path arquivo;
    fs::path dados = LocalPadrao().pastaDados;
    fs::path destino = LocalPadrao().pastaTransmite;
    std::string data = Agora("%d%m%Y");
    std::optional<std::string> crea;
};

// Reads the options the command accepts; an error message when they do not make sense.
std::optional<std::string> leOpcoes(const Argumentos& args, bool gravar, Opcoes& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool conhecida = a == "--dados" || (gravar && (a == "--destino" || a == "--data" || a == "--crea"));
        if (conhecida) {
            if (++i == args.size()) return a + " sem valor";
            const std::string& v = args[i];
            if (a == "--dados") o.dados = v;
            if (a == "--destino") o.destino = v;
            if (a == "--data") {
                if (v.size() != 8 || !validacao::SoDigitos(v)) return "data inválida (DDMMAAAA): " + v;
                o.data = v;
            }
            if (a == "--crea") o.crea = v;
        } else if (a.rfind("--", 0) == 0) {
            return "opção desconhecida: " + a;
        } else if (o.arquivo.empty()) {
            o.arquivo = a;
        } else {
            return "mais de um arquivo";
        }
    }
    if (o.arquivo.empty()) return "falta o arquivo";
    return std::nullopt;
}

int executa(const Argumentos& args, bool gravar) {
    const char* nome = gravar ? "gravar" : "analisar";
    const char* uso = gravar ? "gravar ARQUIVO [--destino PASTA] [--data DDMMAAAA] [--crea N] [--dados PASTA]"
                             : "analisar ARQUIVO [--dados PASTA]";
    Opcoes o;
    if (auto erro = leOpcoes(args, gravar, o)) return UsoErrado(nome, *erro, uso);
    if (auto falha = ConfereEntrada(nome, o.arquivo)) return *falha;
    if (gravar)
        if (auto falha = ConfereDestino(nome, o.destino)) return *falha;
    return NaPastaDeDados(nome, o.dados, [&] {
        store::TdmTevora tdm(fs::absolute(o.dados));
        InteracaoTerminal ui(std::cerr);
        consistencia::ContadorErroAviso contador;
        using S = fileformat::ResultadoAnalisador::Situacao;
        fileformat::ResultadoAnalisador r;
        if (gravar) {
            fileformat::OpcoesGravacaoAnalisador g;
            g.destino = fs::absolute(o.destino);
            g.data = o.data;
            g.hora = Agora("%H%M%S");
            g.crea = o.crea;
            r = fileformat::AnalisaEGrava(fs::absolute(o.arquivo), tdm, ui, contador, g);
        } else {
            r = fileformat::AnalisaArquivo(fs::absolute(o.arquivo), tdm, ui, contador);
        }
        switch (r.situacao) {
        case S::Ilegivel:
            std::cerr << "tevora-cli " << nome << ": não foi possível ler " << Visivel(o.arquivo.string()) << "\n";
            return saida::Uso;
        case S::ErroEstrutura:
            ListaErrosEstrutura(tdm.banco(), tdm.referencias(), std::cout);
            return saida::ErroEstrutura;
        case S::Interrompida: return CodigoSaida(consistencia::ResultadoConsistencia::Interrompida);
        case S::Gravada:
            for (const auto& p : r.arquivos) std::cout << Visivel(p.string()) << "\n";
            return 0;
        case S::CreaInvalido:
            std::cerr << "tevora-cli " << nome << ": CREA recusado (" << r.codigoCrea
                      << "): " << tdm.referencias().campo("TB8MSG", r.codigoCrea, "TxMensagem") << "\n";
            return saida::Uso;
        case S::FalhaGravacao:
            std::cerr << "tevora-cli " << nome << ": a gravação não foi concluída"
                      << (r.motivo.empty() ? std::string() : ": " + Visivel(r.motivo)) << "\n";
            return saida::DestinoIndisponivel;
        case S::Consistida:
            ListaErrosAvisos(tdm.banco(), tdm.referencias(), std::cout);
            return CodigoSaida(r.consistencia);
        }
        return saida::Uso;
    });
}

} // namespace

int analisar(const Argumentos& argumentos) { return executa(argumentos, false); }

int gravar(const Argumentos& argumentos) { return executa(argumentos, true); }

} // namespace tevora::cli
