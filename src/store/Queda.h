#pragma once
// Crash trials: a process that dies at a chosen write or sync of the store's files, the way a
// power cut or a kill would stop it, so that tests can look at what it leaves. Armed only by
// the environment of a trial:
//   TEVORA_QUEDA_NA_ESCRITA=N   the process kills itself at the N-th write or sync (1 = first)
//   TEVORA_CONTA_ESCRITAS=FILE  the number of writes and syncs the run made is written to FILE at exit
//   TEVORA_QUEDA_NA_TROCA=N     the process kills itself at the N-th step (a rename or the journal's
//                               removal) of a replacement of the store's files (see TrocaArquivos.h)
//   TEVORA_CONTA_TROCAS=FILE    the number of those steps the run made is written to FILE at exit
// Without them nothing changes.

namespace tevora::store {

// Installs the counting file layer under the engine when the environment asks for it; call
// once at the start of a program, before any connection opens.
void ArmaQuedaDeEnsaio();

// One step of a replacement of files: counted, and the process killed there when armed to.
void PassoDaTroca();

} // namespace tevora::store
