/*
 * Deletes an establishment together with its bonds, or deletes chosen bonds and then recounts the
 * rest. Each operation runs in one transaction over BD8EMP and BD8VINC and reports progress
 * through Andamento. If the user interrupts, the result is Cancelado with a count of 0 and nothing
 * is confirmed.
 */
#include "maintenance/Exclusao.h"

#include "store/Consulta.h"
#include "store/Tabela.h"

namespace tevora::manutencao {

using namespace validacao;

Resultado ExcluiEstabelecimento(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab) {
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    try {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        // The marker goes with the row; inside the transaction it only shows an interruption
        // to someone reading the rows before the end, as the other operations do.
        if (auto r = emp.busca(estab.chave())) {
            // The marker "1" is written to the row just before the row is deleted.
            r->define("InOpcaoAberta", "1");
            emp.grava(*r);
            emp.apaga(*r);
        }
        // Step 1 stands for the establishment row. The bonds go in one statement, so only termina
        // moves the bar over them. With no bonds the maximum is 1, so avanca(1) reports and may
        // offer to interrupt.
        long total = static_cast<long>(vinc.conta(estab.chave()));
        Andamento andamento(ui, total + 1);
        andamento.avanca(1);
        auto q = banco.consulta("DELETE FROM BD8VINC WHERE AnBase = ?1 AND CoCgcCeiEstabelecimento = ?2 AND "
                                "NuPrefixoEstabelecimento = ?3");
        q.liga(1, estab.anBase).liga(2, estab.inscricao).liga(3, estab.prefixo);
        // Deletes every bond of this year, inscription and prefix at once; `apagados` is that row
        // count.
        long long apagados = q.executa();
        andamento.termina();
        t.confirma();
        return {Desfecho::Concluido, kValido, apagados};
    } catch (const Andamento::Interrompida&) {
        return {Desfecho::Cancelado, kValido, 0};
    }
}

Resultado ExcluiVinculos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab,
                         const std::vector<LinhaVinculo>& linhas) {
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    try {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        auto e = emp.busca(estab.chave());
        if (e) {
            // Marker "4" stays while bonds are deleted and is cleared at the end. With no
            // establishment row the bonds are still deleted, but no count is written.
            e->define("InOpcaoAberta", "4");
            emp.grava(*e);
        }
        auto apaga = banco.consulta("DELETE FROM BD8VINC WHERE rid = ?1");
        Andamento andamento(ui, static_cast<long>(linhas.size()));
        long long apagados = 0;
        long feitas = 0;
        for (const LinhaVinculo& l : linhas) {
            std::vector<std::string> chave = {estab.anBase, estab.inscricao, estab.prefixo, l.pis, l.admissao};
            // With an all-zeros PIS, the name joins the key so bonds sharing the zero PIS and date
            // can be told apart.
            if (SoZeros(l.pis)) chave.push_back(l.nome);
            if (auto v = vinc.busca(chave)) {
                apaga.reinicia();
                // Deleting by rid removes only the found row, even when several bonds match the
                // line.
                apaga.liga(1, v->rid());
                apagados += apaga.executa();
            }
            // Reports every 64 lines and on the last one.
            andamento.avanca(++feitas);
        }
        if (e) {
            // The count of the bonds left, padded to 6 digits: 7 remaining bonds give "000007".
            e->define("NuVinculosEstabelecimento", ZerosEsquerda(std::to_string(vinc.conta(estab.chave())), 6));
            e->define("InOpcaoAberta", "");
            emp.grava(*e);
        }
        andamento.termina();
        t.confirma();
        return {Desfecho::Concluido, kValido, apagados};
    } catch (const Andamento::Interrompida&) {
        return {Desfecho::Cancelado, kValido, 0};
    }
}

} // namespace tevora::manutencao
