#include "validation/Empregado.h"

#include "validation/Endereco.h"
#include "validation/Textos.h"

#include <algorithm>

namespace tevora::validacao {

namespace {

// Trimmed; empty or zeros give `vazio`; `largura` digits; absent from `tabela` gives `ausente`.
Codigo codigoDeTabela(std::string_view valor, int largura, const char* vazio, const store::TabelaReferencia& tabela,
                      const char* ausente) {
    std::string_view t = Aparado(valor);
    if (t.empty() || SoZeros(t)) return vazio;
    if (!NumericoValido(t, largura)) return ValidaNumerico(t, largura);
    return tabela.existe(t) ? kValido : ausente;
}

std::string primeiraPalavra(const std::string& s) { return s.substr(0, s.find(' ')); }

Codigo dataCompleta(std::string_view data, const char* vazio, int depoisDe, const char* invalida) {
    std::string_view t = Aparado(data);
    if (t.empty() || SoZeros(t)) return vazio;
    if (!NumericoValido(t, 8)) return ValidaNumerico(t, 8);
    return DataValida(t) && Numero(t.substr(4)) > depoisDe ? kValido : invalida;
}

// DDMM of the base year: 4 digits, zeros pass, otherwise a calendar date.
Codigo dataDoAno(std::string_view t, int anoBase, const char* invalida) {
    if (!NumericoValido(t, 4)) return ValidaNumerico(t, 4);
    if (SoZeros(t)) return kValido;
    return DataValida(std::string(t) + std::to_string(anoBase)) ? kValido : invalida;
}

} // namespace

PisNomesFixos CarregaPisNomesFixos(const store::Referencias& refs, std::string_view tabela) {
    PisNomesFixos r;
    for (const store::LinhaReferencia* l : refs.linhas(tabela))
        if (l->valores.size() >= 2) r.push_back({(*l)[0], (*l)[1]});
    return r;
}

CodigoTexto ValidaNomeEmpregado(std::string_view nome, std::string_view pis, const store::Referencias& refs,
                                const PisNomesFixos& fixos) {
    return ValidaNomeEmpregado(nome, pis, refs.tabela("PISINDEV"), fixos);
}

CodigoTexto ValidaNomeEmpregado(std::string_view nome, std::string_view pis,
                                const store::TabelaReferencia& pisIndevidos, const PisNomesFixos& fixos) {
    std::string t = Apara(nome);
    if (t.empty()) return {"0160", t};
    if (QuatroIguais(t)) return {"3100", t};
    if (ContaPalavras(t) == 1) return {"0161", t};
    Codigo c = ValidaNome(t);
    if (c != kValido) return {c, t};
    std::string_view p = Aparado(pis);
    std::string maiusculo = Maiusculas(t);
    if (const store::LinhaReferencia* conhecido = pisIndevidos.busca(p)) {
        std::string registrado = Maiusculas(Apara((*conhecido)[1]));
        bool ambosCompostos = t.find(' ') != std::string::npos && registrado.find(' ') != std::string::npos;
        if (ambosCompostos && primeiraPalavra(maiusculo) != primeiraPalavra(registrado)) return {"3647", t};
        return {kValido, t};
    }
    auto fixo = std::find_if(fixos.begin(), fixos.end(), [&](const PisNomeFixo& f) { return f.pis == p; });
    if (fixo != fixos.end() && maiusculo != fixo->nome) return {"3647", t};
    return {kValido, t};
}

Codigo ValidaNascimento(std::string_view data) { return dataCompleta(data, "0170", 1900, "0175"); }

Codigo ValidaNacionalidade(std::string_view codigo, const store::Referencias& refs) {
    return ValidaNacionalidade(codigo, refs.tabela("TB8NACIO"));
}

Codigo ValidaNacionalidade(std::string_view codigo, const store::TabelaReferencia& tabela) {
    return codigoDeTabela(codigo, 2, "0180", tabela, "0181");
}

Codigo ValidaAnoChegada(std::string_view ano) { return ValidaNumerico(ano, 4); }

Codigo ValidaSexo(std::string_view sexo) {
    std::string_view t = Aparado(sexo);
    return t == "1" || t == "2" ? kValido : "3524";
}

Codigo ValidaRaca(std::string_view codigo, const store::Referencias& refs) {
    return ValidaRaca(codigo, refs.tabela("TB8RACA"));
}

Codigo ValidaRaca(std::string_view codigo, const store::TabelaReferencia& tabela) {
    std::string_view t = Aparado(codigo);
    if (t.empty()) return "0480";
    return tabela.existe(t) ? kValido : "0481";
}

Codigo ValidaIndicadorUmDois(std::string_view indicador) {
    std::string_view t = Aparado(indicador);
    return t == "1" || t == "2" ? kValido : "0001";
}

Codigo ValidaDeficiencia(std::string_view codigo, std::string_view indicador, bool analise,
                         const store::Referencias& refs) {
    std::string_view c = Aparado(codigo), i = Aparado(indicador);
    if (analise) {
        if (!TodosDigitos(c) || Numero(c) >= 7) return "3701";
        if (c == "0" && i == "1") return "3701";
        if (c != "0" && i == "2") return "3701";
        return kValido;
    }
    if (i.empty()) return "3701";
    if (c.empty() && i == "1") return "3701";
    if (!c.empty() && c != "0" && i == "2") return "3701";
    if (i == "1" && !refs.existe("tbDefi", c)) return "3701";
    return kValido;
}

Codigo ValidaInstrucao(std::string_view codigo, const store::Referencias& refs) {
    return ValidaInstrucao(codigo, refs.tabela("TB8INSTR"));
}

Codigo ValidaInstrucao(std::string_view codigo, const store::TabelaReferencia& tabela) {
    return codigoDeTabela(codigo, 2, "0200", tabela, "0201");
}

Codigo ValidaNumeroCtps(std::string_view numero) { return SoDigitos(numero) ? kValido : "0212"; }

Codigo ValidaSerieCtps(std::string_view serie) { return TextoValido(serie) ? kValido : "0020"; }

Codigo ValidaAdmissao(std::string_view data) { return dataCompleta(data, "0392", 1910, "0390"); }

Codigo ValidaTipoAdmissao(std::string_view codigo, const store::Referencias& refs) {
    return ValidaTipoAdmissao(codigo, refs.tabela("TB8TPADM"));
}

Codigo ValidaTipoAdmissao(std::string_view codigo, const store::TabelaReferencia& tabela) {
    return codigoDeTabela(codigo, 1, "0221", tabela, "0220");
}

Codigo ValidaSalarioContratual(std::string_view valor) { return ValidaNumerico(valor, 9); }

Codigo ValidaTipoSalario(std::string_view codigo, const store::Referencias& refs) {
    return ValidaTipoSalario(codigo, refs.tabela("TB8TPSAL"));
}

Codigo ValidaTipoSalario(std::string_view codigo, const store::TabelaReferencia& tabela) {
    return codigoDeTabela(codigo, 1, "0241", tabela, "0240");
}

Codigo ValidaHorasSemanais(std::string_view horas) {
    std::string_view t = Aparado(horas);
    if (t.empty()) return "0251";
    if (!NumericoValido(t, 2)) return ValidaNumerico(t, 2);
    if (SoZeros(t)) return "0251";
    return Numero(t) > 44 ? "0250" : kValido;
}

Codigo ValidaCbo(std::string_view cbo, const store::Referencias& refs) { return ValidaCbo(cbo, refs.tabela("TB8CBO")); }

Codigo ValidaCbo(std::string_view cbo, const store::TabelaReferencia& ocupacoes) {
    static constexpr std::string_view eletivos[] = {"111105", "111110", "111230", "111235",
                                                    "111240", "111245", "111250", "111255"};
    static constexpr std::string_view extintos[] = {"514210", "514220", "516135", "991415", "991410",
                                                    "991405", "223620", "223615", "842305"};
    std::string_view t = Aparado(cbo);
    if (t.empty()) return "0261";
    if (t.size() != 6) return "0030";
    for (std::string_view e : eletivos)
        if (t == e) return "3645";
    for (std::string_view e : extintos)
        if (t == e) return "3747";
    if (!NumericoValido(t, 6)) return ValidaNumerico(t, 6);
    if (SoZeros(t)) return "0261";
    return ocupacoes.existe(t) ? kValido : "0260";
}

Codigo ValidaVinculo(std::string_view codigo, const store::Referencias& refs) {
    return ValidaVinculo(codigo, refs.tabela("TB8VINC"));
}

Codigo ValidaVinculo(std::string_view codigo, const store::TabelaReferencia& tabela) {
    return codigoDeTabela(codigo, 2, "0273", tabela, "0270");
}

Codigo ValidaCausaDesligamento(std::string_view codigo, const store::Referencias& refs) {
    return ValidaCausaDesligamento(codigo, refs.tabela("TB8DESL"));
}

Codigo ValidaCausaDesligamento(std::string_view codigo, const store::TabelaReferencia& tabela) {
    std::string_view t = Aparado(codigo);
    if (t.empty()) return "0280";
    Codigo c = ValidaNumericoCurto(t, 2);
    if (c != kValido) return c;
    if (SoZeros(t)) return kValido;
    return tabela.existe(t) ? kValido : "0280";
}

Codigo ValidaDataDesligamento(std::string_view ddmm, int anoBase) {
    std::string_view t = Aparado(ddmm);
    if (t.empty()) return "0292";
    return dataDoAno(t, anoBase, "0292");
}

Codigo ValidaAvisoPrevio(std::string_view valor) {
    if (Vazio(valor)) return "0335";
    return ValidaNumerico(valor, 9);
}

Codigo ValidaMotivoAfastamento(std::string_view motivo) {
    std::string_view t = Aparado(motivo);
    if (!NumericoValido(t, 2)) return ValidaNumerico(t, 2);
    if (SoZeros(t)) return kValido;
    static const char* motivos[] = {"10", "20", "30", "40", "50", "60", "70"};
    for (const char* m : motivos)
        if (t == m) return kValido;
    return "3629";
}

Codigo ValidaDataAfastamento(std::string_view ddmm, int anoBase) { return dataDoAno(Aparado(ddmm), anoBase, "3630"); }

Codigo ValidaDiasAfastamento(std::string_view dias, std::string_view primeiroMotivo) {
    std::string_view t = Aparado(dias);
    if (!NumericoValido(t, 3)) return ValidaNumerico(t, 3);
    if (SoZeros(t)) return kValido;
    if (Numero(t) >= 366) return "3640";
    return VazioOuZeros(primeiroMotivo) ? "3753" : kValido;
}

Codigo ValidaMunicipioTrabalhoEmpregado(std::string_view codigo, bool analise, const store::Referencias& refs) {
    return ValidaMunicipioTrabalhoEmpregado(codigo, analise, refs.tabela("TB8MUNIC"));
}

Codigo ValidaMunicipioTrabalhoEmpregado(std::string_view codigo, bool analise,
                                        const store::TabelaReferencia& municipios) {
    std::string_view t = Aparado(codigo);
    if (t.empty()) return analise ? "0030" : kValido;
    if (t == "0000000") return kValido;
    return ValidaMunicipioTrabalho(t, municipios);
}

} // namespace tevora::validacao
