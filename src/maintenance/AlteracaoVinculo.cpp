/*
 * Judges an establishment picked for a bond-type change, works out the inscription type its bonds
 * are checked against, and writes one bond type into all of its bonds.
 * JulgaEstabelecimentoAlteracao and TipoParaVinculo feed JulgaVinculoEstabelecimento, which
 * AlteraVinculoTodos runs again before it writes. The write happens in one transaction over BD8EMP
 * and BD8VINC. During the update the establishment row carries InOpcaoAberta "5", and the marker
 * is set to null before the commit.
 */
#include "maintenance/AlteracaoVinculo.h"

#include "store/Consulta.h"
#include "store/Tabela.h"
#include "validation/EmpregadoRegras.h"
#include "validation/Inscricoes.h"

namespace tevora::manutencao {

using namespace validacao;

EstabelecimentoJulgado JulgaEstabelecimentoAlteracao(std::string_view inscricao) {
    std::string s;
    // Trims the text and drops ".", "/" and "-". For example, "123.456.789-012" becomes the 12
    // digits "123456789012" and then "00123456789012".
    for (char c : Apara(inscricao))
        if (c != '.' && c != '/' && c != '-') s += c;
    if (s.size() == 12) s = "00" + s;
    Codigo c = ClassificaInscricao(s);
    // Only these three codes keep the normalized inscription; any other code comes back with an
    // empty inscription.
    if (c == "0050" || c == "0051" || c == "0052") return {c, s};
    return {c, {}};
}

std::string TipoParaVinculo(store::Banco& banco, const ChaveEstabelecimento& estab, const Codigo& especie) {
    // A number valid only as a CNPJ or only as a CEI fixes the type. Any other code takes the
    // establishment's stored InInscrEstabelecimento, which is blank when there is no row.
    if (especie == "0051") return "1";
    if (especie == "0052") return "3";
    store::Tabela emp = banco.abre("BD8EMP");
    auto r = emp.busca(estab.chave());
    return r ? (*r)["InInscrEstabelecimento"] : std::string();
}

Codigo JulgaVinculoEstabelecimento(std::string_view coVinculo, std::string_view tipo) {
    // Every code from ValidaVinculoTipoEstabelecimento other than kValido is reported as the
    // single code "1307".
    return ValidaVinculoTipoEstabelecimento(coVinculo, tipo) == kValido ? kValido : "1307";
}

std::string RazaoSocialDaInscricao(store::Banco& banco, std::string_view inscricao) {
    // Rows with a blank or null name are skipped. Sorting by year descending, then prefix
    // descending, with LIMIT 1 picks the latest year's highest prefix. The result is empty when no
    // row matches.
    auto q = banco.consulta("SELECT NoRazaoEstabelecimento FROM BD8EMP WHERE CoCgcCeiEstabelecimento = ?1 AND "
                            "COALESCE(NoRazaoEstabelecimento, '') <> '' ORDER BY AnBase DESC, "
                            "NuPrefixoEstabelecimento DESC LIMIT 1");
    q.liga(1, std::string(inscricao));
    return q.proxima() ? q.texto(0) : std::string();
}

Resultado AlteraVinculoTodos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& estab,
                             std::string_view tipo, std::string_view coVinculo) {
    std::string codigo = Apara(coVinculo);
    if (codigo.empty()) return {Desfecho::Recusado, "1306", 0};
    // The type was judged when the user left the list; a keyboard shortcut can reach here
    // without that, so it is judged again.
    if (JulgaVinculoEstabelecimento(codigo, tipo) != kValido) return {Desfecho::Recusado, "1307", 0};
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    // Checked before the transaction opens, so a refusal writes nothing.
    if (vinc.conta(estab.chave()) == 0) return {Desfecho::Recusado, "1304", 0};
    try {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        // Marks the establishment row "5" while its bonds are rewritten. The same statement clears
        // the marker before the commit.
        auto marca = banco.consulta("UPDATE BD8EMP SET InOpcaoAberta = ?1 WHERE AnBase = ?2 AND "
                                    "CoCgcCeiEstabelecimento = ?3 AND NuPrefixoEstabelecimento = ?4");
        marca.liga(1, "5").liga(2, estab.anBase).liga(3, estab.inscricao).liga(4, estab.prefixo);
        marca.executa();
        // With two steps, avanca(1) does nothing, because 1 is neither a multiple of 64 nor the
        // maximum. Only avanca(2) reports progress and can offer to interrupt.
        Andamento andamento(ui, 2);
        andamento.avanca(1);
        auto altera = banco.consulta("UPDATE BD8VINC SET CoVinculo = ?1 WHERE AnBase = ?2 AND "
                                     "CoCgcCeiEstabelecimento = ?3 AND NuPrefixoEstabelecimento = ?4");
        altera.liga(1, codigo).liga(2, estab.anBase).liga(3, estab.inscricao).liga(4, estab.prefixo);
        // The number of rows the update touched becomes `quantidade`.
        long long alterados = altera.executa();
        andamento.avanca(2);
        marca.reinicia();
        // The marker statement runs again with a null value, so a committed row carries no marker.
        marca.liga(1, store::Valor::nulo());
        marca.executa();
        t.confirma();
        return {Desfecho::Concluido, "1305", alterados};
    } catch (const Andamento::Interrompida&) {
        // Thrown by avanca(2) before confirma. Leaving the guard unconfirmed leaves the store as
        // it was.
        return {Desfecho::Cancelado, kValido, 0};
    }
}

} // namespace tevora::manutencao
