#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Nomes.h"
#include "store/Pasta.h"
#include "store/Tabela.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <sqlite3.h>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tevora::store {

using namespace nomes;

namespace {

constexpr int kMaxAnexos = 10;

// Schema names come from table names (letters, digits, '_'), never from outside input.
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

int larguraDeclarada(const char* tipo) {
    if (!tipo) return 0;
    std::string t(tipo);
    auto a = t.find('('), b = t.find(')');
    if (a == std::string::npos || b == std::string::npos) return 0;
    return std::atoi(t.substr(a + 1, b - a - 1).c_str());
}

void ganchoAtualizacao(void* dados, int, const char* esquema, const char*, sqlite3_int64) {
    static_cast<Banco*>(dados)->marcaAlterada(esquema);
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

} // namespace

// ---------------------------------------------------------------------------------------------
// Connection

Banco::Banco(std::filesystem::path pasta) : Banco(std::move(pasta), Opcoes{}) {}

Banco::Banco(std::filesystem::path pasta, Opcoes opcoes) : pasta_(std::move(pasta)), opcoes_(opcoes) {
    abreConexao();
}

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

void Banco::abreConexao() {
    removeConexoesOrfas(pasta_);
    // The main database must be a real file: the engine commits a transaction that spans
    // several table files atomically only then (through a journal beside this file).
    static std::atomic<int> contador{0};
    arquivoPrincipal_ = pasta_ / (".conexao-" + std::to_string(::getpid()) + "-" + std::to_string(++contador) + ".db");
    int rc = sqlite3_open_v2(arquivoPrincipal_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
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
    sqlite3_update_hook(db_, ganchoAtualizacao, this);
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
        atualizaSelos();
        exec("COMMIT");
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

void Banco::atualizaSelos() {
    for (auto& [n, a] : anexos_) {
        if (!a->alterada) continue;
        for (const auto& ei : a->esquemasIndices) {
            exec("UPDATE " + aspas(ei) + ".selo SET linhas = (SELECT count(*) FROM " + aspas(a->esquema) + "." +
                 aspas(a->nome) + "), maxrid = (SELECT coalesce(max(rid), 0) FROM " + aspas(a->esquema) + "." +
                 aspas(a->nome) + ")");
        }
        a->alterada = false;
    }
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
// Attaching table and index files

Banco::Anexo* Banco::procuraAnexo(std::string_view nome) {
    auto it = anexos_.find(minusculo(nome));
    return it == anexos_.end() ? nullptr : it->second.get();
}

int Banco::vagasUsadas() const {
    int n = 0;
    for (const auto& [k, a] : anexos_) n += 1 + static_cast<int>(a->esquemasIndices.size());
    return n + temporarios_;
}

void Banco::liberaVaga(int vagas) {
    while (vagasUsadas() + vagas > kMaxAnexos) {
        Anexo* escolhido = nullptr;
        for (auto& [k, a] : anexos_)
            if (a->usos == 0 && a->abertos == 0 && (!escolhido || a->ultimoUso < escolhido->ultimoUso))
                escolhido = a.get();
        if (!escolhido)
            throw ErroStore(codigo::UsoIncorreto, "Tabelas demais abertas ao mesmo tempo.");
        std::string chave = minusculo(escolhido->nome);
        desanexa(*escolhido);
        anexos_.erase(chave);
    }
}

void Banco::solta(Anexo& a) {
    if (a.usos > 0) --a.usos;
}

Banco::Anexo& Banco::anexa(std::string_view nomeTabela) {
    if (Anexo* a = procuraAnexo(nomeTabela)) {
        a->ultimoUso = ++relogio_;
        return *a;
    }
    if (emTransacao())
        throw ErroStore(codigo::UsoIncorreto,
                        "A tabela " + std::string(nomeTabela) + " deve ser aberta antes do início da transação.");
    const DefinicaoTabela* conhecida = definicao(nomeTabela);
    std::string arquivoTabela = conhecida ? conhecida->arquivo : std::string(nomeTabela) + ".DB";
    auto caminho = localiza(arquivoTabela);
    if (!caminho) throw ErroStore(codigo::ArquivoAusente, "Tabela não encontrada: " + arquivoTabela);

    // Index files: those the system defines for the table, or whatever lies beside it.
    std::vector<std::filesystem::path> indices;
    std::string base = baseDe(caminho->filename().string());
    if (conhecida) {
        for (const auto& idx : conhecida->indices) {
            auto p = localiza(conhecida->arquivoIndice(idx));
            if (!p)
                throw ErroStore(codigo::IndiceAusente,
                                "Índice não encontrado: " + conhecida->arquivoIndice(idx));
            indices.push_back(*p);
        }
    } else if (auto p = localiza(base + ".PX")) {
        indices.push_back(*p);
    }
    liberaVaga(1 + static_cast<int>(indices.size()));

    auto a = std::make_unique<Anexo>();
    a->arquivo = *caminho;
    a->trava = Trava(*caminho, Trava::Modo::Compartilhada);
    a->esquema = "t_" + nomeSeguro(nomeTabela);
    std::string modo = somenteLeitura(nomeTabela) ? "ro" : "rw";

    auto anexaArquivo = [&](const std::filesystem::path& p, const std::string& esquema) {
        sqlite3_stmt* st = nullptr;
        std::string sql = "ATTACH DATABASE ?1 AS " + aspas(esquema);
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            std::string uri = uriDe(p, modo);
            sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) falha(rc, sqlite3_errmsg(db_));
    };

    Anexo& ref = *a;
    anexos_[minusculo(nomeTabela)] = std::move(a);
    try {
        anexaArquivo(ref.arquivo, ref.esquema);
        ref.idArquivo = Trava::anexado(ref.arquivo);
        // The table inside the file keeps the name it was created with.
        {
            Consulta q(*this, "SELECT name FROM " + aspas(ref.esquema) +
                                  ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       Consulta::SemAnexos{});
            if (!q.proxima())
                throw ErroStore(codigo::ArquivoAusente, "Arquivo sem tabela: " + ref.arquivo.string());
            ref.nome = q.texto(0);
        }
        ref.def = leDefinicao(ref.esquema, ref.nome, ref.arquivo);
        ref.def->referencia = conhecida && conhecida->referencia;
        for (size_t i = 0; i < indices.size(); ++i) {
            std::string esq = "i_" + nomeSeguro(nomeTabela) + "_" + nomeSeguro(extensaoDe(indices[i].filename().string()));
            anexaArquivo(indices[i], esq);
            ref.esquemasIndices.push_back(esq);
            ref.idsIndices.push_back(Trava::anexado(indices[i]));
            Consulta q(*this, "SELECT nome, tipo, campos FROM " + aspas(esq) + ".indice", Consulta::SemAnexos{});
            if (!q.proxima()) throw ErroStore(codigo::IndiceAusente, "Índice inválido: " + indices[i].string());
            Indice idx;
            idx.extensao = maiusculo(extensaoDe(indices[i].filename().string()));
            idx.nome = q.texto(0);
            idx.tipo = q.texto(1) == "secundario" ? TipoIndice::SecundarioSemCaixa : TipoIndice::Primario;
            std::string campos = q.texto(2);
            size_t ini = 0;
            while (ini <= campos.size()) {
                auto fim = campos.find(';', ini);
                if (fim == std::string::npos) fim = campos.size();
                if (fim > ini) idx.campos.push_back(campos.substr(ini, fim - ini));
                ini = fim + 1;
            }
            ref.def->indices.push_back(idx);
        }
        ref.colunas = std::make_shared<const std::vector<Coluna>>(ref.def->colunas);
        verificaSelo(ref);
        criaGatilhos(ref);
    } catch (...) {
        std::string chave = minusculo(nomeTabela);
        try {
            desanexa(ref);
        } catch (...) {
        }
        anexos_.erase(chave);
        throw;
    }
    ref.ultimoUso = ++relogio_;
    return ref;
}

std::shared_ptr<DefinicaoTabela> Banco::leDefinicao(const std::string& esquema, const std::string& nome,
                                                    const std::filesystem::path& arquivo) {
    auto def = std::make_shared<DefinicaoTabela>();
    def->nome = nome;
    def->arquivo = arquivo.filename().string();
    Consulta q(*this, "PRAGMA " + aspas(esquema) + ".table_info(" + aspas(nome) + ")", Consulta::SemAnexos{});
    while (q.proxima()) {
        std::string col = q.texto(1);
        if (col == "rid") continue;
        std::string tipo = q.texto(2);
        Coluna c;
        c.nome = col;
        if (maiusculo(tipo) == "BOOLEAN")
            c.tipo = TipoColuna::Logico;
        else
            c.largura = larguraDeclarada(tipo.c_str());
        def->colunas.push_back(c);
    }
    return def;
}

void Banco::verificaSelo(Anexo& a) {
    if (a.esquemasIndices.empty()) return;
    Consulta t(*this, "SELECT count(*), coalesce(max(rid), 0) FROM " + aspas(a.esquema) + "." + aspas(a.nome),
               Consulta::SemAnexos{});
    t.proxima();
    auto linhas = t.inteiro(0), maxrid = t.inteiro(1);
    for (const auto& ei : a.esquemasIndices) {
        Consulta s(*this, "SELECT linhas, maxrid FROM " + aspas(ei) + ".selo", Consulta::SemAnexos{});
        if (!s.proxima() || s.inteiro(0) != linhas || s.inteiro(1) != maxrid)
            throw ErroStore(codigo::IndiceDesatualizado,
                            "Índice desatualizado em relação à tabela: " + a.arquivo.filename().string());
    }
}

namespace {

std::string listaChaves(const std::vector<std::string>& campos, std::string_view prefixo, bool coalesce) {
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) r += ", ";
        std::string c = std::string(prefixo) + aspas(campos[i]);
        r += coalesce ? "COALESCE(" + c + ", '')" : c;
    }
    return r;
}

std::string igualdade(const std::vector<std::string>& campos, std::string_view lado) {
    std::string r;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) r += " AND ";
        r += aspas(campos[i]) + " = COALESCE(" + std::string(lado) + "." + aspas(campos[i]) + ", '')";
    }
    return r;
}

} // namespace

