#pragma once
// Check digits of the four identifiers of the declaration. Each takes the stored digit text
// and answers whether its check digits hold; a text of the wrong length or with a non-digit
// never does.

#include <string_view>

namespace tevora::validacao {

// 14 digits; the order number (characters 9–12) "0000" is never valid.
bool DigitoCnpj(std::string_view cnpj);
// The stored form "00" + 12 digits; characters 3–6 "0000" are never valid.
bool DigitoCei(std::string_view cei);
// 11 digits. A number of one repeated digit passes here; the CPF validators refuse it.
bool DigitoCpf(std::string_view cpf);
// 11 digits beginning with 1 or 2; a weighted remainder of 1 has no valid digit, and
// 12345678900, 10987654321 and 10000000008 are refused although their digits compute.
bool DigitoPis(std::string_view pis);

} // namespace tevora::validacao
