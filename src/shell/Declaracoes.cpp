#include "shell/Declaracoes.h"

#include "store/Consulta.h"
#include "store/Tabela.h"

namespace tevora::shell {

namespace {

// The main window asks between screens: it keeps no table open afterwards, so that another
// program (or an index rebuild) may take them exclusively.
struct Libera {
    store::Banco& banco;
    ~Libera() { banco.fechaTudo(); }
};

} // namespace

bool ExisteDeclaracao(store::Banco& banco, const std::string& anoBase) {
    Libera libera{banco};
    std::string seguinte = std::to_string(std::stoi(anoBase) + 1);
    auto q = banco.consulta("Select CoCgcCeiEstabelecimento from Bd8Emp where anbase = ?1 or anbase = ?2");
    q.liga(1, anoBase).liga(2, seguinte);
    return q.proxima();
}

bool LePreferencia(store::Banco& banco, const std::string& coluna) {
    Libera libera{banco};
    store::Tabela t = banco.abre("BD8RESP");
    store::Cursor c = t.percorreNatural();
    return c.proximo() && c.registro().logico(coluna);
}

void GravaPreferencia(store::Banco& banco, const std::string& coluna, bool valor) {
    Libera libera{banco};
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