void Banco::criaGatilhos(Anexo& a) {
    for (size_t i = 0; i < a.esquemasIndices.size(); ++i) {
        const Indice& idx = a.def->indices[i];
        std::string tab = aspas(a.esquema) + "." + aspas(a.nome);
        // Writes inside a trigger cannot name a schema; the index table's name is unique among
        // the attached files, so the plain name finds it.
        std::string ixNome = aspas(tabelaIndice(a.arquivo.filename().string(), idx.extensao));
        std::string ix = aspas(a.esquemasIndices[i]) + "." + ixNome;
        std::string g = "g_" + a.esquemasIndices[i];
        std::string cols = listaChaves(idx.campos, "", false);
        std::string novos = listaChaves(idx.campos, "NEW.", true);
        std::string doVelho = igualdade(idx.campos, "OLD");
        std::string doNovo = igualdade(idx.campos, "NEW");
        std::string mudou;
        for (size_t k = 0; k < idx.campos.size(); ++k) {
            if (k) mudou += " OR ";
            mudou += "COALESCE(NEW." + aspas(idx.campos[k]) + ", '') IS NOT COALESCE(OLD." + aspas(idx.campos[k]) + ", '')";
        }
        std::vector<std::string> sqls;
        if (idx.primario()) {
            sqls.push_back("CREATE TEMP TRIGGER " + aspas(g + "_bi") + " BEFORE INSERT ON " + tab +
                           " WHEN EXISTS (SELECT 1 FROM " + ix + " WHERE " + doNovo +
                           ") BEGIN SELECT RAISE(ABORT, 'Key violation'); END");
            sqls.push_back("CREATE TEMP TRIGGER " + aspas(g + "_bu") + " BEFORE UPDATE ON " + tab + " WHEN (" + mudou +
                           ") AND EXISTS (SELECT 1 FROM " + ix + " WHERE " + doNovo +
                           " AND rid <> NEW.rid) BEGIN SELECT RAISE(ABORT, 'Key violation'); END");
        }
        sqls.push_back("CREATE TEMP TRIGGER " + aspas(g + "_ai") + " AFTER INSERT ON " + tab + " BEGIN INSERT INTO " +
                       ixNome + " (" + cols + ", rid) VALUES (" + novos + ", NEW.rid); END");
        sqls.push_back("CREATE TEMP TRIGGER " + aspas(g + "_au") + " AFTER UPDATE ON " + tab + " WHEN (" + mudou +
                       ") OR NEW.rid <> OLD.rid BEGIN DELETE FROM " + ixNome + " WHERE " + doVelho +
                       " AND rid = OLD.rid; INSERT INTO " + ixNome + " (" + cols + ", rid) VALUES (" + novos +
                       ", NEW.rid); END");
        sqls.push_back("CREATE TEMP TRIGGER " + aspas(g + "_ad") + " AFTER DELETE ON " + tab + " BEGIN DELETE FROM " +
                       ixNome + " WHERE " + doVelho + " AND rid = OLD.rid; END");
        for (const auto& s : sqls) {
            exec(s);
            auto a1 = s.find('"'), a2 = s.find('"', a1 + 1);
            a.gatilhos.push_back(s.substr(a1 + 1, a2 - a1 - 1));
        }
    }
}

