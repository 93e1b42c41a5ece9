/*
 * Builds the code lists the generator draws from. When a reference object is given and its table
 * has rows, a list keeps those preferred codes that the table holds and the filter accepts. If
 * none survive, it takes up to 20 accepted rows from the table; if there are still none, it falls
 * back to the preferred codes. Municipalities follow a similar rule, taking name, CEP and UF from
 * the tables. Every list is filled in the constructor and read afterwards as a public field.
 */
#pragma once
// The codes a generated declaration uses: known real ones, kept when the data folder's
// reference tables hold them, replaced by the tables' own first rows when they hold none.

#include "store/Referencias.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tevora::gerador {

// Values are written into the records as they stand; codigo is the key looked up in TB8MUNIC and
// TB8FXCEP, and its first two digits are the key in TBUF.
struct Municipio {
    std::string codigo, nome, uf, cep, ddd;
};

class CodigosReferencia {
public:
    explicit CodigosReferencia(const store::Referencias* referencias) : ref_(referencias) {
        escolheMunicipios();
        cnae =
            codigos("TB8CNAE", {"4711302", "4712100", "5611201", "4930202", "4120400", "6201500", "8211300", "4781400"},
                    [](const store::LinhaReferencia& l) {
                        // Public administration and condominiums have rules of their own.
                        return l.valores[0].rfind("84", 0) != 0 && l.valores[0] != "8112500";
                    });
        // rfind(prefix, 0) is 0 only when the code starts with that prefix, so natures beginning
        // with 1 are refused.
        natureza = codigos("TB8NATJU", {"2062", "2240"},
                           [](const store::LinhaReferencia& l) { return l.valores[0].rfind("1", 0) != 0; });
        static const std::vector<std::string> cboProibidos = {
            "111105", "111110", "111230", "111235", "111240", "111245", "111250", "111255", "514210",
            "514220", "516135", "991415", "991410", "991405", "223620", "223615", "842305"};
        cbo = codigos("TB8CBO",
                      {"411005", "411010", "521110", "514320", "782305", "717020", "513205", "421125", "414105",
                       "784205", "422105"},
                      [](const store::LinhaReferencia& l) {
                          // Occupations that demand a degree are left out: schooling is random.
                          bool critica = l.valores.size() > 3 && l.valores[3] == "1";
                          return !critica && std::find(cboProibidos.begin(), cboProibidos.end(), l.valores[0]) ==
                                                 cboProibidos.end();
                      });
        instrucao = codigos("TB8INSTR", {"05", "07", "08", "09"});
        raca = codigos("TB8RACA", {"2", "4", "8"});
        admissao = codigos("TB8TPADM", {"2"});
        salario = codigos("TB8TPSAL", {"1"});
        vinculo = codigos("TB8VINC", {"10"});
        desligamento = codigos("TB8DESL", {"11", "21"});
    }

    std::vector<Municipio> municipios;
    std::vector<std::string> cnae, natureza, cbo, instrucao, raca, admissao, salario, vinculo, desligamento;

private:
    template <class F>
    std::vector<std::string> codigos(const char* tabela, std::vector<std::string> preferidos, F aceita) {
        // With no reference object or an empty table, the known codes are used untouched, so
        // generation works without a data folder.
        if (!ref_ || ref_->quantidade(tabela) == 0) return preferidos;
        std::vector<std::string> r;
        for (const auto& c : preferidos)
            if (const auto* l = ref_->busca(tabela, c); l && aceita(*l)) r.push_back(c);
        // When none of the preferred codes is in the table, the scan takes accepted codes in the
        // order linhas returns them and stops at 20.
        if (r.empty()) {
            for (const auto* l : ref_->linhas(tabela)) {
                if (aceita(*l)) r.push_back(l->valores[0]);
                if (r.size() >= 20) break;
            }
        }
        // r is still empty only if the filter refused every row; the preferred codes are then
        // returned even though the table lacks them.
        return r.empty() ? preferidos : r;
    }
    std::vector<std::string> codigos(const char* tabela, std::vector<std::string> preferidos) {
        return codigos(tabela, std::move(preferidos), [](const store::LinhaReferencia&) { return true; });
    }

    void escolheMunicipios() {
        std::vector<Municipio> conhecidos = {
            {"3550308", "SAO PAULO", "SP", "01310100", "11"},
            {"3304557", "RIO DE JANEIRO", "RJ", "20040002", "21"},
            {"3106200", "BELO HORIZONTE", "MG", "30130010", "31"},
            {"4106902", "CURITIBA", "PR", "80010000", "41"},
            {"4314902", "PORTO ALEGRE", "RS", "90010000", "51"},
            {"2927408", "SALVADOR", "BA", "40020000", "71"},
            {"2611606", "RECIFE", "PE", "50030000", "81"},
            {"2304400", "FORTALEZA", "CE", "60060000", "85"},
            {"1501402", "BELEM", "PA", "66010000", "91"},
            {"5208707", "GOIANIA", "GO", "74003010", "62"},
        };
        // With a TB8MUNIC table present, only municipalities found there are kept; the rest are
        // dropped instead of being used with their built-in values.
        if (ref_ && ref_->quantidade("TB8MUNIC") > 0) {
            for (auto& m : conhecidos) {
                const auto* l = ref_->busca("TB8MUNIC", m.codigo);
                if (!l) continue;
                m.nome = l->valores[1];
                // A CEP the municipality's own ranges (or its single CEP) accept.
                const auto* faixa = ref_->busca("TB8FXCEP", m.codigo);
                // When valores[3] is "0", the 5-digit valores[2] gives the CEP, e.g. 01310 becomes
                // 01310000. Otherwise the TB8FXCEP row's 5-digit valores[1] plus "100" is used. If
                // neither condition holds, the built-in CEP stays.
                if (l->valores[3] != "0" && faixa && faixa->valores[1].size() == 5)
                    m.cep = faixa->valores[1] + "100";
                else if (l->valores[3] == "0" && l->valores[2].size() == 5)
                    m.cep = l->valores[2] + "000";
                // UF is looked up by the first two digits of the municipality code, e.g. "35" for
                // 3550308; with no match the built-in UF stays.
                if (const auto* uf = ref_->busca("TBUF", m.codigo.substr(0, 2))) m.uf = uf->valores[1];
                municipios.push_back(m);
            }
        }
        // With no table, or none of the known municipalities in it, the built-in list is used, so
        // municipios is never empty for front() and um() in the generator.
        if (municipios.empty()) municipios = conhecidos;
    }

    const store::Referencias* ref_;
};

} // namespace tevora::gerador
