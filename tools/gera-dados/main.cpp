// Builds an installation's data folder from the sources in data/: every table the program
// needs, declaration tables empty, reference tables filled from their CSV files.
//
//   gera-dados PASTA_FONTES PASTA_MODELO [PASTA_DADOS]
//
// PASTA_MODELO receives a fresh installation. When PASTA_DADOS is given, it is brought up to
// date from the model: reference tables replaced, declaration tables created only when missing,
// so that declarations already keyed in there are kept.

#include "shell/Instalacao.h"
#include "store/Banco.h"
#include "store/CargaCsv.h"
#include "store/Pasta.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace tevora;

namespace {

void atualizaInstalacao(const fs::path& modelo, const fs::path& dados) {
    fs::create_directories(dados);
    auto arquivos = shell::tabelasObrigatorias();
    for (const auto& a : shell::tabelasComplementares()) arquivos.push_back(a);
    for (const auto& arquivo : arquivos) {
        std::string nome = arquivo.substr(0, arquivo.find('.'));
        const store::DefinicaoTabela* def = store::definicao(nome);
        bool declaracao = def && !def->referencia;
        for (const auto& e : fs::directory_iterator(modelo)) {
            std::string f = e.path().filename().string();
            if (!store::mesmoNome(f.substr(0, f.find('.')), nome)) continue;
            auto existente = store::localizaSemCaixa(dados, f);
            if (existente && declaracao) continue;
            if (existente) fs::remove(*existente);
            fs::copy_file(e.path(), dados / f);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "uso: gera-dados PASTA_FONTES PASTA_MODELO [PASTA_DADOS]\n";
        return 2;
    }
    fs::path fontes = argv[1], destino = argv[2];
    fs::path temporaria = destino.string() + ".novo";
    try {
        fs::remove_all(temporaria);
        fs::create_directories(temporaria);
        {
            store::Banco banco(temporaria, {.escreveReferencias = true});
            auto arquivos = shell::tabelasObrigatorias();
            for (const auto& a : shell::tabelasComplementares()) arquivos.push_back(a);
            for (const auto& arquivo : arquivos) {
                std::string nome = arquivo.substr(0, arquivo.find('.'));
                banco.criaTabela(nome);
                if (auto csv = store::localizaSemCaixa(fontes, nome + ".csv")) {
                    long n = store::carregaCsv(banco, nome, *csv);
                    std::cout << nome << ": " << n << " linhas\n";
                }
            }
        }
        fs::remove_all(destino);
        fs::rename(temporaria, destino);
        if (argc == 4) atualizaInstalacao(destino, argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "gera-dados: " << e.what() << "\n";
        fs::remove_all(temporaria);
        return 1;
    }
    return 0;
}
