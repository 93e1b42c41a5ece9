#include "consistency/RegrasCruzadas.h"

#include "store/Consulta.h"

namespace tevora::consistencia {

namespace {

const char* const kColunasDuplicado[] = {
    "CoCgcCeiEstabelecimento", "InInscrEstabelecimento",  "CoCgcVinculado", "CoPisPasepEmpregado",
    "DaAdmissaoEmpregado",     "DaDesligamentoEmpregado", "CoCbo"};

// Values joined by a character no declaration field can hold.
void junta(std::string& chave, const std::string& valor) {
    chave += valor;
    chave += '\x1f';
}

} // namespace

void RegrasCruzadas::constroi(store::Banco& banco, const std::string& t) {
    duplicados_.clear();
    porPis_.clear();
    {
        store::Consulta q = banco.consulta(
            "SELECT CoCgcCeiEstabelecimento, InInscrEstabelecimento, CoCgcVinculado, CoPisPasepEmpregado, "
            "DaAdmissaoEmpregado, DaDesligamentoEmpregado, CoCbo, COUNT(CoPisPasepEmpregado) AS numOcur FROM " +
            t +
            " GROUP BY CoCgcCeiEstabelecimento, InInscrEstabelecimento, CoCgcVinculado, CoPisPasepEmpregado, "
            "DaAdmissaoEmpregado, DaDesligamentoEmpregado, CoCbo HAVING COUNT(CoPisPasepEmpregado) > 1");
        while (q.proxima()) {
            std::string chave;
            for (int i = 0; i < 7; ++i) junta(chave, q.texto(i));
            duplicados_.insert(std::move(chave));
        }
    }
    store::Consulta q =
        banco.consulta("SELECT DISTINCT CoPisPasepEmpregado, NoEmpregado, DaNascimentoEmpregado, CoCpfEmpregado FROM " +
                       t + " WHERE CoPisPasepEmpregado IN (SELECT CoPisPasepEmpregado FROM " + t +
                       " GROUP BY CoPisPasepEmpregado HAVING COUNT(CoPisPasepEmpregado) > 1)");
    while (q.proxima()) porPis_[q.texto(0)].push_back({q.texto(1), q.texto(2), q.texto(3)});
}

bool RegrasCruzadas::duplicado(const store::Registro& v) const {
    if (duplicados_.empty()) return false;
    std::string chave;
    for (const char* c : kColunasDuplicado) junta(chave, v[c]);
    return duplicados_.count(chave) > 0;
}

const std::vector<DadosPessoais>* RegrasCruzadas::pessoasDoPis(const std::string& pis) const {
    auto it = porPis_.find(pis);
    return it == porPis_.end() ? nullptr : &it->second;
}

} // namespace tevora::consistencia
