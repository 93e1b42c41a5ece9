/*
 * Builds and stores a new establishment row in BD8EMP. It puts the keyed inscription in its
 * 14-character form, looks for the same key or the same inscription under another prefix, copies
 * fields from that other prefix, fills every unkeyed field, and inserts the row in a transaction.
 * Every function that opens BD8EMP does so while holding a `store::Liberacao` on the bank.
 */
#include "entry/NovaDeclaracao.h"

#include "store/Tabela.h"
#include "validation/Geral.h"
#include "validation/Inscricoes.h"

namespace tevora::entrada {

// For example, " 123 " is trimmed and then padded to "00000000000123".
std::string Inscricao14(std::string_view numero) { return validacao::ZerosEsquerda(validacao::Apara(numero), 14); }

// The full key is looked up first and returns early, so `outroPrefixo` is filled only when no row
// has the same year, inscription and prefix.
Duplicidade ProcuraDuplicidade(store::Banco& banco, std::string_view anoBase, std::string_view inscricao14,
                               std::string_view prefixo, std::string_view tipo) {
    store::Liberacao libera{banco};
    Duplicidade d;
    auto emp = banco.abre("BD8EMP");
    const std::string ano(anoBase), inscricao(inscricao14);
    // The key columns are year, inscription and prefix, in that order.
    if (auto mesma = emp.busca({ano, inscricao, std::string(prefixo)})) {
        // Same key and same type: the row is already declared, code "1000".
        if ((*mesma)["InInscrEstabelecimento"] == tipo)
            d.mesmaChave = "1000";
        else
            d.mesmaChave = validacao::ClassificaInscricao(inscricao) == "0050" ? "1009" : "";
        return d;
    }
    // A lookup on the first two key columns gives a row of this year and inscription, whatever its
    // prefix.
    if (auto outro = emp.busca({ano, inscricao})) d.outroPrefixo = std::move(*outro);
    return d;
}

// Each listed column is overwritten with the existing row's value, so an empty value there empties
// it in the new row too.
void CopiaDeOutroPrefixo(store::Registro& novo, const store::Registro& existente, bool tudo) {
    static const char* const kTudo[] = {"InKivoNegEstabelecimento",
                                        "CoCgcVinculado",
                                        "NoRazaoEstabelecimento",
                                        "TxUsoEstabelecimento",
                                        "EdEstabelecimento",
                                        "NuEnderecoEstabelecimento",
                                        "TxComplemEstabelecimento",
                                        "NoBairroEstabelecimento",
                                        "CoCepEstabelecimento",
                                        "CoMunicipio",
                                        "NoMunicEstabelecimento",
                                        "SgUf",
                                        "TxEmailEstabelecimento",
                                        "CoCnae2",
                                        "CoNaturezaJuridica",
                                        "NuProprietEstabelecimento",
                                        "MeDataBase",
                                        "NuDDD",
                                        "NuTelefone",
                                        "InOptanteSimples",
                                        "InEncerramentoAtividade",
                                        "DaEncerramentoAtividade",
                                        "InPorte",
                                        "InParticipaPAT",
                                        "NuVinculoPatMaior5",
                                        "NuVinculoPatMenor5",
                                        "PoServicoProprio",
                                        "PoAdmCozinha",
                                        "PoRefeicaoConvenio",
                                        "PoRefeicaoTransportadora",
                                        "PoCestaAlimento",
                                        "PoAlimentacaoConvenio",
                                        "InCentralizada",
                                        "InSindicalizada",
                                        "CoCNPJSindical",
                                        "CoCNPJAssociativa",
                                        "CoCNPJAssistencial",
                                        "CoCNPJConfederativa"};
    static const char* const kNomeAtividadeNatureza[] = {"NoRazaoEstabelecimento", "CoCnae2", "CoNaturezaJuridica"};
    if (!tudo) {
        // Without `tudo`, only the company name, activity and legal nature are copied, and the
        // counters and marker are left untouched.
        for (const char* c : kNomeAtividadeNatureza) novo.define(c, existente[c]);
        return;
    }
    for (const char* c : kTudo) novo.define(c, existente[c]);
    // Whatever the existing row holds, the new row starts with no bonds or foreigners counted and
    // with the entry-in-progress marker "0".
    novo.define("NuVinculosEstabelecimento", "000000");
    novo.define("NuEstrangeirosEstabelec", "00000");
    novo.define("InOpcaoAberta", "0");
}

// Every column listed below is overwritten unconditionally. Values copied by CopiaDeOutroPrefixo
// therefore survive only if the copy is made after this call.
void CompletaNovaDeclaracao(store::Registro& r) {
    r.define("CoCgcCeiEstabelecimento", Inscricao14(r["CoCgcCeiEstabelecimento"]));
    // An empty linked CEI becomes fourteen zeros, the form the bond list treats as no linked CEI.
    r.define("CoCgcVinculado", Inscricao14(r["CoCgcVinculado"]));
    static const char* const kVazios[] = {"EdEstabelecimento",
                                          "TxComplemEstabelecimento",
                                          "NoBairroEstabelecimento",
                                          "NoMunicEstabelecimento",
                                          "SgUf",
                                          "CoCnae2",
                                          "NuDDD",
                                          "NuTelefone",
                                          "DaEncerramentoAtividade",
                                          "InPorte",
                                          "InParticipaPAT",
                                          "NuVinculoPatMaior5",
                                          "NuVinculoPatMenor5",
                                          "PoServicoProprio",
                                          "PoAdmCozinha",
                                          "PoRefeicaoConvenio",
                                          "PoRefeicaoTransportadora",
                                          "PoCestaAlimento",
                                          "PoAlimentacaoConvenio",
                                          "CoCNPJSindical",
                                          "CoCNPJAssociativa",
                                          "CoCNPJAssistencial",
                                          "CoCNPJConfederativa"};
    // These text columns are stored empty.
    for (const char* c : kVazios) r.define(c, "");
    const std::pair<const char*, const char*> kValores[] = {{"NuEnderecoEstabelecimento", "000000"},
                                                            {"CoCepEstabelecimento", "00000000"},
                                                            {"CoMunicipio", "0000000"},
                                                            {"CoNaturezaJuridica", "0000"},
                                                            {"NuProprietEstabelecimento", "00"},
                                                            {"MeDataBase", "00"},
                                                            {"NuVinculosEstabelecimento", "000000"},
                                                            {"NuEstrangeirosEstabelec", "00000"},
                                                            {"InEncerramentoAtividade", "2"},
                                                            {"InOpcaoAberta", "0"},
                                                            {"VaGlobalSindical", "000000000"},
                                                            {"VaGlobalAssociativa", "000000000"},
                                                            {"VaGlobalAssistencial", "000000000"},
                                                            {"VaGlobalConfederativa", "000000000"}};
    // These numeric columns are stored as zeros of the stored width. Closing indicator "2" and
    // marker "0" leave the row as an entry in progress.
    for (auto [coluna, valor] : kValores) r.define(coluna, valor);
}

// The row comes from BD8EMP's `novo()` and gets only the year and the defaults of the
// new-declaration screen.
store::Registro NovaLinhaEstabelecimento(store::Banco& banco, std::string_view anoBase) {
    store::Liberacao libera{banco};
    store::Registro r = banco.abre("BD8EMP").novo();
    r.define("AnBase", std::string(anoBase));
    r.define("InKivoNegEstabelecimento", "0");
    r.define("CoCgcVinculado", "");
    r.define("InAtividadeAnoBase", "1");
    return r;
}

void GravaNovaDeclaracao(store::Banco& banco, store::Registro& r) {
    store::Liberacao libera{banco};
    // The transaction covers BD8EMP alone and is confirmed only after the insert.
    store::Transacao t(banco, {"BD8EMP"});
    auto emp = banco.abre("BD8EMP");
    emp.insere(r);
    t.confirma();
}

} // namespace tevora::entrada
