#pragma once
// Showing a catalogue message: the code is looked up in TB8MSG, whose kind decides the dialog.

#include "base/Interacao.h"
#include "store/Referencias.h"

#include <string>
#include <string_view>

namespace tevora::validacao {

// Shows the TB8MSG text of `codigo` unchanged in the dialog of its kind ("CNF" confirmation with
// Yes and No, "WAR" warning, "INF" information, "ERR" error, each with OK) and returns the
// button pressed. A kind that is none of these shows nothing and gives `Botao::Nenhum`. A code the catalogue lacks (the
// "X" of a too-long field among them) is shown as itself in an error dialog, so the user still learns which rule
// refused the value.
Botao MostraMensagem(Interacao& ui, const store::Referencias& refs, std::string_view codigo);

// A notice (WAR, INF) given without a dialog that waits (Interacao::nota); any other kind is
// shown as MostraMensagem shows it.
void NotaMensagem(Interacao& ui, const store::Referencias& refs, std::string_view codigo);

// The notice for an establishment picked from a list: inscription (formatted for types "1" and
// "3"), prefix and company name on one line, the TB8MSG text of `codigo` on the next, in an
// information dialog with OK.
Botao MostraMensagemEstabelecimento(Interacao& ui, const store::Referencias& refs, std::string_view codigo,
                                    std::string_view inscricao, std::string_view razaoSocial, std::string_view prefixo,
                                    std::string_view tipoInscricao);

// The notice code ("0500".."0504") for a pending `InOpcaoAberta` indicator (0, 1, 3, 4, 5);
// the empty text for any other value.
std::string CodigoOpcaoAberta(std::string_view indicador);

} // namespace tevora::validacao
