#include "store/Tabela.h"

#include "store/Interno.h"
#include "store/Nomes.h"

#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace tevora::store {

using namespace nomes;

namespace {
// The row's texts are bound in place: once the statement has run they are let go.
struct Soltura {
    Consulta& q;
    ~Soltura() { q.soltaLigacoes(); }
};
} // namespace

// ---------------------------------------------------------------------------------------------

Cursor::Cursor(std::shared_ptr<Consulta> q, std::shared_ptr<const ColunasTabela> colunas,
               const std::vector<std::string>& chaves)
    : q_(std::move(q)), atual_(std::move(colunas)) {
    q_->reinicia();
    for (size_t i = 0; i < chaves.size(); ++i) q_->liga(static_cast<int>(i + 1), normalizaTexto(chaves[i], 0));
}

Cursor::~Cursor() {
    // Ends the statement's read, so the table's statement is ready for the next walk.
    if (q_) q_->reinicia();
}

bool Cursor::proximo() {
    if (!q_->proxima()) return false;
    atual_.defineRid(q_->inteiro(0));
    for (size_t i = 0; i < atual_.tamanho(); ++i) atual_.copiaValor(i, q_->vista(static_cast<int>(i + 1)));
    return true;
}

// ---------------------------------------------------------------------------------------------

Tabela::Tabela(Banco& banco, Banco::Anexo& anexo, Abertura modo) : banco_(&banco), anexo_(&anexo), modo_(modo) {
    ++anexo_->abertos;
}

Tabela::~Tabela() { fecha(); }

const DefinicaoTabela& Tabela::definicao() const { return *anexo_->def; }

const std::string& Tabela::nome() const { return anexo_->nome; }

Registro Tabela::novo() const { return Registro(anexo_->colunas); }

Tabela::Tabela(Tabela&& o) noexcept
    : banco_(o.banco_), anexo_(std::exchange(o.anexo_, nullptr)), modo_(o.modo_), insercao_(std::move(o.insercao_)),
      atualizacao_(std::move(o.atualizacao_)), remocao_(std::move(o.remocao_)), contagem_(std::move(o.contagem_)),
      insercaoLote_(std::move(o.insercaoLote_)), buscas_(std::move(o.buscas_)), contagens_(std::move(o.contagens_)),
      percursos_(std::move(o.percursos_)) {}

void Tabela::fecha() {
    if (!anexo_) return;
    insercao_.reset();
    insercaoLote_.reset();
    atualizacao_.reset();
    remocao_.reset();
    contagem_.reset();
    buscas_.clear();
    contagens_.clear();
    percursos_.clear();
    if (--anexo_->abertos == 0 && anexo_->modo == Abertura::Exclusiva) {
        try {
            anexo_->trava.muda(Trava::Modo::Compartilhada);
        } catch (...) {
        }
        anexo_->modo = Abertura::Compartilhada;
    }
    anexo_ = nullptr;
}

void Tabela::adiaIndices() {
    if (modo_ != Abertura::Exclusiva)
        throw ErroStore(codigo::UsoIncorreto, "Carga de " + anexo_->nome + " sem abertura exclusiva.");
    banco_->adiaIndices(*anexo_);
}

size_t Tabela::ordemIndice(std::string_view nome) const {
    if (anexo_->indicesAdiados)
        throw ErroStore(codigo::UsoIncorreto, "Índices de " + anexo_->nome + " em carga até o fim da transação.");
    const auto& idx = anexo_->def->indices;
    for (size_t i = 0; i < idx.size(); ++i)
        if (nome.empty() ? idx[i].primario() : mesmoNome(idx[i].nome, nome)) return i;
    throw ErroStore(codigo::IndiceAusente, "Tabela " + anexo_->nome + " sem o índice " +
                                               (nome.empty() ? std::string("primário") : std::string(nome)));
}

const Indice& Tabela::indice(std::string_view nome) const { return anexo_->def->indices[ordemIndice(nome)]; }

std::string Tabela::selecao() const {
    std::string r = "t.rid";
    for (const auto& c : anexo_->def->colunas) r += ", t." + aspas(c.nome);
    return r;
}

