#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

namespace tevora::teste {

void FalhaDeTeste(const std::string& mensagem) { ADD_FAILURE() << mensagem; }

} // namespace tevora::teste
