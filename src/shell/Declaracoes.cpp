#include "shell/Declaracoes.h"

#include "store/Consulta.h"
#include "store/Tabela.h"

namespace tevora::shell {

bool ExisteDeclaracao(store::Banco& banco, const std::string& anoBase) {
    store::Liberacao libera{banco};
    std::string seguinte = std::to_string(std::stoi(anoBase) + 1);
    auto q = banco.consulta("Select CoCgcCeiEstabelecimento from Bd8Emp where anbase = ?1 or anbase = ?2");
    q.liga(1, anoBase).liga(2, seguinte);
    return q.proxima();
}

bool LePreferencia(store::Banco& banco, const std::string& coluna) {
    store::Liberacao libera{banco};
    store::Tabela t = banco.abre("BD8RESP");
    store::Cursor c = t.percorreNatural();
    return c.proximo() && c.registro().logico(coluna);
}

void GravaPreferencia(store::Banco& banco, const std::string& coluna, bool valor) {
    store::Liberacao libera{banco};
    store::Tabela t = banco.abre("BD8RESP");
    store::Cursor c = t.percorreNatural();
    if (c.proximo()) {
        store::Registro r = c.registro();
        r.defineLogico(coluna, valor);
        t.grava(r);
    } else {
        store::Registro r = t.novo();
        r.defineLogico(coluna, valor);
        t.insere(r);
    }
}

} // namespace tevora::shell
