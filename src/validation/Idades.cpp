#include "validation/Idades.h"

#include "validation/Datas.h"
#include "validation/Vinculo.h"

namespace tevora::validacao {

Codigo ValidaIdadeNaAdmissao(std::string_view nascimento, std::string_view admissao) {
    if (!DataCompleta(nascimento) || !DataCompleta(admissao)) return kValido;
    int idade = AnoDe(admissao) - AnoDe(nascimento);
    if (MesDia(admissao) < MesDia(nascimento)) --idade;
    if (idade < 10) return "0173";
    if (idade <= 13) return "0171";
    return kValido;
}

Codigo ValidaIdadeNoAnoReferencia(std::string_view nascimento, int anoReferencia) {
    if (!DataCompleta(nascimento)) return kValido;
    int ano = AnoDe(nascimento);
    if (ano > anoReferencia) return "0174";
    int idade = anoReferencia - ano;
    if (idade < 10) return "0172";
    if (idade <= 14) return "0176";
    return kValido;
}

Codigo ValidaIdadeAprendiz(std::string_view vinculo, std::string_view nascimento, std::string_view admissao,
                           std::string_view inDeficiente, int anoBase) {
    std::string_view d = Aparado(inDeficiente);
    if (!VinculoAprendiz(Aparado(vinculo)) || !DataCompleta(nascimento) || !DataCompleta(admissao)) return kValido;
    if (d != "2" && !d.empty()) return kValido;
    int idade = anoBase - AnoDe(nascimento);
    if (idade > 24 || idade < 14) return "3502";
    if (AnoDe(admissao) != anoBase) return kValido;
    long long a = AAAAMMDD(admissao);
    return a < Aniversario(nascimento, 14) || a > Aniversario(nascimento, 24) ? "3502" : kValido;
}

Codigo ValidaMenorAlvara(std::string_view alvara, std::string_view nascimento, std::string_view vinculo,
                         std::string_view admissao, int anoBase) {
    if (!DataCompleta(nascimento) || !DataCompleta(admissao)) return kValido;
    bool autorizado = Aparado(alvara) == "1";
    bool aprendiz = VinculoAprendiz(Aparado(vinculo));
    long long a = AAAAMMDD(admissao);
    // The birthdays are compared for every bond: the birth date is read once.
    const int anoNascimento = AnoDe(nascimento);
    const long long mesDiaNascimento = MesDia(nascimento);
    auto aniversario = [&](int anos) { return (anoNascimento + anos) * 10000LL + mesDiaNascimento; };
    int idadeNoAno = anoBase - anoNascimento;
    if (a >= aniversario(14) && a < aniversario(16) && idadeNoAno <= 16) {
        if (!autorizado) return aprendiz ? kValido : "3133";
        return aprendiz ? "3531" : kValido;
    }
    if (a >= aniversario(10) && a < aniversario(14) && idadeNoAno <= 14) {
        if (!autorizado) return "3133";
        return aprendiz ? "3531" : kValido;
    }
    if (a < aniversario(16)) return kValido;
    return autorizado && idadeNoAno >= 16 ? "3531" : kValido;
}

} // namespace tevora::validacao
