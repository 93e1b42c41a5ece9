// The declaration file's layout, printed from the record descriptors themselves: what the reader
// extracts and the writer composes is what this report lists.

#include "fileformat/Layout.h"
#include "reports/Catalogo.h"

#include <algorithm>

namespace tevora::relatorios {

namespace {

// A description for each field format; a value not listed gives an empty text.
std::string conteudo(const fileformat::TArquivo& c) {
    switch (c.formato) {
    case fileformat::Formato::N: return "Numérico";
    case fileformat::Formato::V: return "Valor em centavos, sem vírgula";
    case fileformat::Formato::D8: return "Data DDMMAAAA";
    case fileformat::Formato::D4: return "Data DDMM";
    case fileformat::Formato::A: return "Alfanumérico";
    case fileformat::Formato::B: return "Brancos";
    }
    return {};
}

// Prints one record type as a table. The fields that are described are sorted by start position,
// stable so that fields at the same position keep their descriptor order. Uncovered positions are
// reported as "Brancos" rows. For example, fields at 1 (length 2) and 5 (length 3) give the rows 1
// a 2, Brancos 3 a 4, 5 a 7, then Brancos from 8 to the record's end.
template <class T> void tipo(std::vector<Bloco>& blocos, const std::string& titulo, const T& registro) {
    std::vector<const fileformat::TArquivo*> campos;
    for (int i = 0; i < T::Count; ++i)
        if (registro[i].descrito()) campos.push_back(&registro[i]);
    std::stable_sort(campos.begin(), campos.end(), [](auto* a, auto* b) { return a->posicao < b->posicao; });
    blocos.push_back(Bloco::titulo(titulo));
    blocos.push_back(Bloco::tabela({{"Nº", 4, Alinhamento::Direita},
                                    {"Campo", 32},
                                    {"Posição", 11, Alinhamento::Centro},
                                    {"Tamanho", 9, Alinhamento::Direita},
                                    {"Conteúdo", 44}}));
    // numero counts every printed row, gap rows included; proxima is the first 1-based position
    // not yet covered.
    int numero = 0, proxima = 1;
    auto linha = [&](const std::string& nome, int posicao, int tamanho, const std::string& cont) {
        blocos.push_back(Bloco::linha({std::to_string(++numero), nome,
                                       std::to_string(posicao) + " a " + std::to_string(posicao + tamanho - 1),
                                       std::to_string(tamanho), cont}));
    };
    for (const auto* c : campos) {
        // A field starting past proxima leaves a gap of c->posicao - proxima characters, which is
        // printed as its own row.
        if (c->posicao > proxima) linha("Brancos", proxima, c->posicao - proxima, "Brancos");
        std::string cont = conteudo(*c);
        if (!c->seVazio.empty()) cont += " (sem informação: " + c->seVazio + ")";
        linha(c->rotulo, c->posicao, c->tamanho, cont);
        // std::max keeps proxima from moving back when a field lies inside one already printed.
        proxima = std::max(proxima, c->posicao + c->tamanho);
    }
    // The tail filler runs from proxima to the record's end. When proxima is kTamanhoRegistro + 1
    // the record is full and no row is added.
    if (proxima <= fileformat::kTamanhoRegistro)
        linha("Brancos", proxima, fileformat::kTamanhoRegistro + 1 - proxima, "Brancos");
    blocos.push_back(Bloco::fimTabela());
}

} // namespace

// Loads the current layout and prints an intro paragraph, then one table per record type (0, 1, 2,
// 9), each type after a page break. The whole list is built in memory as a ListaBlocos.
Documento Cartela(const Parametros& p) {
    fileformat::LayoutKivo layout;
    fileformat::CarregaLayoutAtual(layout);
    std::vector<Bloco> b;
    b.push_back(Bloco::texto("Arquivo de registros de " + std::to_string(fileformat::kTamanhoRegistro) +
                             " caracteres, na ordem: registro tipo 0 (responsável), para cada estabelecimento "
                             "um registro tipo 1 seguido dos registros tipo 2 dos seus vínculos, e por fim o "
                             "registro tipo 9 (encerramento)."));
    tipo(b, "Registro Tipo 0 - Responsável pelo arquivo", layout.zero);
    b.push_back(Bloco::quebra());
    tipo(b, "Registro Tipo 1 - Estabelecimento", layout.um);
    b.push_back(Bloco::quebra());
    tipo(b, "Registro Tipo 2 - Vínculo empregatício", layout.dois);
    b.push_back(Bloco::quebra());
    tipo(b, "Registro Tipo 9 - Encerramento", layout.nove);
    Documento d;
    d.nome = "Cartela";
    d.titulo = "Descrição do arquivo KIVO " + p.anoBase;
    d.subtitulo = {"Ano-Base " + p.anoBase + "  -  Versão " + p.versao};
    d.fonte = std::make_shared<ListaBlocos>(std::move(b));
    return d;
}

} // namespace tevora::relatorios
