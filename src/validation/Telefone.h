#pragma once
// Validators of the telephone: area code (DDD), number, both together, and the area code
// against the state.

#include "validation/Geral.h"

#include <string_view>

namespace tevora::validacao {

// `NuDDD`, `NuFoneDDD`: empty, zeros or a non-digit "3674".
Codigo ValidaDdd(std::string_view ddd);
// `NuTelefone`, `NuFoneAssinante`: empty "3674"; not 8 characters "3101"; zeros or a non-digit "3674".
Codigo ValidaTelefone(std::string_view telefone);
// Only one of the two given "3101"; neither "3102" (zeros count as missing).
Codigo ValidaDddTelefone(std::string_view ddd, std::string_view telefone);
// The DDD must be one of the state's area codes, else "0402"; empty, zero or non-digit values,
// and states without a list, pass.
Codigo ValidaDddUf(std::string_view ddd, std::string_view coUf);

} // namespace tevora::validacao
