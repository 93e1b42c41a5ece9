#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Interno.h"
#include "store/Nomes.h"

#include <sqlite3.h>

namespace tevora::store {

using namespace interno;
using namespace nomes;

// TEMP triggers keep each index file in step with its table and refuse a duplicate key.

namespace {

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
            mudou +=
                "COALESCE(NEW." + aspas(idx.campos[k]) + ", '') IS NOT COALESCE(OLD." + aspas(idx.campos[k]) + ", '')";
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

// A load into an empty table fills its index files once, when the transaction commits, rather
// than row by row through the triggers. The triggers are dropped inside the transaction: a
// rollback brings them back, with the table as empty as its indexes.
void Banco::adiaIndices(Anexo& a) {
    if (a.indicesAdiados || a.esquemasIndices.empty()) return;
    if (profundidade_ != 1 || abortada_)
        throw ErroStore(codigo::UsoIncorreto, "Carga de " + a.nome + " fora de uma transação.");
    {
        Consulta q(*this, "SELECT 1 FROM " + aspas(a.esquema) + "." + aspas(a.nome) + " LIMIT 1",
                   Consulta::SemAnexos{});
        if (q.proxima()) return; // rows already there keep their index row by row
    }
    for (const auto& g : a.gatilhos) exec("DROP TRIGGER temp." + aspas(g));
    a.indicesAdiados = true;
}

void Banco::completaIndicesAdiados() {
    for (auto& [nome, a] : anexos_) {
        if (!a->indicesAdiados) continue;
        for (size_t i = 0; i < a->esquemasIndices.size(); ++i) {
            const Indice& idx = a->def->indices[i];
            // A duplicate key breaks the index table's own primary key, as the triggers would.
            exec("INSERT INTO " + aspas(a->esquemasIndices[i]) + "." +
                 aspas(tabelaIndice(a->arquivo.filename().string(), idx.extensao)) + " (" +
                 listaChaves(idx.campos, "", false) + ", rid) SELECT " + listaChaves(idx.campos, "", true) +
                 ", rid FROM " + aspas(a->esquema) + "." + aspas(a->nome));
            // The table was empty when the load began and every row went into the index: the
            // rows just written are all the table holds.
            if (i == 0) a->linhasApuradas = sqlite3_changes64(db_);
        }
        a->gatilhos.clear();
        criaGatilhos(*a);
        a->indicesAdiados = false;
    }
}

void Banco::esqueceIndicesAdiados() {
    for (auto& [nome, a] : anexos_) {
        a->indicesAdiados = false;
        a->linhasApuradas = -1;
    }
}

} // namespace tevora::store
