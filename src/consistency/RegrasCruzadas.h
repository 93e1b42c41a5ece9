#pragma once
// The two rules over all bonds of a table, worked out once per run and then answered from
// memory for each bond: bonds declared twice, and one PIS/PASEP with different personal data.

#include "store/Banco.h"
#include "store/Registro.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tevora::consistencia {

struct DadosPessoais {
    std::string nome, nascimento, cpf;
};

// What the rules need of every bond, taken as the bonds are appended to a table: the run then
// reads the table for these rules only when a key repeats. 16 bytes a bond.
class ResumosCruzados {
public:
    // Room for about `vinculos` bonds, so that the lists are not copied as they grow.
    void reserva(size_t vinculos);
    // A bond row as it was appended to the table.
    void anota(const store::Registro& vinculo);
    // How many rows were noted.
    std::int64_t linhas() const { return linhas_; }

private:
    friend class RegrasCruzadas;
    // A bond's key columns, in the order of the duplicate rule, as the table gives them back.
    void junta(const std::array<std::string_view, 7>& texto);
    std::vector<std::uint64_t> chaves_, pis_;
    std::int64_t linhas_ = 0;
    std::vector<size_t> posicoes_; // of the key's columns in the rows noted
};

class RegrasCruzadas {
public:
    // Reads the bonds of `tabelaVinculos` (BD8VINC or te8Vinc); memory holds 16 bytes a bond while
    // it counts, then only the repeated keys. `resumos`, when given, are those of every row the
    // table holds (taken as it was loaded); they are used up.
    void constroi(store::Banco& banco, const std::string& tabelaVinculos, ResumosCruzados* resumos = nullptr);

    // The bond's establishment, linked CEI, PIS, admission, dismissal and CBO occur more than once.
    bool duplicado(const store::Registro& v) const;
    // The personal data recorded for the bond's PIS, when the PIS occurs more than once.
    const std::vector<DadosPessoais>* pessoasDoPis(const std::string& pis) const;

private:
    std::unordered_set<std::string> duplicados_;
    std::unordered_map<std::string, std::vector<DadosPessoais>> porPis_;
};

} // namespace tevora::consistencia
