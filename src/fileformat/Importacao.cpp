/*
 * Imports the chosen work-table establishments into the store, and serves the choice list and the
 * responsible-party offer around that import. ImportaEstabelecimentos counts the progress steps,
 * creates te8Imp and hands the choice to an Importador, which opens its five tables once and works
 * through the whole list inside one transaction. For each establishment it checks the key, looks
 * up the store's row, may move the line to a free prefix, copies the bonds through CopiaLinha, and
 * only then writes or updates the establishment, so that its count includes those bonds. Each
 * outcome is a code numbered by Ocorrencias and written as one te8Imp row. Every table is closed
 * when a run ends, however it ends.
 */
#include "fileformat/Importacao.h"

#include "fileformat/ImportacaoCopia.h"
#include "fileformat/Particao.h"
#include "maintenance/Manutencao.h"
#include "store/Banco.h"
#include "store/Tabela.h"
#include "validation/Estabelecimento.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"
#include "validation/Inscricoes.h"

#include <map>
#include <stdexcept>

namespace tevora::fileformat {

using namespace validacao;

namespace {

// Digits step to the next digit, '9' steps to 'A', and letters step up to 'Z'. 'Z', and any
// character outside 0–9 and A–Z (a lowercase letter, for example), wraps to '0'.
char sucessor(char c) {
    if (c >= '0' && c < '9') return static_cast<char>(c + 1);
    if (c == '9') return 'A';
    if (c >= 'A' && c < 'Z') return static_cast<char>(c + 1);
    return '0';
}

// The inscription of a chosen establishment as the key validators see it.
std::string inscricaoParaValidar(const std::string& inscricao) {
    // Only a 12-character inscription is widened, by two leading zeros: "123456789012" becomes
    // "00123456789012". Any other length passes through as it is.
    return inscricao.size() == 12 ? "00" + inscricao : inscricao;
}

// The first failing key validator, in the order inscription, type, their cross-check, prefix.
Codigo validaChave(const std::string& inscricao, const std::string& tipo, const std::string& prefixo) {
    std::string i = inscricaoParaValidar(inscricao);
    Codigo c = ClassificaInscricao(i);
    // Only these three classification codes let the check go on. Any other code the classifier
    // returns, including kValido, is the result.
    if (c != "0050" && c != "0051" && c != "0052") return c;
    if (c = ValidaTipoInscricaoEstabelecimento(tipo); c != kValido) return c;
    if (c = ValidaInscricaoTipoEstabelecimento(i, tipo); c != kValido) return c;
    return ValidaPrefixo(prefixo);
}

// The order numbers of the codes used in one run: 1 for the first, the next for each new one.
class Ocorrencias {
public:
    // emplace leaves an existing entry untouched, so a code keeps the number it got first. The
    // codes "1505", "1502", "1505" get seq 1, 2, 1. A second marca on the same line overwrites its
    // coImp and seq.
    void marca(LinhaImportacao& linha, const std::string& codigo) {
        auto [it, novo] = ordem_.emplace(codigo, static_cast<int>(ordem_.size()) + 1);
        (void)novo;
        linha.coImp = codigo;
        linha.seq = std::to_string(it->second);
    }

private:
    std::map<std::string, int> ordem_;
};

class Importador {
public:
    // copiaEmp_ and copiaVinc_ read the definitions of tables initialised before them. This works
    // only because arquivoEmp_, arquivoVinc_, emp_ and vinc_ are declared ahead of them at
    // 357–359.
    Importador(store::Banco& banco, Interacao& ui, const ModoImportacao& modo, long passos)
        : modo_(modo), arquivoEmp_(banco.abre("te8Emp")), arquivoVinc_(banco.abre("te8Vinc")),
          emp_(banco.abre("BD8EMP")), vinc_(banco.abre("BD8VINC")), imp_(banco.abre("te8Imp")),
          copiaEmp_(arquivoEmp_.definicao(), emp_.definicao(), modo.anoBase, modo.anterior()),
          copiaVinc_(arquivoVinc_.definicao(), vinc_.definicao(), modo.anoBase, modo.anterior()),
          andamento_(ui, passos) {}

