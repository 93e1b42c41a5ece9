// The run reports: errors and warnings of the consistency run, structure errors of a file, and
// the result of an import.

#include "reports/Catalogo.h"
#include "reports/Exibicao.h"
#include "reports/FonteConsulta.h"
#include "store/Referencias.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

namespace tevora::relatorios {

using validacao::Apara;

namespace {

// Shared by the three reports; anoBase "A" and versao "V" give "Ano-Base A  -  Versão V".
std::string subtitulo(const Parametros& p) { return "Ano-Base " + p.anoBase + "  -  Versão " + p.versao; }

// Looks up the text of a message code in TB8MSG; a code with no text still shows, followed by a
// placeholder.
std::string mensagem(const store::Referencias& refs, const std::string& codigo) {
    std::string texto = refs.campo("TB8MSG", codigo, "TxMensagem");
    return codigo + " - " + (texto.empty() ? "(mensagem não cadastrada)" : texto);
}

bool existe(store::Banco& banco, const char* tabela) { return banco.existeTabela(tabela); }

// A one-block source used when a run never created its table, so the report still has a body to
// show.
std::shared_ptr<FonteBlocos> vazia(std::string aviso) {
    return std::make_shared<ListaBlocos>(std::vector<Bloco>{Bloco::texto(std::move(aviso))});
}

} // namespace

// Avisos picks "war" rows, otherwise "err" rows. A missing table counts 0, so callers can check
// before building the report.
std::int64_t ContaErros(store::Banco& banco, bool avisos) {
    if (!existe(banco, "te8ErrWa")) return 0;
    return Conta(banco, "SELECT count(*) FROM te8ErrWa WHERE errwar = ?", {avisos ? "war" : "err"});
}

// avisos selects both the title and the errwar filter, using the same value as ContaErros so the
// count and the listing agree.
Documento RelatorioErros(store::Banco& banco, const store::Referencias& refs, bool avisos, const Parametros& p) {
    store::Liberacao libera{banco};
    Documento d;
    d.nome = "rptErros";
    d.titulo = avisos ? "Relatório de Avisos da Declaração" : "Relatório de Erros da Declaração";
    d.subtitulo = {subtitulo(p)};
    d.orientacao = Orientacao::Paisagem;
    // With no te8ErrWa table no check has run; the report returns with a single message instead of
    // querying a table that does not exist.
    if (!existe(banco, "te8ErrWa")) {
        d.fonte = vazia("Nenhuma verificação foi executada.");
        return d;
    }
    // The numbers are relative weights; the text writer scales them to the page width.
    std::vector<Bloco> antes{Bloco::tabela({{"Sequência", 9},
                                            {"Inscrição", 17},
                                            {"Prefixo", 7, Alinhamento::Centro},
                                            {"Registro", 8, Alinhamento::Centro},
                                            {"PIS/PASEP", 14},
                                            {"Empregado", 28},
                                            {"Admissão", 10},
                                            {"Campo", 20},
                                            {"Conteúdo", 20}})};
    // Builds one row per record. Empty PIS and admission values stay blank instead of being
    // formatted, and lbl is a message code whose TB8MSG text names the field. The row is followed
    // by an indented line with the message for the return code.
    auto linha = [&refs](const store::Consulta& q, std::vector<Bloco>& saida) {
        std::string pis = q.texto("copispasep");
        std::string adm = q.texto("DaAdmissao");
        Bloco b = Bloco::linha(
            {q.texto("Sequencial"), DisplayCGCCei(q.texto("inscricao"), q.texto("tipoinscricao")), q.texto("prefixo"),
             q.texto("tiporegistro"), pis.empty() ? "" : validacao::FormataPis(pis), q.texto("noempregado"),
             adm.empty() ? "" : validacao::FormataData(adm),
             q.texto("lbl").empty() ? "" : refs.campo("TB8MSG", q.texto("lbl"), "TxMensagem"), q.texto("Conteudo")});
        b.maisTexto("     " + mensagem(refs, q.texto("retorno")));
        saida.push_back(std::move(b));
    };
    std::vector<Bloco> depois{Bloco::fimTabela()};
    // rid breaks ties within a Sequencial, so entries of one sequence keep their stored order.
    d.fonte = std::make_shared<FonteConsulta>(banco, "SELECT * FROM te8ErrWa WHERE errwar = ? ORDER BY Sequencial, rid",
                                              std::vector<store::Valor>{avisos ? "war" : "err"}, linha,
                                              std::move(antes), std::move(depois));
    return d;
}

// Same rule as ContaErros: a missing table counts 0.
std::int64_t ContaErrosEstrutura(store::Banco& banco) {
    if (!existe(banco, "te8Stru")) return 0;
    return Conta(banco, "SELECT count(*) FROM te8Stru");
}

Documento RelatorioErrosEstrutura(store::Banco& banco, const store::Referencias& refs, const Parametros& p) {
    store::Liberacao libera{banco};
    Documento d;
    d.nome = "rptErrosEstrutura";
    d.titulo = "Relatório de Erros de Estrutura do Arquivo";
    d.subtitulo = {subtitulo(p)};
    // A missing te8Stru table means no structure analysis ran, so a single message replaces the
    // table.
    if (!existe(banco, "te8Stru")) {
        d.fonte = vazia("Nenhuma análise de estrutura foi executada.");
        return d;
    }
    std::vector<Bloco> antes{Bloco::tabela({{"Sequência", 9},
                                            {"Inscrição (Prefixo)", 22},
                                            {"Registro", 8, Alinhamento::Centro},
                                            {"Posição", 7, Alinhamento::Direita},
                                            {"Conteúdo", 24}})};
    // The row is followed by an indented line with the message for CoMsg.
    auto linha = [&refs](const store::Consulta& q, std::vector<Bloco>& saida) {
        Bloco b = Bloco::linha({q.texto("Sequencia"), DisplayInscricaoPrefixo(q.texto("InscricaoPrefixo")),
                                q.texto("TipoCampo"), q.texto("PosicaoInicial"), q.texto("Conteudo")});
        b.maisTexto("     " + mensagem(refs, q.texto("CoMsg")));
        saida.push_back(std::move(b));
    };
    d.fonte = std::make_shared<FonteConsulta>(banco, "SELECT * FROM te8Stru ORDER BY Sequencia, rid",
                                              std::vector<store::Valor>{}, linha, std::move(antes),
                                              std::vector<Bloco>{Bloco::fimTabela()});
    return d;
}

// A missing te8Imp table counts 0.
std::int64_t ContaImportacao(store::Banco& banco) {
    if (!existe(banco, "te8Imp")) return 0;
    return Conta(banco, "SELECT count(*) FROM te8Imp");
}

Documento RelatorioImportacao(store::Banco& banco, const store::Referencias& refs, const Parametros& p) {
    store::Liberacao libera{banco};
    Documento d;
    d.nome = "rptImportacao";
    d.titulo = "Relatório de Importação da Declaração";
    d.subtitulo = {subtitulo(p)};
    d.orientacao = Orientacao::Paisagem;
    if (!existe(banco, "te8Imp")) {
        d.fonte = vazia("Nenhuma importação foi executada.");
        return d;
    }
    std::vector<Bloco> antes{Bloco::tabela({{"Inscrição", 18},
                                            {"Prefixo", 7, Alinhamento::Centro},
                                            {"CEI vinculado", 16},
                                            {"Vínculos", 9, Alinhamento::Direita},
                                            {"Desligados", 10, Alinhamento::Direita},
                                            {"Duplicados", 10, Alinhamento::Direita},
                                            {"Importados", 10, Alinhamento::Direita},
                                            {"Ocorrência", 10, Alinhamento::Centro}})};
    // A CoImp that is empty or "0000" marks no occurrence, so the cell is left blank; otherwise
    // the cell shows the sequence, which refers to the list after the table.
    auto linha = [](const store::Consulta& q, std::vector<Bloco>& saida) {
        std::string coimp = q.texto("CoImp");
        saida.push_back(
            Bloco::linha({DisplayCGCCei(q.texto("CoCgcCeiEstabelecimento"), q.texto("InInscrEstabelecimento")),
                          q.texto("NuPrefixoEstabelecimento"),
                          q.texto("CoCgcVinculado").empty() ? "" : DisplayCeiVinculado(q.texto("CoCgcVinculado")),
                          DisplayTrim(q.texto("NuVinculosEstabelecimento")), DisplayTrim(q.texto("NuTotalDesligados")),
                          DisplayTrim(q.texto("NuTotalDuplicados")), DisplayTrim(q.texto("NuTotalImportados")),
                          coimp.empty() || coimp == "0000" ? "" : DisplaySequencia(q.texto("Seq"))}));
    };
    // The occurrences the rows point to, listed once each after the table (quSequencias).
    std::vector<Bloco> depois{Bloco::fimTabela()};
    // This query runs now, while the document is built, so the occurrence list is fixed at that
    // moment. DISTINCT lists each pair of Seq and CoImp once.
    store::Consulta seq(banco, "SELECT DISTINCT Seq, CoImp FROM te8Imp WHERE CoImp <> '0000' ORDER BY Seq");
    bool primeira = true;
    while (seq.proxima()) {
        // The heading comes before the first occurrence only; when there are none, no heading is
        // added.
        if (primeira) depois.push_back(Bloco::titulo("Ocorrências"));
        primeira = false;
        depois.push_back(Bloco::texto(DisplaySequencia(seq.texto(0)) + "  " + mensagem(refs, seq.texto(1))));
    }
    d.fonte = std::make_shared<FonteConsulta>(banco, "SELECT * FROM te8Imp ORDER BY rid", std::vector<store::Valor>{},
                                              linha, std::move(antes), std::move(depois));
    return d;
}

} // namespace tevora::relatorios
