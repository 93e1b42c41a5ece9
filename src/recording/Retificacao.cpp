#include "recording/Retificacao.h"

#include "store/Erro.h"
#include "store/Tabela.h"

namespace tevora::recording {

namespace {

// A row of `destino` with the values of `origem`, column by column (the work copies have the
// columns of the store's tables).
store::Registro copia(const store::Registro& origem, const store::Tabela& destino) {
    store::Registro r = destino.novo();
    for (size_t i = 0; i < origem.tamanho(); ++i) r.define(origem.colunas()[i].nome, origem.valor(i));
    return r;
}

// A refusal leaves the transaction unconfirmed, so the work copies keep nothing of the attempt.
struct Recusa {
    std::string codigo;
};

} // namespace

bool CriaCopiasTrabalho(store::Banco& banco) {
    try {
        banco.criaComo("te8Resp", "BD8RESP", false);
        banco.criaComo("te8Emp", "BD8EMP", true);
        banco.criaComo("te8Vinc", "BD8VINC", true);
        return true;
    } catch (const store::ErroStore&) {
        return false;
    }
}

std::string PreencheCopiasTrabalho(store::Banco& banco, const std::vector<EscolhaRetificacao>& escolhas) {
    try {
        store::Transacao t(banco, {"BD8RESP", "BD8EMP", "BD8VINC", "te8Resp", "te8Emp", "te8Vinc"});
        // The responsible row goes in again at every attempt: the earlier copy is replaced, not doubled.
        banco.executa("DELETE FROM te8Resp");
        banco.executa("DELETE FROM te8Emp");
        banco.executa("DELETE FROM te8Vinc");
        store::Tabela resp = banco.abre("BD8RESP");
        store::Tabela emp = banco.abre("BD8EMP");
        store::Tabela vinc = banco.abre("BD8VINC");
        store::Tabela tResp = banco.abre("te8Resp");
        store::Tabela tEmp = banco.abre("te8Emp");
        store::Tabela tVinc = banco.abre("te8Vinc");
        {
            auto c = resp.percorreNatural();
            if (c.proximo()) {
                auto r = copia(c.registro(), tResp);
                tResp.insere(r);
            }
        }
        for (const auto& e : escolhas) {
            auto est = emp.busca({e.chave.anBase, e.chave.inscricao, e.chave.prefixo});
            if (!est) throw Recusa{"1925"};
            auto r = copia(*est, tEmp);
            tEmp.insere(r);
            auto insereVinculo = [&](const store::Registro& v) {
                auto nv = copia(v, tVinc);
                try {
                    tVinc.insere(nv);
                } catch (const store::ErroStore& x) {
                    if (x.chaveDuplicada()) throw Recusa{"1926"};
                    throw;
                }
            };
            if (e.todos) {
                auto c = vinc.percorre({e.chave.anBase, e.chave.inscricao, e.chave.prefixo});
                while (c.proximo()) insereVinculo(c.registro());
            } else {
                for (const auto& chave : e.vinculos) {
                    auto v = vinc.busca(chave);
                    if (!v) throw Recusa{"1925"};
                    insereVinculo(*v);
                }
            }
        }
        t.confirma();
    } catch (const Recusa& r) {
        banco.fechaTudo();
        return r.codigo;
    }
    banco.fechaTudo();
    return "0000";
}

} // namespace tevora::recording
