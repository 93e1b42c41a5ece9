#pragma once
// The two rules over all bonds of a table, worked out once per run and then answered from
// memory for each bond: bonds declared twice, and one PIS/PASEP with different personal data.

#include "store/Banco.h"
#include "store/Registro.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tevora::consistencia {

struct DadosPessoais {
    std::string nome, nascimento, cpf;
};

class RegrasCruzadas {
public:
    // Reads the bonds of `tabelaVinculos` (BD8VINC or te8Vinc); memory holds 16 bytes a bond while
    // it counts, then only the repeated keys.
    void constroi(store::Banco& banco, const std::string& tabelaVinculos);

    // The bond's establishment, linked CEI, PIS, admission, dismissal and CBO occur more than once.
    bool duplicado(const store::Registro& v) const;
    // The personal data recorded for the bond's PIS, when the PIS occurs more than once.
    const std::vector<DadosPessoais>* pessoasDoPis(const std::string& pis) const;

private:
    std::unordered_set<std::string> duplicados_;
    std::unordered_map<std::string, std::vector<DadosPessoais>> porPis_;
};

} // namespace tevora::consistencia
