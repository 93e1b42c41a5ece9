// gera-declaracao N ARQUIVO [--dados PASTA] [--semente S]
//
// Writes a structurally valid declaration file of base year 2009 with N bonds spread over
// establishments (some declared without employees). Codes come from the reference tables of
// the data folder when it has them. The trailer carries no seal.

#include "Dados.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

using namespace tevora;

int main(int argc, char** argv) {
    std::filesystem::path dados;
    std::uint64_t semente = 2009;
    std::vector<std::string> posicionais;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dados" && i + 1 < argc)
            dados = argv[++i];
        else if (a == "--semente" && i + 1 < argc)
            semente = std::strtoull(argv[++i], nullptr, 10);
        else
            posicionais.push_back(a);
    }
    char* fim = nullptr;
    long n = posicionais.size() == 2 ? std::strtol(posicionais[0].c_str(), &fim, 10) : -1;
    if (posicionais.size() != 2 || *fim != '\0' || n < 0) {
        std::cerr << "uso: gera-declaracao N ARQUIVO [--dados PASTA] [--semente S]\n";
        return 2;
    }
    auto tdm = bench::carregaReferencias(bench::pastaDeDados(dados));
    gerador::GeradorDeclaracao gerador(tdm ? &tdm->referencias() : nullptr, semente);
    std::ofstream out(posicionais[1], std::ios::binary);
    if (!out) {
        std::cerr << "gera-declaracao: não foi possível criar " << posicionais[1] << "\n";
        return 1;
    }
    gerador::GeradorDeclaracao::Totais t;
    try {
        t = gerador.gera(n, out);
    } catch (const std::length_error& e) {
        std::cerr << "gera-declaracao: " << e.what() << "\n";
        return 2;
    }
    out.close();
    if (!out) {
        std::cerr << "gera-declaracao: erro ao gravar " << posicionais[1] << "\n";
        return 1;
    }
    std::cout << posicionais[1] << ": " << t.registros << " registros, " << t.estabelecimentos << " estabelecimentos ("
              << t.semEmpregados << " sem empregados), " << t.vinculos << " vínculos\n";
    return 0;
}
