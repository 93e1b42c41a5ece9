#include "validation/Sindical.h"

#include "validation/Digitos.h"

namespace tevora::validacao {

namespace {

// Step 5 of the union check: a head office is accepted when its CNPJ check digits hold.
Codigo cnpjMatriz(std::string_view c) {
    if (DigitoCnpj(c)) return kValido;
    return DigitoCei(c) ? "0052" : "0059";
}

Codigo filial(EspecieSindical especie, std::string_view c) {
    switch (especie) {
    case EspecieSindical::Associativa: return "3684";
    case EspecieSindical::Assistencial: return "3690";
    case EspecieSindical::Confederativa: return "3692";
    case EspecieSindical::Sindical: break;
    }
    return c == kCnpjSindicalEspecial ? kValido : "0059";
}

} // namespace

Codigo ValidaCnpjSindical(std::string_view cnpj, EspecieSindical especie, NivelSindical nivel,
                          std::string_view inscricaoPropria, bool analise, bool aceitaVazio) {
    std::string_view c = Aparado(cnpj);
    if (c.empty()) return analise ? "0030" : aceitaVazio ? kValido : "3746";
    if (!NumericoValido(c, 14)) return ValidaNumerico(c, 14);
    if (SoZeros(c)) return aceitaVazio ? kValido : "3746";
    if (c == Aparado(inscricaoPropria)) return nivel == NivelSindical::Estabelecimento ? "3742" : "3743";
    if (c == "00000000000191" || c == "00360305000104") return "3741";
    if (c.substr(8, 4) != "0001") return filial(especie, c);
    return cnpjMatriz(c);
}

Codigo ValidaCnpjCentralizador(std::string_view cnpj, std::string_view inscricao, bool aceitaVazio) {
    std::string_view c = Aparado(cnpj), i = Aparado(inscricao);
    if (c.empty()) return aceitaVazio ? kValido : "3746";
    if (!NumericoValido(c, 14)) return ValidaNumerico(c, 14);
    if (SoZeros(c)) return aceitaVazio ? kValido : "3746";
    if (c == i) return "3742";
    if (c.substr(0, 8) != i.substr(0, 8)) return "3740";
    return DigitoCnpj(c) ? kValido : "0059";
}

Codigo ValidaSindicatoEmpregador(std::string_view cnpj, const store::Referencias& refs) {
    std::string_view c = Aparado(cnpj);
    if (VazioOuZeros(c) || c == kCnpjSindicalEspecial) return kValido;
    return refs.existe("tbEmpreg", c) ? kValido : "3688";
}

Codigo ValidaSindicatoTrabalhadores(std::string_view cnpj, const store::Referencias& refs) {
    return ValidaSindicatoTrabalhadores(cnpj, refs.tabela("tbTrab"));
}

Codigo ValidaSindicatoTrabalhadores(std::string_view cnpj, const store::TabelaReferencia& sindicatos) {
    std::string_view c = Aparado(cnpj);
    if (VazioOuZeros(c) || c == kCnpjSindicalEspecial) return kValido;
    return sindicatos.existe(c) ? kValido : "3689";
}

Codigo ValidaValorContribuicao(std::string_view valor, int largura, bool analise) {
    std::string_view v = Aparado(valor);
    if (v.empty()) return analise ? "0030" : "3648";
    return ValidaNumerico(v, largura);
}

Codigo ValidaValorSemCnpj(std::string_view cnpj, std::string_view valor) {
    return Presente(valor) && VazioOuZeros(cnpj) ? "3744" : kValido;
}

} // namespace tevora::validacao