std::string Tabela::origemChave(size_t ordem) const {
    const Indice& idx = anexo_->def->indices[ordem];
    std::string ix = aspas(anexo_->esquemasIndices[ordem]) + "." +
                     aspas(tabelaIndice(anexo_->arquivo.filename().string(), idx.extensao));
    return ix + " AS k CROSS JOIN " + aspas(anexo_->esquema) + "." + aspas(anexo_->nome) + " AS t ON t.rid = k.rid";
}

std::string Tabela::sqlComCondicao(size_t ordem, size_t campos, bool aPartirDe, bool soRid) const {
    const Indice& idx = anexo_->def->indices[ordem];
    if (campos > idx.campos.size())
        throw ErroStore(codigo::UsoIncorreto, "Chave com campos demais para " + anexo_->nome);
    std::string onde;
    if (campos > 0) {
        std::string esquerda, direita;
        for (size_t i = 0; i < campos; ++i) {
            if (i) {
                esquerda += ", ";
                direita += ", ";
            }
            esquerda += "k." + aspas(idx.campos[i]);
            direita += "?" + std::to_string(i + 1);
        }
        if (aPartirDe) {
            onde = " WHERE (" + esquerda + ") >= (" + direita + ")";
        } else {
            onde = " WHERE ";
            for (size_t i = 0; i < campos; ++i)
                onde += (i ? " AND k." : "k.") + aspas(idx.campos[i]) + " = ?" + std::to_string(i + 1);
        }
    }
    std::string ordemPor;
    for (size_t i = 0; i < idx.campos.size(); ++i) ordemPor += (i ? ", k." : "k.") + aspas(idx.campos[i]);
    if (!idx.primario()) ordemPor += ", k.rid";
    if (soRid)
        return "SELECT k.rid FROM " + aspas(anexo_->esquemasIndices[ordem]) + "." +
               aspas(tabelaIndice(anexo_->arquivo.filename().string(), idx.extensao)) + " AS k" + onde + " ORDER BY " +
               ordemPor;
    return "SELECT " + selecao() + " FROM " + origemChave(ordem) + onde + " ORDER BY " + ordemPor;
}

std::shared_ptr<Consulta> Tabela::consultaPercurso(size_t ordem, size_t campos, int tipo) {
    auto& q = percursos_[{ordem, campos, tipo}];
    if (q && q.use_count() == 1) return q;
    std::string sql;
    if (tipo == 2)
        sql = "SELECT " + selecao() + " FROM " + aspas(anexo_->esquema) + "." + aspas(anexo_->nome) +
              " AS t ORDER BY t.rid";
    else
        sql = sqlComCondicao(ordem, campos, tipo == 1, tipo == 3);
    auto nova = std::shared_ptr<Consulta>(new Consulta(*banco_, sql, Consulta::SemAnexos{}));
    if (!q) q = nova;
    return nova;
}

Cursor Tabela::percorreComCondicao(const std::vector<std::string>& chave, std::string_view nomeIndice, bool aPartirDe) {
    size_t ordem = ordemIndice(nomeIndice);
    return Cursor(consultaPercurso(ordem, chave.size(), aPartirDe ? 1 : 0), anexo_->colunas, chave);
}

std::optional<Registro> Tabela::busca(const std::vector<std::string>& chave, std::string_view nomeIndice) {
    size_t ordem = ordemIndice(nomeIndice);
    auto& q = buscas_[{ordem, chave.size()}];
    if (!q)
        q = std::unique_ptr<Consulta>(
            new Consulta(*banco_, sqlComCondicao(ordem, chave.size(), false) + " LIMIT 1", Consulta::SemAnexos{}));
    q->reinicia();
    for (size_t i = 0; i < chave.size(); ++i) q->liga(static_cast<int>(i + 1), normalizaTexto(chave[i], 0));
    if (!q->proxima()) return std::nullopt;
    Registro r(anexo_->colunas);
    r.defineRid(q->inteiro(0));
    for (size_t i = 0; i < r.tamanho(); ++i) r.copiaValor(i, q->vista(static_cast<int>(i + 1)));
    q->reinicia();
    return r;
}

Cursor Tabela::percorre(const std::vector<std::string>& prefixo, std::string_view nomeIndice) {
    return percorreComCondicao(prefixo, nomeIndice, false);
}

