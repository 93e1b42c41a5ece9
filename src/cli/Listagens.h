#pragma once
// The rows of the work tables a command prints, one line each, tab-separated, with the
// catalogue text of the code at the end and no control byte of the file's contents.

#include <ostream>

namespace tevora::store {
class Banco;
class Referencias;
} // namespace tevora::store

namespace tevora::cli {

// te8Stru: CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo, text of CoMsg.
void ListaErrosEstrutura(store::Banco& banco, const store::Referencias& refs, std::ostream& out);

// te8ErrWa in Sequencial order: errwar, tiporegistro, inscricao, prefixo, copispasep, retorno,
// lbl, Conteudo, text of retorno.
void ListaErrosAvisos(store::Banco& banco, const store::Referencias& refs, std::ostream& out);

// te8Imp in the order of the import: CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoImp,
// NuVinculosEstabelecimento, NuTotalDesligados, NuTotalDuplicados, NuTotalImportados, text of CoImp.
void ListaImportacao(store::Banco& banco, const store::Referencias& refs, std::ostream& out);

} // namespace tevora::cli
