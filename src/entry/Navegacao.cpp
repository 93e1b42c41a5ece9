/*
 * Lists the establishment and bond rows through a table's primary index, merges one or more key
 * stretches in key order and reads them a window at a time. It also chooses the listed year, finds
 * or deletes the bond stored without a PIS/PASEP, and judges or repairs an establishment before it
 * is opened. ListaPorIndice keeps one Estado per Faixa: completa reads ahead from a cursor into
 * `pendentes`, proximas merges those buffers by smallest key, and marca/volta save and restore
 * `entregue`. Every public read ends with `fechaTudo`, so no cursor survives between calls and
 * each window seeks again from a stored key.
 */
#include "entry/Navegacao.h"

#include "store/Tabela.h"
#include "validation/Estabelecimento.h"
#include "validation/Inscricoes.h"

#include <algorithm>

namespace tevora::entrada {

using validacao::ComecaCom;

// A typed name takes precedence over the letters. Letters are tested against the first character
// only: with letras "VW", "Vale" passes and "Avenida" fails. An empty name fails whenever letters
// are set.
bool NomeAtendeFiltro(std::string_view nome, const FiltroLista& filtro) {
    if (!filtro.nome.empty()) return ComecaCom(nome, filtro.nome);
    if (filtro.letras.empty()) return true;
    return !nome.empty() && filtro.letras.find(nome.front()) != std::string::npos;
}

ListaPorIndice::ListaPorIndice(store::Banco& banco, std::string tabela, std::vector<Faixa> faixas)
    : banco_(banco), tabela_(std::move(tabela)) {
    // The key columns come from the index flagged primary in the table definition; if several are
    // flagged, the last one read sets them.
    for (const auto& idx : banco_.definicaoDe(tabela_).indices)
        if (idx.primario()) campos_ = idx.campos;
    // Each stretch starts with no position, nothing read ahead and not exhausted, so the first
    // completa seeks to the stretch's beginning.
    for (auto& f : faixas) estados_.push_back({std::move(f), {}, {}, {}, 0, false});
}

// Builds the key in the primary index's column order, so these vectors compare (with `<` and `==`)
// in the same order the cursor walks.
std::vector<std::string> ListaPorIndice::chave(const store::Registro& r) const {
    std::vector<std::string> k;
    k.reserve(campos_.size());
    for (const auto& c : campos_) k.push_back(r[c]);
    return k;
}

void ListaPorIndice::completa(Estado& e, int n) {
    // A window is one seek into the index and a walk of the rows after it; rows the stretch
    // does not accept are passed over, and the walk stops where the stretch ends.
    if (e.proxima > 0) {
        // Drops the rows already handed out, so `pendentes` holds only unread rows before the
        // count is compared with `n`.
        e.pendentes.erase(e.pendentes.begin(), e.pendentes.begin() + static_cast<long>(e.proxima));
        e.proxima = 0;
    }
    // A stretch is not read again while it is exhausted or still has `n` rows waiting.
    if (e.esgotada || static_cast<int>(e.pendentes.size()) >= n) return;
    const size_t nFixos = e.faixa.fixos.size();
    // The first seek goes to `fixos` plus `comeco` (fixos {"A"}, comeco "12" seeks {"A","12"});
    // later seeks resume from the last key read.
    std::vector<std::string> inicio = e.ultima;
    if (inicio.empty()) {
        inicio = e.faixa.fixos;
        inicio.push_back(e.faixa.comeco);
    }
    // A seek from a stored key can land on that same row again, so only the first row met is
    // compared with it and passed over.
    const bool pulaPrimeira = !e.ultima.empty();
    store::Tabela t = banco_.abre(tabela_);
    store::Cursor c = t.percorreAPartirDe(inicio);
    bool primeira = true;
    // Assumed exhausted up front; the flag is cleared only when the window fills, so leaving by
    // end of index or end of stretch both mark the stretch done.
    e.esgotada = true;
    while (c.proximo()) {
        const store::Registro& r = c.registro();
        std::vector<std::string> k = chave(r);
        if (primeira && pulaPrimeira && k == e.ultima) {
            primeira = false;
            continue;
        }
        primeira = false;
        bool dentro = true;
        for (size_t i = 0; i < nFixos && dentro; ++i) dentro = k[i] == e.faixa.fixos[i];
        // Index order keeps all rows of a stretch together, so the first row outside the fixed
        // columns or the prefix ends the walk.
        if (!dentro || !ComecaCom(k[nFixos], e.faixa.comeco)) break;
        // `ultima` advances even over rows `aceita` rejects, so the next seek does not read them
        // again.
        e.ultima = std::move(k);
        if (e.faixa.aceita && !e.faixa.aceita(r)) continue;
        e.pendentes.push_back(r);
        if (static_cast<int>(e.pendentes.size()) >= n) {
            e.esgotada = false;
            break;
        }
    }
}

// Fills every stretch, then repeatedly hands out the next pending row with the smallest key; the
// strict `<` gives ties to the earlier stretch. With next keys {"A","0012"} and {"A","0034"}, the
// first stretch's row goes out first.
std::vector<store::Registro> ListaPorIndice::proximas(int n) {
    for (auto& e : estados_) completa(e, n);
    std::vector<store::Registro> r;
    while (static_cast<int>(r.size()) < n) {
        Estado* menor = nullptr;
        std::vector<std::string> kMenor;
        for (auto& e : estados_) {
            if (e.proxima >= e.pendentes.size()) {
                if (e.esgotada) continue;
                // This stretch ran dry in the window: read on before comparing.
                completa(e, n);
                if (e.pendentes.empty()) continue;
            }
            auto k = chave(e.pendentes[e.proxima]);
            if (!menor || k < kMenor) {
                menor = &e;
                kMenor = std::move(k);
            }
        }
        if (!menor) break;
        // Records the key handed out, which is what marca saves and volta seeks after.
        menor->entregue = std::move(kMenor);
        r.push_back(std::move(menor->pendentes[menor->proxima++]));
    }
    // Tables are closed after each window, which is why every window seeks again from `ultima`
    // instead of keeping a cursor.
    banco_.fechaTudo();
    return r;
}

// True only when every stretch is exhausted and its read-ahead is used up; with no stretches it is
// true.
bool ListaPorIndice::fim() const {
    return std::all_of(estados_.begin(), estados_.end(),
                       [](const Estado& e) { return e.esgotada && e.proxima >= e.pendentes.size(); });
}

// One key per stretch, in stretch order; `posicao` stays 0 because this list is read by key. A
// mark is always given.
std::optional<MarcaJanela> ListaPorIndice::marca() const {
    MarcaJanela m;
    for (const auto& e : estados_) m.chaves.push_back(e.entregue);
    return m;
}

void ListaPorIndice::volta(const MarcaJanela& m) {
    // Each stretch seeks again right after the last row it had handed out at the mark; the rows
    // read ahead since then are dropped.
    for (size_t i = 0; i < estados_.size(); ++i) {
        Estado& e = estados_[i];
        // A mark with fewer keys than stretches leaves the extra stretches with an empty key, so
        // they start again from their beginning.
        e.entregue = i < m.chaves.size() ? m.chaves[i] : std::vector<std::string>{};
        e.ultima = e.entregue;
        e.pendentes.clear();
        e.proxima = 0;
        e.esgotada = false;
    }
}

// Sends every stretch back to its beginning; the stretches and their filters are kept.
void ListaPorIndice::reinicia() {
    for (auto& e : estados_) {
        e.ultima.clear();
        e.entregue.clear();
        e.pendentes.clear();
        e.proxima = 0;
        e.esgotada = false;
    }
}

namespace {

bool Cei(const store::Registro& r) { return r["InInscrEstabelecimento"] == "3"; }

} // namespace

// With a typed number, two stretches of the year are merged: keys starting with the digits that
// are not CEIs, and keys starting with "00" plus the digits that are CEIs. Typing "123" looks for
// "123..." and "00123...". Without a number, one stretch covers the whole year. Both apply the
// name filter.
ListaPorIndice ListaEstabelecimentos(store::Banco& banco, const std::string& anBase, const FiltroLista& filtro) {
    auto nome = [filtro](const store::Registro& r) { return NomeAtendeFiltro(r["NoRazaoEstabelecimento"], filtro); };
    std::vector<Faixa> faixas;
    if (!filtro.numero.empty()) {
        // A CEI is stored as "00" and its twelve digits: the typed digits are looked for there too.
        faixas.push_back({{anBase}, filtro.numero, [nome](const store::Registro& r) { return !Cei(r) && nome(r); }});
        faixas.push_back(
            {{anBase}, "00" + filtro.numero, [nome](const store::Registro& r) { return Cei(r) && nome(r); }});
    } else {
        faixas.push_back({{anBase}, "", nome});
    }
    return ListaPorIndice(banco, "BD8EMP", std::move(faixas));
}

ListaPorIndice ListaEmpregados(store::Banco& banco, const store::Registro& estab, const FiltroLista& filtro) {
    const std::string vinculado = estab["CoCgcVinculado"];
    const std::string tipo = estab["InInscrEstabelecimento"];
    auto aceita = [filtro, vinculado, tipo](const store::Registro& r) {
        // An empty linked CEI and one of zeros are the same absence, whichever way a row was stored.
        const std::string& v = r["CoCgcVinculado"];
        bool mesmoVinculado = v == vinculado || (validacao::VazioOuZeros(v) && validacao::VazioOuZeros(vinculado));
        return mesmoVinculado && r["InInscrEstabelecimento"] == tipo && NomeAtendeFiltro(r["NoEmpregado"], filtro);
    };
    // The stretch is fixed on the establishment's year, inscription and prefix; the typed number
    // has to begin the next key column.
    std::vector<Faixa> faixas{{{estab["AnBase"], estab["CoCgcCeiEstabelecimento"], estab["NuPrefixoEstabelecimento"]},
                               filtro.numero,
                               aceita}};
    return ListaPorIndice(banco, "BD8VINC", std::move(faixas));
}

std::optional<std::string> AnoListado(store::Banco& banco, const std::string& anBase, bool anoSeguinte) {
    store::Tabela emp = banco.abre("BD8EMP");
    std::optional<std::string> r;
    if (anoSeguinte) {
        // The base year is read as an integer, and the next year is its value plus one.
        std::string seguinte = std::to_string(std::stoi(anBase) + 1);
        if (emp.conta({seguinte}) > 0) r = seguinte;
    }
    if (!r && emp.conta({anBase}) > 0) r = anBase;
    // Closed explicitly before `fechaTudo`, so nothing is left open once the year is chosen.
    emp.fecha();
    banco.fechaTudo();
    return r;
}

namespace {

// The leading three key columns shared by BD8EMP and BD8VINC, which select one establishment and
// all of its bonds.
std::vector<std::string> ChaveEstab(const store::Registro& estab) {
    return {estab["AnBase"], estab["CoCgcCeiEstabelecimento"], estab["NuPrefixoEstabelecimento"]};
}

} // namespace

std::optional<store::Registro> VinculoSemPis(store::Banco& banco, const store::Registro& estab) {
    auto chave = ChaveEstab(estab);
    // An empty fourth key column is the bond stored without a PIS/PASEP.
    chave.push_back("");
    std::optional<store::Registro> r;
    {
        store::Tabela vinc = banco.abre("BD8VINC");
        r = vinc.busca(chave);
    }
    banco.fechaTudo();
    return r;
}

void ExcluiVinculoSemPis(store::Banco& banco, const store::Registro& estab) {
    {
        store::Tabela vinc = banco.abre("BD8VINC");
        store::Tabela emp = banco.abre("BD8EMP");
        // The deletion and the recount are one transaction on both tables.
        store::Transacao t(banco, {"BD8EMP", "BD8VINC"});
        auto chave = ChaveEstab(estab);
        auto semPis = chave;
        semPis.push_back("");
        if (auto v = vinc.busca(semPis)) vinc.apaga(*v);
        if (auto e = emp.busca(chave)) {
            // Recounts the establishment's BD8VINC rows after the deletion and pads the count to
            // six digits, e.g. 7 gives "000007".
            e->define("NuVinculosEstabelecimento", validacao::ZerosEsquerda(std::to_string(vinc.conta(chave)), 6));
            emp.grava(*e);
        }
        t.confirma();
    }
    banco.fechaTudo();
}

AberturaEstabelecimento JulgaAberturaEstabelecimento(const store::Registro& estab) {
    AberturaEstabelecimento r;
    const std::string& numero = estab["CoCgcCeiEstabelecimento"];
    const std::string classe = validacao::ClassificaInscricao(numero);
    // Any class other than these three gives "1002" at once, and neither the type nor the prefix
    // is checked.
    if (classe != "0050" && classe != "0051" && classe != "0052") {
        r.codigo = "1002";
        return r;
    }
    // A type that is no type at all (empty, "2") fails as well, so a number valid both ways is asked.
    const std::string& tipo = estab["InInscrEstabelecimento"];
    if (validacao::ValidaTipoInscricaoEstabelecimento(tipo) != validacao::kValido ||
        validacao::ValidaInscricaoTipoEstabelecimento(numero, tipo) != validacao::kValido)
        r.tipoReparado = classe == "0051" ? "1" : classe == "0052" ? "3" : "?";
    // The prefix is checked on its own, so "1052" can come together with a repaired type.
    if (validacao::ValidaPrefixo(estab["NuPrefixoEstabelecimento"]) != validacao::kValido) r.codigo = "1052";
    return r;
}

void ReparaTipoInscricao(store::Banco& banco, store::Registro& estab, const std::string& tipo) {
    {
        store::Tabela emp = banco.abre("BD8EMP");
        // If the row is not found, only the caller's copy gets the new type.
        if (auto e = emp.busca(ChaveEstab(estab))) {
            e->define("InInscrEstabelecimento", tipo);
            emp.grava(*e);
        }
    }
    banco.fechaTudo();
    estab.define("InInscrEstabelecimento", tipo);
}

} // namespace tevora::entrada
