#pragma once
// The receipt of a transmission as the report "Transmissao": the ten values the receipt line
// gives, in the forms the screen and the command line show them.

#include "reports/Documento.h"
#include "transmission/Recibo.h"

#include <string>

namespace tevora::transmission {

relatorios::Documento RelatorioDoRecibo(const ValoresRecibo& valores, const std::string& anoBase);

} // namespace tevora::transmission
