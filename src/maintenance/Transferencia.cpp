/*
 * Judges the source and destination of a bond transfer and moves chosen bonds into a new
 * establishment. A source inscription may have 11 digits, which must classify as "0056" and gets
 * type "4", or 12 or 14 digits. A destination classified "0050" is settled by asking the user.
 * TransfereVinculos refuses a destination that already exists. It then, in one transaction,
 * inserts a default-filled BD8EMP row marked "3", moves each line's bonds by rid, recounts both
 * establishments and clears the marker.
 */
#include "maintenance/Transferencia.h"

#include "store/Consulta.h"
#include "store/Tabela.h"
#include "validation/Estabelecimento.h"
#include "validation/Inscricoes.h"

namespace tevora::manutencao {

using namespace validacao;

namespace {

std::string tipoDoCodigo(const Codigo& c) {
    // Maps a classification code to its InInscrEstabelecimento value; any other code gives blank.
    if (c == "0051") return "1";
    if (c == "0052") return "3";
    return {};
}

std::string semPontuacao(std::string_view texto) {
    std::string s;
    for (char c : Apara(texto))
        if (c != '.' && c != '/' && c != '-') s += c;
    return s;
}

// The destination row: the values a new establishment takes before anyone completes it.
void preencheDestino(store::Registro& r, const ChaveEstabelecimento& chave, const Destino& d, long long vinculos) {
    // The base year comes from the source key; inscription, prefix and type come from the
    // destination.
    r.define("AnBase", chave.anBase);
    r.define("CoCgcCeiEstabelecimento", d.inscricao);
    r.define("NuPrefixoEstabelecimento", d.prefixo);
    r.define("InInscrEstabelecimento", d.tipo);
    r.define("InKivoNegEstabelecimento", "0");
    r.define("CoCgcVinculado", Zeros(14));
    r.define("NuEnderecoEstabelecimento", Zeros(6));
    r.define("CoCepEstabelecimento", Zeros(8));
    r.define("CoMunicipio", Zeros(7));
    r.define("CoNaturezaJuridica", Zeros(4));
    r.define("NuProprietEstabelecimento", Zeros(2));
    // Provisional: the line count, replaced by the real count once the bonds have moved.
    r.define("NuVinculosEstabelecimento", ZerosEsquerda(std::to_string(vinculos), 6));
    // Only columns the row has are filled, each with zeros of its own width.
    for (const auto& c : r.colunas())
        if (c.nome == "NuEstrangeirosEstabelec" || c.nome == "NuVinculoPatMaior5" || c.nome == "NuVinculoPatMenor5")
            r.define(c.nome, Zeros(c.largura));
    for (const char* c : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio", "PoRefeicaoTransportadora",
                          "PoCestaAlimento", "PoAlimentacaoConvenio"})
        r.define(c, "000");
    for (const char* c : {"InPorte", "InOptanteSimples", "InParticipaPAT"}) r.define(c, " ");
    r.define("InAtividadeAnoBase", "1");
    // Marker "3" stays on the new row until the transfer clears it before the commit.
    r.define("InOpcaoAberta", "3");
}

} // namespace

InscricaoJulgada JulgaInscricaoOrigem(std::string_view inscricao) {
    std::string s = semPontuacao(inscricao);
    // Example: "123.456.789-01" gives 11 digits and becomes "00012345678901". Only code "0056"
    // passes.
    if (s.size() == 11) {
        s = "000" + s;
        Codigo c = ClassificaInscricaoQualquer(s, true);
        if (c == "0056") return {c, s, "4"};
        return {c, {}, {}};
    }
    // A 12-digit number gets "00" in front; 14 digits pass as they are.
    if (s.size() == 12) s = "00" + s;
    Codigo c = ClassificaInscricao(s);
    if (c == "0050" || c == "0051" || c == "0052") return {c, s, tipoDoCodigo(c)};
    return {c, {}, {}};
}

Codigo JulgaVinculadoOrigem(store::Banco& banco, const ChaveEstabelecimento& origem) {
    store::Tabela emp = banco.abre("BD8EMP");
    auto r = emp.busca(origem.chave());
    // A missing source row is refused with "1311" as well.
    return r && ValidaCeiVinculado((*r)["CoCgcVinculado"]) == kValido ? kValido : "1311";
}

