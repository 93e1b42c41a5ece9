#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Interno.h"
#include "store/Nomes.h"
#include "store/Pasta.h"
#include "store/Tabela.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sqlite3.h>
#include <unistd.h>

namespace tevora::store {

using namespace interno;
using namespace nomes;

// The connection and its transactions, and statements over the tables of the data folder.
// Attachments: Anexos.cpp; index triggers: Gatilhos.cpp; creating and removing tables:
// Criacao.cpp; index rebuild and checks: Reconstrucao.cpp.

// ---------------------------------------------------------------------------------------------
// Connection

Banco::Banco(std::filesystem::path pasta) : Banco(std::move(pasta), Opcoes{}) {}

Banco::Banco(std::filesystem::path pasta, Opcoes opcoes) : pasta_(std::move(pasta)), opcoes_(opcoes) { abreConexao(); }

Banco::~Banco() {
    if (profundidade_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    profundidade_ = 0;
    for (auto& [nome, a] : anexos_) {
        a->usos = 0;
        a->abertos = 0;
        try {
            desanexa(*a);
        } catch (...) {
        }
    }
    anexos_.clear();
    sqlite3_close_v2(db_);
    std::error_code ec;
    std::filesystem::remove(arquivoPrincipal_, ec);
}

namespace {

// A process killed while it had the store open leaves its connection file behind: remove those
// of processes that no longer exist. Super-journals ("-mj…") stay: the engine needs them to
// roll back what such a process left half-done, and removes them itself afterwards.
void removeConexoesOrfas(const std::filesystem::path& pasta) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        // Tables a killed process was creating are left under a name of their own too.
        bool criando = nome.rfind(".criando-", 0) == 0;
        if (!criando && (nome.rfind(".conexao-", 0) != 0 || nome.size() < 4 || nome.substr(nome.size() - 3) != ".db"))
            continue;
        long pid = std::atol(nome.c_str() + 9);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code e2;
        std::filesystem::remove(it->path(), e2);
        std::filesystem::remove(it->path().string() + "-journal", e2);
    }
}

} // namespace

void PreparaMotor() {
    // The engine's count of the memory it holds takes a process-wide lock on every allocation;
    // nothing here reads it.
    static const bool semContagem = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)semContagem;
}

