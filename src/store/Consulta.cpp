#include "store/Consulta.h"

#include <algorithm>

#include <sqlite3.h>
#include <utility>

namespace tevora::store {

Consulta::Consulta(Banco& banco, std::string_view sql) : banco_(&banco) { st_ = banco.prepara(sql, anexos_); }

Consulta::Consulta(Banco& banco, std::string_view sql, SemAnexos) : banco_(&banco) {
    int rc = sqlite3_prepare_v2(banco.conexao(), sql.data(), static_cast<int>(sql.size()), &st_, nullptr);
    if (rc != SQLITE_OK) banco.falha(rc, sqlite3_errmsg(banco.conexao()));
}

Consulta::~Consulta() {
    if (st_) sqlite3_finalize(st_);
    for (auto* a : anexos_) banco_->solta(*a);
}

Consulta::Consulta(Consulta&& o) noexcept
    : banco_(o.banco_), st_(std::exchange(o.st_, nullptr)), anexos_(std::move(o.anexos_)),
      ligados_(std::move(o.ligados_)), terminou_(o.terminou_) {
    o.anexos_.clear();
}

Consulta& Consulta::liga(int posicao, const Valor& v) {
    int rc = SQLITE_OK;
    switch (v.tipo) {
    case Valor::Tipo::Nulo: rc = sqlite3_bind_null(st_, posicao); break;
    case Valor::Tipo::Texto:
        rc = sqlite3_bind_text(st_, posicao, v.texto.data(), static_cast<int>(v.texto.size()), SQLITE_TRANSIENT);
        break;
    case Valor::Tipo::Inteiro: rc = sqlite3_bind_int64(st_, posicao, v.inteiro); break;
    }
    if (rc != SQLITE_OK) banco_->falha(rc, sqlite3_errmsg(banco_->conexao()));
    marca(posicao, v.tipo != Valor::Tipo::Nulo);
    return *this;
}

Consulta& Consulta::religaSemCopia(int posicao, std::string_view texto) {
    dimensionaLigados();
    const auto i = static_cast<size_t>(posicao);
    if (posicao <= 0 || i >= ligados_.size()) {
        ligaTexto(posicao, texto); // the engine refuses the position
        return *this;
    }
    Ligacao& l = ligados_[i];
    l = {nullptr, 0, true}; // if the binding fails, what the parameter holds is not known
    ligaTexto(posicao, texto);
    l.texto = texto.data();
    l.tamanho = texto.size();
    return *this;
}

void Consulta::ligaTexto(int posicao, std::string_view texto) {
    int rc = sqlite3_bind_text(st_, posicao, texto.data(), static_cast<int>(texto.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) banco_->falha(rc, sqlite3_errmsg(banco_->conexao()));
}

Consulta& Consulta::anula(int posicao) {
    if (posicao > 0 && static_cast<size_t>(posicao) < ligados_.size() && !ligados_[static_cast<size_t>(posicao)].valor)
        return *this;
    int rc = sqlite3_bind_null(st_, posicao);
    if (rc != SQLITE_OK) banco_->falha(rc, sqlite3_errmsg(banco_->conexao()));
    marca(posicao, false);
    return *this;
}

void Consulta::marca(int posicao, bool ligado) {
    if (posicao <= 0) return;
    dimensionaLigados();
    if (static_cast<size_t>(posicao) < ligados_.size()) ligados_[static_cast<size_t>(posicao)] = {nullptr, 0, ligado};
}

void Consulta::dimensionaLigados() {
    if (ligados_.empty()) ligados_.assign(static_cast<size_t>(sqlite3_bind_parameter_count(st_)) + 1, Ligacao{});
}

void Consulta::soltaLigacoes() {
    sqlite3_clear_bindings(st_);
    std::fill(ligados_.begin(), ligados_.end(), Ligacao{});
}

Consulta& Consulta::liga(std::string_view nome, const Valor& v) {
    std::string n(nome);
    if (n.empty() || (n[0] != ':' && n[0] != '@' && n[0] != '$')) n = ":" + n;
    int p = sqlite3_bind_parameter_index(st_, n.c_str());
    if (p == 0) throw ErroStore(codigo::UsoIncorreto, "Parâmetro inexistente: " + n);
    return liga(p, v);
}

bool Consulta::passo() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        terminou_ = true;
        return false;
    }
    std::string msg = sqlite3_errmsg(banco_->conexao());
    sqlite3_reset(st_);
    banco_->falha(rc, msg);
}

bool Consulta::proxima() {
    if (terminou_) return false;
    if (!sqlite3_stmt_readonly(st_) && !banco_->emTransacao()) {
        banco_->inicia();
        try {
            bool r = passo();
            banco_->confirma();
            return r;
        } catch (...) {
            banco_->desfaz();
            throw;
        }
    }
    return passo();
}

std::int64_t Consulta::executa() {
    bool propria = !sqlite3_stmt_readonly(st_) && !banco_->emTransacao();
    if (propria) banco_->inicia();
    try {
        while (passo()) {
        }
        if (propria) banco_->confirma();
    } catch (...) {
        if (propria) banco_->desfaz();
        throw;
    }
    return sqlite3_changes64(banco_->conexao());
}

void Consulta::reinicia() {
    sqlite3_reset(st_);
    terminou_ = false;
}

int Consulta::colunas() const { return sqlite3_column_count(st_); }

std::string Consulta::nomeColuna(int i) const {
    const char* n = sqlite3_column_name(st_, i);
    return n ? n : "";
}

int Consulta::posicao(std::string_view nomeColuna) const {
    for (int i = 0; i < colunas(); ++i)
        if (mesmoNome(this->nomeColuna(i), nomeColuna)) return i;
    return -1;
}

std::string Consulta::texto(int i) const {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st_, i))) : std::string();
}

std::string_view Consulta::vista(int i) const {
    // The column's value is looked up once and read as a blob: a text is then handed over as it
    // lies in the row (asked for as text it is first copied to add a terminator a view does not
    // need); numbers still come as their text. The value is unprotected, which is safe on a
    // connection only one thread uses (it is opened without its mutex).
    sqlite3_value* v = sqlite3_column_value(st_, i);
    auto* t = static_cast<const char*>(sqlite3_value_blob(v));
    return t ? std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

std::string Consulta::texto(std::string_view nomeColuna) const {
    int p = posicao(nomeColuna);
    if (p < 0) throw ErroStore(codigo::UsoIncorreto, "Coluna inexistente no resultado: " + std::string(nomeColuna));
    return texto(p);
}

std::int64_t Consulta::inteiro(int i) const { return sqlite3_column_int64(st_, i); }

bool Consulta::nulo(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

} // namespace tevora::store