    std::vector<LinhaImportacao> executa(store::Banco& banco, const std::vector<EstabelecimentoArquivo>& escolhidos) {
        // Confirmed only after every establishment is done. The header states that a failure or a
        // cancel anywhere before that leaves all five tables as they were.
        store::Transacao t(banco, {"te8Emp", "te8Vinc", "BD8EMP", "BD8VINC", "te8Imp"});
        std::vector<LinhaImportacao> linhas;
        for (const auto& e : escolhidos) {
            auto arquivo = arquivoEmp_.busca({modo_.anoArquivo, e.inscricao, e.prefixo});
            // A chosen establishment that has no te8Emp row for the file's year is skipped, gets
            // no te8Imp row and does not advance the progress.
            if (!arquivo) continue;
            LinhaImportacao linha{e.inscricao, e.prefixo, {}, {}, 0, 0, 0};
            importa(*arquivo, linha);
            escreveLinha(*arquivo, linha);
            linhas.push_back(std::move(linha));
            // One step per establishment here and one per bond read at 303. Together they add up
            // to the total computed at 411–414.
            andamento_.avanca(++passo_);
        }
        andamento_.termina();
        t.confirma();
        return linhas;
    }

private:
    void importa(const store::Registro& arquivo, LinhaImportacao& linha) {
        const std::string tipo = arquivo["InInscrEstabelecimento"];
        // On a failed key check the line keeps only its code: no bond is copied and the store is
        // not touched, but executa still writes its te8Imp row.
        if (Codigo c = validaChave(linha.inscricao, tipo, linha.prefixo); c != kValido) {
            ocorrencias_.marca(linha, c);
            return;
        }
        const std::string& ano = modo_.anoBase;
        auto loja = emp_.busca({ano, linha.inscricao, linha.prefixo});
        bool existe = false;
        if (loja) {
            // Both linked CEIs are compared after left-filling with zeros to 14, so "123" matches
            // "00000000000123". If they differ, the line moves to a free prefix and loja is
            // dropped, so from here on the establishment is handled as new.
            if (ZerosEsquerda((*loja)["CoCgcVinculado"], 14) == ZerosEsquerda(arquivo["CoCgcVinculado"], 14)) {
                existe = true;
            } else {
                linha.prefixo = prefixoLivre(linha.inscricao);
                ocorrencias_.marca(linha, kImpNovoPrefixo);
                loja.reset();
            }
        }
        const bool arquivoSemEmpregados = arquivo["InKivoNegEstabelecimento"] == "1";
        // The store already holds this establishment and the file marks it "1" in
        // InKivoNegEstabelecimento. The line gets code 1501 and nothing is copied.
        if (existe && arquivoSemEmpregados) {
            ocorrencias_.marca(linha, kImpJaDeclaradoSemEmpregados);
            return;
        }
        const bool lojaSemEmpregados = existe && (*loja)["InKivoNegEstabelecimento"] == "1";
        // Bonds are read under the file's own prefix but stored under the line's prefix, which may
        // have been reassigned. They are copied before the establishment is written, so contagem
        // already counts them.
        copiaVinculos(linha, arquivo["NuPrefixoEstabelecimento"]);

        // The store's row is marked "1". For a previous-year file, 1504 wins over 1502, and the
        // row is replaced only when at least one bond came in; with no bond and no dismissal, no
        // code is set. For a base-year file the row is always replaced, keeping its rid.
        if (existe && lojaSemEmpregados) {
            if (modo_.anterior()) {
                if (linha.desligados > 0)
                    ocorrencias_.marca(linha, kImpDesligadosDeixados);
                else if (linha.importados > 0)
                    ocorrencias_.marca(linha, kImpSubstituido);
                if (linha.importados > 0) gravaEstabelecimento(arquivo, linha, loja->rid());
            } else {
                ocorrencias_.marca(linha, kImpSubstituido);
                gravaEstabelecimento(arquivo, linha, loja->rid());
            }
        } else if (existe) {
            // The row the store holds stays; only its count follows the bonds it received.
            if (linha.importados > 0) {
                loja->define("NuVinculosEstabelecimento", contagem(linha));
                emp_.grava(*loja);
            }
        } else if (!modo_.anterior() || arquivoSemEmpregados || linha.importados > 0) {
            // A new establishment of last year whose employees were all dismissed stays behind.
            gravaEstabelecimento(arquivo, linha, 0);
        }
    }

