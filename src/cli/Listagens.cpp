/*
 * Prints work-table rows for the commands. Each row gives its first colunas columns, each passed
 * through Visivel and followed by a tab, then the TB8MSG text of the code found in column
 * colunaCodigo. te8Stru and te8Imp are read with an ordered query and print nothing when the table
 * does not exist. te8ErrWa rows come from PercorreErrosAvisosEmOrdem.
 */
#include "cli/Listagens.h"

#include "cli/PastaDeDados.h"
#include "consistency/ErroAviso.h"
#include "consistency/OrdemErroAviso.h"
#include "store/Consulta.h"
#include "store/Referencias.h"

namespace tevora::cli {

namespace {

// The code column is printed among the others as well. For te8Imp, colunaCodigo 2 is CoImp, so it
// appears third and its catalogue text last.
void linha(const store::Consulta& q, const store::Referencias& refs, std::ostream& out, int colunas, int colunaCodigo) {
    for (int i = 0; i < colunas; ++i) out << Visivel(q.texto(i)) << "\t";
    out << Visivel(refs.campo("TB8MSG", q.texto(colunaCodigo), "TxMensagem")) << "\n";
}

void lista(store::Banco& banco, const store::Referencias& refs, std::ostream& out, const char* sql, int colunas,
           int colunaCodigo) {
    store::Consulta q = banco.consulta(sql);
    while (q.proxima()) linha(q, refs, out, colunas, colunaCodigo);
}

} // namespace

void ListaErrosEstrutura(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    // Without a te8Stru table the listing is empty rather than a failed query.
    if (!banco.existeTabela("te8Stru")) return;
    lista(banco, refs, out,
          "SELECT CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo FROM te8Stru "
          "ORDER BY Sequencia, rid",
          6, 0);
}

void ListaErrosAvisos(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    // Read in order as written, not sorted: a run over a million bonds leaves millions of rows.
    consistencia::PercorreErrosAvisosEmOrdem(
        banco, "errwar, tiporegistro, inscricao, prefixo, copispasep, retorno, lbl, Conteudo",
        [&](const store::Consulta& q) { linha(q, refs, out, 8, 5); });
}

void ListaImportacao(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    // Same rule for te8Imp: no table, no output.
    if (!banco.existeTabela("te8Imp")) return;
    lista(banco, refs, out,
          "SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoImp, NuVinculosEstabelecimento, "
          "NuTotalDesligados, NuTotalDuplicados, NuTotalImportados FROM te8Imp ORDER BY rid",
          7, 2);
}

} // namespace tevora::cli
