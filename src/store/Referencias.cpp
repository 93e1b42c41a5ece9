#include "store/Referencias.h"

#include "store/Nomes.h"
#include "store/Tabela.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tevora::store {

using nomes::minusculo;

namespace {

const char* kTabelasReferencia[] = {"TB8MUNIC", "TBUF",     "TB8CNAE",  "TB8NATJU", "TB8NACIO", "TB8MSG",
                                    "TB8INSTR", "TB8TPADM", "TB8RACA",  "TB8CBO",   "TB8VINC",  "TB8DESL",
                                    "TB8TPSAL", "TB8FXCEP", "TB8AFAST", "tbDefi",   "tbSindic", "tbEmpreg",
                                    "tbTrab",   "PISINDEV", "TBUFCEP",  "TB8BASE",  "TB8RAIZ",  "TB8PISNM"};

std::string juntaChave(const std::vector<std::string>& partes) {
    std::string r;
    for (size_t i = 0; i < partes.size(); ++i) {
        if (i) r += '\x1f';
        r += partes[i];
    }
    return r;
}

} // namespace

TabelaReferencia& Referencias::prepara(std::string_view tabela) {
    auto& t = tabelas_[minusculo(tabela)];
    if (t.colunas_.empty()) {
        const DefinicaoTabela* d = definicao(tabela);
        if (!d) throw ErroStore(codigo::UsoIncorreto, "Tabela de referência desconhecida: " + std::string(tabela));
        for (const auto& c : d->colunas) t.colunas_.push_back(c.nome);
        if (const Indice* idx = d->indicePrimario())
            for (const auto& campo : idx->campos) t.chave_.push_back(static_cast<size_t>(d->posicao(campo)));
    }
    return t;
}

const TabelaReferencia* Referencias::procura(std::string_view tabela) const {
    // The checks look a table up several times for every bond: short names are lowered in place.
    char baixo[24];
    if (tabela.size() > sizeof baixo) {
        auto it = tabelas_.find(minusculo(tabela));
        return it == tabelas_.end() ? nullptr : &it->second;
    }
    for (size_t i = 0; i < tabela.size(); ++i)
        baixo[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(tabela[i])));
    auto it = tabelas_.find(std::string_view(baixo, tabela.size()));
    return it == tabelas_.end() ? nullptr : &it->second;
}

void Referencias::adiciona(std::string_view tabela, std::vector<std::string> valores) {
    guarda(prepara(tabela), std::move(valores));
}

void Referencias::guarda(TabelaReferencia& t, std::vector<std::string> valores) {
    valores.resize(t.colunas_.size());
    for (auto& v : valores) v.resize(textoNormalizado(v, 0).size());
    if (t.chave_.empty()) {
        t.semChave_.push_back({std::move(valores)});
        return;
    }
    std::string chave;
    for (size_t i = 0; i < t.chave_.size(); ++i) {
        if (i) chave += '\x1f';
        chave += valores[t.chave_[i]];
    }
    t.guarda(std::move(chave), std::move(valores));
}

TabelaReferencia::TabelaReferencia(const TabelaReferencia& o)
    : colunas_(o.colunas_), chave_(o.chave_), porChave_(o.porChave_), semChave_(o.semChave_) {
    for (const auto& [k, l] : porChave_) porChaveInteira_.emplace(k, &l);
}

TabelaReferencia& TabelaReferencia::operator=(const TabelaReferencia& o) {
    if (this != &o) *this = TabelaReferencia(o);
    return *this;
}

void TabelaReferencia::guarda(std::string chave, std::vector<std::string> valores) {
    auto it = porChave_.insert_or_assign(std::move(chave), LinhaReferencia{std::move(valores)}).first;
    porChaveInteira_[it->first] = &it->second;
}

void TabelaReferencia::esvazia() {
    porChaveInteira_.clear();
    porChave_.clear();
    semChave_.clear();
}

void Referencias::carrega(Banco& banco) {
    for (const char* nome : kTabelasReferencia) {
        auto& mem = prepara(nome);
        mem.esvazia();
        if (!banco.existeTabela(nome)) continue; // an installation of an older version
        Tabela t = banco.abre(nome);
        // The file's columns may differ from the known ones (an older installation): each
        // known column is found once, by name, for the whole table.
        std::vector<int> posicoes(mem.colunas_.size());
        for (size_t i = 0; i < posicoes.size(); ++i) posicoes[i] = t.definicao().posicao(mem.colunas_[i]);
        Cursor c = t.percorreNatural();
        while (c.proximo()) {
            const Registro& r = c.registro();
            std::vector<std::string> v(mem.colunas_.size());
            for (size_t i = 0; i < v.size(); ++i)
                if (posicoes[i] >= 0) v[i] = r.valor(static_cast<size_t>(posicoes[i]));
            guarda(mem, std::move(v));
        }
    }
    banco.fechaTudo();
}

