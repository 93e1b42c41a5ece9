#include "recording/Registros.h"

#include "fileformat/Cp1252.h"

namespace tevora::recording {

std::string textoDoCampo(const std::string& valor, const fileformat::TArquivo& campo) {
    std::string v = valor;
    size_t fim = v.find_last_not_of(' ');
    v = fim == std::string::npos ? std::string() : v.substr(0, fim + 1);
    if (v.empty() && !campo.seVazio.empty()) v = campo.seVazio;
    for (char& c : v)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return fileformat::utf8ParaCp1252(v);
}

void poe(std::string& registro, int posicao, int tamanho, const std::string& valor) {
    fileformat::TArquivo campo;
    campo.posicao = posicao;
    campo.tamanho = tamanho;
    fileformat::Coloca(registro, campo, valor);
}

} // namespace tevora::recording