    // The first prefix, from "G0" on, that the inscription does not use in the store.
    std::string prefixoLivre(const std::string& inscricao) {
        // SucessorPrefixo cycles through all 36 × 36 two-character prefixes from "G0" back to
        // "G0". The throw comes only after every one of them was found in the store.
        std::string p = kPrimeiroPrefixoLivre;
        do {
            if (!emp_.busca({modo_.anoBase, inscricao, p})) return p;
            p = SucessorPrefixo(p);
        } while (p != kPrimeiroPrefixoLivre);
        throw std::runtime_error("Todos os prefixos da inscrição " + inscricao + " estão em uso.");
    }

    // The bonds of the file's establishment (under the file's own prefix) into the store's (under
    // the line's prefix, which may have been reassigned).
    void copiaVinculos(LinhaImportacao& linha, const std::string& prefixoArquivo) {
        const std::string& ano = modo_.anoBase;
        store::Cursor c = arquivoVinc_.percorre({modo_.anoArquivo, linha.inscricao, prefixoArquivo});
        while (c.proximo()) {
            const store::Registro& v = c.registro();
            andamento_.avanca(++passo_);
            // In a previous-year import, a bond whose dismissal cause is not one that continues is
            // counted as dismissed and left behind.
            if (modo_.anterior() && !copiaVinc_.continua(v)) {
                ++linha.desligados;
                continue;
            }
            const std::string& pis = v.valor(copiaVinc_.pis());
            // The duplicate key is base year, inscription, the line's prefix, PIS and admission
            // date. When the PIS is 11 zeros, the name joins the key, so such bonds collide only
            // when their names match too.
            std::vector<std::string> chave{ano, linha.inscricao, linha.prefixo, pis, v.valor(copiaVinc_.admissao())};
            if (pis == Zeros(11)) chave.push_back(v.valor(copiaVinc_.nome()));
            if (vinc_.busca(chave)) {
                ++linha.duplicados;
                continue;
            }
            store::Registro novo = vinc_.novo();
            copiaVinc_.copia(v, novo, linha.prefixo);
            vinc_.insere(novo);
            ++linha.importados;
        }
    }

    void gravaEstabelecimento(const store::Registro& arquivo, const LinhaImportacao& linha, std::int64_t rid) {
        store::Registro r = emp_.novo();
        // The row is built from the file's row under the line's prefix. The count set next
        // overrides the copied NuVinculosEstabelecimento.
        copiaEmp_.copia(arquivo, r, linha.prefixo);
        // The count is that of the bonds the establishment now holds: previous-year bonds left
        // behind and duplicates are not there.
        r.define("NuVinculosEstabelecimento", contagem(linha));
        // rid 0 means a new row, which is inserted. Any other value overwrites the store's
        // existing row in place.
        if (rid) {
            r.defineRid(rid);
            emp_.grava(r);
        } else {
            emp_.insere(r);
        }
    }

    std::string contagem(const LinhaImportacao& linha) {
        // Counts every store bond under the base year, inscription and prefix, including bonds
        // that were there before this run. The count is zero-filled to six characters: 42 becomes
        // "000042".
        return ZerosEsquerda(std::to_string(vinc_.conta({modo_.anoBase, linha.inscricao, linha.prefixo})), 6);
    }

