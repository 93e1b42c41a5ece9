#pragma once
// te8ErrWa, the error and warning table of the consistency run: rows are queued in memory and
// written in batches, each batch in one transaction.

#include "consistency/ConsisteDeclaracao.h"
#include "store/Banco.h"
#include "store/Tabela.h"

#include <optional>

#include <array>
#include <string>
#include <vector>

namespace tevora::consistencia {

inline constexpr const char* kTabelaErroAviso = "te8ErrWa";

// One row's fields, in te8ErrWa's column order, but its kind (errwar) and number (Sequencial),
// which the gravador sets.
struct LinhaErroAviso {
    std::string inscricao, tipoinscricao, prefixo, tiporegistro, retorno, razaosocial, copispasep, noempregado,
        DaAdmissao, usoempresa, lbl, Conteudo, CoCgcVinculado;
};

class GravadorErroAviso {
public:
    GravadorErroAviso(store::Banco& banco, ContadorErroAviso& contador) : banco_(banco), contador_(contador) {}
    ~GravadorErroAviso();

    // Removes the table of the previous run and makes the new one ready. It is opened before
    // the run's walks begin, since a table cannot be attached while they read.
    void inicia();
    // Queues the next row, numbered, with `linha`'s fields; it is written with its batch.
    void acrescenta(bool erro, const LinhaErroAviso& linha);
    // Writes what is queued.
    void descarrega();
    // Writes what is queued; a run without rows leaves no table behind.
    void termina();

    bool erroEncontrado() const { return erro_; }
    bool avisoEncontrado() const { return aviso_; }

private:
    store::Banco& banco_;
    ContadorErroAviso& contador_;
    std::optional<store::Tabela> tabela_;
    // The queued rows, one after the other: each field as its length (4 bytes) and its bytes.
    // A batch is a few megabytes read and written in order; rows of their own, each text in a
    // block of its own, were spread over far more memory than the processor's caches hold, and
    // a run with a fault on most bonds spent its time waiting for them.
    std::string fila_;
    size_t usadas_ = 0; // rows in fila_
    long escritas_ = 0;
    bool erro_ = false, aviso_ = false;
};

} // namespace tevora::consistencia
