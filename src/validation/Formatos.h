#pragma once
// Display forms of months, amounts, inscriptions, PIS/PASEP, dates and telephones, as the
// screens, reports and dialogs show them.

#include <string>
#include <string_view>

namespace tevora::validacao {

// "01".."12" give the month's name, "0" the empty text, "99" "Totalização"; a non-digit text
// gives the empty text. Any other number hands back `atual`, the value the caller held.
std::string NomeMes(std::string_view mes, std::string_view atual = {});

// Amount text in Brazilian notation (thousands "." removed before converting) shown as
// "###,##0.00", right-aligned with blanks for the report columns; "Erro" when it does not convert.
std::string FormataValor(std::string_view valor);
// A 9-digit cents field ("000123456" → "1.234,56" aligned as `FormataValor`); a text with a
// non-digit comes back unchanged.
std::string FormataValorNove(std::string_view centavos);
// An 8-digit cents field, aligned as `FormataValor`; a text with a non-digit comes back unchanged.
std::string FormataValorOito(std::string_view centavos);
// As `FormataValor`, for the narrow columns.
std::string FormataValorEstreito(std::string_view valor);
// A cents field of up to 9 digits; empty or zeros show as zero.
std::string FormataValorCentavos(std::string_view centavos);

// "1" CNPJ 99.999.999/9999-99, "3" CEI 99999.99999-99 (a 12-digit CEI first gets "00" in front),
// "4" CPF 999.999.999-99 (an 11-digit CPF first gets "000"); any other type: unchanged.
std::string FormataInscricao(std::string_view inscricao, std::string_view tipo);
// The form that knows only CNPJ and CEI (establishments); CPF and other types unchanged.
std::string FormataInscricaoCnpjCei(std::string_view inscricao, std::string_view tipo);
// 999.99999.99.9
std::string FormataPis(std::string_view pis);
// DDMMAAAA → DD/MM/AAAA
std::string FormataData(std::string_view data);
// Leading zeros removed; from five digits on, "-" before the last four.
std::string FormataTelefone(std::string_view telefone);
// A work card's number or series as the employee screen shows it: with its leading zeros, which
// are part of it; empty when blank or all zeros.
std::string FormataCarteira(std::string_view numero);

} // namespace tevora::validacao
