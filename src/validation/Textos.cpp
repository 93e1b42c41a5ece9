#include "validation/Textos.h"

namespace tevora::validacao {

bool QuatroIguais(std::string_view t) {
    for (size_t i = 0; i + 3 < t.size(); ++i)
        if (t[i] != ' ' && t[i] == t[i + 1] && t[i] == t[i + 2] && t[i] == t[i + 3]) return true;
    return false;
}

int ContaPalavras(std::string_view texto) {
    std::string t = Apara(texto);
    int n = 0;
    bool dentro = false;
    for (char c : t) {
        bool separador = c == ' ';
        if (!separador && !dentro) ++n;
        dentro = !separador;
    }
    return n;
}

CodigoTexto ValidaLogradouro(std::string_view logradouro) {
    std::string t = Apara(logradouro);
    if (t.empty()) return {"0120", t};
    if (QuatroIguais(t)) return {"3100", t};
    return {ValidaNome(t), t};
}

Codigo ValidaNumeroEndereco(std::string_view numero) { return ValidaNumerico(numero, 6); }

CodigoTexto ValidaComplemento(std::string_view complemento) {
    std::string t = Apara(complemento);
    if (t.empty()) return {kValido, t};
    if (!TextoValido(t)) return {"0020", t};
    if (QuatroIguais(t)) return {"3100", t};
    return {kValido, t};
}

Codigo ValidaNumeroComComplemento(std::string_view numero, std::string_view complemento) {
    return VazioOuZeros(numero) && Vazio(complemento) ? "0120" : kValido;
}

CodigoTexto ValidaBairro(std::string_view bairro) {
    std::string t = Apara(bairro);
    if (t.empty()) return {kValido, t};
    return {ValidaNome(t), t};
}

Codigo ValidaTextoLivre(std::string_view texto) { return TextoValido(texto) ? kValido : "0020"; }

CodigoTexto ValidaEmail(std::string_view email) {
    std::string t = Apara(email);
    if (t.empty()) return {kValido, t};
    if (!TextoValido(t)) return {"0020", t};
    if (!EmailValido(t)) return {"3627", t};
    return {kValido, t};
}

} // namespace tevora::validacao
