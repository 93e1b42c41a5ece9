#pragma once
// Moving chosen bonds of an establishment to another inscription and prefix of the same base
// year: the destination establishment is created for them, the source stays with fewer bonds.

#include "maintenance/Manutencao.h"
#include "store/Banco.h"

#include <string>
#include <string_view>
#include <vector>

namespace tevora::manutencao {

// The source establishment of a line, judged before its bonds are listed: the 14-digit
// inscription and the code of its kind ("0050", "0051", "0052", or "0056" for a CPF given as
// eleven digits; any other code refuses it).
struct InscricaoJulgada {
    Codigo codigo;
    std::string inscricao;
    std::string tipo; // "1" CNPJ, "3" CEI; empty when refused
};

// The source inscription of a list line: eleven digits are a CPF ("000" in front), twelve a CEI
// ("00" in front); the rest is judged as CNPJ or CEI.
InscricaoJulgada JulgaInscricaoOrigem(std::string_view inscricao);
// The source's linked CEI must pass its check: "1311" otherwise.
Codigo JulgaVinculadoOrigem(store::Banco& banco, const ChaveEstabelecimento& origem);

// The destination inscription as the user keys it: twelve digits get "00" in front; a number
// valid both as CNPJ and as CEI takes the type the user answers in the inscription type window.
InscricaoJulgada JulgaInscricaoDestino(std::string_view digitada, Interacao& ui);
// The destination prefix: blank becomes "00"; otherwise the prefix rule decides.
struct PrefixoJulgado {
    Codigo codigo;
    std::string prefixo;
};
PrefixoJulgado JulgaPrefixoDestino(std::string_view digitado);

// "Tipo de Inscrição": "3" for "Matrícula CEI", "1" for the other two or for no answer.
std::string PerguntaTipoInscricao(Interacao& ui);

struct Destino {
    std::string inscricao; // 14 digits
    std::string prefixo;
    std::string tipo; // "1" or "3"
};

// Refused with "1308" when (base year, destination) already holds an establishment (the source
// itself among them). Otherwise creates the destination and moves every bond of each line
// (PIS/PASEP, name and admission date) to it; no other column of a bond changes. Both
// establishments end with the number of bonds they hold. Success is "1309"; `quantidade` is
// the number of bonds moved.
Resultado TransfereVinculos(store::Banco& banco, Interacao& ui, const ChaveEstabelecimento& origem,
                            const std::vector<LinhaVinculo>& linhas, Destino destino);

} // namespace tevora::manutencao
