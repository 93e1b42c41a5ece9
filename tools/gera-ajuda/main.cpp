// gera-ajuda PASTA: writes the help pages compiled into the program as HTML files (index.html for
// the contents, N.html for topic N), so that an installation also offers them outside the program.

#include "shell/Ajuda.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string nomeArquivo(int topico) {
    return topico == tevora::shell::kTopicoConteudo ? "index.html" : std::to_string(topico) + ".html";
}

// The program's own links ("tevora:N") become links between the files.
std::string ligacoesEntreArquivos(std::string html) {
    const std::string marca = "href=\"tevora:";
    for (size_t p = html.find(marca); p != std::string::npos; p = html.find(marca, p)) {
        size_t ini = p + marca.size(), fim = html.find('"', ini);
        if (fim == std::string::npos) break;
        int topico = std::stoi(html.substr(ini, fim - ini));
        std::string novo = "href=\"" + nomeArquivo(tevora::shell::paginaAjuda(topico).topico);
        html.replace(p, fim - p, novo);
        p += novo.size();
    }
    return html;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: gera-ajuda PASTA\n";
        return 2;
    }
    fs::path pasta = argv[1];
    std::error_code ec;
    fs::create_directories(pasta, ec);
    for (const auto& p : tevora::shell::paginasAjuda()) {
        std::ofstream out(pasta / nomeArquivo(p.topico), std::ios::binary | std::ios::trunc);
        out << "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>" << p.titulo
            << "</title></head><body>\n"
            << ligacoesEntreArquivos(p.html) << "\n</body></html>\n";
        if (!out) {
            std::cerr << "gera-ajuda: não foi possível gravar em " << pasta << "\n";
            return 1;
        }
    }
    return 0;
}
