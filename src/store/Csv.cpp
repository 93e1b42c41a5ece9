#include "store/Csv.h"

namespace tevora::store {

std::optional<std::vector<std::string>> LeitorCsv::proximo() {
    std::vector<std::string> campos;
    std::string campo;
    bool aspas = false, algum = false;
    int c;
    while ((c = in_.get()) != EOF) {
        algum = true;
        char ch = static_cast<char>(c);
        if (aspas) {
            if (ch == '"') {
                if (in_.peek() == '"') {
                    in_.get();
                    campo += '"';
                } else {
                    aspas = false;
                }
            } else {
                if (ch == '\n') ++linha_;
                campo += ch;
            }
        } else if (ch == '"') {
            aspas = true;
        } else if (ch == ',') {
            campos.push_back(std::move(campo));
            campo.clear();
        } else if (ch == '\r') {
            continue;
        } else if (ch == '\n') {
            ++linha_;
            campos.push_back(std::move(campo));
            return campos;
        } else {
            campo += ch;
        }
    }
    if (!algum) return std::nullopt;
    campos.push_back(std::move(campo));
    return campos;
}

std::string campoCsv(const std::string& valor) {
    if (valor.find_first_of(",\"\n\r") == std::string::npos) return valor;
    std::string r = "\"";
    for (char c : valor) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

} // namespace tevora::store
