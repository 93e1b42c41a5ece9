#pragma once
// The table store: one table per file in the data folder, its index in a file of its own.
//
// A table X lives in X.DB (an SQLite database holding the table X with an explicit `rid`
// column). Its primary index lives in X.PX (and TBUF's secondary index in TBUF.XG0): an
// SQLite database with a WITHOUT ROWID table of the key columns and `rid`, a description of
// the index and a stamp of the table (row count, highest rid). The connection attaches the
// files a statement needs and keeps each index in step through TEMP triggers.

#include "store/Definicoes.h"
#include "store/Erro.h"
#include "store/Registro.h"
#include "store/Trava.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tevora::store {

// Settles the engine's process-wide settings. It must run before the first connection of the
// process, whoever opens it: the engine takes them only before its first use.
void PreparaMotor();

// How long a connection to the store's files waits for another program's commit before it
// reports the file busy.
inline constexpr int kEsperaOcupadoMs = 10000;

class Consulta;
class Tabela;
class Transacao;

// What tells one state of a file from another without reading it: its identity, size, time of
// last change and the engine's own count of the transactions that changed it (in its header).
struct MarcaArquivo {
    unsigned long long dispositivo = 0, inode = 0, tamanho = 0;
    long long modificacaoNs = 0;
    std::uint32_t contador = 0;
    bool operator==(const MarcaArquivo&) const = default;
};

// A value bound to an SQL parameter.
struct Valor {
    enum class Tipo { Nulo, Texto, Inteiro } tipo = Tipo::Nulo;
    std::string texto;
    std::int64_t inteiro = 0;

    Valor() = default;
    Valor(std::string t) : tipo(Tipo::Texto), texto(std::move(t)) {}
    Valor(const char* t) : tipo(Tipo::Texto), texto(t) {}
    Valor(std::string_view t) : tipo(Tipo::Texto), texto(t) {}
    Valor(std::int64_t i) : tipo(Tipo::Inteiro), inteiro(i) {}
    Valor(int i) : tipo(Tipo::Inteiro), inteiro(i) {}
    static Valor nulo() { return {}; }
};

enum class Abertura { Compartilhada, Exclusiva };

// What the index rebuild found; the caller shows the matching warning.
struct ResultadoIndice {
    enum class Situacao { Reconstruido, SemPonto, TabelaOcupada, FalhaAoApagar, FalhaAoConstruir } situacao;
    std::string mensagem; // the engine's text, when there is one
    bool ok() const { return situacao == Situacao::Reconstruido; }
};

class Banco {
public:
    struct Opcoes {
        // Reference tables are opened read-only unless this is set (only the data builder does).
        bool escreveReferencias = false;
    };

    explicit Banco(std::filesystem::path pasta);
    Banco(std::filesystem::path pasta, Opcoes opcoes);
    ~Banco();
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    const std::filesystem::path& pasta() const { return pasta_; }
    std::optional<std::filesystem::path> localiza(std::string_view arquivo) const;
    bool existeTabela(std::string_view nome) const;

    // Columns and indexes of a table as its files describe them.
    const DefinicaoTabela& definicaoDe(std::string_view nome);

    Tabela abre(std::string_view nome, Abertura modo = Abertura::Compartilhada);
    Consulta consulta(std::string_view sql);
    // Runs one statement to the end; returns the number of rows changed.
    std::int64_t executa(std::string_view sql, const std::vector<Valor>& parametros = {});

    // Creates the table's files anew (an existing table of the name is replaced).
    void criaTabela(const DefinicaoTabela& def);
    void criaTabela(std::string_view nomeConhecido);
    void criaComo(std::string_view novoNome, std::string_view modelo, bool comIndices);
    void apagaTabela(std::string_view nome);
    void adicionaColuna(std::string_view tabela, const Coluna& coluna);

    // Rebuilds one index file ("BD8VINC.PX", "TBUF.XG0") from its table.
    ResultadoIndice reconstroiIndice(std::string_view arquivoIndice, std::string_view nomeIndice,
                                     const std::vector<std::string>& campos, TipoIndice tipo);
    // True when the index file exists, its stamp matches its table, and its pages are sound and
    // hold one entry per row.
    bool indiceValido(std::string_view arquivoIndice);