void Banco::desanexa(Anexo& a) {
    if (emTransacao()) throw ErroStore(codigo::UsoIncorreto, "Tabela em uso na transação: " + a.nome);
    for (const auto& g : a.gatilhos) sqlite3_exec(db_, ("DROP TRIGGER IF EXISTS temp." + aspas(g)).c_str(), nullptr, nullptr, nullptr);
    a.gatilhos.clear();
    for (size_t i = 0; i < a.esquemasIndices.size(); ++i) {
        sqlite3_exec(db_, ("DETACH DATABASE " + aspas(a.esquemasIndices[i])).c_str(), nullptr, nullptr, nullptr);
        if (i < a.idsIndices.size()) Trava::desanexado(a.idsIndices[i]);
    }
    a.esquemasIndices.clear();
    a.idsIndices.clear();
    if (a.idArquivo.valido) {
        sqlite3_exec(db_, ("DETACH DATABASE " + aspas(a.esquema)).c_str(), nullptr, nullptr, nullptr);
        Trava::desanexado(a.idArquivo);
        a.idArquivo = {};
    } else {
        sqlite3_exec(db_, ("DETACH DATABASE " + aspas(a.esquema)).c_str(), nullptr, nullptr, nullptr);
    }
    a.trava.libera();
}

// Files the engine attaches for a moment (a new table, an index being built, a check) take a slot
// like any other attachment.
void Banco::anexaTemporario(const std::filesystem::path& arquivo, const std::string& esquema, const char* modo) {
    liberaVaga(1);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, ("ATTACH DATABASE ?1 AS " + aspas(esquema)).c_str(), -1, &st, nullptr);
    std::string uri = uriDe(arquivo, modo);
    sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) falha(rc, sqlite3_errmsg(db_));
    ++temporarios_;
}

