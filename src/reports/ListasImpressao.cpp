/*
 * Writes the text lines of the print wizard's lists and reads them back by character position, so
 * each Entrada function and its LeEntrada counterpart must agree on widths. Positions count UTF-8
 * characters, not bytes, so accented names do not shift later parts. EmpregadosDoEstabelecimento
 * walks one establishment's bonds by key prefix. It returns the full count and at most limite
 * entries, ordered by PIS/PASEP, name or company use.
 */
#include "reports/ListasImpressao.h"

#include "store/Tabela.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <algorithm>
#include <tuple>

namespace tevora::relatorios {

using namespace validacao;

namespace {

// Characters (UTF-8) `inicio`..`inicio + n - 1`, counted from 1.
std::string trecho(const std::string& s, size_t inicio, size_t n) {
    size_t c = 0, de = s.size(), ate = s.size();
    for (size_t i = 0; i <= s.size(); ++i) {
        // A byte starts a character unless its top two bits are 10. The string's end counts as one
        // more start, so a slice can reach the last character.
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            ++c;
            if (c == inicio) de = i;
            if (c == inicio + n) {
                ate = i;
                break;
            }
        }
    }
    // A start beyond the text gives empty, and an end beyond it keeps ate at size. For example,
    // trecho("ação", 2, 2) gives "çã".
    return de >= s.size() ? std::string() : s.substr(de, ate - de);
}

std::string semMascara(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '.' && c != '/' && c != '-') r += c;
    return r;
}

} // namespace

std::string EntradaEstabelecimento(const std::string& inscricao, const std::string& tipo, const std::string& prefixo,
                                   const std::string& razao) {
    // The masked CNPJ fills the 18 characters and is followed by four blanks, so the prefix starts
    // at character 23, where LeEntradaEstabelecimento reads it.
    return BrancosDireita(FormataInscricaoCnpjCei(inscricao, tipo), 18) + "    " + prefixo + "    " + razao;
}

EstabelecimentoMarcado LeEntradaEstabelecimento(const std::string& entrada) {
    return {ZerosEsquerda(Apara(semMascara(trecho(entrada, 1, 18))), 14), trecho(entrada, 23, 2)};
}

std::string EntradaEmpregado(Ordem ordem, const EmpregadoLista& e) {
    std::string pis = FormataPis(e.pis), data = FormataData(e.admissao), nome = BrancosDireita(e.nome, 30);
    switch (ordem) {
    case Ordem::Pis: return pis + "  " + data + "  " + nome + "  " + e.uso;
    case Ordem::Nome: return nome + "  " + pis + "  " + data + "  " + e.uso;
    case Ordem::Uso: return BrancosDireita(e.uso, 13) + "  " + pis + "  " + data + "  " + e.nome;
    }
    return {};
}

EmpregadoMarcado LeEntradaEmpregado(Ordem ordem, const std::string& entrada) {
    // Where each part starts: PIS/PASEP 14 characters, date 10, name 30, company use 13, two blanks between.
    size_t pis = 1, data = 17, nome = 29;
    // Each offset is the previous start plus that part's width plus two blanks. In Nome order:
    // name 1, PIS 1+30+2=33, date 33+14+2=49.
    if (ordem == Ordem::Nome) nome = 1, pis = 33, data = 49;
    if (ordem == Ordem::Uso) pis = 16, data = 32, nome = 44;
    std::string d = trecho(entrada, data, 10);
    // Dropping the slashes turns DD/MM/AAAA back into DDMMAAAA.
    d.erase(std::remove(d.begin(), d.end(), '/'), d.end());
    return {semMascara(trecho(entrada, pis, 14)), d, Apara(trecho(entrada, nome, 30))};
}

ListaEmpregados EmpregadosDoEstabelecimento(store::Banco& banco, const std::string& tabela, const std::string& anoBase,
                                            const EstabelecimentoMarcado& e, Ordem ordem, size_t limite) {
    ListaEmpregados r;
    store::Tabela vinc = banco.abre(tabela);
    std::vector<std::string> prefixo{anoBase, e.inscricao, e.prefixo};
    // The total covers every bond under the prefix, regardless of limite, so a caller can tell
    // when the list was cut.
    r.total = vinc.conta(prefixo);
    auto c = vinc.percorre(prefixo);
    auto item = [](const store::Registro& v) {
        return EmpregadoLista{v["CoPisPasepEmpregado"], v["DaAdmissaoEmpregado"], v["NoEmpregado"],
                              v["TxUsoEmpregado"]};
    };
    if (ordem == Ordem::Pis) {
        // The key's order is already the PIS/PASEP's: the walk stops at the limit.
        while (r.empregados.size() < limite && c.proximo()) r.empregados.push_back(item(c.registro()));
        return r;
    }
    // Sorted by name or company use: only the first `limite` are kept while walking.
    std::vector<std::tuple<std::string, size_t, EmpregadoLista>> melhores;
    // Ties on the key fall back to walking order n, so equal keys keep the store's order.
    auto menor = [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    };
    size_t n = 0;
    while (c.proximo()) {
        EmpregadoLista l = item(c.registro());
        std::string chave = ordem == Ordem::Nome ? l.nome : l.uso;
        melhores.emplace_back(std::move(chave), n++, std::move(l));
        // The heap is a max-heap on (key, n); once it holds more than limite entries, the largest
        // is dropped. With limite 2 and names C, A, B, adding B makes three entries and C goes. A
        // limite of 0 keeps nothing.
        std::push_heap(melhores.begin(), melhores.end(), menor);
        if (melhores.size() > limite) {
            std::pop_heap(melhores.begin(), melhores.end(), menor);
            melhores.pop_back();
        }
    }
    // With the same comparator, the heap sorts into ascending key order.
    std::sort_heap(melhores.begin(), melhores.end(), menor);
    for (auto& m : melhores) r.empregados.push_back(std::move(std::get<2>(m)));
    return r;
}

} // namespace tevora::relatorios