    void escreveLinha(const store::Registro& arquivo, const LinhaImportacao& linha) {
        store::Registro r = imp_.novo();
        r.define("AnBase", modo_.anoBase);
        r.define("CoCgcCeiEstabelecimento", linha.inscricao);
        r.define("NuPrefixoEstabelecimento", linha.prefixo);
        // The linked CEI, type and bond count come from the file's row as declared, while the key
        // uses the line's prefix after any reassignment.
        r.define("CoCgcVinculado", arquivo["CoCgcVinculado"]);
        r.define("InInscrEstabelecimento", arquivo["InInscrEstabelecimento"]);
        r.define("NuVinculosEstabelecimento", arquivo["NuVinculosEstabelecimento"]);
        r.define("NuTotalDesligados", std::to_string(linha.desligados));
        r.define("NuTotalDuplicados", std::to_string(linha.duplicados));
        r.define("NuTotalImportados", std::to_string(linha.importados));
        r.define("CoImp", linha.coImp);
        r.define("Seq", linha.seq);
        imp_.insere(r);
    }

    const ModoImportacao& modo_;
    store::Tabela arquivoEmp_, arquivoVinc_, emp_, vinc_, imp_;
    detalhe::CopiaLinha copiaEmp_;
    detalhe::CopiaLinha copiaVinc_;
    manutencao::Andamento andamento_;
    Ocorrencias ocorrencias_;
    long passo_ = 0;
};

} // namespace

std::string SucessorPrefixo(std::string_view prefixo) {
    std::string p(prefixo);
    // Any prefix that is not two characters long restarts at kPrimeiroPrefixoLivre.
    if (p.size() != 2) return kPrimeiroPrefixoLivre;
    char segundo = sucessor(p[1]);
    p[1] = segundo;
    // The first character advances only when the second wraps to '0': "G9" → "GA", "GZ" → "H0",
    // "ZZ" → "00".
    if (segundo == '0') p[0] = sucessor(p[0]);
    return p;
}

bool ExcedeLimiteImportacao(const std::filesystem::path& arquivo) {
    auto n = VinculosDoFechamento(arquivo);
    // An empty optional, meaning an unreadable trailer, never exceeds the limit.
    return n && *n > kLimiteVinculos;
}

std::vector<LinhaEscolha> EstabelecimentosDoArquivo(store::Banco& banco, std::string_view anoArquivo) {
    std::vector<LinhaEscolha> linhas;
    // With no te8Emp table there is no analysis to choose from, and the list is empty.
    if (!banco.existeTabela("te8Emp")) return linhas;
    store::Tabela t = banco.abre("te8Emp");
    store::Cursor c = t.percorre({std::string(anoArquivo)});
    while (c.proximo()) {
        const store::Registro& r = c.registro();
        linhas.push_back({r["CoCgcCeiEstabelecimento"], r["NuPrefixoEstabelecimento"], r["NoRazaoEstabelecimento"],
                          r["InInscrEstabelecimento"], r["NuVinculosEstabelecimento"]});
    }
    return linhas;
}

std::string TextoLinhaEscolha(const LinhaEscolha& l) {
    return BrancosDireita(FormataInscricao(l.inscricao, l.tipoInscricao), 18) + "  " + BrancosDireita(l.prefixo, 2) +
           "  " + BrancosDireita(l.razaoSocial, 30) + "  " + l.vinculos;
}

// The prefix counts as importable only if exactly two characters remain after Apara.
bool PrefixoImportavel(const LinhaEscolha& l) { return Apara(l.prefixo).size() == 2; }

std::string TextoSituacaoEscolha(std::string_view anoArquivo, bool retificacao) {
    if (retificacao) return "Informações referentes à declaração de retificação";
    return "Informações referentes ao ano " + std::string(anoArquivo);
}

ResultadoImportacao ImportaEstabelecimentos(store::Banco& banco, Interacao& ui, const ModoImportacao& modo,
                                            const std::vector<EstabelecimentoArquivo>& escolhidos) {
    using S = ResultadoImportacao::Situacao;
    // Returns before te8Imp is created, so an empty choice leaves the store untouched.
    if (escolhidos.empty()) return {S::SemEscolha, {}};
    banco.criaTabela("te8Imp");
    long passos = static_cast<long>(escolhidos.size());
    {
        store::Tabela vinc = banco.abre("te8Vinc");
        // The count happens in its own scope, so this Tabela is gone before the Importador opens
        // te8Vinc again.
        passos += static_cast<long>(vinc.conta());
    }
    // The tables are let go at the end, so that the next analysis may rebuild the work tables.
    std::vector<LinhaImportacao> linhas;
    // All three exits call fechaTudo. A cancel becomes the Interrompida result, and any other
    // exception is rethrown after closing.
    try {
        Importador importador(banco, ui, modo, passos);
        linhas = importador.executa(banco, escolhidos);
    } catch (const manutencao::Andamento::Interrompida&) {
        banco.fechaTudo();
        return {S::Interrompida, {}};
    } catch (...) {
        banco.fechaTudo();
        throw;
    }
    banco.fechaTudo();
    return {S::Concluida, std::move(linhas)};
}

void ApagaTabelasImportacao(store::Banco& banco, bool soImportacao) {
    banco.fechaTudo();
    // Every table is closed first. The list starts with te8Imp, so with soImportacao the loop
    // stops after that one table.
    for (const char* nome : {"te8Imp", "te8Emp", "te8Vinc", "te8Resp", "te8Stru"}) {
        if (banco.existeTabela(nome)) banco.apagaTabela(nome);
        if (soImportacao) break;
    }
}

namespace {

// The columns that say who the responsible party is; the rest of the row belongs to a recording
// (its dates, receipt number) or to the user's preferences.
const char* const kColunasDoResponsavel[] = {
    "CoCgcCeiResponsavel",     "InInscrResponsavel",       "NoResponsavelArquivo",    "EdLogradouroRespArquivo",
    "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo",     "CoCepRespArquivo",
    "CoMunicipioRespArquivo",  "NoMunicipioRespArquivo",   "SgUfRespArquivo",         "NuFoneDDD",
    "NuFoneAssinante",         "TxEMailRespArquivo",       "InReciboParaRespArquivo", "NoResponsavelDeclaracao",
    "CoCpfResponsavel",        "DaNascimentoRespArquivo"};

std::optional<store::Registro> PrimeiraLinha(store::Banco& banco, const char* tabela) {
    if (!banco.existeTabela(tabela)) return std::nullopt;
    store::Tabela t = banco.abre(tabela);
    store::Cursor c = t.percorreNatural();
    // nullopt both when the table is missing and when it has no rows. Otherwise the first row in
    // the cursor's natural order.
    if (!c.proximo()) return std::nullopt;
    return c.registro();
}

bool TemResponsavel(const store::Registro& r) {
    // A party counts as present when either its trimmed inscription or its trimmed name is
    // non-empty.
    return !validacao::Apara(r["CoCgcCeiResponsavel"]).empty() || !validacao::Apara(r["NoResponsavelArquivo"]).empty();
}

} // namespace

std::optional<std::string> ResponsavelDoArquivoAOferecer(store::Banco& banco) {
    store::Liberacao libera{banco};
    auto doArquivo = PrimeiraLinha(banco, "te8Resp");
    if (!doArquivo || !TemResponsavel(*doArquivo)) return std::nullopt;
    auto daLoja = PrimeiraLinha(banco, "BD8RESP");
    if (daLoja && TemResponsavel(*daLoja)) return std::nullopt;
    // This can be an empty string when the header carries an inscription but no name.
    return validacao::Apara((*doArquivo)["NoResponsavelArquivo"]);
}

void TomaResponsavelDoArquivo(store::Banco& banco) {
    store::Liberacao libera{banco};
    auto doArquivo = PrimeiraLinha(banco, "te8Resp");
    if (!doArquivo) return;
    store::Tabela t = banco.abre("BD8RESP");
    store::Cursor c = t.percorreNatural();
    const bool existe = c.proximo();
    // An existing first row is updated in place, so its columns outside kColunasDoResponsavel keep
    // their values. With no row, a new one gets only the party's columns from the header.
    store::Registro r = existe ? c.registro() : t.novo();
    for (const char* coluna : kColunasDoResponsavel) r.define(coluna, (*doArquivo)[coluna]);
    if (existe)
        t.grava(r);
    else
        t.insere(r);
}

} // namespace tevora::fileformat
