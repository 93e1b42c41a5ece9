#include "shell/VerificaPasta.h"

#include "fileformat/AnaliseEstrutura.h"
#include "shell/Instalacao.h"
#include "shell/Ugvertab.h"
#include "store/Banco.h"
#include "store/Pasta.h"

#include <algorithm>
#include <sqlite3.h>

namespace tevora::shell {

namespace fs = std::filesystem;

namespace {

// Tables the installation may deliver empty: no public source lists their rows.
bool podeSerVazia(const std::string& arquivo) {
    static const char* const vazias[] = {"BD8EMP.DB",   "BD8VINC.DB", "BD8RESP.DB", "tbEmpreg.db",
                                         "tbSindic.db", "tbTrab.db",  "PISINDEV.db"};
    return std::any_of(std::begin(vazias), std::end(vazias), [&](const char* v) { return arquivo == v; });
}

class Conexao {
public:
    explicit Conexao(const fs::path& p) {
        // Read-write when the file allows it, so that a transaction a killed run left behind is
        // rolled back before the file is judged.
        store::PreparaMotor();
        rc_ = sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // Another program may be committing to the file: its turn comes first.
        if (db_) sqlite3_busy_timeout(db_, store::kEsperaOcupadoMs);
    }
    ~Conexao() { sqlite3_close_v2(db_); }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;
    std::string erro() const { return db_ ? sqlite3_errmsg(db_) : "sem memória"; }
    bool aberta() const { return rc_ == SQLITE_OK; }

    // The first column of the first row; empty optional on failure (see `erro`).
    std::optional<std::string> primeiro(const std::string& sql, const std::string& parametro = {},
                                        bool* linha = nullptr) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
        if (!parametro.empty()) sqlite3_bind_text(st, 1, parametro.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        std::optional<std::string> r;
        if (rc == SQLITE_ROW) {
            auto t = sqlite3_column_text(st, 0);
            r = t ? reinterpret_cast<const char*>(t) : "";
        } else if (rc == SQLITE_DONE) {
            r = "";
        }
        if (linha) *linha = rc == SQLITE_ROW;
        sqlite3_finalize(st);
        return r;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// The engine's report of a damaged file spans lines, one per fault ("*** in database main ***",
// "Page 27: ...", "On tree page 26 cell 64: ..."): the message names the first fault, on one line.
std::string primeiraFalha(const std::string& relatorio) {
    std::size_t inicio = 0;
    while (inicio < relatorio.size()) {
        std::size_t fim = relatorio.find('\n', inicio);
        if (fim == std::string::npos) fim = relatorio.size();
        std::string linha = relatorio.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (!linha.empty() && linha.rfind("***", 0) != 0) return linha;
        inicio = fim + 1;
    }
    return relatorio;
}

std::optional<FalhaInstalacao> confereTabela(const fs::path& caminho, const std::string& arquivo) {
    Conexao c(caminho);
    if (!c.aberta()) return FalhaInstalacao{arquivo, "danificado: " + c.erro()};
    auto check = c.primeiro("PRAGMA quick_check");
    if (!check) return FalhaInstalacao{arquivo, "danificado: " + c.erro()};
    if (*check != "ok") return FalhaInstalacao{arquivo, "danificado: " + primeiraFalha(*check)};
    std::string nomeTabela = arquivo.substr(0, arquivo.find('.'));
    bool achou = false;
    auto nome = c.primeiro("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", nomeTabela,
                           &achou);
    if (!nome || !achou) return FalhaInstalacao{arquivo, "danificado: não contém a tabela " + nomeTabela};
    if (podeSerVazia(arquivo)) return std::nullopt;
    std::string citado = "\"" + *nome + "\""; // a name read from sqlite_master, quoted as an identifier
    if (nome->find('"') != std::string::npos) return FalhaInstalacao{arquivo, "danificado: nome de tabela inválido"};
    bool temLinha = false;
    if (!c.primeiro("SELECT 1 FROM " + citado + " LIMIT 1", {}, &temLinha))
        return FalhaInstalacao{arquivo, "danificado: " + c.erro()};
    if (!temLinha) return FalhaInstalacao{arquivo, "vazio"};
    return std::nullopt;
}

} // namespace

std::string FalhaInstalacao::mensagem(const fs::path& pasta) const {
    std::string onde = "pasta de dados \"" + pasta.string() + "\"";
    std::string oque = arquivo.empty() ? "Pasta de dados \"" + pasta.string() + "\" " + motivo
                                       : "Arquivo " + arquivo + " " + motivo + " na " + onde;
    return oque + ". Instale novamente o TEVORA.";
}

std::optional<FalhaInstalacao> DiagnosticaPastaDados(const fs::path& pasta, Interacao& ui,
                                                     const std::vector<std::string>& substituidas) {
    auto verifica = [&](const std::string& arquivo) {
        std::string tabela = arquivo.substr(0, arquivo.find('.'));
        return std::none_of(substituidas.begin(), substituidas.end(),
                            [&](const std::string& s) { return store::mesmoNome(s, tabela); });
    };
    std::error_code ec;
    if (!fs::is_directory(pasta, ec)) return FalhaInstalacao{"", "inexistente"};
    for (const auto& arquivo : tabelasObrigatorias())
        if (verifica(arquivo) && !store::localizaSemCaixa(pasta, arquivo)) return FalhaInstalacao{arquivo, "ausente"};
    for (const auto& arquivo : tabelasObrigatorias())
        if (verifica(arquivo))
            if (auto f = confereTabela(*store::localizaSemCaixa(pasta, arquivo), arquivo)) return f;
    try {
        store::Banco banco(pasta);
        for (const auto& idx : indicesDaInstalacao()) {
            if (!verifica(idx.arquivo) || banco.indiceValido(idx.arquivo)) continue;
            banco.fechaTudo();
            ReconstroiIndice(banco, ui, idx.arquivo, idx.nome, idx.campos, idx.tipo);
            if (!banco.indiceValido(idx.arquivo)) return FalhaInstalacao{idx.arquivo, "danificado e não reconstruído"};
        }
    } catch (const store::ErroStore& e) {
        return FalhaInstalacao{"", std::string("inutilizável: ") + e.what()};
    }
    return std::nullopt;
}

void RemoveRestosDeExecucoes(const fs::path& pasta) { fileformat::RemoveCopiasAbandonadas(pasta); }

} // namespace tevora::shell
