#include "support/InteracaoRoteirizada.h"

#include <QtTest>

namespace tevora::teste {

// qFail marks the running test function as failed; the caller goes on, as with ADD_FAILURE.
void FalhaDeTeste(const std::string& mensagem) { QTest::qFail(mensagem.c_str(), __FILE__, __LINE__); }

} // namespace tevora::teste
