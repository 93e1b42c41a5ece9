/*
 * Turns the receipt's values into the "Transmissao" report: they are copied, with the base year
 * first, into the report's receipt record and rendered with parameters that carry that same year.
 */
#include "transmission/RelatorioRecibo.h"

#include "reports/Catalogo.h"

namespace tevora::transmission {

relatorios::Documento RelatorioDoRecibo(const ValoresRecibo& v, const std::string& anoBase) {
    relatorios::Parametros p;
    p.anoBase = anoBase;
    relatorios::ReciboTransmissao r{anoBase,      v.crea, v.cnpj, v.qtdVinc, v.qtdEstab,
                                    v.crcArqKivo, v.data, v.hora, v.hash,    v.crcRecibo};
    return relatorios::RelatorioTransmissao(r, p);
}

} // namespace tevora::transmission
