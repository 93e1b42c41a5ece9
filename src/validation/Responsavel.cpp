#include "validation/Responsavel.h"

#include "validation/Datas.h"
#include "validation/Inscricoes.h"
#include "validation/Textos.h"

namespace tevora::validacao {

namespace {

bool aceita(const Codigo& c) { return c == "0049" || c == "0051" || c == "0052" || c == "0056"; }

} // namespace

CodigoTexto ValidaNomeContato(std::string_view nome) {
    std::string t = Apara(nome);
    if (t.empty()) return {"3717", t};
    if (QuatroIguais(t)) return {"3100", t};
    if (ContaPalavras(t) == 1) return {"3716", t};
    return {ValidaNome(t), t};
}

Codigo ValidaIdadeResponsavel(std::string_view nascimento, int anoBase) {
    std::string ano = Trecho(Apara(nascimento), 5, 4);
    if (!TodosDigitos(ano) || SoZeros(ano)) return kValido;
    return anoBase - Numero(ano) > 17 ? kValido : "0179";
}

Codigo ValidaRetificacao(bool retificacao, std::string_view data, int anoBase) {
    std::string d = Apara(data);
    if (!NumericoValido(d, 8)) return ValidaNumerico(d, 8);
    if (!retificacao) return SoZeros(d) ? kValido : "0411";
    if (SoZeros(d)) return "0410";
    if (!DataValida(d)) return "0412";
    long long n = AAAAMMDD(d);
    if (n < (anoBase + 1) * 10000LL + 101) return "0410";
    if (n > (anoBase + 1) * 10000LL + 1231) return "0413";
    return kValido;
}

Codigo ValidaDataGeracao(std::string_view data, int anoBase) {
    std::string d = Apara(data);
    if (!NumericoValido(d, 8)) return ValidaNumerico(d, 8);
    if (SoZeros(d)) return "0420";
    if (!DataValida(d)) return "0421";
    long long n = AAAAMMDD(d);
    if (n < (anoBase + 1) * 10000LL + 101) return "0420";
    if (n > (anoBase + 1) * 10000LL + 1231) return "0423";
    return kValido;
}

Codigo ValidaCrea(std::string_view crea, bool retificacao) {
    std::string c = Apara(crea);
    if (!retificacao) {
        // A first declaration replaces none: an empty number is simply absent.
        if (c.empty() || c == "000000000000") return kValido;
        return "3735";
    }
    if (c.empty()) return "3739";
    if (c == "000000000000") return "3734";
    if (c.size() != 12 || !TodosDigitos(c)) return "0040";
    if (c[0] < '1' || c[1] != '9') return "3734";
    if (!NaoRepetido(c)) return "3734";
    return kValido;
}

Codigo ValidaCpfContraInscricao(std::string_view inscricao, std::string_view cpf, std::string_view tipo) {
    std::string i = Apara(inscricao);
    if (i.size() > 11) i = Trecho(i, 4, 11);
    if (Apara(tipo) != "4") return kValido;
    return i == Apara(cpf) ? kValido : "0210";
}

Codigo ValidaInscricaoResponsavel(std::string_view inscricao, std::string_view tipo) {
    bool cpf = Apara(tipo) == "4";
    Codigo primeiro = ClassificaInscricaoQualquer(inscricao, cpf);
    if (aceita(primeiro)) return kValido;
    return aceita(ClassificaInscricaoQualquer(inscricao, !cpf)) ? kValido : primeiro;
}

AvaliacaoInscricao AvaliaInscricaoResponsavel(std::string_view digitado, std::string_view tipoEscolhido) {
    std::string d = Apara(digitado);
    size_t l = d.size();
    AvaliacaoInscricao r;
    r.valor = ZerosEsquerda(d, 14);
    Codigo c = ClassificaInscricaoQualquer(r.valor, l == 11);
    if (c == "0051") {
        r.codigo = l == 14 ? kValido : "1003";
        r.especie = "CNPJ";
        r.mascara = kMascaraCnpj;
    } else if (c == "0052") {
        r.codigo = l == 12 ? kValido : "1004";
        r.especie = "CEI";
        r.mascara = kMascaraCei;
    } else if (c == "0056") {
        r.codigo = l == 11 ? kValido : "3509";
        r.especie = "CPF";
        r.mascara = kMascaraCpf;
    } else if (c == "0049") {
        r.codigo = kValido;
        std::string t = Apara(tipoEscolhido);
        r.especie = t == "3" ? "CEI" : t == "4" ? "CPF" : "CNPJ";
        r.mascara = t == "3" ? kMascaraCei : t == "4" ? kMascaraCpf : kMascaraCnpj;
    } else {
        r.codigo = c;
        return r;
    }
    if (r.codigo == kValido && l == 11) {
        Codigo tipo = ValidaInscricaoTipoResponsavel(r.valor.substr(3), tipoEscolhido);
        if (tipo != kValido) {
            r.codigo = tipo;
            r.voltaAoTipo = true;
        }
    }
    return r;
}

} // namespace tevora::validacao