    // Drops every attachment not in use (tables stay where they are), releasing their locks so
    // that other programs may open them exclusively. Operations that end a unit of work call it;
    // inside a transaction it does nothing.
    void fechaTudo();

private:
    // The attachment of one table's files; defined in the store's internal header.
    struct Anexo;
    friend class Consulta;
    friend class Cursor;
    friend class Tabela;
    friend class Transacao;

    Anexo& anexa(std::string_view nomeTabela);
    void solta(Anexo& anexo);
    void prende(Anexo& anexo);
    sqlite3* conexao() const { return db_; }
    bool emTransacao() const { return profundidade_ > 0; }
    // The pages of the index file attached as `esquema` sound and holding `linhas` entries.
    bool paginasIntegras(const std::string& esquema, std::int64_t linhas);
    void inicia();
    void confirma();
    void desfaz();
    // Prepares a statement, attaching the tables it names. The anexos are held until released.
    sqlite3_stmt* prepara(std::string_view sql, std::vector<Anexo*>& anexos);
    [[noreturn]] void falha(int rc, std::string_view contexto);
    void marcaAlterada(const char* esquema);
    static void aoAlterar(void* banco, int operacao, const char* esquema, const char* tabela, long long rid);
    // Detaches a table that nothing holds, so that its files are read afresh at the next use.
    void esqueceOcioso(std::string_view nome);

    void abreConexao();
    void exec(std::string_view sql);
    Anexo* procuraAnexo(std::string_view nome);
    void desanexa(Anexo& a);
    void anexaTemporario(const std::filesystem::path& arquivo, const std::string& esquema, const char* modo);
    void desanexaTemporario(const std::string& esquema);
    void liberaVaga(int vagas);
    int vagasUsadas() const;
    void verificaSelo(Anexo& a);
    // Writes the stamps of the tables changed in the transaction; returns those with an index.
    std::vector<Anexo*> atualizaSelos();
    // The marks of a table's file and of its index files, in that order (empty when one is unreadable).
    std::vector<MarcaArquivo> marcasDe(const Anexo& a) const;
    // After a commit that wrote its stamps: the table's files as they are now need no count.
    void lembraSeloConferido(const Anexo& a);
    void criaGatilhos(Anexo& a);
    void adiaIndices(Anexo& a);
    void completaIndicesAdiados();
    void esqueceIndicesAdiados();
    std::shared_ptr<DefinicaoTabela> leDefinicao(const std::string& esquema, const std::string& nome,
                                                 const std::filesystem::path& arquivo);
    void criaArquivosDaTabela(const DefinicaoTabela& def, const std::filesystem::path& caminho,
                              const std::function<std::filesystem::path(const Indice&)>& caminhoIndice);
    void criaArquivoIndice(const DefinicaoTabela& def, const Indice& idx, const std::filesystem::path& caminho,
                           bool preencher, const std::string& esquemaTabela);
    bool somenteLeitura(std::string_view nome) const;
    std::vector<std::string> tabelasCitadas(std::string_view sql) const;

    std::filesystem::path pasta_;
    Opcoes opcoes_;
    std::filesystem::path arquivoPrincipal_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Anexo>> anexos_; // by lower-case table name
    int temporarios_ = 0;                                  // files attached for a moment by the engine itself
    int profundidade_ = 0;
    bool abortada_ = false;
    std::uint64_t relogio_ = 0;
};

// Lets go of the attachments when a unit of work of the core ends (Banco::fechaTudo), so that
// the screens and commands that call the core never hold a table between two operations.
class Liberacao {
public:
    explicit Liberacao(Banco& banco) : banco_(banco) {}
    ~Liberacao() { banco_.fechaTudo(); }
    Liberacao(const Liberacao&) = delete;
    Liberacao& operator=(const Liberacao&) = delete;

private:
    Banco& banco_;
};

// Rolls back unless confirmed. Tables named here are attached before the transaction starts
// (a table cannot be attached inside one).
class Transacao {
public:
    explicit Transacao(Banco& banco, std::initializer_list<std::string_view> tabelas = {});
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirma();

private:
    Banco& banco_;
    std::vector<Banco::Anexo*> anexos_;
    bool feita_ = false;
};

} // namespace tevora::store
