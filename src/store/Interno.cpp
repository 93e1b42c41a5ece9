#include "store/Interno.h"

#include "store/Nomes.h"

#include <cctype>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>

namespace tevora::store::interno {

std::string nomeSeguro(std::string_view s) {
    std::string r;
    for (char c : s) r += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return r;
}

std::string uriDe(const std::filesystem::path& p, std::string_view modo) {
    static const char* hex = "0123456789ABCDEF";
    std::string r = "file:";
    for (unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r + "?mode=" + std::string(modo);
}

int larguraDeclarada(std::string_view tipo) {
    auto a = tipo.find('('), b = tipo.find(')');
    if (a == std::string_view::npos || b == std::string_view::npos || b < a) return 0;
    return std::atoi(std::string(tipo.substr(a + 1, b - a - 1)).c_str());
}

std::optional<MarcaArquivo> marcaDe(const std::filesystem::path& arquivo, sqlite3* db, const std::string& esquema) {
    // Nothing here opens the file: closing any descriptor of a file lets go of every lock the
    // process holds on it, the engine's included. The identity, size and time come from its
    // directory entry, the change counter through the engine's own handle.
    struct stat st {};
    if (::stat(arquivo.c_str(), &st) != 0) return std::nullopt;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, esquema.c_str(), SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return std::nullopt;
    unsigned char cabecalho[4] = {};
    // The file change counter: bytes 24 to 27 of the engine's header, big-endian.
    if (f->pMethods->xRead(f, cabecalho, sizeof cabecalho, 24) != SQLITE_OK) return std::nullopt;
    MarcaArquivo m;
    m.dispositivo = static_cast<unsigned long long>(st.st_dev);
    m.inode = static_cast<unsigned long long>(st.st_ino);
    m.tamanho = static_cast<unsigned long long>(st.st_size);
    m.modificacaoNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    m.contador = (std::uint32_t{cabecalho[0]} << 24) | (std::uint32_t{cabecalho[1]} << 16) |
                 (std::uint32_t{cabecalho[2]} << 8) | std::uint32_t{cabecalho[3]};
    return m;
}

std::string extensaoDe(std::string_view arquivo) {
    auto p = arquivo.rfind('.');
    return p == std::string_view::npos ? std::string() : std::string(arquivo.substr(p + 1));
}

void removeComDiario(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
    std::filesystem::remove(p.string() + "-journal", ec);
}

std::string listaChaves(const std::vector<std::string>& campos, std::string_view prefixo, bool coalesce) {
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) r += ", ";
        std::string c = std::string(prefixo) + nomes::aspas(campos[i]);
        r += coalesce ? "COALESCE(" + c + ", '')" : c;
    }
    return r;
}

// Quoted identifiers keep their text; string literals and "--" comments are skipped.
std::vector<std::string> identificadores(std::string_view sql) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < sql.size();) {
        char c = sql[i];
        if (c == '\'') {
            i = sql.find('\'', i + 1);
            i = i == std::string_view::npos ? sql.size() : i + 1;
        } else if (c == '"' || c == '[' || c == '`') {
            char fecha = c == '[' ? ']' : c;
            auto f = sql.find(fecha, i + 1);
            if (f == std::string_view::npos) break;
            ids.emplace_back(sql.substr(i + 1, f - i - 1));
            i = f + 1;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t f = i;
            while (f < sql.size() &&
                   (std::isalnum(static_cast<unsigned char>(sql[f])) || sql[f] == '_' || sql[f] == '$'))
                ++f;
            ids.emplace_back(sql.substr(i, f - i));
            i = f;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            i = sql.find('\n', i);
            if (i == std::string_view::npos) break;
        } else {
            ++i;
        }
    }
    return ids;
}

} // namespace tevora::store::interno
