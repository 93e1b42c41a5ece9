// Builds an installation's data folder from the sources in data/: every table the program
// needs, declaration tables empty, reference tables filled from their CSV files.
//
//   gera-dados PASTA_FONTES PASTA_DADOS

#include "shell/Instalacao.h"
#include "store/Banco.h"
#include "store/CargaCsv.h"
#include "store/Pasta.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace tevora;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: gera-dados PASTA_FONTES PASTA_DADOS\n";
        return 2;
    }
    fs::path fontes = argv[1], destino = argv[2];
    fs::path temporaria = destino.string() + ".novo";
    try {
        fs::remove_all(temporaria);
        fs::create_directories(temporaria);
        {
            store::Banco banco(temporaria, {.escreveReferencias = true});
            for (const auto& arquivo : shell::tabelasObrigatorias()) {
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
    } catch (const std::exception& e) {
        std::cerr << "gera-dados: " << e.what() << "\n";
        fs::remove_all(temporaria);
        return 1;
    }
    return 0;
}