Cursor Tabela::percorreAPartirDe(const std::vector<std::string>& chave, std::string_view nomeIndice) {
    return percorreComCondicao(chave, nomeIndice, true);
}

Cursor Tabela::percorreNatural() { return Cursor(consultaPercurso(0, 0, 2), anexo_->colunas, {}); }

void Tabela::percorreRids(const std::vector<std::string>& prefixo, const std::function<bool(std::int64_t)>& f) {
    std::shared_ptr<Consulta> q = consultaPercurso(ordemIndice({}), prefixo.size(), 3);
    q->reinicia();
    // Ends the statement's read whatever happens, as a cursor's end does.
    struct Fim {
        Consulta& q;
        ~Fim() { q.reinicia(); }
    } fim{*q};
    for (size_t i = 0; i < prefixo.size(); ++i) q->liga(static_cast<int>(i + 1), normalizaTexto(prefixo[i], 0));
    while (q->proxima())
        if (!f(q->inteiro(0))) break;
}

void Tabela::ligaValores(Consulta& q, const Registro& r, int primeiro) {
    // An empty column is null: `anula` binds it only when the parameter held a value from the
    // row before, so a load whose rows are empty in the same columns binds them once.
    const auto& cols = anexo_->def->colunas;
    const size_t n = std::min(cols.size(), r.tamanho());
    for (size_t i = 0; i < n; ++i) {
        const std::string& v = r.valor(i);
        int p = primeiro + static_cast<int>(i);
        if (v.empty()) {
            q.anula(p);
        } else if (cols[i].tipo == TipoColuna::Logico) {
            q.liga(p, Valor(LogicoVerdadeiro(v) ? 1 : 0));
        } else {
            // The row outlives the step the caller runs next: SQLite may read the text in place.
            std::string_view t = textoNormalizado(v, cols[i].largura);
            if (t.empty())
                q.anula(p);
            else
                q.ligaSemCopia(p, t);
        }
    }
    for (size_t i = n; i < cols.size(); ++i) q.anula(primeiro + static_cast<int>(i));
}

template <class F> void Tabela::escreve(F&& f) {
    if (banco_->emTransacao()) {
        f();
        return;
    }
    banco_->inicia();
    try {
        f();
        banco_->confirma();
    } catch (...) {
        banco_->desfaz();
        throw;
    }
}

std::string Tabela::sqlInsercao(size_t linhas) const {
    std::string cols, vals;
    const auto& def = anexo_->def->colunas;
    for (size_t i = 0; i < def.size(); ++i) cols += (i ? ", " : "") + aspas(def[i].nome);
    size_t p = 0;
    for (size_t l = 0; l < linhas; ++l) {
        vals += l ? ", (" : "(";
        for (size_t i = 0; i < def.size(); ++i) vals += (i ? ", ?" : "?") + std::to_string(++p);
        vals += ")";
    }
    return "INSERT INTO " + aspas(anexo_->esquema) + "." + aspas(anexo_->nome) + " (" + cols + ") VALUES " + vals;
}

Consulta& Tabela::insercao() {
    if (!insercao_) insercao_ = std::unique_ptr<Consulta>(new Consulta(*banco_, sqlInsercao(1), Consulta::SemAnexos{}));
    return *insercao_;
}

void Tabela::executaInsercao(Consulta& q, std::span<const Registro> linhas) {
    const auto colunas = static_cast<int>(anexo_->def->colunas.size());
    q.reinicia();
    // Every parameter is bound again for each run (a value, or null), so the texts of a row that
    // ran stay bound until the next row replaces them; they are never read again before that.
    // After a failure nothing bound in place is left.
    try {
        for (size_t k = 0; k < linhas.size(); ++k) ligaValores(q, linhas[k], static_cast<int>(k) * colunas + 1);
        q.executa();
    } catch (...) {
        q.soltaLigacoes();
        throw;
    }
}

std::int64_t Tabela::insere(Registro& r) {
    escreve([&] { executaInsercao(insercao(), std::span<const Registro>(&r, 1)); });
    r.defineRid(sqlite3_last_insert_rowid(banco_->conexao()));
    return r.rid();
}

size_t Tabela::linhasPorInsercao() const {
    return std::clamp<size_t>(900 / std::max<size_t>(1, anexo_->def->colunas.size()), 1, 32);
}