void Banco::desanexaTemporario(const std::string& esquema) {
    if (sqlite3_exec(db_, ("DETACH DATABASE " + aspas(esquema)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        --temporarios_;
}

void Banco::fechaTudo() {
    for (auto it = anexos_.begin(); it != anexos_.end();) {
        if (it->second->usos == 0 && it->second->abertos == 0) {
            desanexa(*it->second);
            it = anexos_.erase(it);
        } else {
            ++it;
        }
    }
}

const DefinicaoTabela& Banco::definicaoDe(std::string_view nome) { return *anexa(nome).def; }

// ---------------------------------------------------------------------------------------------
// Statements

std::vector<std::string> Banco::tabelasCitadas(std::string_view sql) const {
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
            while (f < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[f])) || sql[f] == '_' || sql[f] == '$')) ++f;
            ids.emplace_back(sql.substr(i, f - i));
            i = f;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            i = sql.find('\n', i);
            if (i == std::string_view::npos) break;
        } else {
            ++i;
        }
    }
    std::vector<std::string> tabelas;
    std::error_code ec;
    std::vector<std::string> arquivos;
    for (std::filesystem::directory_iterator it(pasta_, ec), fim; !ec && it != fim; it.increment(ec))
        arquivos.push_back(minusculo(it->path().filename().string()));
    for (const auto& id : ids) {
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
            for (const auto& t : tabelasCitadas(sql)) {
                if (Anexo* a = procuraAnexo(t); a && a->usos == 0 && a->abertos == 0 && !emTransacao()) {
                    desanexa(*a);
                    anexos_.erase(minusculo(t));
                }
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Tables: creation, removal, columns

Tabela Banco::abre(std::string_view nome, Abertura modo) {
    Anexo& a = anexa(nome);
    if (modo == Abertura::Exclusiva) {
        if (a.abertos > 0 || a.usos > 0)
            throw ErroStore(codigo::TabelaOcupada, "Table is busy: " + a.arquivo.filename().string());
        a.trava.muda(Trava::Modo::Exclusiva);
        a.modo = Abertura::Exclusiva;
    } else if (a.modo == Abertura::Exclusiva && a.abertos > 0) {
        throw ErroStore(codigo::TabelaOcupada, "Table is busy: " + a.arquivo.filename().string());
    }
    return Tabela(*this, a, modo);
}

void Banco::criaTabela(std::string_view nomeConhecido) {
    const DefinicaoTabela* d = definicao(nomeConhecido);
    if (!d) throw ErroStore(codigo::UsoIncorreto, "Tabela desconhecida: " + std::string(nomeConhecido));
    criaTabela(*d);
}

void Banco::criaTabela(const DefinicaoTabela& def) {
    if (emTransacao()) throw ErroStore(codigo::UsoIncorreto, "Criação de tabela dentro de uma transação.");
    apagaTabela(def.nome);
    // The files are built under names of this process and take their own at the end, indexes
    // first: a process killed meanwhile leaves no table, never a table without its index.
    auto provisorio = [&](const std::string& arquivo) {
        return pasta_ / (".criando-" + std::to_string(::getpid()) + "-" + arquivo);
    };
    std::vector<std::string> arquivos;
    for (const auto& idx : def.indices) arquivos.push_back(def.arquivoIndice(idx));
    arquivos.push_back(def.arquivo);
    try {
        criaArquivosDaTabela(def, provisorio(def.arquivo), [&](const Indice& idx) {
            return provisorio(def.arquivoIndice(idx));
        });
    } catch (...) {
        for (const auto& a : arquivos) removeComDiario(provisorio(a));
        throw;
    }
    for (const auto& a : arquivos) {
        std::error_code ec;
        std::filesystem::rename(provisorio(a), pasta_ / a, ec);
        if (ec) throw ErroStore(codigo::ErroArquivo, "Não foi possível criar " + a + ": " + ec.message());
    }
}

void Banco::criaArquivosDaTabela(const DefinicaoTabela& def, const std::filesystem::path& caminho,
                                 const std::function<std::filesystem::path(const Indice&)>& caminhoIndice) {
    std::string esq = "nova_" + nomeSeguro(def.nome);
    anexaTemporario(caminho, esq, "rwc");
    std::string sql = "CREATE TABLE " + aspas(esq) + "." + aspas(def.nome) + " (rid INTEGER PRIMARY KEY";
    for (const auto& c : def.colunas)
        sql += ", " + aspas(c.nome) +
               (c.tipo == TipoColuna::Logico ? std::string(" BOOLEAN") : " CHARACTER(" + std::to_string(c.largura) + ")");
    sql += ")";
    try {
        exec(sql);
    } catch (...) {
        desanexaTemporario(esq);
        throw;
    }
    desanexaTemporario(esq);
    for (const auto& idx : def.indices) criaArquivoIndice(def, idx, caminhoIndice(idx), false, "");
}

void Banco::criaArquivoIndice(const DefinicaoTabela& def, const Indice& idx, const std::filesystem::path& caminho,
                              bool preencher, const std::string& esquemaTabela) {
    removeComDiario(caminho);
    std::string esq = "novo_indice";
    anexaTemporario(caminho, esq, "rwc");
    bool secundario = !idx.primario();
    std::string nomeTabelaIndice = tabelaIndice(def.arquivo, idx.extensao);
    std::string campos;
    std::string cols;
    for (size_t i = 0; i < idx.campos.size(); ++i) {
        if (i) {
            campos += ";";
            cols += ", ";
        }
        campos += idx.campos[i];
        cols += aspas(idx.campos[i]) + " TEXT NOT NULL" + (secundario ? " COLLATE NOCASE" : "");
    }
    std::string pk = listaChaves(idx.campos, "", false) + (secundario ? ", rid" : "");
    try {
        inicia();
        exec("CREATE TABLE " + aspas(esq) + "." + aspas(nomeTabelaIndice) + " (" + cols + ", rid INTEGER NOT NULL, PRIMARY KEY (" +
             pk + ")) WITHOUT ROWID");
        exec("CREATE TABLE " + aspas(esq) + ".indice (nome TEXT, tipo TEXT, campos TEXT)");
        exec("CREATE TABLE " + aspas(esq) + ".selo (linhas INTEGER, maxrid INTEGER)");
        {
            std::vector<Anexo*> nenhum;
            Consulta q(*this, "INSERT INTO " + aspas(esq) + ".indice VALUES (?1, ?2, ?3)", Consulta::SemAnexos{});
            q.liga(1, idx.nome).liga(2, secundario ? "secundario" : "primario").liga(3, campos);
            q.executa();
        }
        if (preencher) {
            std::string origem = aspas(esquemaTabela) + "." + aspas(def.nome);
            exec("INSERT INTO " + aspas(esq) + "." + aspas(nomeTabelaIndice) + " SELECT " + listaChaves(idx.campos, "", true) +
                 ", rid FROM " + origem);
            exec("INSERT INTO " + aspas(esq) + ".selo SELECT count(*), coalesce(max(rid), 0) FROM " + origem);
        } else {
            exec("INSERT INTO " + aspas(esq) + ".selo VALUES (0, 0)");
        }
        confirma();
    } catch (...) {
        desfaz();
        desanexaTemporario(esq);
        removeComDiario(caminho);
        throw;
    }
    desanexaTemporario(esq);
}

void Banco::criaComo(std::string_view novoNome, std::string_view modelo, bool comIndices) {
    DefinicaoTabela base = definicaoDe(modelo);
    auto def = definicaoComo(base, novoNome, comIndices);
    if (auto* conhecida = definicao(novoNome)) {
        def.arquivo = conhecida->arquivo;
        if (comIndices)
            for (size_t i = 0; i < def.indices.size() && i < conhecida->indices.size(); ++i)
                def.indices[i].nome = conhecida->indices[i].nome;
    }
    if (Anexo* a = procuraAnexo(modelo); a && a->usos == 0 && a->abertos == 0) {
        desanexa(*a);
        anexos_.erase(minusculo(modelo));
    }
    criaTabela(def);
}

void Banco::apagaTabela(std::string_view nome) {
    if (Anexo* a = procuraAnexo(nome)) {
        if (a->usos > 0 || a->abertos > 0)
            throw ErroStore(codigo::TabelaOcupada, "Table is busy: " + std::string(nome));
        desanexa(*a);
        anexos_.erase(minusculo(nome));
    }
    const DefinicaoTabela* d = definicao(nome);
    std::string arquivo = d ? d->arquivo : std::string(nome) + ".DB";
    std::string base = baseDe(arquivo);
    for (const char* ext : {".DB", ".PX", ".XG0"}) {
        if (auto p = localiza(base + ext)) {
            // Never remove a table another program holds open.
            if (std::string(ext) == ".DB") Trava teste(*p, Trava::Modo::Exclusiva);
            removeComDiario(*p);
        }
    }
}

void Banco::adicionaColuna(std::string_view tabela, const Coluna& coluna) {
    {
        Tabela t = abre(tabela, Abertura::Exclusiva);
        Anexo& a = anexa(tabela);
        exec("ALTER TABLE " + aspas(a.esquema) + "." + aspas(a.nome) + " ADD COLUMN " + aspas(coluna.nome) +
             (coluna.tipo == TipoColuna::Logico ? std::string(" BOOLEAN")
                                                : " CHARACTER(" + std::to_string(coluna.largura) + ")"));
    }
    if (Anexo* a = procuraAnexo(tabela); a && a->usos == 0 && a->abertos == 0) {
        desanexa(*a);
        anexos_.erase(minusculo(tabela));
    }
}

// ---------------------------------------------------------------------------------------------
// Index rebuild

ResultadoIndice Banco::reconstroiIndice(std::string_view arquivoIndice, std::string_view nomeIndice,
                                        const std::vector<std::string>& campos, TipoIndice tipo) {
    using S = ResultadoIndice::Situacao;
    auto ponto = arquivoIndice.find('.');
    if (ponto == std::string_view::npos) return {S::SemPonto, ""};
    std::string arquivoTabela = std::string(arquivoIndice.substr(0, ponto + 1)) + "DB";
    std::string nomeTabela(arquivoIndice.substr(0, ponto));
    std::string ext = maiusculo(arquivoIndice.substr(ponto + 1));

    if (Anexo* a = procuraAnexo(nomeTabela)) {
        if (a->usos > 0 || a->abertos > 0 || emTransacao())
            return {S::TabelaOcupada, "Table is busy: " + a->arquivo.filename().string()};
        desanexa(*a);
        anexos_.erase(minusculo(nomeTabela));
    }

    auto caminhoTabela = localiza(arquivoTabela);
    if (!caminhoTabela) {
        auto velho = localiza(arquivoIndice);
        if (velho && !std::filesystem::remove(*velho)) return {S::FalhaAoApagar, ""};
        return {S::FalhaAoConstruir, "Tabela não encontrada: " + arquivoTabela};
    }
    Trava trava;
    try {
        trava = Trava(*caminhoTabela, Trava::Modo::Exclusiva);
    } catch (const ErroStore& e) {
        if (e.ocupada()) return {S::TabelaOcupada, e.what()};
        return {S::FalhaAoConstruir, e.what()};
    }
    if (auto velho = localiza(arquivoIndice)) removeComDiario(*velho);

    std::string esq = "reconstroi";
    try {
        anexaTemporario(*caminhoTabela, esq, "rw");
    } catch (const ErroStore& e) {
        return {S::FalhaAoConstruir, e.what()};
    }
    auto id = Trava::anexado(*caminhoTabela);
    ResultadoIndice r{S::Reconstruido, ""};
    try {
        std::string nomeInterno;
        {
            Consulta q(*this, "SELECT name FROM " + aspas(esq) +
                                  ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       Consulta::SemAnexos{});
            if (!q.proxima()) throw ErroStore(codigo::ArquivoAusente, "Arquivo sem tabela: " + arquivoTabela);
            nomeInterno = q.texto(0);
        }
        auto def = leDefinicao(esq, nomeInterno, *caminhoTabela);
        for (const auto& c : campos)
            if (def->posicao(c) < 0) throw ErroStore(codigo::UsoIncorreto, "Campo de índice inexistente: " + c);
        Indice idx{ext, std::string(nomeIndice), campos, tipo};
        auto destino = pasta_ / (baseDe(caminhoTabela->filename().string()) + "." +
                                 std::string(arquivoIndice.substr(ponto + 1)));
        criaArquivoIndice(*def, idx, destino, true, esq);
    } catch (const ErroStore& e) {
        r = {S::FalhaAoConstruir, e.what()};
    }
    desanexaTemporario(esq);
    Trava::desanexado(id);
    return r;
}

bool Banco::indiceValido(std::string_view arquivoIndice) {
    auto indice = localiza(arquivoIndice);
    auto ponto = arquivoIndice.find('.');
    if (!indice || ponto == std::string_view::npos) return false;
    auto tabela = localiza(std::string(arquivoIndice.substr(0, ponto + 1)) + "DB");
    if (!tabela || emTransacao()) return false;
    // Only this index file is judged: the table's other indexes may be the missing ones. Both
    // are attached for writing so that a transaction a crash left behind is rolled back first.
    auto anexaLeitura = [&](const std::filesystem::path& p, const char* esquema) {
        try {
            anexaTemporario(p, esquema, "rw");
        } catch (const ErroStore&) {
            return Trava::IdArquivo{};
        }
        return Trava::anexado(p);
    };
    auto idT = anexaLeitura(*tabela, "confere_t");
    auto idI = anexaLeitura(*indice, "confere_i");
    bool valido = false;
    if (idT.valido && idI.valido) {
        try {
            std::string nome;
            {
                Consulta q(*this, "SELECT name FROM confere_t.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                  "'sqlite_%'",
                           Consulta::SemAnexos{});
                if (q.proxima()) nome = q.texto(0);
            }
            Consulta t(*this, "SELECT count(*), coalesce(max(rid), 0) FROM confere_t." + aspas(nome),
                       Consulta::SemAnexos{});
            Consulta s(*this, "SELECT linhas, maxrid FROM confere_i.selo", Consulta::SemAnexos{});
            valido = t.proxima() && s.proxima() && t.inteiro(0) == s.inteiro(0) && t.inteiro(1) == s.inteiro(1);
        } catch (const ErroStore&) {
            valido = false;
        }
    }
    for (auto [esq, id] : {std::pair{"confere_t", idT}, std::pair{"confere_i", idI}}) {
        if (!id.valido) continue;
        desanexaTemporario(esq);
        Trava::desanexado(id);
    }
    return valido;
}

} // namespace tevora::store
