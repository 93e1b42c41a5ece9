#include "validation/RazaoSocial.h"

namespace tevora::validacao {

RaizesProtegidas CarregaRaizesProtegidas(const store::Referencias& refs, std::string_view tabela) {
    RaizesProtegidas r;
    for (const store::LinhaReferencia* l : refs.linhas(tabela))
        if (l->valores.size() >= 2) r.push_back({(*l)[0], (*l)[1]});
    return r;
}

CodigoTexto ValidaRazaoSocial(std::string_view nome, std::string_view inscricao, const RaizesProtegidas& raizes) {
    std::string t = Apara(nome);
    if (t.empty()) return {"0110", t};
    Codigo c = ValidaNome(t);
    if (c != kValido) return {c, t};
    std::string maiusculo = Maiusculas(t);
    if (maiusculo == "MATRIZ" || maiusculo == "FILIAL") return {"0111", t};
    std::string raiz = Apara(inscricao).substr(0, 8);
    if (raiz.size() < 8) return {kValido, t};
    for (const RaizProtegida& r : raizes)
        if (r.raiz == raiz && maiusculo.substr(0, r.inicioRazao.size()) != r.inicioRazao) return {"3727", t};
    return {kValido, t};
}

} // namespace tevora::validacao
