#pragma once
// The field rules of the responsible party as its editing screens apply them: one rule per field
// when the field is left, and all of them in the order of the recording wizard's "&Avançar >".
// Each names the field the focus goes back to; the municipality's rule also fills the
// municipality name and state of the row.

#include "store/Referencias.h"
#include "store/Registro.h"
#include "validation/Geral.h"
#include "validation/RazaoSocial.h"

namespace tevora::validacao {

enum class CampoResponsavel {
    Tipo,
    Inscricao,
    Nome,
    Logradouro,
    Numero,
    Complemento,
    Bairro,
    Cep,
    Municipio,
    Ddd,
    Telefone,
    Email,
    NomeContato,
    Cpf,
    Nascimento,
};

struct RecusaResponsavel {
    Codigo codigo = kValido;
    CampoResponsavel campo = CampoResponsavel::Tipo;
    // A warning: shown, and the focus goes on.
    bool aviso = false;
    bool aceita() const { return codigo == kValido; }
};

class RegrasResponsavel {
public:
    explicit RegrasResponsavel(const store::Referencias& refs);

    // The rule run when `campo` is left. Blank name, street, complement, CEP, CPF, contact name and
    // birth date pass (they are judged on "&Avançar >"). Trimmed texts are written back to `r`.
    RecusaResponsavel saida(CampoResponsavel campo, store::Registro& r) const;
    // Every rule, in the wizard's order; the first refusal. Warnings are not given here.
    RecusaResponsavel todas(store::Registro& r) const;

private:
    RecusaResponsavel municipio(store::Registro& r, bool comAviso) const;
    RecusaResponsavel regra(CampoResponsavel campo, store::Registro& r, bool naSaida) const;

    const store::Referencias& refs_;
    RaizesProtegidas raizes_;
};

// The row as it is saved: the street number zero-filled to 6, area code and telephone trimmed.
void PreparaResponsavelParaGravar(store::Registro& r);
// The street number as shown: without its leading zeros.
std::string NumeroExibido(std::string_view numero);

} // namespace tevora::validacao
