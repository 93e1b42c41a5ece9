#pragma once
// The reports of the program, each built as a document from its data and parameters. Building
// one lets go of the tables it read; a document read from the store lets go of them when it goes.

#include "base/Constantes.h"
#include "reports/Documento.h"

#include <string>

namespace tevora::store {
class Banco;
class Referencias;
} // namespace tevora::store

namespace tevora::relatorios {

struct Parametros {
    std::string anoBase{kTextoAnoBase};
    std::string versao{kVersao};
};

// "AAAA,V.01": the version the medium's label shows.
std::string VersaoEditada(const Parametros& p);

// Errors ("err") or warnings ("war") of the last consistency run (te8ErrWa) with their catalogue texts.
Documento RelatorioErros(store::Banco& banco, const store::Referencias& refs, bool avisos, const Parametros& p);
std::int64_t ContaErros(store::Banco& banco, bool avisos);
// Structure errors of a declaration file (te8Stru).
Documento RelatorioErrosEstrutura(store::Banco& banco, const store::Referencias& refs, const Parametros& p);
std::int64_t ContaErrosEstrutura(store::Banco& banco);
// Result of an import (te8Imp).
Documento RelatorioImportacao(store::Banco& banco, const store::Referencias& refs, const Parametros& p);
std::int64_t ContaImportacao(store::Banco& banco);
// The declaration file's layout, from the record descriptors the reader and writer use.
Documento Cartela(const Parametros& p);
// Recording summary by file and the medium's label (te8ProID, te8ProES of the last recording).
Documento RelatorioProtocolo(store::Banco& banco, const Parametros& p);
Documento RelatorioEtiqueta(store::Banco& banco, const Parametros& p);
std::int64_t ContaProtocolo(store::Banco& banco);

// The receipt values of a transmission, as the transmitter's receipt gives them; `data` ends in
// " às ", which `hora` completes.
struct ReciboTransmissao {
    std::string anoBase, crea, cnpj, qtdVinc, qtdEstab, crcArqKivo, data, hora, hash, crcRecibo;
};
Documento RelatorioTransmissao(const ReciboTransmissao& recibo, const Parametros& p);

} // namespace tevora::relatorios
