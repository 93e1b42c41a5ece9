#pragma once
// A store holding a generated declaration: the file is written, read by the structure analysis
// into the work copies and copied from there into BD8EMP, BD8VINC and BD8RESP in one
// transaction, as if it had been keyed in.

#include "store/Referencias.h"

#include <cstdint>

namespace tevora::gerador {

// False when the generated file did not pass the structure analysis.
bool CarregaLoja(store::TdmTevora& dados, long vinculos, std::uint64_t semente = 7);

} // namespace tevora::gerador
