#pragma once
// te8ErrWa, the error and warning table of the consistency run: rows are kept in memory and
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

// One row, in te8ErrWa's column order.
struct LinhaErroAviso {
    std::string errwar, inscricao, tipoinscricao, prefixo, tiporegistro, retorno, razaosocial, copispasep, noempregado,
        DaAdmissao, usoempresa, lbl, Conteudo, Sequencial, CoCgcVinculado;
};

class GravadorErroAviso {
public:
    GravadorErroAviso(store::Banco& banco, ContadorErroAviso& contador) : banco_(banco), contador_(contador) {}
    ~GravadorErroAviso();

    // Removes the table of the previous run and makes the new one ready. It is opened before
    // the run's walks begin, since a table cannot be attached while they read.
    void inicia();
    // The next row, numbered, for the caller to fill in place; it is written with its batch. The
    // rows of a batch are reused by the next one, so a fault costs no allocation once a batch has
    // been filled: every field must be set.
    LinhaErroAviso& novaLinha(bool erro);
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
    std::vector<LinhaErroAviso> pendentes_;
    size_t usadas_ = 0; // rows of pendentes_ waiting to be written
    long escritas_ = 0;
    bool erro_ = false, aviso_ = false;
};

} // namespace tevora::consistencia
