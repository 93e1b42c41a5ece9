#include "ensaios/ConfereAposQueda.h"

#include "store/Banco.h"
#include "store/Pasta.h"

#include <sqlite3.h>

namespace tevora::teste {

namespace fs = std::filesystem;

namespace {

class Conexao {
public:
    explicit Conexao(const fs::path& p) {
        ok_ = sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    }
    ~Conexao() { sqlite3_close_v2(db_); }
    bool ok() const { return ok_; }
    std::string erro() const { return sqlite3_errmsg(db_); }
    // Every row's columns joined by '|'; an "ERRO: " line when the statement fails.
    std::vector<std::string> linhas(const std::string& sql) {
        std::vector<std::string> r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"ERRO: " + erro()};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string l;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto t = sqlite3_column_text(st, i);
                l += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            r.push_back(l);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) r.push_back("ERRO: " + erro());
        return r;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

std::string aspas(const std::string& s) { return "\"" + s + "\""; }

bool ehTabelaOuIndice(const fs::path& p) {
    std::string e = p.extension().string();
    for (auto& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return e == ".DB" || e == ".PX" || e == ".XG0";
}

// The index file's table holds the key columns and rid of every row of its table.
void confereIndice(const fs::path& indice, std::vector<std::string>& falhas) {
    auto tabela = store::localizaSemCaixa(indice.parent_path(), indice.stem().string() + ".DB");
    if (!tabela) {
        falhas.push_back(indice.filename().string() + ": índice sem tabela");
        return;
    }
    Conexao c(*tabela);
    c.linhas("ATTACH DATABASE " + std::string("'") + indice.string() + "' AS i");
    auto desc = c.linhas("SELECT campos, tipo FROM i.indice");
    auto nomes = c.linhas("SELECT name FROM i.sqlite_master WHERE type = 'table' AND name NOT IN ('indice', 'selo')");
    auto tabelas = c.linhas("SELECT name FROM main.sqlite_master WHERE type = 'table'");
    if (desc.size() != 1 || nomes.size() != 1 || tabelas.size() != 1) {
        falhas.push_back(indice.filename().string() + ": descrição ilegível");
        return;
    }
    std::string campos = desc[0].substr(0, desc[0].find('|'));
    if (desc[0].substr(desc[0].find('|') + 1) != "primario") return;
    std::string daTabela, doIndice;
    for (size_t ini = 0; ini <= campos.size();) {
        size_t fim = campos.find(';', ini);
        if (fim == std::string::npos) fim = campos.size();
        std::string col = campos.substr(ini, fim - ini);
        daTabela += "COALESCE(" + aspas(col) + ", ''), ";
        doIndice += aspas(col) + ", ";
        ini = fim + 1;
    }
    std::string t = "main." + aspas(tabelas[0]), i = "i." + aspas(nomes[0]);
    auto diferenca = c.linhas("SELECT count(*) FROM (SELECT " + daTabela + "rid FROM " + t + " EXCEPT SELECT " +
                              doIndice + "rid FROM " + i + ") UNION ALL SELECT count(*) FROM (SELECT " + doIndice +
                              "rid FROM " + i + " EXCEPT SELECT " + daTabela + "rid FROM " + t + ")");
    if (diferenca != std::vector<std::string>{"0", "0"})
        falhas.push_back(indice.filename().string() + ": índice difere da tabela (" +
                         (diferenca.empty() ? std::string("?") : diferenca[0]) + ")");
}

} // namespace

std::vector<std::string> ConfereAposQueda(const fs::path& pasta) {
    // The folder as the next run finds it: the store's opening removes the files of dead processes.
    { store::Banco abertura(pasta); }
    std::vector<std::string> falhas;
    std::vector<fs::path> indices;
    for (const auto& e : fs::directory_iterator(pasta)) {
        if (!e.is_regular_file() || !ehTabelaOuIndice(e.path())) continue;
        Conexao c(e.path());
        auto r = c.ok() ? c.linhas("PRAGMA integrity_check") : std::vector<std::string>{"ERRO: " + c.erro()};
        if (r != std::vector<std::string>{"ok"})
            falhas.push_back(e.path().filename().string() + ": " + (r.empty() ? std::string("?") : r[0]));
        std::string ext = e.path().extension().string();
        if (ext == ".PX" || ext == ".px") indices.push_back(e.path());
    }
    for (const auto& i : indices) confereIndice(i, falhas);
    return falhas;
}

std::optional<long> LinhasDe(const fs::path& pasta, const std::string& tabela) {
    auto arquivo = store::localizaSemCaixa(pasta, tabela + ".DB");
    if (!arquivo) return std::nullopt;
    Conexao c(*arquivo);
    auto r = c.linhas("SELECT count(*) FROM " + aspas(tabela));
    if (r.size() != 1 || r[0].rfind("ERRO", 0) == 0) return -1;
    return std::stol(r[0]);
}

namespace {

bool daLoja(const fs::path& p) {
    std::string n = p.filename().string();
    return fs::is_regular_file(p) && (n.rfind("BD8EMP.", 0) == 0 || n.rfind("BD8VINC.", 0) == 0);
}

} // namespace

Guarda::Guarda(const fs::path& pasta) : pasta_(pasta), copia_(pasta / "guarda") {
    fs::create_directories(copia_);
    for (const auto& e : fs::directory_iterator(pasta_))
        if (daLoja(e.path())) fs::copy_file(e.path(), copia_ / e.path().filename());
}

void Guarda::repoe() const {
    for (const auto& e : fs::directory_iterator(pasta_))
        if (daLoja(e.path())) fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(copia_)) fs::copy_file(e.path(), pasta_ / e.path().filename());
}

} // namespace tevora::teste