void Banco::abreConexao() {
    PreparaMotor();
    removeConexoesOrfas(pasta_);
    // The main database must be a real file: the engine commits a transaction that spans
    // several table files atomically only then (through a journal beside this file).
    static std::atomic<int> contador{0};
    arquivoPrincipal_ = pasta_ / (".conexao-" + std::to_string(::getpid()) + "-" + std::to_string(++contador) + ".db");
    // A connection belongs to one thread: the engine's own locking around every call (a row
    // binds a hundred values) is pure cost.
    int rc =
        sqlite3_open_v2(arquivoPrincipal_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "sem memória";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw ErroStore(codigo::ErroArquivo, "Não foi possível abrir a pasta de dados " + pasta_.string() + ": " + msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA recursive_triggers = ON");
    exec("PRAGMA temp_store = MEMORY");
    sqlite3_update_hook(db_, aoAlterar, this);
}

void Banco::aoAlterar(void* banco, int, const char* esquema, const char*, long long) {
    static_cast<Banco*>(banco)->marcaAlterada(esquema);
}

void Banco::exec(std::string_view sql) {
    char* erro = nullptr;
    std::string texto(sql);
    int rc = sqlite3_exec(db_, texto.c_str(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK) {
        std::string msg = erro ? erro : sqlite3_errstr(rc);
        sqlite3_free(erro);
        falha(rc, msg);
    }
}

void Banco::falha(int rc, std::string_view contexto) {
    std::string msg(contexto);
    if (db_ && msg.empty()) msg = sqlite3_errmsg(db_);
    // A statement that fails inside a transaction takes the whole transaction with it.
    if (profundidade_ > 0 && !abortada_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        abortada_ = true;
        for (auto& [n, a] : anexos_) a->alterada = false;
        esqueceIndicesAdiados();
    }
    int base = rc & 0xFF;
    if (base == SQLITE_CONSTRAINT || msg.find("Key violation") != std::string::npos)
        throw ErroStore(codigo::ChaveDuplicada, "Key violation: " + msg);
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED) throw ErroStore(codigo::TabelaOcupada, "Table is busy: " + msg);
    if (base == SQLITE_IOERR || base == SQLITE_FULL || base == SQLITE_CANTOPEN || base == SQLITE_READONLY)
        throw ErroStore(codigo::ErroArquivo, msg);
    throw ErroStore(codigo::ErroSql, msg);
}

std::optional<std::filesystem::path> Banco::localiza(std::string_view arquivo) const {
    return localizaSemCaixa(pasta_, arquivo);
}

bool Banco::existeTabela(std::string_view nome) const {
    if (auto* d = definicao(nome)) return localiza(d->arquivo).has_value();
    return localiza(std::string(nome) + ".db").has_value();
}

bool Banco::somenteLeitura(std::string_view nome) const {
    if (opcoes_.escreveReferencias) return false;
    auto* d = definicao(nome);
    return d && d->referencia;
}

// ---------------------------------------------------------------------------------------------
// Transactions

void Banco::inicia() {
    if (profundidade_ == 0) {
        abortada_ = false;
        exec("BEGIN");
    } else if (!abortada_) {
        exec("SAVEPOINT s" + std::to_string(profundidade_));
    }
    ++profundidade_;
}

void Banco::confirma() {
    if (profundidade_ == 0) throw ErroStore(codigo::UsoIncorreto, "Nenhuma transação em andamento.");
    if (abortada_) {
        if (--profundidade_ == 0) abortada_ = false;
        throw ErroStore(codigo::UsoIncorreto, "A transação foi desfeita por um erro anterior.");
    }
    if (profundidade_ == 1) {
        try {
            completaIndicesAdiados();
        } catch (...) {
            desfaz();
            throw;
        }
        std::vector<Anexo*> seladas = atualizaSelos();
        exec("COMMIT");
        for (Anexo* a : seladas) lembraSeloConferido(*a);
    } else {
        exec("RELEASE s" + std::to_string(profundidade_ - 1));
    }
    --profundidade_;
}

void Banco::desfaz() {
    if (profundidade_ == 0) return;
    if (!abortada_) {
        if (profundidade_ == 1) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            for (auto& [n, a] : anexos_) a->alterada = false;
            esqueceIndicesAdiados();
        } else {
            std::string s = "s" + std::to_string(profundidade_ - 1);
            sqlite3_exec(db_, ("ROLLBACK TO " + s + "; RELEASE " + s).c_str(), nullptr, nullptr, nullptr);
        }
    }
    if (--profundidade_ == 0) abortada_ = false;
}

void Banco::marcaAlterada(const char* esquema) {
    if (!esquema) return;
    for (auto& [n, a] : anexos_)
        if (a->esquema == esquema) {
            a->alterada = true;
            return;
        }
}

std::vector<Banco::Anexo*> Banco::atualizaSelos() {
    std::vector<Anexo*> seladas;
    for (auto& [n, a] : anexos_) {
        if (!a->alterada) continue;
        if (!a->esquemasIndices.empty()) seladas.push_back(a.get());
        for (const auto& ei : a->esquemasIndices) {
            // A load whose indexes were filled at this commit already knows its row count.
            std::string linhas = a->linhasApuradas >= 0
                                     ? std::to_string(a->linhasApuradas)
                                     : "(SELECT count(*) FROM " + aspas(a->esquema) + "." + aspas(a->nome) + ")";
            exec("UPDATE " + aspas(ei) + ".selo SET linhas = " + linhas +
                 ", maxrid = (SELECT coalesce(max(rid), 0) FROM " + aspas(a->esquema) + "." + aspas(a->nome) + ")");
        }
        a->alterada = false;
        a->linhasApuradas = -1;
    }
    return seladas;
}

Transacao::Transacao(Banco& banco, std::initializer_list<std::string_view> tabelas) : banco_(banco) {
    for (auto t : tabelas) {
        auto& a = banco_.anexa(t);
        banco_.prende(a);
        anexos_.push_back(&a);
    }
    banco_.inicia();
}

Transacao::~Transacao() {
    if (!feita_) banco_.desfaz();
    for (auto* a : anexos_) banco_.solta(*a);
}

void Transacao::confirma() {
    feita_ = true;
    banco_.confirma();
}

// ---------------------------------------------------------------------------------------------
// Statements

std::vector<std::string> Banco::tabelasCitadas(std::string_view sql) const {
    // Only names of table files in the data folder count; the folder is read once per statement.
    std::vector<std::string> arquivos;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(pasta_, ec), fim; !ec && it != fim; it.increment(ec))
        arquivos.push_back(minusculo(it->path().filename().string()));
    std::vector<std::string> tabelas;
    for (const auto& id : identificadores(sql)) {
        std::string alvo = minusculo(id) + ".db";
        if (std::find(arquivos.begin(), arquivos.end(), alvo) == arquivos.end()) continue;
        if (std::none_of(tabelas.begin(), tabelas.end(), [&](const std::string& t) { return mesmoNome(t, id); }))
            tabelas.push_back(id);
    }
    return tabelas;
}

sqlite3_stmt* Banco::prepara(std::string_view sql, std::vector<Anexo*>& anexos) {
    for (const auto& t : tabelasCitadas(sql)) {
        Anexo& a = anexa(t);
        prende(a);
        anexos.push_back(&a);
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db_);
        for (auto* a : anexos) solta(*a);
        anexos.clear();
        falha(rc, msg);
    }
    return st;
}

Consulta Banco::consulta(std::string_view sql) { return Consulta(*this, sql); }

std::int64_t Banco::executa(std::string_view sql, const std::vector<Valor>& parametros) {
    std::int64_t n = 0;
    {
        Consulta c(*this, sql);
        for (size_t i = 0; i < parametros.size(); ++i) c.liga(static_cast<int>(i + 1), parametros[i]);
        n = c.executa();
    }
    if (!sql.empty()) {
        std::string inicio = maiusculo(sql.substr(0, std::min<size_t>(sql.size(), 12)));
        if (inicio.rfind("ALTER", 0) == 0) {
            // The table's columns changed: read them again at the next opening.
            for (const auto& t : tabelasCitadas(sql)) esqueceOcioso(t);
        }
    }
    return n;
}

const DefinicaoTabela& Banco::definicaoDe(std::string_view nome) { return *anexa(nome).def; }

} // namespace tevora::store
