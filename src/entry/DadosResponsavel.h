#pragma once
// The responsible party's fields as a screen holds them, and the checks run as each field is
// left and, in order, before the row is stored: each one calls the rules of validation/ and
// writes back the value the screen shows. Shared by every screen that edits BD8RESP.

#include "store/Referencias.h"
#include "store/Registro.h"
#include "validation/Geral.h"
#include "validation/RazaoSocial.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace tevora::entrada {

struct CamposResponsavel {
    std::string tipo;      // InInscrResponsavel: "1", "3", "4" or empty
    std::string inscricao; // the digits as typed (11, 12 or 14)
    std::string nome, logradouro, numero, complemento, bairro, cep, municipio, nomeMunicipio, uf;
    std::string ddd, telefone, email, cpf, nomeResponsavel, nascimento;
    // Set by the inscription check: the stored 14 characters and the display mask of its kind.
    std::string inscricao14, mascaraInscricao;
};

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
    NomeResponsavel,
    Cpf,
    Nascimento,
};

// What a check gives: "0000", a code to show and the field to go back to, or a warning shown
// that lets the user go on (`aviso`).
struct CriticaResponsavel {
    validacao::Codigo codigo = validacao::kValido;
    CampoResponsavel foco = CampoResponsavel::Tipo;
    bool aviso = false;
    bool aceito() const { return codigo == validacao::kValido || aviso; }
};

class RegrasResponsavel {
public:
    RegrasResponsavel(const store::Referencias& refs, int anoBase);

    // The check of one field as it is left. `saindo` skips those that pass a blank field.
    CriticaResponsavel critica(CampoResponsavel campo, CamposResponsavel& c, bool saindo) const;
    // Every check in the order of the responsible screen's Ok button; the first refusal (warnings
    // pass).
    CriticaResponsavel criticaTudo(CamposResponsavel& c) const;
    // The same checks in the order of the recording wizard's "&Avançar >".
    CriticaResponsavel criticaGravacao(CamposResponsavel& c) const;

    // The screen's form of the row, and the row from the screen's values (number zero-filled to
    // 6, telephone trimmed).
    static CamposResponsavel Carrega(const store::Registro& r);
    static void Descarrega(const CamposResponsavel& c, store::Registro& r);

private:
    CriticaResponsavel inscricao(CamposResponsavel& c, bool saindo) const;
    CriticaResponsavel municipio(CamposResponsavel& c, bool saindo) const;
    CriticaResponsavel emOrdem(CamposResponsavel& c, std::initializer_list<CampoResponsavel> ordem) const;

    const store::Referencias& refs_;
    int anoBase_;
    validacao::RaizesProtegidas raizes_;
};

// The display mask of a stored inscription by its type, and the digits shown under it.
struct InscricaoExibida {
    std::string digitos, mascara;
};
InscricaoExibida ExibeInscricaoResponsavel(const std::string& inscricao14, const std::string& tipo);

// The single BD8RESP row (an empty one when the table has none), and its storing.
store::Registro LeResponsavel(store::Banco& banco);
void GravaResponsavel(store::Banco& banco, store::Registro& r);

} // namespace tevora::entrada
