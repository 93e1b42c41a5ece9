#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Interno.h"
#include "store/Nomes.h"

#include <map>
#include <mutex>
#include <sqlite3.h>

namespace tevora::store {

using namespace interno;
using namespace nomes;

// A table is attached with its index files when a statement or a Tabela needs it, and stays
// attached (its shared lock held) until its slot is wanted, it is dropped, or fechaTudo.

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
            if (a->ocioso() && (!escolhido || a->ultimoUso < escolhido->ultimoUso)) escolhido = a.get();
        if (!escolhido) throw ErroStore(codigo::UsoIncorreto, "Tabelas demais abertas ao mesmo tempo.");
        std::string chave = minusculo(escolhido->nome);
        desanexa(*escolhido);
        anexos_.erase(chave);
    }
}

void Banco::solta(Anexo& a) {
    if (a.usos > 0) --a.usos;
}

void Banco::prende(Anexo& a) { ++a.usos; }

void Banco::esqueceOcioso(std::string_view nome) {
    if (Anexo* a = procuraAnexo(nome); a && a->ocioso() && !emTransacao()) {
        desanexa(*a);
        anexos_.erase(minusculo(nome));
    }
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
            if (!p) throw ErroStore(codigo::IndiceAusente, "Índice não encontrado: " + conhecida->arquivoIndice(idx));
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
            Consulta q(*this,
                       "SELECT name FROM " + aspas(ref.esquema) +
                           ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       Consulta::SemAnexos{});
            if (!q.proxima()) throw ErroStore(codigo::ArquivoAusente, "Arquivo sem tabela: " + ref.arquivo.string());
            ref.nome = q.texto(0);
        }
        ref.def = leDefinicao(ref.esquema, ref.nome, ref.arquivo);
        ref.def->referencia = conhecida && conhecida->referencia;
        for (size_t i = 0; i < indices.size(); ++i) {
            std::string esq =
                "i_" + nomeSeguro(nomeTabela) + "_" + nomeSeguro(extensaoDe(indices[i].filename().string()));
            anexaArquivo(indices[i], esq);
            ref.esquemasIndices.push_back(esq);
            ref.arquivosIndices.push_back(indices[i]);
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
        ref.colunas = std::make_shared<const ColunasTabela>(ref.def->colunas);
        verificaSelo(ref);
        // A file attached read-only is never written through this connection: it needs no
        // triggers to keep its indexes (and opening the two dozen reference tables stays cheap).
        if (modo == "rw") criaGatilhos(ref);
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
            c.largura = larguraDeclarada(tipo);
        def->colunas.push_back(c);
    }
    return def;
}

namespace {

// Tables whose index stamps a connection of this process found or wrote equal to the table, with
// the marks their files had then, by table file: attached again unchanged, by any connection,
// they are not counted again.
struct SelosConferidos {
    std::mutex trava;
    std::map<std::filesystem::path, std::vector<MarcaArquivo>> porTabela;
};

SelosConferidos& selosConferidos() {
    static SelosConferidos s;
    return s;
}

bool conferidas(const std::filesystem::path& tabela, const std::vector<MarcaArquivo>& marcas) {
    if (marcas.empty()) return false;
    auto& s = selosConferidos();
    std::lock_guard<std::mutex> l(s.trava);
    auto it = s.porTabela.find(tabela);
    return it != s.porTabela.end() && it->second == marcas;
}

// Empty marks (a file that could not be read) forget the table.
void lembra(const std::filesystem::path& tabela, std::vector<MarcaArquivo> marcas) {
    auto& s = selosConferidos();
    std::lock_guard<std::mutex> l(s.trava);
    if (marcas.empty())
        s.porTabela.erase(tabela);
    else
        s.porTabela[tabela] = std::move(marcas);
}

} // namespace

std::vector<MarcaArquivo> Banco::marcasDe(const Anexo& a) const {
    std::vector<MarcaArquivo> r;
    auto m = marcaDe(a.arquivo, db_, a.esquema);
    if (!m) return {};
    r.push_back(*m);
    for (size_t i = 0; i < a.arquivosIndices.size(); ++i) {
        auto mi = marcaDe(a.arquivosIndices[i], db_, a.esquemasIndices[i]);
        if (!mi) return {};
        r.push_back(*mi);
    }
    return r;
}

void Banco::lembraSeloConferido(const Anexo& a) { lembra(a.arquivo, marcasDe(a)); }

void Banco::verificaSelo(Anexo& a) {
    if (a.esquemasIndices.empty()) return;
    // Counting the rows reads the whole table. Files that have not changed since a connection of
    // this process last found or wrote their stamps equal need not be read again: a table of
    // 100,000 bonds is attached at every check of the employee screen and between the steps of an
    // analysis. The marks are taken before the count: a file changed meanwhile is counted again
    // next time.
    auto marcas = marcasDe(a);
    if (conferidas(a.arquivo, marcas)) return;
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
    lembra(a.arquivo, std::move(marcas));
}

void Banco::desanexa(Anexo& a) {
    if (emTransacao()) throw ErroStore(codigo::UsoIncorreto, "Tabela em uso na transação: " + a.nome);
    for (const auto& g : a.gatilhos)
        sqlite3_exec(db_, ("DROP TRIGGER IF EXISTS temp." + aspas(g)).c_str(), nullptr, nullptr, nullptr);
    a.gatilhos.clear();
    for (size_t i = 0; i < a.esquemasIndices.size(); ++i) {
        sqlite3_exec(db_, ("DETACH DATABASE " + aspas(a.esquemasIndices[i])).c_str(), nullptr, nullptr, nullptr);
        if (i < a.idsIndices.size()) Trava::desanexado(a.idsIndices[i]);
    }
    a.esquemasIndices.clear();
    a.arquivosIndices.clear();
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
    // Files cannot be detached inside a transaction; the caller's own release comes after it.
    if (emTransacao()) return;
    for (auto it = anexos_.begin(); it != anexos_.end();) {
        if (it->second->ocioso()) {
            desanexa(*it->second);
            it = anexos_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tevora::store
