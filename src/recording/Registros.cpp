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

std::string MarcaVersao(std::string_view versao) {
    if (versao.size() < 10) return "V";
    return "V" + std::string(versao.substr(5, 2)) + std::string(versao.substr(8, 2));
}

} // namespace tevora::recording