std::string PerguntaTipoInscricao(Interacao& ui) {
    int i = ui.escolhe("Tipo de Inscrição", "Identifique o tipo de Inscrição declarado na quadrícula abaixo.",
                       "Inscrição", {"Inscrição no CGC", "Matrícula CEI", "Inscrição no CNPJ"});
    // Index 1 ("Matrícula CEI") gives "3". Every other answer, CGC or CNPJ, gives "1".
    return i == 1 ? "3" : "1";
}

InscricaoJulgada JulgaInscricaoDestino(std::string_view digitada, Interacao& ui) {
    // Only trimmed. Unlike the source, punctuation is not removed here.
    std::string s(Apara(digitada));
    if (s.size() == 12) s = "00" + s;
    Codigo c = ClassificaInscricao(s);
    // A number valid both ways becomes "0051" or "0052" after the question, so "0050" is never
    // returned.
    if (c == "0050") c = PerguntaTipoInscricao(ui) == "3" ? "0052" : "0051";
    if (c == "0051" || c == "0052") return {c, s, tipoDoCodigo(c)};
    return {c, {}, {}};
}

PrefixoJulgado JulgaPrefixoDestino(std::string_view digitado) {
    std::string p = Apara(digitado);
    // A blank prefix becomes "00" and passes. Otherwise the trimmed prefix is returned with
    // ValidaPrefixo's code.
    if (p.empty()) return {kValido, "00"};
    return {ValidaPrefixo(p), p};
}

Resultado TransfereVinculos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& origem,
                            const std::vector<LinhaVinculo>& linhas, Destino destino) {
    // The same "00" default as JulgaPrefixoDestino, so the checked key matches the row inserted.
    if (Apara(destino.prefixo).empty()) destino.prefixo = "00";
    ChaveEstabelecimento alvo{origem.anBase, destino.inscricao, destino.prefixo};
    store::Tabela emp = banco.abre("BD8EMP");
    store::Tabela vinc = banco.abre("BD8VINC");
    // Refused before the transaction when the destination already exists in this base year.
    if (emp.busca(alvo.chave())) return {Desfecho::Recusado, "1308", 0};
    try {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        auto fonte = emp.busca(origem.chave());
        store::Registro novo = emp.novo();
        // The source key is passed for its base year; the destination supplies the rest.
        preencheDestino(novo, origem, destino, static_cast<long long>(linhas.size()));
        emp.insere(novo);

        auto move = banco.consulta("UPDATE BD8VINC SET CoCgcCeiEstabelecimento = ?1, NuPrefixoEstabelecimento = ?2 "
                                   "WHERE rid = ?3");
        // Inscription and prefix are bound once; each bond binds only its rid.
        move.liga(1, destino.inscricao).liga(2, destino.prefixo);
        Andamento andamento(ui, static_cast<long>(linhas.size()));
        long long movidos = 0;
        long feitas = 0;
        for (const LinhaVinculo& l : linhas) {
            // Every bond with the line's three values moves, as one statement over them would
            // move them; each is found through the index.
            std::vector<std::string> chave = {origem.anBase, origem.inscricao, origem.prefixo,
                                              l.pis,         l.admissao,       l.nome};
            // A moved row no longer has the source inscription and prefix, so busca finds the next
            // one, and the loop ends when none is left.
            while (auto v = vinc.busca(chave)) {
                move.reinicia();
                move.liga(3, v->rid());
                movidos += move.executa();
            }
            // Counts lines, not bonds, so the bar ends at the number of lines.
            andamento.avanca(++feitas);
        }
        // The counts are those of the bonds each establishment now holds: a line may stand for
        // several bonds, and the stored count may be out of date.
        if (fonte) {
            // Only when the source row exists; its count becomes the bonds still under it.
            fonte->define("NuVinculosEstabelecimento", ZerosEsquerda(std::to_string(vinc.conta(origem.chave())), 6));
            emp.grava(*fonte);
        }
        // The new row gets its real count and loses the marker in the same write.
        novo.define("NuVinculosEstabelecimento", ZerosEsquerda(std::to_string(vinc.conta(alvo.chave())), 6));
        novo.define("InOpcaoAberta", "");
        emp.grava(novo);
        andamento.termina();
        t.confirma();
        // "1309" reports success; `movidos` counts bonds, which can exceed the number of lines.
        return {Desfecho::Concluido, "1309", movidos};
    } catch (const Andamento::Interrompida&) {
        return {Desfecho::Cancelado, kValido, 0};
    }
}

} // namespace tevora::manutencao