void Tabela::insereVarias(std::span<const Registro> linhas) {
    // One statement for a group of rows: the engine's work around each statement it runs
    // (opening the table, finding its end, closing) is then paid once per group. The group
    // stays well under the engine's limit of parameters.
    const size_t porLote = linhasPorInsercao();
    if (!insercaoLote_)
        insercaoLote_ = std::unique_ptr<Consulta>(new Consulta(*banco_, sqlInsercao(porLote), Consulta::SemAnexos{}));
    escreve([&] {
        size_t i = 0;
        for (; i + porLote <= linhas.size(); i += porLote) executaInsercao(*insercaoLote_, linhas.subspan(i, porLote));
        for (; i < linhas.size(); ++i) executaInsercao(insercao(), linhas.subspan(i, 1));
    });
}

void Tabela::grava(const Registro& r) {
    if (r.rid() == 0) throw ErroStore(codigo::UsoIncorreto, "Registro sem posição em " + anexo_->nome);
    const auto& def = anexo_->def->colunas;
    if (!atualizacao_) {
        std::string sets;
        for (size_t i = 0; i < def.size(); ++i)
            sets += (i ? ", " : "") + aspas(def[i].nome) + " = ?" + std::to_string(i + 1);
        atualizacao_ = std::unique_ptr<Consulta>(new Consulta(*banco_,
                                                              "UPDATE " + aspas(anexo_->esquema) + "." +
                                                                  aspas(anexo_->nome) + " SET " + sets +
                                                                  " WHERE rid = ?" + std::to_string(def.size() + 1),
                                                              Consulta::SemAnexos{}));
    }
    escreve([&] {
        atualizacao_->reinicia();
        Soltura s{*atualizacao_};
        ligaValores(*atualizacao_, r);
        atualizacao_->liga(static_cast<int>(def.size() + 1), Valor(r.rid()));
        atualizacao_->executa();
    });
}

void Tabela::apaga(const Registro& r) {
    if (!remocao_)
        remocao_ = std::unique_ptr<Consulta>(new Consulta(
            *banco_, "DELETE FROM " + aspas(anexo_->esquema) + "." + aspas(anexo_->nome) + " WHERE rid = ?1",
            Consulta::SemAnexos{}));
    escreve([&] {
        remocao_->reinicia();
        remocao_->liga(1, Valor(r.rid()));
        remocao_->executa();
    });
}

std::int64_t Tabela::conta() {
    if (!contagem_)
        contagem_ = std::unique_ptr<Consulta>(
            new Consulta(*banco_, "SELECT count(*) FROM " + aspas(anexo_->esquema) + "." + aspas(anexo_->nome),
                         Consulta::SemAnexos{}));
    contagem_->reinicia();
    contagem_->proxima();
    auto n = contagem_->inteiro(0);
    contagem_->reinicia();
    return n;
}

} // namespace tevora::store

namespace tevora::store {

std::int64_t Tabela::conta(const std::vector<std::string>& prefixo, std::string_view nomeIndice) {
    size_t ordem = ordemIndice(nomeIndice);
    const Indice& idx = anexo_->def->indices[ordem];
    if (prefixo.size() > idx.campos.size())
        throw ErroStore(codigo::UsoIncorreto, "Chave com campos demais para " + anexo_->nome);
    auto& q = contagens_[{ordem, prefixo.size()}];
    if (!q) {
        std::string sql = "SELECT count(*) FROM " + aspas(anexo_->esquemasIndices[ordem]) + "." +
                          aspas(tabelaIndice(anexo_->arquivo.filename().string(), idx.extensao));
        for (size_t i = 0; i < prefixo.size(); ++i)
            sql += (i ? " AND " : " WHERE ") + aspas(idx.campos[i]) + " = ?" + std::to_string(i + 1);
        q = std::unique_ptr<Consulta>(new Consulta(*banco_, sql, Consulta::SemAnexos{}));
    }
    q->reinicia();
    for (size_t i = 0; i < prefixo.size(); ++i) q->liga(static_cast<int>(i + 1), normalizaTexto(prefixo[i], 0));
    q->proxima();
    auto n = q->inteiro(0);
    q->reinicia();
    return n;
}

} // namespace tevora::store
