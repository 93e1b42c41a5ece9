/*
 * Reads, prepares, checks and saves the bond rows (BD8VINC) of an establishment. Column lists
 * drive copying the establishment's context into a bond, blanking or padding fields, and building
 * the bond's lookup key. Searches for a PIS or a duplicate bond walk BD8EMP's establishments
 * through PorEstabelecimento and probe BD8VINC by a key prefix for each one. Saving and deleting
 * run in a transaction over BD8EMP and BD8VINC, which also rewrites the establishment's bond
 * counts. Every function that opens a table holds a store::Liberacao while it runs.
 */
#include "entry/DadosEmpregado.h"

#include "store/Erro.h"
#include "store/Tabela.h"
#include "validation/Geral.h"
#include "validation/Vinculo.h"

#include <utility>

namespace tevora::entrada {

using validacao::Apara;
using validacao::SoZeros;
using validacao::ZerosEsquerda;

namespace {

// This is the bond's lookup key in key order. The searches below pass leading parts of it (year,
// inscription, prefix, PIS, admission, name), so the order must not change.
const char* const kChave[] = {"AnBase",
                              "CoCgcCeiEstabelecimento",
                              "NuPrefixoEstabelecimento",
                              "CoPisPasepEmpregado",
                              "DaAdmissaoEmpregado",
                              "NoEmpregado",
                              "NuSequencialRegistro",
                              "CoCgcVinculado",
                              "InInscrEstabelecimento",
                              "DaDesligamentoEmpregado",
                              "CoCbo"};

// These are the columns a bond takes from its establishment, in NovoVinculo and CompletaVinculo.
const char* const kContexto[] = {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                                 "InInscrEstabelecimento"};

// Shown blank when they hold nothing but zeros.
const char* const kZerosEmBranco[] = {
    "AnChegadaEmpregado",  "NuCartTrabEmpregado", "CoCpfEmpregado",          "CoNacionalidade",
    "CoInstrucao",         "CoTipoAdmissao",      "CoTipoSalarioContratual", "CoCbo",
    "CoVinculo",           "CoCausaDesligamento", "DaDesligamentoEmpregado", "CoMotivoPrimAfas",
    "CoMotivoSeguAfas",    "CoMotivoTercAfas",    "CoMunicipioTrabalho",     "DaInicioprimeiroAfas",
    "DaFinalPrimeiroAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas",      "DaInicioTerceiroAfas",
    "DaFinalTerceiroAfas", "CoCNPJSindical",      "CoCNPJPrimAssociativa",   "CoCNPJSegAssociativa",
    "CoCNPJAssistencial",  "CoCNPJConfederativa"};

// When these hold only zeros they become "00" rather than blank.
const char* const kContagensRescisao[] = {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"};

// These are the columns CopiaDadosPessoais copies from one bond to another.
const char* const kDadosPessoais[] = {"NoEmpregado",
                                      "DaNascimentoEmpregado",
                                      "CoNacionalidade",
                                      "TxtNacionalidade",
                                      "AnChegadaEmpregado",
                                      "CoTipoRaca",
                                      "TxtRaca",
                                      "InDeficienteFisico",
                                      "CoDeficienteFisico",
                                      "CoInstrucao",
                                      "TxtInstrucao",
                                      "NuCartTrabEmpregado",
                                      "SeCartTrabEmpregado",
                                      "CoCpfEmpregado",
                                      "InSexo"};

// These are the widths CompletaVinculo left-fills to; for example, HoSemanaisEmpregado "7" becomes
// "07".
const std::pair<const char*, int> kLarguras[] = {{"HoSemanaisEmpregado", 2},
                                                 {"AnChegadaEmpregado", 4},
                                                 {"NuCartTrabEmpregado", 8},
                                                 {"CoCpfEmpregado", 11},
                                                 {"CoCausaDesligamento", 2},
                                                 {"DaDesligamentoEmpregado", 4},
                                                 {"CoMotivoPrimAfas", 2},
                                                 {"CoMotivoSeguAfas", 2},
                                                 {"CoMotivoTercAfas", 2},
                                                 {"DaInicioprimeiroAfas", 4},
                                                 {"DaFinalPrimeiroAfas", 4},
                                                 {"DaInicioSegundoAfas", 4},
                                                 {"DaFinalSegundoAfas", 4},
                                                 {"DaInicioTerceiroAfas", 4},
                                                 {"DaFinalTerceiroAfas", 4},
                                                 {"QtDiasAfas", 3},
                                                 {"Me13AdiantamentoEmpregado", 2},
                                                 {"Me13ParcelaFinalEmpregado", 2},
                                                 {"QtCompBcoHoras", 2},
                                                 {"QtCompDissidio", 2},
                                                 {"QtCompGratificacoes", 2},
                                                 {"HoTrabalhadasJaneiro", 3},
                                                 {"HoTrabalhadasFevereiro", 3},
                                                 {"HoTrabalhadasMarco", 3},
                                                 {"HoTrabalhadasAbril", 3},
                                                 {"HoTrabalhadasMaio", 3},
                                                 {"HoTrabalhadasJunho", 3},
                                                 {"HoTrabalhadasJulho", 3},
                                                 {"HoTrabalhadasAgosto", 3},
                                                 {"HoTrabalhadasSetembro", 3},
                                                 {"HoTrabalhadasOutubro", 3},
                                                 {"HoTrabalhadasNovembro", 3},
                                                 {"HoTrabalhadasDezembro", 3}};

// The establishments of a base year (or of every year when `ano` is empty), one key at a time.
template <class F> void PorEstabelecimento(store::Banco& banco, std::string_view ano, F&& f) {
    auto emp = banco.abre("BD8EMP");
    // Without a year the walk covers BD8EMP's whole table, and with one it covers that year's key
    // range. Returning false from `f` stops the walk early.
    auto c = ano.empty() ? emp.percorre() : emp.percorre({std::string(ano)});
    while (c.proximo()) {
        const auto& e = c.registro();
        if (!f(e["AnBase"], e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"])) return;
    }
}

} // namespace

int AnoTrabalho(const store::Registro& estabelecimento, int anoBase) {
    // The working year comes from the base year together with the establishment's closing
    // indicator and date.
    return validacao::AnoReferencia(anoBase, estabelecimento["InEncerramentoAtividade"],
                                    estabelecimento["DaEncerramentoAtividade"]);
}

std::vector<std::string> ChaveVinculo(const store::Registro& vinculo) {
    std::vector<std::string> chave;
    for (const char* c : kChave) chave.push_back(vinculo[c]);
    return chave;
}

std::optional<store::Registro> LeVinculo(store::Banco& banco, const store::Registro& vinculo) {
    store::Liberacao libera{banco};
    return banco.abre("BD8VINC").busca(ChaveVinculo(vinculo));
}

store::Registro NovoVinculo(store::Banco& banco, const store::Registro& estabelecimento) {
    store::Liberacao libera{banco};
    store::Registro v = banco.abre("BD8VINC").novo();
    for (const char* c : kContexto) v.define(c, estabelecimento[c]);
    return v;
}

void ZerosEmBranco(store::Registro& v) {
    for (const char* c : kZerosEmBranco)
        if (SoZeros(Apara(v[c]))) v.define(c, "");
    if (Apara(v["QtDiasAfas"]).empty() || SoZeros(Apara(v["QtDiasAfas"]))) v.define("QtDiasAfas", "000");
    for (const char* c : kContagensRescisao)
        if (SoZeros(Apara(v[c]))) v.define(c, "00");
    // A nonzero series is left-filled to 5, so "12" becomes "00012"; empty or all-zero becomes
    // blank. CompletaVinculo turns a blank series back into "00000".
    if (const std::string s = Apara(v["SeCartTrabEmpregado"]); !s.empty() && !SoZeros(s))
        v.define("SeCartTrabEmpregado", ZerosEsquerda(s, 5));
    else
        v.define("SeCartTrabEmpregado", "");
}

std::optional<store::Registro> VinculoDoPis(store::Banco& banco, std::string_view anoBase, std::string_view pis) {
    store::Liberacao libera{banco};
    std::optional<store::Registro> achado;
    auto vinc = banco.abre("BD8VINC");
    // Returns the first bond with that PIS in BD8EMP's walk order; the walk stops as soon as a
    // bond is found.
    PorEstabelecimento(banco, anoBase, [&](const std::string& ano, const std::string& insc, const std::string& pref) {
        achado = vinc.busca({ano, insc, pref, std::string(pis)});
        return !achado;
    });
    return achado;
}

void CopiaDadosPessoais(store::Registro& destino, const store::Registro& origem) {
    for (const char* c : kDadosPessoais) destino.define(c, origem[c]);
}

bool OutraPessoaComPis(store::Banco& banco, std::string_view anoBase, std::string_view pis, std::string_view nome,
                       std::string_view nascimento, std::string_view cpf, std::int64_t ridProprio) {
    store::Liberacao libera{banco};
    bool outra = false;
    auto vinc = banco.abre("BD8VINC");
    // The bond with `ridProprio` is skipped. Any other bond under the same PIS whose trimmed name,
    // birth date or CPF differs from the given data counts as another person, and the first one
    // found ends both loops.
    PorEstabelecimento(banco, anoBase, [&](const std::string& ano, const std::string& insc, const std::string& pref) {
        auto c = vinc.percorre({ano, insc, pref, std::string(pis)});
        while (!outra && c.proximo()) {
            const auto& v = c.registro();
            if (v.rid() == ridProprio) continue;
            outra = Apara(v["NoEmpregado"]) != Apara(nome) || Apara(v["DaNascimentoEmpregado"]) != Apara(nascimento) ||
                    Apara(v["CoCpfEmpregado"]) != Apara(cpf);
        }
        return !outra;
    });
    return outra;
}

bool VinculoDuplicado(store::Banco& banco, const store::Registro& v, std::int64_t ridProprio) {
    store::Liberacao libera{banco};
    const std::string inscricao = v["CoCgcCeiEstabelecimento"], pis = v["CoPisPasepEmpregado"];
    const bool pisZerado = validacao::VazioOuZeros(pis);
    bool duplicado = false;
    auto vinc = banco.abre("BD8VINC");
    // An empty year walks the establishments of every year, but only those with the bond's
    // inscription are probed.
    PorEstabelecimento(banco, {}, [&](const std::string& ano, const std::string& insc, const std::string& pref) {
        if (insc != inscricao) return true;
        std::vector<std::string> chave{ano, insc, pref, pis, v["DaAdmissaoEmpregado"]};
        // With the PIS empty or zeros, the next key column, the name, joins the prefix, so bonds
        // without a PIS are told apart by name.
        if (pisZerado) chave.push_back(v["NoEmpregado"]);
        auto c = vinc.percorre(chave);
        while (!duplicado && c.proximo()) {
            const auto& o = c.registro();
            // The remaining fields are compared exactly, with no trimming, and the row with
            // `ridProprio` is never its own duplicate.
            duplicado = o.rid() != ridProprio && o["CoCgcVinculado"] == v["CoCgcVinculado"] &&
                        o["InInscrEstabelecimento"] == v["InInscrEstabelecimento"] &&
                        o["DaDesligamentoEmpregado"] == v["DaDesligamentoEmpregado"] && o["CoCbo"] == v["CoCbo"];
        }
        return !duplicado;
    });
    return duplicado;
}

void CompletaVinculo(store::Registro& v, const store::Registro& estabelecimento) {
    for (const char* c : kContexto) v.define(c, estabelecimento[c]);
    // Every width column is trimmed, then left-filled to its width.
    for (auto [coluna, largura] : kLarguras) v.define(coluna, ZerosEsquerda(Apara(v[coluna]), largura));
    const std::string serie = Apara(v["SeCartTrabEmpregado"]);
    v.define("SeCartTrabEmpregado", serie.empty() ? "00000" : serie);
    if (Apara(v["CoDeficienteFisico"]).empty()) v.define("CoDeficienteFisico", "0");
    if (Apara(v["InDeficienteFisico"]).empty()) v.define("InDeficienteFisico", "2");
}

Gravacao GravaVinculo(store::Banco& banco, store::Registro& vinculo, store::Registro& estabelecimento,
                      ContagemVinculos* contagem) {
    store::Liberacao libera{banco};
    // A row with rid 0 is inserted. On failure its rid is set back, so a later try inserts again
    // instead of writing a row that was never committed.
    const std::int64_t ridAntes = vinculo.rid();
    try {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        auto vinc = banco.abre("BD8VINC");
        if (vinculo.rid() == 0)
            vinc.insere(vinculo);
        else
            vinc.grava(vinculo);
        // The recount runs inside the same transaction, so the bond write and the new counts are
        // committed together at confirma.
        ContagemVinculos c = GravaContagens(banco, estabelecimento);
        t.confirma();
        // `contagem` is written only after a successful commit.
        if (contagem) *contagem = c;
    } catch (const store::ErroStore& e) {
        // Rolled back: an appended row has no position after all.
        vinculo.defineRid(ridAntes);
        // Store errors other than a duplicate key propagate to the caller; a duplicate key becomes
        // a result value.
        if (!e.chaveDuplicada()) throw;
        return Gravacao::ChaveDuplicada;
    }
    return Gravacao::Gravado;
}

ContagemVinculos ExcluiVinculo(store::Banco& banco, const store::Registro& vinculo, store::Registro& estabelecimento) {
    store::Liberacao libera{banco};
    store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
    // There is no catch here: a store error propagates before confirma, so the delete and the
    // recount are not committed.
    banco.abre("BD8VINC").apaga(vinculo);
    ContagemVinculos c = GravaContagens(banco, estabelecimento);
    t.confirma();
    return c;
}

} // namespace tevora::entrada
