// tevora-cli relatorio TIPO --pdf SAIDA [--texto SAIDA] [--dados PASTA] [opções]
//
// Renders one report of the program without a display or a printer: the same document the
// screens preview, written as PDF (Qt's offscreen platform, started only by this command) or as
// plain text. Exit 0 with the file written; 2 with a one-line message on bad arguments, an empty
// source or a file that cannot be written; and the data folder's codes of cli/Saidas.h (74 the
// store failed, 75 held by another run, 78 missing or damaged).

#include "cli/Comandos.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "reports/Catalogo.h"
#include "reports/RelatorioDeclaracao.h"
#include "reports/TextoPlano.h"
#include "reports/ui/Saida.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "validation/Geral.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace tevora::cli {

namespace fs = std::filesystem;

namespace {

// Every failure this command detects itself, in its arguments, its source or its output file,
// exits with this code, equal to `saida::Uso`.
constexpr int kSaidaUso = 2;

// Defaults apply when an option is absent: `dados` comes from `LocalPadrao()` when the object is
// built, the order is by PIS, and `crea` is a single space, which is passed on as `pd.coCrea`.
struct Opcoes {
    std::string tipo;
    fs::path pdf, texto;
    fs::path dados = LocalPadrao().pastaDados;
    bool resumido = false;
    relatorios::Ordem ordem = relatorios::Ordem::Pis;
    std::vector<relatorios::EstabelecimentoMarcado> estabelecimentos;
    std::string crea = " ";
};

// These are the types accepted after parsing; `monta` has a branch for each of them.
const char* const kTipos[] = {"declaracao", "erros",    "avisos",  "estrutura",
                              "protocolo",  "etiqueta", "cartela", "importacao"};

// Returns the message of the first problem, or `nullopt`. A repeated option overwrites its earlier
// value, except `--estabelecimento`, which accumulates. The word after an option is always taken
// as its value, so "--pdf --texto" sets `pdf` to "--texto".
std::optional<std::string> leOpcoes(const Argumentos& args, Opcoes& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--resumido") {
            o.resumido = true;
            continue;
        }
        if (a == "--pdf" || a == "--texto" || a == "--dados" || a == "--ordem" || a == "--estabelecimento" ||
            a == "--crea") {
            // An option given as the last argument has no value to take.
            if (++i == args.size()) return a + " sem valor";
            const std::string& v = args[i];
            if (a == "--pdf") o.pdf = v;
            if (a == "--texto") o.texto = v;
            if (a == "--dados") o.dados = v;
            if (a == "--crea") o.crea = v;
            if (a == "--ordem") {
                if (v == "pis")
                    o.ordem = relatorios::Ordem::Pis;
                else if (v == "nome")
                    o.ordem = relatorios::Ordem::Nome;
                else if (v == "uso")
                    o.ordem = relatorios::Ordem::Uso;
                else
                    return "ordem inválida (pis, nome ou uso): " + v;
            }
            if (a == "--estabelecimento") {
                auto e = LeEstabelecimento(v);
                if (!e) return "estabelecimento inválido (INSCRICAO[/PREFIXO]): " + v;
                o.estabelecimentos.push_back({e->inscricao, e->prefixo});
            }
            continue;
        }
        // Anything not starting with "--" is the report type, and only one may be given.
        if (a.rfind("--", 0) == 0) return "opção desconhecida: " + a;
        if (!o.tipo.empty()) return "mais de um tipo de relatório";
        o.tipo = a;
    }
    if (o.tipo.empty()) return "falta o tipo de relatório";
    bool conhecido = false;
    for (const char* t : kTipos) conhecido = conhecido || o.tipo == t;
    if (!conhecido) return "tipo de relatório desconhecido: " + o.tipo;
    // Either output is enough, although the message names only `--pdf`.
    if (o.pdf.empty() && o.texto.empty()) return "falta --pdf SAIDA";
    return std::nullopt;
}

// Used both for parse errors and inside the body passed to `NaPastaDeDados`, where the 2 it
// returns becomes the exit code.
int falha(const std::string& motivo) {
    std::cerr << "tevora-cli relatorio: " << motivo << "\n";
    return kSaidaUso;
}

