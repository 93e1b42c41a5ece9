#pragma once
// Lays a report out on pages and paints it on a paged device: a PDF writer or a printer. The
// layout runs twice, first to count the pages ("Página N de M"), then to paint them; only one
// block of the report is held at a time.

#include "reports/Documento.h"

#include <QPagedPaintDevice>
#include <QString>

#include <functional>

namespace tevora::relatorios::ui {

// Called with each page number as it is painted (the "Gerando página %p" of file output).
using ProgressoPagina = std::function<void(int pagina)>;

// Paints the report on `dispositivo`, whose page size and orientation it sets (A4, the report's
// orientation); returns the number of pages.
int Renderiza(Documento& doc, QPagedPaintDevice& dispositivo, const ProgressoPagina& progresso = {});

// Counts the pages the report takes on A4 at the device's resolution, without painting.
int ContaPaginas(Documento& doc, QPagedPaintDevice& dispositivo);

} // namespace tevora::relatorios::ui