const LinhaReferencia* TabelaReferencia::busca(const std::vector<std::string>& chave) const {
    if (chave_.empty() || chave.empty()) return nullptr;
    std::vector<std::string> partes;
    for (const auto& c : chave) partes.push_back(normalizaTexto(c, 0));
    std::string k = juntaChave(partes);
    if (partes.size() == chave_.size()) {
        auto it = porChaveInteira_.find(k);
        return it == porChaveInteira_.end() ? nullptr : it->second;
    }
    std::string prefixo = k + '\x1f';
    auto it = porChave_.lower_bound(prefixo);
    if (it != porChave_.end() && it->first.compare(0, prefixo.size(), prefixo) == 0) return &it->second;
    return nullptr;
}

const LinhaReferencia* TabelaReferencia::busca(std::string_view chave) const {
    // A whole key of one column is found without building it.
    if (chave_.size() == 1) {
        auto it = porChaveInteira_.find(textoNormalizado(chave, 0));
        return it == porChaveInteira_.end() ? nullptr : it->second;
    }
    return busca(std::vector<std::string>{std::string(chave)});
}

int TabelaReferencia::posicao(std::string_view coluna) const {
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (mesmoNome(colunas_[i], coluna)) return static_cast<int>(i);
    return -1;
}

const TabelaReferencia& Referencias::tabela(std::string_view nome) const {
    static const TabelaReferencia vazia;
    const TabelaReferencia* t = procura(nome);
    return t ? *t : vazia;
}

const LinhaReferencia* Referencias::busca(std::string_view tabela, const std::vector<std::string>& chave) const {
    return this->tabela(tabela).busca(chave);
}

const LinhaReferencia* Referencias::busca(std::string_view tabela, std::string_view chave) const {
    return this->tabela(tabela).busca(chave);
}

std::string Referencias::descricao(std::string_view tabela, std::string_view chave) const {
    const LinhaReferencia* l = busca(tabela, chave);
    return l && l->valores.size() > 1 ? l->valores[1] : std::string();
}

std::string Referencias::campo(std::string_view tabela, std::string_view chave, std::string_view coluna) const {
    const TabelaReferencia& t = this->tabela(tabela);
    const LinhaReferencia* l = t.busca(chave);
    int i = t.posicao(coluna);
    return l && i >= 0 ? l->valores[static_cast<size_t>(i)] : std::string();
}

const LinhaReferencia* Referencias::ufPorSigla(std::string_view sgUf) const {
    const TabelaReferencia* t = procura("TBUF");
    if (!t) return nullptr;
    for (const auto& [k, l] : t->porChave_)
        if (mesmoNome(l.valores[1], sgUf)) return &l;
    return nullptr;
}

std::vector<FaixaCep> Referencias::qryUfCep(std::string_view coUf) const {
    std::vector<FaixaCep> r;
    const TabelaReferencia* t = procura("TBUFCEP");
    if (!t) return r;
    for (const auto& l : t->semChave_)
        if (l.valores[0] == coUf)
            r.push_back({l.valores[0], l.valores[1], std::atol(l.valores[2].c_str()), std::atol(l.valores[3].c_str())});
    return r;
}

bool Referencias::cepNaUf(std::string_view coUf, std::string_view cep) const {
    std::string cinco(cep.substr(0, 5));
    if (cinco.empty() || !std::all_of(cinco.begin(), cinco.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    long n = std::atol(cinco.c_str());
    for (const auto& f : qryUfCep(coUf))
        if (f.inicial <= n && n <= f.final_) return true;
    return false;
}

std::vector<const LinhaReferencia*> Referencias::linhas(std::string_view tabela) const {
    std::vector<const LinhaReferencia*> r;
    if (const TabelaReferencia* t = procura(tabela)) {
        for (const auto& [k, l] : t->porChave_) r.push_back(&l);
        for (const auto& l : t->semChave_) r.push_back(&l);
    }
    return r;
}

size_t Referencias::quantidade(std::string_view tabela) const {
    const TabelaReferencia* t = procura(tabela);
    return t ? t->porChave_.size() + t->semChave_.size() : 0;
}

TdmTevora::TdmTevora(std::filesystem::path pasta) : banco_(std::move(pasta)) { referencias_.carrega(banco_); }

} // namespace tevora::store