// The ticked establishments: those named (an inscription alone names all its prefixes), or every
// establishment of the base year.
std::vector<relatorios::EstabelecimentoMarcado> marcados(store::Banco& banco, const Opcoes& o,
                                                         const std::string& anoBase) {
    // With no `--estabelecimento`, every establishment of the base year is listed. Otherwise each
    // named one is matched in the order given: an inscription alone with two prefixes adds both, a
    // name matching nothing adds nothing, and a name given twice adds its rows twice.
    std::vector<relatorios::EstabelecimentoMarcado> r;
    auto todos = relatorios::EstabelecimentosDoAno(banco, "BD8EMP", anoBase);
    if (o.estabelecimentos.empty()) {
        for (const auto& e : todos) r.push_back({e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]});
        return r;
    }
    for (const auto& m : o.estabelecimentos)
        for (const auto& e : todos)
            if (e["CoCgcCeiEstabelecimento"] == m.inscricao &&
                (m.prefixo.empty() || e["NuPrefixoEstabelecimento"] == m.prefixo))
                r.push_back({e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]});
    return r;
}

// Returns the document, or `nullopt` with `vazio` set to the reason. Each listing counts its rows
// first, so an empty source gives a message instead of an empty document. The cartela needs no
// store data.
std::optional<relatorios::Documento> monta(store::TdmTevora& tdm, const Opcoes& o, std::string& vazio) {
    store::Banco& banco = tdm.banco();
    const auto& refs = tdm.referencias();
    relatorios::Parametros p;
    namespace r = relatorios;
    if (o.tipo == "cartela") return r::Cartela(p);
    if (o.tipo == "erros" || o.tipo == "avisos") {
        bool avisos = o.tipo == "avisos";
        if (r::ContaErros(banco, avisos) == 0)
            vazio = avisos ? "não há avisos a listar" : "não há erros a listar";
        else
            return r::RelatorioErros(banco, refs, avisos, p);
    } else if (o.tipo == "estrutura") {
        if (r::ContaErrosEstrutura(banco) == 0)
            vazio = "não há erros de estrutura a listar";
        else
            return r::RelatorioErrosEstrutura(banco, refs, p);
    } else if (o.tipo == "importacao") {
        if (r::ContaImportacao(banco) == 0)
            vazio = "não há importação a listar";
        else
            return r::RelatorioImportacao(banco, refs, p);
    } else if (o.tipo == "protocolo" || o.tipo == "etiqueta") {
        if (r::ContaProtocolo(banco) == 0)
            vazio = "não há gravação a listar";
        else
            return o.tipo == "protocolo" ? r::RelatorioProtocolo(banco, p) : r::RelatorioEtiqueta(banco, p);
    } else if (o.tipo == "declaracao") {
        r::SelecaoDeclaracao s;
        s.anoBase = p.anoBase;
        s.ordem = o.ordem;
        s.estabelecimentos = marcados(banco, o, p.anoBase);
        if (s.estabelecimentos.empty()) {
            vazio = "nenhum estabelecimento do ano-base " + p.anoBase + " a listar";
        } else {
            r::ParametrosDeclaracao pd;
            pd.versao = p.versao;
            pd.anoBase = p.anoBase;
            pd.classificacao = r::TextoOrdem(o.ordem);
            pd.tipoRelatorio = o.resumido ? r::kTituloResumido : r::kTituloCompleto;
            pd.coCrea = o.crea;
            return r::RelatorioDeclaracao(banco, std::move(s), pd, !o.resumido);
        }
    }
    // Reached only after a branch has set `vazio`, because `leOpcoes` already rejected any unknown
    // type.
    return std::nullopt;
}

} // namespace

int relatorio(const Argumentos& args) {
    Opcoes o;
    // Arguments are checked before the folder is locked, so a bad call exits 2 without touching
    // the data folder.
    if (auto erro = leOpcoes(args, o)) return falha(*erro);
    // Under the folder's lock: a report read beside an import or the open program would mix what
    // was before with what is being written.
    return NaPastaDeDados("relatorio", o.dados, [&] {
        // The store is opened only inside the body, so it is opened under the lock and after the
        // folder has been diagnosed.
        store::TdmTevora tdm(fs::absolute(o.dados));
        std::string vazio;
        auto doc = monta(tdm, o, vazio);
        if (!doc) return falha(vazio);
        // The text is written before the PDF, and a failure writing the text returns before any
        // PDF is written. `flush` catches write errors that opening the stream did not.
        if (!o.texto.empty()) {
            std::ofstream out(o.texto, std::ios::binary);
            if (!out) return falha("não foi possível gravar " + o.texto.string());
            relatorios::EscreveTexto(*doc, out);
            if (!out.flush()) return falha("não foi possível gravar " + o.texto.string());
        }
        if (!o.pdf.empty() && !relatorios::ui::GravaPdf(*doc, o.pdf))
            return falha("não foi possível gravar " + o.pdf.string());
        return 0;
    });
}

} // namespace tevora::cli
