#pragma once
// The declaration the print wizard lists: the responsible row, each ticked establishment of the
// base year and its bonds of the base year (with the same inscription and prefix), in "Parcial"
// scope only the bonds of the ticked employees, ordered by inscription, prefix and the column of
// the order text. Reads through the tables' index: a seek per establishment and a walk over its
// bonds, never a scan of the whole bond table.

#include "base/Constantes.h"
#include "store/Banco.h"
#include "store/Consulta.h"
#include "store/Registro.h"
#include "store/Tabela.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tevora::relatorios {

enum class Ordem { Pis, Nome, Uso };

// "código PIS/PASEP", "Nome do empregado", "Para uso da empresa".
std::string TextoOrdem(Ordem ordem);

struct EstabelecimentoMarcado {
    std::string inscricao; // 14 digits
    std::string prefixo;   // 2 characters
};

struct EmpregadoMarcado {
    std::string pis;      // 11 digits
    std::string admissao; // DDMMAAAA
    std::string nome;     // as the list shows it: cut to 30 characters and trimmed
};

struct SelecaoDeclaracao {
    std::string tabelaEstabelecimentos = "BD8EMP";
    std::string tabelaVinculos = "BD8VINC";
    std::string tabelaResponsavel = "BD8RESP";
    std::string anoBase{kTextoAnoBase};
    std::vector<EstabelecimentoMarcado> estabelecimentos; // in list order
    bool parcial = false;
    std::vector<EmpregadoMarcado> empregados; // "Parcial": ticked employees of the one establishment
    Ordem ordem = Ordem::Pis;
};

// Every establishment of the base year, in key order (the wizard's establishment list).
std::vector<store::Registro> EstabelecimentosDoAno(store::Banco& banco, const std::string& tabela,
                                                   const std::string& anoBase);

class ConsultaDeclaracao {
public:
    ConsultaDeclaracao(store::Banco& banco, SelecaoDeclaracao selecao);
    ~ConsultaDeclaracao();

    void reinicia();
    // The next row: an establishment with one of its bonds, or an establishment of no bonds in
    // "Total" scope (then `vinculo()` is null).
    bool proxima();
    const store::Registro& responsavel() const { return responsavel_; }
    const store::Registro& estabelecimento() const { return estabelecimento_; }
    const store::Registro* vinculo() const { return temVinculo_ ? &vinculo_ : nullptr; }
    // True on the first row of an establishment.
    bool novoEstabelecimento() const { return novoEstabelecimento_; }
    // Bonds of the current establishment that the report lists.
    std::int64_t vinculosDoEstabelecimento() const { return vinculosEstab_; }

private:
    bool abreEstabelecimento();
    bool proximoVinculo();
    std::vector<std::int64_t> ordenados();
    bool escolhido(const store::Registro& v) const;
    store::Registro leVinculo(std::int64_t rid);

    store::Banco& banco_;
    SelecaoDeclaracao sel_;
    std::optional<store::Tabela> emp_, vinc_;
    std::unique_ptr<store::Consulta> porRid_;
    store::Registro responsavel_, estabelecimento_, vinculo_;
    size_t proximoEstab_ = 0;
    bool emEstabelecimento_ = false, temVinculo_ = false, novoEstabelecimento_ = false;
    bool vinculoJaDado_ = false;
    std::optional<store::Cursor> cursor_; // bonds in key order (order by PIS/PASEP, "Total")
    std::vector<std::int64_t> rids_;      // bonds sorted by the order text's column
    size_t proximoRid_ = 0;
    std::int64_t vinculosEstab_ = 0;
};

} // namespace tevora::relatorios
