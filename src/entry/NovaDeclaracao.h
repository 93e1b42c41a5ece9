#pragma once
// The store's side of starting a declaration: the 14-character inscription, the search for the
// same inscription already declared, the copy from another prefix and the values a new
// establishment row is stored with.

#include "store/Banco.h"
#include "store/Registro.h"

#include <optional>
#include <string>
#include <string_view>

namespace tevora::entrada {

// The stored form of a keyed inscription or linked CEI: trimmed, "0" in front to 14 characters.
std::string Inscricao14(std::string_view numero);

// What an inscription and prefix keyed for a new declaration meet in BD8EMP.
struct Duplicidade {
    // The same base year, inscription and prefix: "1000" (same type), "1009" (other type, the
    // number valid both ways), "" (other type otherwise: refused without a message). Empty
    // optional: no such row.
    std::optional<std::string> mesmaChave;
    // The first row of the base year and inscription under another prefix, when there is one.
    std::optional<store::Registro> outroPrefixo;
};

Duplicidade ProcuraDuplicidade(store::Banco& banco, std::string_view anoBase, std::string_view inscricao14,
                               std::string_view prefixo, std::string_view tipo);

// The copy from the same inscription under another prefix: everything the establishment
// screen would key again (`tudo`), or only the company name, activity and legal nature.
void CopiaDeOutroPrefixo(store::Registro& novo, const store::Registro& existente, bool tudo);

// The values a new establishment gets when its entry is accepted: every field the user did
// not key, zero-filled or empty as the store keeps them; the row is marked as an entry in
// progress (`InOpcaoAberta` "0") until the establishment screen completes it.
void CompletaNovaDeclaracao(store::Registro& r);

// A blank establishment row of the base year with the values the new-declaration screen starts
// from (declaration with employees, in activity, no linked CEI).
store::Registro NovaLinhaEstabelecimento(store::Banco& banco, std::string_view anoBase);

// Appends the row in one transaction; a failure leaves BD8EMP as it was.
void GravaNovaDeclaracao(store::Banco& banco, store::Registro& r);

} // namespace tevora::entrada
