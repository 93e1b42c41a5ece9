// tevora-cli backup ARQUIVO.bkp [--dados PASTA]
// tevora-cli restaurar ARQUIVO.bkp [--dados PASTA]
//
// The backup and restore of the declaration store without their windows. Exit code: 0 done,
// 1 refused or failed (with the message the windows give), 2 for a usage error, and the data
// folder's codes of cli/Saidas.h (75 held by another run, 78 damaged; a damaged declaration table
// does not stop `restaurar`, which replaces it). The volumes of
// an archive written in parts are looked for beside the first; nobody is there to change a
// medium, so a volume that is missing, or a target without room, ends the command.

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "utilities/Backup.h"
#include "utilities/CopiaSeguranca.h"
#include "utilities/Restauracao.h"

#include <filesystem>
#include <iostream>

namespace tevora::cli {

namespace fs = std::filesystem;

namespace {

class InteracaoCopia : public InteracaoTerminal {
public:
    using InteracaoTerminal::InteracaoTerminal;
    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) override {
        Botao b = InteracaoTerminal::mostra(tipo, texto, botoes);
        bool esperaMeio = texto == "Unidade nao esta preparada." || texto.rfind("A unidade nao oferece", 0) == 0;
        return esperaMeio ? Botao::Cancelar : b;
    }
};

int executa(const Argumentos& args, bool backup) {
    const char* nome = backup ? "backup" : "restaurar";
    std::string uso = std::string(nome) + " ARQUIVO.bkp [--dados PASTA]";
    fs::path arquivo, dados = LocalPadrao().pastaDados;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dados") {
            if (++i == args.size()) return UsoErrado(nome, a + " sem a pasta", uso);
            dados = args[i];
        } else if (a.rfind("--", 0) == 0) {
            return UsoErrado(nome, "opção desconhecida: " + a, uso);
        } else if (arquivo.empty()) {
            arquivo = a;
        } else {
            return UsoErrado(nome, "mais de um arquivo", uso);
        }
    }
    if (arquivo.empty()) return UsoErrado(nome, "falta o arquivo", uso);
    std::error_code ec;
    if (!fs::is_directory(dados, ec)) {
        std::cerr << "tevora-cli " << nome << ": pasta de dados inexistente: " << dados.string() << "\n";
        return 2;
    }
    return NaPastaDeDados(
        nome, dados,
        [&] {
            InteracaoCopia ui(std::cerr);
            if (backup) {
                auto r = utilitarios::GravaBackup(fs::absolute(dados), fs::absolute(arquivo), ui);
                for (const auto& p : r.volumes) std::cout << p.string() << "\n";
                if (r.situacao == utilitarios::ResultadoBackup::Situacao::Gravada) return 0;
                if (r.situacao == utilitarios::ResultadoBackup::Situacao::Cancelada)
                    std::cerr << "tevora-cli backup: cópia não gravada\n";
                return 1;
            }
            auto r = utilitarios::RestauraBackup(fs::absolute(dados), fs::absolute(arquivo), ui);
            if (r.situacao == utilitarios::ResultadoRestauracao::Situacao::Restaurada) return 0;
            if (!r.detalhe.empty()) std::cerr << "tevora-cli restaurar: " << r.detalhe << "\n";
            if (r.situacao == utilitarios::ResultadoRestauracao::Situacao::Cancelada)
                std::cerr << "tevora-cli restaurar: restauração não concluída\n";
            return 1;
        },
        backup ? std::vector<std::string>{} : utilitarios::TabelasDaCopia());
}

} // namespace

int backup(const Argumentos& argumentos) { return executa(argumentos, true); }

int restaurar(const Argumentos& argumentos) { return executa(argumentos, false); }

} // namespace tevora::cli
