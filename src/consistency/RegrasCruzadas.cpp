#include "consistency/RegrasCruzadas.h"

#include "store/Consulta.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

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

// A 64-bit digest of texts (FNV-1a), each followed by the separator, as `junta` writes them.
std::uint64_t resumo(std::initializer_list<std::string_view> partes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::string_view p : partes) {
        for (char c : p) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h = (h ^ 0x1fu) * 1099511628211ull;
    }
    return h;
}

// The digests that occur more than once; `v` is sorted on the way.
std::unordered_set<std::uint64_t> repetidos(std::vector<std::uint64_t>& v) {
    std::sort(v.begin(), v.end());
    std::unordered_set<std::uint64_t> r;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] == v[i - 1]) r.insert(v[i]);
    return r;
}

} // namespace

void ResumosCruzados::reserva(size_t vinculos) {
    chaves_.reserve(vinculos);
    pis_.reserve(vinculos);
}

void ResumosCruzados::anota(const store::Registro& v) {
    if (posicoes_.empty())
        for (const char* c : kColunasDuplicado) posicoes_.push_back(v.posicao(c));
    // The texts as the table gives them back.
    std::array<std::string_view, 7> t;
    for (size_t i = 0; i < 7; ++i) t[i] = store::TextoGuardado(v.colunas()[posicoes_[i]], v.valor(posicoes_[i]));
    junta(t);
}

void ResumosCruzados::junta(const std::array<std::string_view, 7>& t) {
    ++linhas_;
    // A bond without PIS counts for neither rule (the counts are of the PIS column; an empty text
    // is stored as no value).
    if (t[3].empty()) return;
    chaves_.push_back(resumo({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}));
    pis_.push_back(resumo({t[3]}));
}

// Both rules count keys over every bond. A grouping statement would sort all bonds in memory
// (the connection keeps its temporary storage there), so memory would grow with the
// declaration: the bonds are read twice in table order instead. The first pass keeps a digest of
// each bond's key and of its PIS (16 bytes a bond); only keys whose digest repeats are compared
// in full in the second pass, which a declaration without repeated PIS never needs.
void RegrasCruzadas::constroi(store::Banco& banco, const std::string& t, ResumosCruzados* resumos) {
    duplicados_.clear();
    porPis_.clear();
    const std::string sql = "SELECT CoCgcCeiEstabelecimento, InInscrEstabelecimento, CoCgcVinculado, "
                            "CoPisPasepEmpregado, DaAdmissaoEmpregado, DaDesligamentoEmpregado, CoCbo, NoEmpregado, "
                            "DaNascimentoEmpregado, CoCpfEmpregado FROM " +
                            t;
    auto chave = [](const store::Consulta& q) {
        return resumo({q.vista(0), q.vista(1), q.vista(2), q.vista(3), q.vista(4), q.vista(5), q.vista(6)});
    };
    // Without the load's notes, the first pass takes them from the table.
    ResumosCruzados lidos;
    if (!resumos) {
        {
            // The row ids grow from 1: the largest bounds the count without reading the table.
            store::Consulta m = banco.consulta("SELECT MAX(rid) FROM " + t);
            if (m.proxima() && !m.nulo(0)) lidos.reserva(static_cast<size_t>(m.inteiro(0)));
        }
        store::Consulta q = banco.consulta(sql);
        while (q.proxima())
            lidos.junta({q.vista(0), q.vista(1), q.vista(2), q.vista(3), q.vista(4), q.vista(5), q.vista(6)});
        resumos = &lidos;
    }
    const std::unordered_set<std::uint64_t> chavesRepetidas = repetidos(resumos->chaves_);
    const std::unordered_set<std::uint64_t> pisRepetidos = repetidos(resumos->pis_);
    resumos->chaves_ = {};
    resumos->pis_ = {};
    if (chavesRepetidas.empty() && pisRepetidos.empty()) return;

    std::unordered_map<std::string, long> contaChaves, contaPis;
    store::Consulta q = banco.consulta(sql);
    while (q.proxima()) {
        if (q.nulo(3)) continue;
        if (chavesRepetidas.count(chave(q))) {
            std::string k;
            for (int i = 0; i < 7; ++i) junta(k, q.texto(i));
            ++contaChaves[k];
        }
        std::string_view pis = q.vista(3);
        if (pisRepetidos.count(resumo({pis}))) {
            std::string p(pis);
            ++contaPis[p];
            DadosPessoais d{q.texto(7), q.texto(8), q.texto(9)};
            auto& pessoas = porPis_[p];
            if (std::none_of(pessoas.begin(), pessoas.end(), [&](const DadosPessoais& o) {
                    return o.nome == d.nome && o.nascimento == d.nascimento && o.cpf == d.cpf;
                }))
                pessoas.push_back(std::move(d));
        }
    }
    for (auto& [k, n] : contaChaves)
        if (n > 1) duplicados_.insert(k);
    for (auto& [p, n] : contaPis)
        if (n < 2) porPis_.erase(p);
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
