#pragma once
// The receipt report "Transmissao": to the preview (printing allowed when a printer is
// installed) or to a PDF file.

#include "base/Interacao.h"
#include "base/ValoresPrograma.h"
#include "transmission/Recibo.h"

#include <QString>
#include <QWidget>

namespace tevora::ui {

void ImprimeReciboTransmissao(const transmission::ValoresRecibo& recibo, const ValoresPrograma& valores, Interacao& ui,
                              QWidget* pai);
bool GravaReciboTransmissaoPdf(const transmission::ValoresRecibo& recibo, const ValoresPrograma& valores,
                               const QString& arquivo);

} // namespace tevora::ui
