#pragma once
// Reading the digit dates of a bond: DDMMAAAA for birth and admission, DDMM within the base year
// for dismissal and leaves. A part that is not made of digits reads as 0.

#include <string_view>

namespace tevora::validacao {

int DiaDe(std::string_view data);              // characters 1–2
int MesDe(std::string_view data);              // characters 3–4
int AnoDe(std::string_view ddmmaaaa);          // characters 5–8
int MesDia(std::string_view data);             // MMDD as a number, to order dates of one year
long long AAAAMMDD(std::string_view ddmmaaaa); // to order full dates
// The date `anos` years after `ddmmaaaa` (its anniversary), as AAAAMMDD.
long long Aniversario(std::string_view ddmmaaaa, int anos);
// 8 digits, not all zeros.
bool DataCompleta(std::string_view ddmmaaaa);

} // namespace tevora::validacao
