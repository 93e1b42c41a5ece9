// The checks and preparation of a restored store in the work folder (see Restauracao.h).

#include "store/Banco.h"
#include "store/Definicoes.h"
#include "store/Erro.h"
#include "store/Pasta.h"
#include "utilities/CopiaSeguranca.h"
#include "utilities/Restauracao.h"

#include <set>
#include <sqlite3.h>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

// The description columns a store saved by an older version lacks, in the order they are added.
const std::vector<std::pair<const char*, const char*>>& colunasDescricao() {
    // The order matters: the first entry, TxtCnae, is the one PreparaTabelas checks to decide
    // whether the upgrade runs at all.
    static const std::vector<std::pair<const char*, const char*>> c = {
        {"BD8EMP", "TxtCnae"},          {"BD8EMP", "TxtNatJur"},     {"BD8VINC", "TxtCBO"},
        {"BD8VINC", "TxtVinculo"},      {"BD8VINC", "TxtAdmisao"},   {"BD8VINC", "TxtRaca"},
        {"BD8VINC", "TxtDesligamento"}, {"BD8VINC", "TxtInstrucao"}, {"BD8VINC", "TxtSalario"},
        {"BD8VINC", "TxtNacionalidade"}};
    return c;
}

// Column names are compared in lower case, so a column "RID" satisfies the test for "rid".
std::string minusculo(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// One engine file holding one table named after the file, with the store's row id and the
// table's key columns, nothing else in its schema (no view, trigger or index that would run
// on the store's own connection), and pages that pass the engine's quick check.
std::optional<std::string> confereArquivoTabela(const fs::path& arquivo, const store::DefinicaoTabela& def) {
    sqlite3* db = nullptr;
    std::string nome = arquivo.filename().string();
    store::PreparaMotor();
    // The file is opened read-only for the checks; a failed open still has its handle closed.
    if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nome + ": não é uma tabela";
    }
    sqlite3_busy_timeout(db, store::kEsperaOcupadoMs);
    // The file's own schema is not trusted and defensive mode is on, limiting what reading an
    // untrusted file can make the engine run.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    std::optional<std::string> erro;
    // Runs a query and hands each row to `linha`; only the first error is kept, and later ones do
    // not overwrite it.
    auto consulta = [&](const char* sql, auto&& linha) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            erro = nome + ": " + sqlite3_errmsg(db);
            sqlite3_finalize(st);
            return;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) linha(st);
        if (rc != SQLITE_DONE && !erro) erro = nome + ": " + sqlite3_errmsg(db);
        sqlite3_finalize(st);
    };
    auto texto = [](sqlite3_stmt* st, int i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    int tabelas = 0;
    // Every schema object must be a table named after the definition: an index or a second table
    // on the file gives "objeto inesperado" and fails the check.
    consulta("SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* st) {
        if (texto(st, 0) != "table" || !store::mesmoNome(texto(st, 1), def.nome)) {
            if (!erro) erro = nome + ": objeto inesperado " + texto(st, 1);
        } else {
            ++tabelas;
        }
    });
    if (!erro && tabelas != 1) erro = nome + ": sem a tabela " + def.nome;
    if (!erro) {
        std::set<std::string> colunas;
        consulta(("SELECT name FROM pragma_table_info('" + def.nome + "')").c_str(),
                 [&](sqlite3_stmt* st) { colunas.insert(minusculo(texto(st, 0))); });
        if (!erro && !colunas.count("rid")) erro = nome + ": sem a coluna rid";
        if (const store::Indice* idx = def.indicePrimario())
            for (const auto& c : idx->campos)
                if (!erro && !colunas.count(minusculo(c))) erro = nome + ": sem a coluna de chave " + c;
    }
    if (!erro)
        consulta("PRAGMA quick_check", [&](sqlite3_stmt* st) {
            if (texto(st, 0) != "ok" && !erro) erro = nome + ": " + texto(st, 0);
        });
    sqlite3_close_v2(db);
    return erro;
}

} // namespace

// Every table file is checked read-only first; only when all three pass is a store opened on the
// folder to rebuild stale indexes and add columns.
std::optional<std::string> PreparaTabelas(const fs::path& pasta, bool atualizaColunas) {
    for (const auto& t : TabelasDaCopia()) {
        const store::DefinicaoTabela* def = store::definicao(t);
        auto arquivo = store::localizaSemCaixa(pasta, def->arquivo);
        if (!arquivo) return "falta " + def->arquivo;
        if (auto erro = confereArquivoTabela(*arquivo, *def)) return erro;
    }
    try {
        store::Banco banco(pasta);
        for (const auto& t : TabelasDaCopia()) {
            const store::DefinicaoTabela* def = store::definicao(t);
            for (const auto& idx : def->indices) {
                std::string arquivoIndice = def->arquivoIndice(idx);
                // A valid index is left alone; a rebuild failure stops preparation with that index
                // file's name and message.
                if (banco.indiceValido(arquivoIndice)) continue;
                auto r = banco.reconstroiIndice(arquivoIndice, idx.nome, idx.campos, idx.tipo);
                if (!r.ok()) return arquivoIndice + ": " + r.mensagem;
            }
            banco.definicaoDe(t);
        }
        // The upgrade runs only when asked for and BD8EMP lacks TxtCnae; each listed column still
        // missing is then added, and ones already present are skipped.
        if (atualizaColunas && banco.definicaoDe("BD8EMP").posicao("TxtCnae") < 0) {
            for (const auto& [tabela, coluna] : colunasDescricao()) {
                banco.fechaTudo();
                if (banco.definicaoDe(tabela).posicao(coluna) >= 0) continue;
                banco.fechaTudo();
                banco.adicionaColuna(tabela, *store::definicao(tabela)->coluna(coluna));
            }
        }
        banco.fechaTudo();
    } catch (const store::ErroStore& e) {
        return e.what();
    }
    return std::nullopt;
}

} // namespace tevora::utilitarios
