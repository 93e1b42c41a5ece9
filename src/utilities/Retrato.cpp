// The consistent copy of the store's files (see Backup.h).

#include "utilities/Backup.h"
#include "utilities/CopiaSeguranca.h"

#include "store/Banco.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

constexpr auto kPausa = std::chrono::milliseconds(50);

int base(int rc) { return rc & 0xFF; }
bool ocupado(int rc) { return base(rc) == SQLITE_BUSY || base(rc) == SQLITE_LOCKED; }

// The turns the copy gives to another program that is committing: short pauses up to a
// deadline shared by the attachment of every file and the read transaction.
class Espera {
public:
    explicit Espera(const EsperaDaCopia& e) : espera_(e), fim_(std::chrono::steady_clock::now() + e.limite) {}

    // One more pause; throws once the deadline has passed or the user stopped the copy.
    void pausa() {
        if (std::chrono::steady_clock::now() >= fim_)
            throw std::runtime_error("os arquivos da declaração continuaram em uso por outro programa durante toda a "
                                     "espera; feche-o e tente de novo");
        if (espera_.aguardando && !espera_.aguardando()) throw CopiaInterrompida();
        std::this_thread::sleep_for(kPausa);
    }

private:
    const EsperaDaCopia& espera_;
    std::chrono::steady_clock::time_point fim_;
};

std::string maiusculo(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool arquivoSqlite(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    char cabecalho[16] = {};
    f.read(cabecalho, 16);
    return f.gcount() == 16 && std::string(cabecalho, 16) == std::string("SQLite format 3\0", 16);
}

std::string uriDe(const fs::path& p) {
    static const char* hex = "0123456789ABCDEF";
    std::string r = "file:";
    for (unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    // Read-write so that a transaction a crashed writer left behind is rolled back first.
    return r + "?mode=rw";
}

class Conexao {
public:
    explicit Conexao(const fs::path& principal) {
        store::PreparaMotor();
        if (sqlite3_open_v2(principal.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK)
            falha("abertura");
        // No waiting inside the engine: a busy file means a writer is committing, and this
        // connection then lets go of everything it holds (see `leTudo`).
        sqlite3_busy_timeout(db_, 0);
    }
    ~Conexao() { sqlite3_close_v2(db_); }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;
    sqlite3* db() const { return db_; }

    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // False (with nothing attached) while a writer holds the file: the attachment reads its
    // schema, and rolls back the journal a crashed writer left.
    bool anexa(const fs::path& arquivo, const std::string& esquema) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, ("ATTACH DATABASE ?1 AS " + esquema).c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            std::string uri = uriDe(arquivo);
            sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) return true;
        if (ocupado(rc) || ocupado(sqlite3_errcode(db_))) return false;
        falha(arquivo.filename().string());
    }
    [[noreturn]] void falha(const std::string& contexto) const {
        throw std::runtime_error(contexto + ": " + (db_ ? sqlite3_errmsg(db_) : "sem memória"));
    }

private:
    sqlite3* db_ = nullptr;
};

// Takes the shared lock of every attached file inside one read transaction. False (with
// nothing held) when a writer holds one of them.
bool leTudo(Conexao& c, int arquivos) {
    if (c.exec("BEGIN") != SQLITE_OK) c.falha("início da leitura");
    for (int i = 0; i < arquivos; ++i) {
        int rc = c.exec("SELECT count(*) FROM a" + std::to_string(i) + ".sqlite_master");
        if (rc != SQLITE_OK) {
            c.exec("ROLLBACK");
            if (ocupado(rc)) return false;
            c.falha("leitura");
        }
    }
    return true;
}

void copiaPelaApi(Conexao& origem, const std::string& esquema, const fs::path& destino) {
    sqlite3* dst = nullptr;
    store::PreparaMotor();
    if (sqlite3_open_v2(destino.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string msg = dst ? sqlite3_errmsg(dst) : "sem memória";
        sqlite3_close_v2(dst);
        throw std::runtime_error(destino.filename().string() + ": " + msg);
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", origem.db(), esquema.c_str());
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) sqlite3_backup_finish(b);
    std::string msg = sqlite3_errmsg(dst);
    sqlite3_close_v2(dst);
    if (rc != SQLITE_DONE) throw std::runtime_error(destino.filename().string() + ": " + msg);
}

} // namespace

std::vector<fs::path> CopiaConsistente(const fs::path& pastaDados, const fs::path& destino,
                                       const EsperaDaCopia& esperaDaCopia) {
    std::vector<fs::path> sqlite, outros, escritos;
    for (const auto& p : ArquivosDaCopia(pastaDados)) (arquivoSqlite(p) ? sqlite : outros).push_back(p);
    if (sqlite.size() > 9) throw std::runtime_error("arquivos demais na pasta de dados");

    for (const auto& p : outros) {
        fs::path d = destino / maiusculo(p.filename().string());
        fs::copy_file(p, d, fs::copy_options::overwrite_existing);
        escritos.push_back(d);
    }
    if (sqlite.empty()) return escritos;

    Conexao c(destino / ".leitura.db");
    Espera espera(esperaDaCopia);
    for (size_t i = 0; i < sqlite.size(); ++i)
        while (!c.anexa(sqlite[i], "a" + std::to_string(i))) espera.pausa();
    while (!leTudo(c, static_cast<int>(sqlite.size()))) espera.pausa();
    try {
        for (size_t i = 0; i < sqlite.size(); ++i) {
            fs::path d = destino / maiusculo(sqlite[i].filename().string());
            copiaPelaApi(c, "a" + std::to_string(i), d);
            escritos.push_back(d);
        }
    } catch (...) {
        c.exec("ROLLBACK");
        throw;
    }
    c.exec("COMMIT");
    std::sort(escritos.begin(), escritos.end());
    return escritos;
}

} // namespace tevora::utilitarios
