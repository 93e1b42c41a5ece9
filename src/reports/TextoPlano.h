#pragma once
// The plain-text form of a report: 10 characters and 6 lines to the inch, pages separated by a
// form feed, the title block and the current table's headings at the top of every page.

#include "reports/Documento.h"

#include <ostream>

namespace tevora::relatorios {

// Characters per line and lines per page of A4 at 10 cpi and 6 lpi, margins taken off.
int ColunasTexto(Orientacao o);
int LinhasTexto(Orientacao o);

// Writes the report; returns the number of pages.
int EscreveTexto(Documento& doc, std::ostream& out);

} // namespace tevora::relatorios
