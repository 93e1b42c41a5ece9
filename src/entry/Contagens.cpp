/*
 * Counts an establishment's bonds and foreign bonds in BD8VINC, then writes both counts,
 * left-filled, into the establishment's BD8EMP row.
 */
#include "entry/Contagens.h"

#include "store/Consulta.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <string>

namespace tevora::entrada {

ContagemVinculos ContaVinculos(store::Banco& banco, std::string_view anoBase, std::string_view inscricao,
                               std::string_view prefixo) {
    // Inside the saving transaction of GravaContagens this lets go of nothing.
    store::Liberacao libera{banco};
    ContagemVinculos c;
    const std::vector<std::string> chave{std::string(anoBase), std::string(inscricao), std::string(prefixo)};
    // The total comes from the table's keyed count on (year, inscription, prefix).
    c.vinculos = banco.abre("BD8VINC").conta(chave);
    store::Consulta q = banco.consulta("SELECT count(*) FROM BD8VINC WHERE AnBase = ?1 AND "
                                       "CoCgcCeiEstabelecimento = ?2 AND NuPrefixoEstabelecimento = ?3 AND "
                                       "CoNacionalidade <> '10'");
    for (int i = 0; i < 3; ++i) q.liga(i + 1, chave[i]);
    if (q.proxima()) c.estrangeiros = q.inteiro(0);
    return c;
}

ContagemVinculos GravaContagens(store::Banco& banco, store::Registro& estabelecimento) {
    const std::string ano = estabelecimento["AnBase"], inscricao = estabelecimento["CoCgcCeiEstabelecimento"],
                      prefixo = estabelecimento["NuPrefixoEstabelecimento"];
    ContagemVinculos c = ContaVinculos(banco, ano, inscricao, prefixo);
    auto emp = banco.abre("BD8EMP");
    auto atual = emp.busca({ano, inscricao, prefixo});
    // With no BD8EMP row under that key, the counts are returned, nothing is written and
    // `estabelecimento` is left as it was.
    if (!atual) return c;
    // For example, 37 bonds are written as "000037", and 2 foreigners as "00002".
    atual->define("NuVinculosEstabelecimento", validacao::ZerosEsquerda(std::to_string(c.vinculos), 6));
    atual->define("NuEstrangeirosEstabelec", validacao::ZerosEsquerda(std::to_string(c.estrangeiros), 5));
    emp.grava(*atual);
    // The caller's row is replaced by the posted one, so it carries the new counts.
    estabelecimento = std::move(*atual);
    return c;
}

} // namespace tevora::entrada
