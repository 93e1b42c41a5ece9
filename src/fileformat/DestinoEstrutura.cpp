#include "fileformat/DestinoEstrutura.h"

#include "store/Definicoes.h"
#include "store/Erro.h"

#include <string_view>

namespace tevora::fileformat {

namespace {

std::shared_ptr<const store::ColunasTabela> colunasDe(std::string_view tabela) {
    const store::DefinicaoTabela* d = store::definicao(tabela);
    if (!d) throw store::ErroStore(store::codigo::UsoIncorreto, "Tabela desconhecida: " + std::string(tabela));
    return std::make_shared<const store::ColunasTabela>(d->colunas);
}

} // namespace

std::shared_ptr<const store::ColunasTabela> ColunasDeTrabalho(const char* tabela) {
    // Worked out once: every analysis, and every run of a fuzzer, starts from the same three.
    static const auto resp = colunasDe("te8Resp"), emp = colunasDe("te8Emp"), vinc = colunasDe("te8Vinc");
    std::string_view nome = tabela;
    if (nome == "te8Resp") return resp;
    if (nome == "te8Emp") return emp;
    if (nome == "te8Vinc") return vinc;
    return colunasDe(nome);
}

} // namespace tevora::fileformat
