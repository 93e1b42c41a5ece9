#pragma once
// Rules of the dismissal and of the three leaves of a bond. Dismissal and leave dates are DDMM of
// the base year; dates of one year are ordered by month, then day.

#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// An establishment of the base year closed ("1") must give every bond a dismissal cause: "0281".
Codigo ValidaCausaEncerramento(std::string_view inEncerramento, std::string_view anBaseEstabelecimento,
                               std::string_view causa, int anoBase);
// Causes 71, 78 and 80 take no date "3512"; other causes need one "0291"; a date without a cause "0293".
Codigo ValidaDataCausaDesligamento(std::string_view data, std::string_view causa);
// A bond judged against the year after the base year (a later closing) must have been dismissed: "0294".
Codigo ValidaDesligamentoAposEncerramentoPosterior(int anoReferencia, std::string_view data, int anoBase);
// Dismissed before being admitted (admission in the reference year): "0290".
Codigo ValidaDesligamentoAntesAdmissao(std::string_view desligamento, std::string_view admissao, int anoReferencia);
// Dismissed after the establishment closed (closing in the reference year): "3603".
Codigo ValidaDesligamentoAposEncerramento(std::string_view desligamento, std::string_view daEncerramento,
                                          int anoReferencia);
// Notice pay for a cause other than 11 and 21: "0335".
Codigo ValidaAvisoPrevioCausa(std::string_view valor, std::string_view causa);

// A leave date and its motive: a motive without the date "3638" (start) or "3643" (end); a date
// without a motive "3646".
Codigo ValidaAfastamentoMotivo(std::string_view data, std::string_view motivo, bool inicio);
// A leave date before the admission (admission in the reference year): "3632".
Codigo ValidaAfastamentoAntesAdmissao(std::string_view data, std::string_view admissao, int anoReferencia);
// A leave date after the dismissal: "3631".
Codigo ValidaAfastamentoAposDesligamento(std::string_view data, std::string_view desligamento);
// A leave ending before it starts: "3633".
Codigo ValidaAfastamentoFimAntesInicio(std::string_view inicio, std::string_view fim);
// Motives filled in order: a third without the first two "3749"; a second without the first "3748".
Codigo ValidaMotivosEmOrdem(std::string_view primeiro, std::string_view segundo, std::string_view terceiro);
// A motive given without days of leave: "3644".
Codigo ValidaMotivoSemDias(std::string_view primeiro, std::string_view segundo, std::string_view terceiro,
                           std::string_view dias);

} // namespace tevora::validacao
