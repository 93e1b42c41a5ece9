#include "cli/Listagens.h"

#include "cli/PastaDeDados.h"
#include "consistency/ErroAviso.h"
#include "store/Consulta.h"
#include "store/Referencias.h"

namespace tevora::cli {

namespace {

void lista(store::Banco& banco, const store::Referencias& refs, std::ostream& out, const char* sql, int colunas,
           int colunaCodigo) {
    store::Consulta q = banco.consulta(sql);
    while (q.proxima()) {
        for (int i = 0; i < colunas; ++i) out << Visivel(q.texto(i)) << "\t";
        out << Visivel(refs.campo("TB8MSG", q.texto(colunaCodigo), "TxMensagem")) << "\n";
    }
}

} // namespace

void ListaErrosEstrutura(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    if (!banco.existeTabela("te8Stru")) return;
    lista(banco, refs, out,
          "SELECT CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo FROM te8Stru "
          "ORDER BY Sequencia, rid",
          6, 0);
}

void ListaErrosAvisos(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    if (!banco.existeTabela(consistencia::kTabelaErroAviso)) return;
    lista(banco, refs, out,
          "SELECT errwar, tiporegistro, inscricao, prefixo, copispasep, retorno, lbl, Conteudo FROM te8ErrWa "
          "ORDER BY Sequencial, rid",
          8, 5);
}

void ListaImportacao(store::Banco& banco, const store::Referencias& refs, std::ostream& out) {
    if (!banco.existeTabela("te8Imp")) return;
    lista(banco, refs, out,
          "SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoImp, NuVinculosEstabelecimento, "
          "NuTotalDesligados, NuTotalDuplicados, NuTotalImportados FROM te8Imp ORDER BY rid",
          7, 2);
}

} // namespace tevora::cli
