#include "store/Queda.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace tevora::store {

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs camada;
sqlite3_io_methods metodos;
long limite = 0; // 0: only count
long contagem = 0;
std::string arquivoContagem;
long limiteTroca = 0;
long contagemTroca = 0;
std::string arquivoContagemTroca;

struct Arquivo {
    sqlite3_file base;
    sqlite3_file* real; // the engine's own file, right after this struct
};

sqlite3_file* de(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->real; }

void conta() {
    if (++contagem == limite) ::kill(::getpid(), SIGKILL);
}

void gravaEm(const std::string& arquivo, long n) {
    if (FILE* f = std::fopen(arquivo.c_str(), "w")) {
        std::fprintf(f, "%ld\n", n);
        std::fclose(f);
    }
}

void gravaContagem() { gravaEm(arquivoContagem, contagem); }
void gravaContagemTroca() { gravaEm(arquivoContagemTroca, contagemTroca); }

void armaQuedaNaTroca() {
    const char* n = std::getenv("TEVORA_QUEDA_NA_TROCA");
    const char* c = std::getenv("TEVORA_CONTA_TROCAS");
    if (n) limiteTroca = std::atol(n);
    if (c && arquivoContagemTroca.empty()) {
        arquivoContagemTroca = c;
        std::atexit(gravaContagemTroca);
    }
}

int xClose(sqlite3_file* f) { return de(f)->pMethods->xClose(de(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return de(f)->pMethods->xRead(de(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    conta();
    return de(f)->pMethods->xWrite(de(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) {
    conta();
    return de(f)->pMethods->xTruncate(de(f), n);
}
int xSync(sqlite3_file* f, int flags) {
    conta();
    return de(f)->pMethods->xSync(de(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* n) { return de(f)->pMethods->xFileSize(de(f), n); }
int xLock(sqlite3_file* f, int l) { return de(f)->pMethods->xLock(de(f), l); }
int xUnlock(sqlite3_file* f, int l) { return de(f)->pMethods->xUnlock(de(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return de(f)->pMethods->xCheckReservedLock(de(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return de(f)->pMethods->xFileControl(de(f), op, a); }
int xSectorSize(sqlite3_file* f) { return de(f)->pMethods->xSectorSize(de(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return de(f)->pMethods->xDeviceCharacteristics(de(f)); }
int xShmMap(sqlite3_file* f, int i, int t, int e, void volatile** p) {
    return de(f)->pMethods->xShmMap(de(f), i, t, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return de(f)->pMethods->xShmLock(de(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { de(f)->pMethods->xShmBarrier(de(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return de(f)->pMethods->xShmUnmap(de(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return de(f)->pMethods->xFetch(de(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return de(f)->pMethods->xUnfetch(de(f), o, p); }

int xOpen(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    int rc = real->xOpen(real, nome, a->real, flags, saida);
    a->base.pMethods = a->real->pMethods ? &metodos : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* nome, int sincroniza) {
    conta();
    return real->xDelete(real, nome, sincroniza);
}

} // namespace

void PassoDaTroca() {
    if (++contagemTroca == limiteTroca) ::kill(::getpid(), SIGKILL);
}

void ArmaQuedaDeEnsaio() {
    armaQuedaNaTroca();
    const char* n = std::getenv("TEVORA_QUEDA_NA_ESCRITA");
    const char* c = std::getenv("TEVORA_CONTA_ESCRITAS");
    if ((!n && !c) || real) return;
    limite = n ? std::atol(n) : 0;
    if (c) {
        arquivoContagem = c;
        std::atexit(gravaContagem);
    }
    real = sqlite3_vfs_find(nullptr);
    camada = *real;
    camada.zName = "tevora-queda";
    camada.szOsFile = static_cast<int>(sizeof(Arquivo)) + real->szOsFile;
    camada.pNext = nullptr;
    camada.xOpen = xOpen;
    camada.xDelete = xDelete;
    metodos = sqlite3_io_methods{3,
                                 xClose,
                                 xRead,
                                 xWrite,
                                 xTruncate,
                                 xSync,
                                 xFileSize,
                                 xLock,
                                 xUnlock,
                                 xCheckReservedLock,
                                 xFileControl,
                                 xSectorSize,
                                 xDeviceCharacteristics,
                                 xShmMap,
                                 xShmLock,
                                 xShmBarrier,
                                 xShmUnmap,
                                 xFetch,
                                 xUnfetch};
    sqlite3_vfs_register(&camada, 1);
}

} // namespace tevora::store
