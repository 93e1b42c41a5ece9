#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Interno.h"
#include "store/Nomes.h"
#include "store/Tabela.h"

#include <unistd.h>

#include <functional>

namespace tevora::store {

using namespace interno;
using namespace nomes;

// Tables: opening, creation, removal, columns.

namespace {
// The program's own table and index files are written and read in bulk (a load of a whole
// declaration, walks over every bond; a bond row is nearly a kilobyte): pages of 16 KB take a
// quarter of the reads and writes of the engine's 4 KB. The reference tables delivered with
// the installation, small and only read, keep the engine's size.
std::string tamanhoDasPaginas(const DefinicaoTabela& def, const std::string& esquema) {
    return def.referencia ? "" : "PRAGMA " + aspas(esquema) + ".page_size = 16384";
}
} // namespace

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
        criaArquivosDaTabela(def, provisorio(def.arquivo),
                             [&](const Indice& idx) { return provisorio(def.arquivoIndice(idx)); });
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
        sql +=
            ", " + aspas(c.nome) +
            (c.tipo == TipoColuna::Logico ? std::string(" BOOLEAN") : " CHARACTER(" + std::to_string(c.largura) + ")");
    sql += ")";
    try {
        if (auto paginas = tamanhoDasPaginas(def, esq); !paginas.empty()) exec(paginas);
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
        if (auto paginas = tamanhoDasPaginas(def, esq); !paginas.empty()) exec(paginas);
        inicia();
        exec("CREATE TABLE " + aspas(esq) + "." + aspas(nomeTabelaIndice) + " (" + cols +
             ", rid INTEGER NOT NULL, PRIMARY KEY (" + pk + ")) WITHOUT ROWID");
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
            exec("INSERT INTO " + aspas(esq) + "." + aspas(nomeTabelaIndice) + " SELECT " +
                 listaChaves(idx.campos, "", true) + ", rid FROM " + origem);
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
    esqueceOcioso(modelo);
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
    esqueceOcioso(tabela);
}

} // namespace tevora::store
