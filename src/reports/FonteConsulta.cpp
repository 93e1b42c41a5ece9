/*
 * Serves the blocks in three phases: the fixed blocks before, the blocks the row callback builds
 * for each result row, and the fixed blocks after. reinicia must run before proximo; it prepares a
 * fresh statement, binds the parameters from position 1 and refills the queue. Conta runs a count
 * statement once and returns its first column, or 0 when no row comes back.
 */
#include "reports/FonteConsulta.h"

namespace tevora::relatorios {

FonteConsulta::FonteConsulta(store::Banco& banco, std::string sql, std::vector<store::Valor> parametros, Linha linha,
                             std::vector<Bloco> antes, std::vector<Bloco> depois)
    : banco_(banco), liberacao_(banco), sql_(std::move(sql)), parametros_(std::move(parametros)),
      linha_(std::move(linha)), antes_(std::move(antes)), depois_(std::move(depois)) {}

void FonteConsulta::reinicia() {
    q_.reset();
    if (aoReiniciar_) aoReiniciar_();
    q_ = std::make_unique<store::Consulta>(banco_, sql_);
    for (size_t i = 0; i < parametros_.size(); ++i) q_->liga(static_cast<int>(i + 1), parametros_[i]);
    fila_ = antes_;
    i_ = 0;
    etapa_ = 1;
}

bool FonteConsulta::proximo(Bloco& bloco) {
    // This is a loop because a row may add no blocks at all; an empty antes_ or depois_ is skipped
    // the same way.
    while (i_ >= fila_.size()) {
        fila_.clear();
        i_ = 0;
        if (etapa_ == 1) {
            if (q_ && q_->proxima()) {
                linha_(*q_, fila_);
            } else {
                q_.reset();
                fila_ = depois_;
                etapa_ = 2;
            }
        } else {
            etapa_ = 3;
            return false;
        }
    }
    bloco = fila_[i_++];
    return true;
}

std::int64_t Conta(store::Banco& banco, const std::string& sqlContagem, const std::vector<store::Valor>& parametros) {
    store::Liberacao libera{banco};
    store::Consulta q(banco, sqlContagem);
    for (size_t i = 0; i < parametros.size(); ++i) q.liga(static_cast<int>(i + 1), parametros[i]);
    return q.proxima() ? q.inteiro(0) : 0;
}

} // namespace tevora::relatorios
