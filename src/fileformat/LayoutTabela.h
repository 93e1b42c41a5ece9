#pragma once
// What the layout loaders share: a field written as one line of a table, the filling of a
// record descriptor from such lines, and the 23 characters every record begins with.

#include "fileformat/Layout.h"

#include <initializer_list>

namespace tevora::fileformat::tabela {

struct Linha {
    int slot;
    const char* rotulo;
    int posicao;
    int tamanho;
    Formato formato;
    const char* coluna;
    const char* seVazio;
};

inline constexpr Formato N = Formato::N, V = Formato::V, D8 = Formato::D8, D4 = Formato::D4, A = Formato::A;
inline constexpr const char* kZeros14 = "00000000000000";

template <class T, class Linhas> void preenche(T& tipo, const Linhas& linhas) {
    for (const Linha& l : linhas)
        tipo[l.slot] = TArquivo{l.rotulo, l.posicao, l.tamanho, l.formato, l.coluna, l.seVazio, ""};
}

template <class T> void preenche(T& tipo, std::initializer_list<Linha> linhas) {
    preenche<T, std::initializer_list<Linha>>(tipo, linhas);
}

// Sequence, inscription, prefix and the record type, whose character the writer puts at
// position 23 whatever a row holds.
template <class T>
void comuns(T& tipo, const char* rotuloInscricao, const char* rotuloPrefixo, const char* tipoRegistro) {
    preenche(tipo, {
                       {0, "Sequencial", 1, 6, N, "", ""},
                       {1, rotuloInscricao, 7, 14, N, "CoCgcCeiEstabelecimento", ""},
                       {2, rotuloPrefixo, 21, 2, N, "NuPrefixoEstabelecimento", ""},
                       {3, "Tipo", 23, 1, N, "", ""},
                   });
    tipo[3].fixo = tipoRegistro;
}

} // namespace tevora::fileformat::tabela
