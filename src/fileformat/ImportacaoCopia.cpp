/*
 * Maps a work-table row onto a store row, column by column, using steps planned once by column
 * name. The constructor walks the destination's columns, pairs each with the same-named source
 * column and picks a rule: copy, fixed value, empty for fourteen zeros, or a default when empty.
 * It also resolves the positions that the bond checks read. copia replays those steps in column
 * order and then writes the prefix. continua reads the dismissal cause of a bond row.
 */
#include "fileformat/ImportacaoCopia.h"

#include "store/Erro.h"
#include "validation/Geral.h"

#include <algorithm>
#include <array>

namespace tevora::fileformat::detalhe {

namespace {

// The union CNPJs a payroll system writes as zeros when there is none; the store keeps them empty.
constexpr std::array kCnpjsEstabelecimento = {"CoCNPJCentralizada", "CoCNPJSindical", "CoCNPJAssociativa",
                                              "CoCNPJAssistencial", "CoCNPJConfederativa"};
constexpr std::array kCnpjsVinculo = {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                      "CoCNPJAssistencial", "CoCNPJConfederativa"};

// Dismissal causes that do not end the bond for the new year (none, transfer, death excluded).
constexpr std::array kCausasQueContinuam = {"00", "71", "78"};

size_t posicao(const store::DefinicaoTabela& d, std::string_view coluna) {
    int p = d.posicao(coluna);
    // A missing column stops construction with ErroStore naming the table and the column.
    if (p < 0) throw store::ErroStore(store::codigo::UsoIncorreto, d.nome + " sem a coluna " + std::string(coluna));
    return static_cast<size_t>(p);
}

bool contem(const auto& lista, std::string_view nome) {
    return std::any_of(lista.begin(), lista.end(), [&](std::string_view n) { return store::mesmoNome(n, nome); });
}

} // namespace

CopiaLinha::CopiaLinha(const store::DefinicaoTabela& origem, const store::DefinicaoTabela& destino, std::string anoBase,
                       bool anterior) {
    const bool estabelecimento = store::mesmoNome(destino.nome, "BD8EMP");
    for (size_t i = 0; i < destino.colunas.size(); ++i) {
        const std::string& nome = destino.colunas[i].nome;
        // The default step copies the same-named source column. A position of -1 there makes copia
        // write an empty string (see 662).
        Passo p{i, origem.posicao(nome), Regra::Copia, {}};
        // The branches are tried in order and the first match wins. In the previous-year bond
        // branch, the three ifs can each replace the step set so far.
        if (store::mesmoNome(nome, "AnBase")) {
            p = {i, -1, Regra::Fixo, anoBase};
        } else if (contem(estabelecimento ? kCnpjsEstabelecimento : kCnpjsVinculo, nome)) {
            p.regra = Regra::VazioSeZeros;
        } else if (estabelecimento && store::mesmoNome(nome, "InAvisoCnae")) {
            p = {i, -1, Regra::Fixo, anterior ? "1" : "0"};
        } else if (anterior && estabelecimento && store::mesmoNome(nome, "InSindicalizada")) {
            p = {i, -1, Regra::Fixo, ""};
        } else if (anterior && !estabelecimento) {
            if (nome.rfind("HoTrabalhadas", 0) == 0) p = {i, -1, Regra::Fixo, "000"};
            if (store::mesmoNome(nome, "InSindicalizadoVinculo") || store::mesmoNome(nome, "CoDeficienteFisico"))
                p = {i, -1, Regra::Fixo, ""};
            // QtDiasAfas keeps its source position and becomes "000" only when the copied value is
            // empty.
            if (store::mesmoNome(nome, "QtDiasAfas")) p = {i, p.origem, Regra::ValorSeVazio, "000"};
        }
        passos_.push_back(std::move(p));
    }
    prefixo_ = posicao(destino, "NuPrefixoEstabelecimento");
    // For an establishment these positions stay 0, and continua and the duplicate-key getters are
    // not meaningful.
    if (!estabelecimento) {
        pis_ = posicao(origem, "CoPisPasepEmpregado");
        admissao_ = posicao(origem, "DaAdmissaoEmpregado");
        nome_ = posicao(origem, "NoEmpregado");
        causa_ = posicao(origem, "CoCausaDesligamento");
    }
}

void CopiaLinha::copia(const store::Registro& origem, store::Registro& destino, const std::string& prefixo) const {
    for (const Passo& p : passos_) {
        const std::string vazio;
        const std::string& v = p.origem >= 0 ? origem.valor(static_cast<size_t>(p.origem)) : vazio;
        switch (p.regra) {
        case Regra::Copia: destino.defineValor(p.destino, v); break;
        case Regra::Fixo: destino.defineValor(p.destino, p.valor); break;
        // Only exactly fourteen zeros are emptied; "0" or any other value is copied unchanged.
        case Regra::VazioSeZeros: destino.defineValor(p.destino, v == validacao::Zeros(14) ? std::string() : v); break;
        case Regra::ValorSeVazio: destino.defineValor(p.destino, v.empty() ? p.valor : v); break;
        }
    }
    // The prefix is written after all the steps, so it overrides whatever NuPrefixoEstabelecimento
    // the source row held.
    destino.defineValor(prefixo_, prefixo);
}

bool CopiaLinha::continua(const store::Registro& vinculo) const {
    // A bond continues only when its cause is "00", "71" or "78". Any other cause, an empty one
    // included, does not continue.
    return contem(kCausasQueContinuam, vinculo.valor(causa_));
}

} // namespace tevora::fileformat::detalhe
