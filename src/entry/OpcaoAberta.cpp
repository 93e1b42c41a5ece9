/*
 * Reports and clears an establishment's interrupted-operation marker through the user interaction
 * object.
 */
#include "entry/OpcaoAberta.h"

#include "store/Tabela.h"
#include "validation/Mensagens.h"

#include <string>

namespace tevora::entrada {

bool RelataOpcaoAberta(store::Banco& banco, const store::Referencias& refs, Interacao& ui, std::string_view anBase,
                       std::string_view inscricao, std::string_view prefixo) {
    store::Liberacao libera{banco};
    store::Tabela emp = banco.abre("BD8EMP");
    auto r = emp.busca({std::string(anBase), std::string(inscricao), std::string(prefixo)});
    // A missing row, or a marker that maps to no notice code, returns false without writing
    // anything.
    if (!r) return false;
    std::string codigo = validacao::CodigoOpcaoAberta((*r)["InOpcaoAberta"]);
    if (codigo.empty()) return false;
    validacao::MostraMensagemEstabelecimento(ui, refs, codigo, (*r)["CoCgcCeiEstabelecimento"],
                                             (*r)["NoRazaoEstabelecimento"], (*r)["NuPrefixoEstabelecimento"],
                                             (*r)["InInscrEstabelecimento"]);
    // The marker is emptied only after the notice has been shown, so the same notice is not shown
    // again next time.
    r->define("InOpcaoAberta", "");
    emp.grava(*r);
    return true;
}

} // namespace tevora::entrada
