#pragma once
// A report source over one SQL statement: fixed blocks before the rows, the blocks each row
// gives, and fixed blocks after them. The statement runs again whenever the report is read
// again, so no row is held beyond the one being laid out. The tables its reads attached are let
// go when the source goes with its document, once the report was shown, printed or saved.

#include "reports/Documento.h"
#include "store/Banco.h"
#include "store/Consulta.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tevora::relatorios {

class FonteConsulta : public FonteBlocos {
public:
    using Linha = std::function<void(const store::Consulta& linha, std::vector<Bloco>& saida)>;

    FonteConsulta(store::Banco& banco, std::string sql, std::vector<store::Valor> parametros, Linha linha,
                  std::vector<Bloco> antes = {}, std::vector<Bloco> depois = {});
    void reinicia() override;
    bool proximo(Bloco& bloco) override;
    // Called at every start, before the first row (reports that remember the previous row).
    void aoReiniciar(std::function<void()> f) { aoReiniciar_ = std::move(f); }

private:
    std::function<void()> aoReiniciar_;
    store::Banco& banco_;
    store::Liberacao liberacao_; // before q_: released after the statement is gone
    std::string sql_;
    std::vector<store::Valor> parametros_;
    Linha linha_;
    std::vector<Bloco> antes_, depois_;
    std::unique_ptr<store::Consulta> q_;
    std::vector<Bloco> fila_;
    size_t i_ = 0;
    int etapa_ = 0; // 0 before, 1 rows, 2 after, 3 done
};

// Rows the statement yields (a count statement's single value).
std::int64_t Conta(store::Banco& banco, const std::string& sqlContagem,
                   const std::vector<store::Valor>& parametros = {});

} // namespace tevora::relatorios
