// tevora-cli importar ARQUIVO [--anterior] [--dados PASTA] [--estabelecimento INSCRICAO[/PREFIXO]]...
//
// Loads a declaration file (of the base year, or of the previous year with --anterior) into the
// work tables and imports its establishments into the declaration store: every establishment of
// the file, or those named (an inscription without a prefix names all its prefixes). Prints one
// line per te8Imp row (tab-separated: inscription, prefix, CoImp, the file's bond count, bonds
// left behind as dismissed, duplicates, imported, the catalogue text of CoImp). Exit code: 0
// imported, 11 structural fault (the te8Stru lines are printed), 2 for a usage error, an
// unreadable file, a file too large to import or no establishment to import, 4 when interrupted,
// and the codes of cli/Saidas.h.

#include "base/Constantes.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Listagens.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "cli/Saidas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/Importacao.h"
#include "store/Referencias.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace tevora::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUso = "importar ARQUIVO [--anterior] [--dados PASTA] [--estabelecimento INSCRICAO[/PREFIXO]]...";

struct Opcoes {
    fs::path arquivo;
    fs::path dados = LocalPadrao().pastaDados;
    bool anterior = false;
    std::vector<EstabelecimentoNomeado> nomeados;
};

std::optional<std::string> leOpcoes(const Argumentos& args, Opcoes& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--anterior") {
            o.anterior = true;
        } else if (a == "--dados" || a == "--estabelecimento") {
            if (++i == args.size()) return a + " sem valor";
            if (a == "--dados") {
                o.dados = args[i];
            } else {
                auto e = LeEstabelecimento(args[i]);
                if (!e) return "estabelecimento inválido (INSCRICAO[/PREFIXO]): " + args[i];
                o.nomeados.push_back(*e);
            }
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

// The establishments of the file to import: all, or those the options name.
std::vector<fileformat::EstabelecimentoArquivo> escolhidos(store::Banco& banco, const std::string& anoArquivo,
                                                           const std::vector<EstabelecimentoNomeado>& nomeados) {
    std::vector<fileformat::EstabelecimentoArquivo> r;
    for (const auto& l : fileformat::EstabelecimentosDoArquivo(banco, anoArquivo)) {
        bool quer = nomeados.empty();
        for (const auto& n : nomeados)
            quer = quer || (n.inscricao == l.inscricao && (n.prefixo.empty() || n.prefixo == l.prefixo));
        if (quer) r.push_back({l.inscricao, l.prefixo});
    }
    return r;
}

} // namespace

int importar(const Argumentos& argumentos) {
    Opcoes o;
    if (auto erro = leOpcoes(argumentos, o)) return UsoErrado("importar", *erro, kUso);
    if (auto falha = ConfereEntrada("importar", o.arquivo)) return *falha;
    if (fileformat::ExcedeLimiteImportacao(o.arquivo)) {
        std::cerr << "Declaração com tamanho maior do que é permitido importar. Utilize a função \"Particionar "
                     "Arquivo\" do menu Utilitários.\n";
        return saida::Uso;
    }
    return NaPastaDeDados("importar", o.dados, [&] {
        store::TdmTevora tdm(fs::absolute(o.dados));
        InteracaoTerminal ui(std::cerr);
        fileformat::TAnaliseEstrutura analise(tdm.referencias());
        analise.LayoutAnterior = o.anterior;
        long tipo1 = 0, tipo2 = 0;
        auto resultado = analise.Analisa(fs::absolute(o.arquivo), kTextoAnoBase, true, false, tipo1, tipo2,
                                         fs::absolute(o.dados), ui);
        using R = fileformat::ResultadoAnalise;
        if (resultado == R::ErroEstrutura) {
            ListaErrosEstrutura(tdm.banco(), tdm.referencias(), std::cout);
            return saida::ErroEstrutura;
        }
        if (!fileformat::ArquivoCarregado(resultado)) return CodigoSaida(resultado);

        fileformat::ModoImportacao modo{std::string(o.anterior ? kTextoAnoAnterior : kTextoAnoBase),
                                        std::string(kTextoAnoBase)};
        auto lista = escolhidos(tdm.banco(), modo.anoArquivo, o.nomeados);
        auto r = fileformat::ImportaEstabelecimentos(tdm.banco(), ui, modo, lista);
        using S = fileformat::ResultadoImportacao::Situacao;
        if (r.situacao == S::SemEscolha) {
            std::cerr << "tevora-cli importar: nenhum estabelecimento do arquivo a importar\n";
            return saida::Uso;
        }
        if (r.situacao == S::Interrompida) return CodigoSaida(R::Interrompida);
        ListaImportacao(tdm.banco(), tdm.referencias(), std::cout);
        return 0;
    });
}

} // namespace tevora::cli
