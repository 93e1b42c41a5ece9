#pragma once
// An SQL statement over the tables of the data folder, with bound parameters only.
// The tables a statement names are attached for as long as the statement lives.

#include "store/Banco.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace tevora::store {

class Consulta {
public:
    Consulta(Banco& banco, std::string_view sql);
    ~Consulta();
    Consulta(Consulta&& o) noexcept;
    Consulta& operator=(Consulta&&) = delete;
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Parameters by position (1-based) or by name (":sAnoBase").
    Consulta& liga(int posicao, const Valor& v);
    Consulta& liga(std::string_view nome, const Valor& v);
    // A text SQLite reads in place: it must stay unchanged until the statement is next run or
    // bound again. When the parameter is already bound to the same place and length, nothing is
    // bound: SQLite reads the bytes there when the statement runs, so the binding already holds
    // the text. Only for parameters whose text does not shape the statement's plan (the values
    // of an insert or an update). A load binds about a hundred texts a row through here, most of
    // them from the same buffers as the row before and of the same length.
    Consulta& ligaSemCopia(int posicao, std::string_view texto) {
        if (const auto i = static_cast<size_t>(posicao); i < ligados_.size()) {
            const Ligacao& l = ligados_[i];
            if (l.texto && l.texto == texto.data() && l.tamanho == texto.size()) return *this;
        }
        return religaSemCopia(posicao, texto);
    }
    // The parameter back to null, when it holds a value: a statement run over and over (a load's
    // insert) rebinds every parameter for each run instead of letting all of them go after it.
    Consulta& anula(int posicao);
    // Every parameter back to null (nothing bound in place is left behind).
    void soltaLigacoes();

    // Steps to the next row; false at the end.
    bool proxima();
    // Runs a statement to its end; returns the rows changed. Writes outside a transaction
    // run inside one of their own.
    std::int64_t executa();
    // Makes the statement ready to run again; bindings are kept.
    void reinicia();

    int colunas() const;
    std::string nomeColuna(int i) const;
    int posicao(std::string_view nomeColuna) const; // -1 when absent
    std::string texto(int i) const;
    // The text of a column, valid until the next step (empty for a null).
    std::string_view vista(int i) const;
    std::string texto(std::string_view nomeColuna) const;
    std::int64_t inteiro(int i) const;
    bool nulo(int i) const;

private:
    friend class Banco;
    friend class Cursor;
    friend class Tabela;
    struct SemAnexos {}; // for the engine's own statements over schemas it attached itself
    Consulta(Banco& banco, std::string_view sql, SemAnexos);

    bool passo();

    Banco* banco_;
    sqlite3_stmt* st_ = nullptr;
    std::vector<Banco::Anexo*> anexos_;
    // What each parameter holds (by position, from 1): whether a value, for `anula`, and the
    // place of a text bound in place, for `ligaSemCopia`.
    struct Ligacao {
        const char* texto = nullptr;
        size_t tamanho = 0;
        bool valor = false;
    };
    std::vector<Ligacao> ligados_;
    bool terminou_ = false;

    void dimensionaLigados(); // one entry a parameter, from the first binding on
    void marca(int posicao, bool ligado);
    void ligaTexto(int posicao, std::string_view texto);
    Consulta& religaSemCopia(int posicao, std::string_view texto);
};

} // namespace tevora::store
