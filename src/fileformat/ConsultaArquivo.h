#pragma once
// What the consultation of a declaration file shows, read-only, from the work tables its
// structure analysis filled (te8Resp, te8Emp, te8Vinc): each row as labelled display texts
// (masks, reference names and the texts derived from indicators), and the lists of
// establishments and of one establishment's bonds, read a window at a time.

#include "entry/Navegacao.h"
#include "store/Banco.h"
#include "store/Registro.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tevora::store {
class Consulta;
class Referencias;
} // namespace tevora::store

namespace tevora::fileformat {

// One field as the consultation shows it: a text (with, for a code, the name the reference
// table gives it), a "Sim"/"Não" pair of options, or a mark.
struct CampoFicha {
    enum class Tipo { Texto, SimNao, Marca };
    std::string nome;   // the control's name
    std::string rotulo; // its label
    std::string texto;  // Texto: the display text; SimNao: "Sim" or "Não"; Marca: "1" ticked, "" not
    std::optional<std::string> descricao = {}; // a code's name; none for other fields
    Tipo tipo = Tipo::Texto;
};

struct GrupoFicha {
    std::string titulo;
    std::vector<CampoFicha> campos;
};

struct Ficha {
    std::vector<GrupoFicha> grupos;
    // The field named `nome`; nullptr when there is none.
    const CampoFicha* campo(const std::string& nome) const;
};

// The display texts the screens share.
std::string DataExibida(const std::string& data);     // DDMMAAAA or DDMM; empty when blank or zeros
std::string ValorExibido(const std::string& valor);   // cents; empty when blank or zeros
std::string NumeroExibido(const std::string& numero); // leading zeros removed; empty when zeros
// "(DDD) number" with the DDD without leading zeros; each part only when not all zeros.
std::string TelefoneExibido(const std::string& ddd, const std::string& numero);
// Empty when blank or all zeros, otherwise the CEI in its mask (the twelve digits after "00").
std::string CeiVinculadoExibido(const std::string& vinculado);

// Texts derived from an establishment's indicators.
struct TextosEstabelecimento {
    bool comEmpregados = false;
    std::string kivo;       // "KIVO com Empregados" / "KIVO sem Empregados"
    std::string porte;      // "Microempresa" ... with " e Opta pelo Simples"
    std::string encerrou;   // "Encerrou as Atividades: dd/mm/aaaa", or empty
    std::string declaracao; // "Antecipação Ano-Base 2010" / "Declaração Ano-Base 2009"
    std::string pat;        // "Participa do PAT" / "Não Participa do PAT"
};
TextosEstabelecimento TextosDoEstabelecimento(const store::Registro& emp, const std::string& anoBase);

Ficha FichaResponsavel(const store::Registro& resp);
Ficha FichaEstabelecimento(const store::Registro& emp, const store::Referencias& refs, const std::string& anoBase);
Ficha FichaVinculo(const store::Registro& vinc, const store::Referencias& refs);

// The responsible row of the file (empty when te8Resp holds none).
store::Registro ResponsavelDoArquivo(store::Banco& banco);

// The establishments of the file, in key order.
entrada::ListaPorIndice ListaEstabelecimentosArquivo(store::Banco& banco);

enum class OrdemVinculos { Pis, Nome };

// The bonds of the establishment `emp` (a te8Emp row): those of its year, inscription and prefix
// (no prefix: those without one), by PIS/PASEP (the index's order) or by name (the stretch of
// the index sorted by name, only the row ids held).
std::unique_ptr<entrada::FonteJanelas> ListaVinculosArquivo(store::Banco& banco, const store::Registro& emp,
                                                            OrdemVinculos ordem);

// Rows of one table in an order given as their row ids; each window reads its rows by id.
class ListaPorIds : public entrada::FonteJanelas {
public:
    ListaPorIds(store::Banco& banco, std::string tabela, std::vector<std::int64_t> ids);
    ~ListaPorIds() override;
    std::vector<store::Registro> proximas(int n) override;
    bool fim() const override { return proxima_ >= ids_.size(); }
    std::optional<entrada::MarcaJanela> marca() const override {
        entrada::MarcaJanela m;
        m.posicao = proxima_;
        return m;
    }
    void volta(const entrada::MarcaJanela& m) override { proxima_ = std::min(m.posicao, ids_.size()); }
    size_t quantidade() const { return ids_.size(); }

private:
    store::Banco& banco_;
    std::string tabela_;
    std::vector<std::int64_t> ids_;
    size_t proxima_ = 0;
};

} // namespace tevora::fileformat
