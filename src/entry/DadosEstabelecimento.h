#pragma once
// The store's side of the establishment screen: saving the row with what saving implies for its
// bonds, the comparison with the other prefixes of the same inscription, and the marker of an
// entry in progress. Each routine lets go of the tables it attached when it ends, so that the
// screen holds none while the user is keying.

#include "store/Banco.h"
#include "store/Registro.h"
#include "validation/Geral.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::entrada {

// Base year, inscription (14 characters) and prefix: the key of an establishment.
struct ChaveEstab {
    std::string anBase, inscricao, prefixo;
    std::vector<std::string> chave() const { return {anBase, inscricao, prefixo}; }
};

ChaveEstab ChaveDe(const store::Registro& emp);

// The establishment's row in BD8EMP.
std::optional<store::Registro> LeEstabelecimento(store::Banco& banco, const ChaveEstab& c);
// Bonds of the establishment, counted on BD8VINC's index.
std::int64_t QuantosVinculos(store::Banco& banco, const ChaveEstab& c);
// Any establishment in the store, of any year: a cancelled new one leaves the user in the browser.
bool HaEstabelecimentos(store::Banco& banco);

// What a save does beside posting the row.
struct OpcoesGravacao {
    // Declared without employees and the user agreed to drop the bonds keyed before.
    bool apagaVinculos = false;
    // `CoCgcVinculado` as the screen loaded it: the bonds follow a change.
    std::string ceiVinculadoCarregado;
};

// Posts the edited row (found by its key) in one transaction: the bonds dropped when asked, the
// bond and foreigner counts taken from BD8VINC, the marker of an entry in progress kept, the
// bonds' linked CEI rewritten when it changed. A failure leaves both tables as they were.
void GravaEstabelecimento(store::Banco& banco, store::Registro& emp, const OpcoesGravacao& opcoes);

// Sets `InOpcaoAberta` of the establishment ("0" while its screen is open, "" when it closes).
// False when there is no such row.
bool MarcaOpcaoAberta(store::Banco& banco, const ChaveEstab& c, std::string_view valor);

// Removes a row created for a new establishment whose entry the user gave up.
void ExcluiEstabelecimentoNovo(store::Banco& banco, const ChaveEstab& c);

// The warnings when other prefixes of the same inscription (same type and linked CEI) carry
// another company name, legal nature or activity: each kind at most once, in that priority per
// row. Nothing while the inscription has only one such combination of values.
std::vector<std::string> AvisosEntrePrefixos(store::Banco& banco, const ChaveEstab& c, std::string_view tipo,
                                             std::string_view ceiVinculado14, std::string_view razao,
                                             std::string_view natureza, std::string_view cnae);

// A stored zero-filled number as the screen shows it: no leading zeros, empty for zero.
std::string NumeroSemZeros(std::string_view valor);

// True when the closure is dated in the year after the base year: the declaration is anticipated.
bool EncerramentoAntecipado(std::string_view indicador, std::string_view data, std::string_view anBase);

} // namespace tevora::entrada
