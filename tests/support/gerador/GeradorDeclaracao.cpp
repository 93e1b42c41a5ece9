/*
 * Lays out the file as a header, then for each establishment a type-1 record followed by its bond
 * records, then a closing record carrying the counts. escreve stamps each record's six-digit
 * sequence number over columns 0-5 as it is written.
 */
#include "support/gerador/GeradorDeclaracao.h"

namespace tevora::gerador {

GeradorDeclaracao::Totais GeradorDeclaracao::gera(long vinculos, std::ostream& out) {
    Totais t;
    // Between 1 and 40 bonds per establishment; one in ten declared without employees.
    std::vector<long> porEstabelecimento;
    long resta = vinculos;
    do {
        // With vinculos 50 the split might be 12, 0, 38; each draw is capped by what remains, and
        // a zero never lowers resta. With vinculos 0 the loop runs once and writes a single
        // establishment without employees.
        long n = sorteia(10) == 0 ? 0 : std::min(resta, 1 + sorteia(40));
        porEstabelecimento.push_back(n);
        resta -= n;
    } while (resta > 0);
    // Sequence numbers have six digits.
    if (static_cast<long>(porEstabelecimento.size()) + vinculos + 2 > 999999)
        throw std::length_error("um arquivo não comporta mais de 999.999 registros");
    long seq = 0;
    auto escreve = [&](std::string& r) {
        r.replace(0, 6, zeros(++seq, 6));
        out << r << "\r\n";
    };
    std::string primeiro = cnpj(0);
    std::string r = cabecalho(primeiro);
    escreve(r);
    std::string ultimo;
    for (size_t e = 0; e < porEstabelecimento.size(); ++e) {
        Estabelecimento est = estabelecimento(static_cast<long>(e), porEstabelecimento[e] == 0);
        r = registroEstabelecimento(est);
        escreve(r);
        ++t.estabelecimentos;
        if (est.semEmpregados) ++t.semEmpregados;
        for (long v = 0; v < porEstabelecimento[e]; ++v) {
            r = vinculo(est);
            escreve(r);
            ++t.vinculos;
        }
        ultimo = est.inscricao;
    }
    r = fechamento(ultimo, t.estabelecimentos, t.vinculos);
    escreve(r);
    t.registros = seq;
    return t;
}

} // namespace tevora::gerador
