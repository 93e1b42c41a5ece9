#pragma once
// The store's side of the employee screen: the working year, the bond loaded for alteration or
// started for inclusion, the searches by PIS/PASEP in the base year, the duplicate bond, the
// stored form of the fields, and saving or deleting a bond with its establishment's counts in one
// transaction. Every search seeks the primary index of BD8VINC, one establishment at a time. Each
// routine lets go of the tables it attached when it ends.

#include "entry/Contagens.h"
#include "store/Banco.h"
#include "store/Registro.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevora::entrada {

// The year the bond's dates are judged against: the base year, or the next one when the
// establishment closed on a date of another year.
int AnoTrabalho(const store::Registro& estabelecimento, int anoBase);

// The eleven key values of a bond, in the primary index's order.
std::vector<std::string> ChaveVinculo(const store::Registro& vinculo);

// The bond stored under the key of `vinculo`.
std::optional<store::Registro> LeVinculo(store::Banco& banco, const store::Registro& vinculo);

// A new bond of the establishment: the key columns the establishment gives, every other column
// empty; the screen shows it as it shows a loaded bond.
store::Registro NovoVinculo(store::Banco& banco, const store::Registro& estabelecimento);

// The stored zeros the screen shows blank (codes, dates of leaves, CNPJs, arrival year, work card,
// CPF) made empty, and the small counts in their screen form.
void ZerosEmBranco(store::Registro& vinculo);

// The first bond of the base year with this PIS/PASEP, in any establishment.
std::optional<store::Registro> VinculoDoPis(store::Banco& banco, std::string_view anoBase, std::string_view pis);
// The personal data a bond of the same PIS/PASEP hands to a new one, with their descriptions.
void CopiaDadosPessoais(store::Registro& destino, const store::Registro& origem);

// Another bond of the base year with this PIS/PASEP (not the row `ridProprio`) whose name, birth
// date or CPF differ from these.
bool OutraPessoaComPis(store::Banco& banco, std::string_view anoBase, std::string_view pis, std::string_view nome,
                       std::string_view nascimento, std::string_view cpf, std::int64_t ridProprio);

// Another bond (not the row `ridProprio`) of the same inscription, in any prefix, with the same
// PIS/PASEP, linked CEI, inscription type, admission, dismissal date and CBO; with a PIS/PASEP of
// zeros, also the same name.
bool VinculoDuplicado(store::Banco& banco, const store::Registro& vinculo, std::int64_t ridProprio);

// The stored form of the fields written back on saving: the establishment's key columns, the
// codes, dates, hours and counts left-filled with "0", the indicators' defaults.
void CompletaVinculo(store::Registro& vinculo, const store::Registro& estabelecimento);

enum class Gravacao { Gravado, ChaveDuplicada };

// Appends (rid 0) or posts the bond and writes the recounted counts into the establishment, all
// in one transaction; a duplicate key leaves both tables as they were.
Gravacao GravaVinculo(store::Banco& banco, store::Registro& vinculo, store::Registro& estabelecimento,
                      ContagemVinculos* contagem = nullptr);

// Deletes the bond and writes the recounted counts, in one transaction.
ContagemVinculos ExcluiVinculo(store::Banco& banco, const store::Registro& vinculo, store::Registro& estabelecimento);

} // namespace tevora::entrada
