#include "validation/EmpregadoRegras.h"

#include "validation/Datas.h"
#include "validation/Vinculo.h"

namespace tevora::validacao {

namespace {

bool estrangeiro(std::string_view nacionalidade) {
    std::string_view n = Aparado(nacionalidade);
    return TodosDigitos(n) && !SoZeros(n) && n != "10";
}

bool logico(const std::string& v) { return v == "1" || v == "T" || v == "true" || v == "True"; }

} // namespace

Codigo ValidaAdmissaoAposAnoReferencia(std::string_view admissao, int anoReferencia) {
    if (!DataCompleta(admissao)) return kValido;
    return AnoDe(admissao) > anoReferencia ? "0391" : kValido;
}

Codigo ValidaAdmissaoAposEncerramento(std::string_view daEncerramento, std::string_view admissao) {
    if (!DataCompleta(daEncerramento) || !DataCompleta(admissao)) return kValido;
    return AAAAMMDD(admissao) > AAAAMMDD(daEncerramento) ? "0394" : kValido;
}

Codigo ValidaChegadaNacionalidade(std::string_view anoChegada, std::string_view nacionalidade) {
    std::string_view a = Aparado(anoChegada), n = Aparado(nacionalidade);
    if (!TodosDigitos(a) || !TodosDigitos(n) || (SoZeros(a) && SoZeros(n))) return kValido;
    if (n == "10" && a != "0000") return "0190";
    if (n != "10" && a == "0000") return "0191";
    return kValido;
}

Codigo ValidaChegadaAposAnoReferencia(std::string_view anoChegada, int anoReferencia, std::string_view nacionalidade) {
    if (!estrangeiro(nacionalidade) || !SoDigitos(anoChegada)) return kValido;
    return Numero(anoChegada) > anoReferencia ? "0192" : kValido;
}

Codigo ValidaChegadaAntesNascimento(std::string_view anoChegada, std::string_view nascimento,
                                    std::string_view nacionalidade) {
    // An arrival year of zeros means "not informed", which the nationality rule judges.
    if (!estrangeiro(nacionalidade) || !Presente(anoChegada) || !SoDigitos(anoChegada) || !DataCompleta(nascimento))
        return kValido;
    return Numero(anoChegada) < AnoDe(nascimento) ? "0193" : kValido;
}

Codigo ValidaAdmissaoAntesChegada(std::string_view anoChegada, std::string_view admissao,
                                  std::string_view nacionalidade) {
    if (!estrangeiro(nacionalidade) || !Presente(anoChegada) || !SoDigitos(anoChegada) || !DataCompleta(admissao))
        return kValido;
    return AnoDe(admissao) < Numero(anoChegada) ? "0194" : kValido;
}

Codigo ValidaCtpsComVinculo(std::string_view numero, std::string_view /*vinculo*/) {
    std::string_view n = Aparado(numero);
    if (n.empty() || n == "00000000") return kValido;
    return ValidaNumerico(n, 8);
}

Codigo ValidaCtpsComSerie(std::string_view numero, std::string_view serie) {
    std::string_view s = Aparado(serie);
    if (s.size() > 5 && !SoZeros(s)) return "0215";
    if (VazioOuZeros(numero) && Presente(s)) return "3723";
    if (VazioOuZeros(s) && Presente(numero)) return "0214";
    return kValido;
}

Codigo ValidaFormaSerieCtps(std::string_view serie, std::string_view nacionalidade, std::string_view numero) {
    std::string_view s = Aparado(serie), n = Aparado(nacionalidade);
    if (!Presente(numero) || !Presente(s)) return kValido;
    if (n == "10" || n == "20") return TodosDigitos(s) && s.size() <= 5 ? kValido : "0213";
    bool primeiro =
        s.size() == 5 && ((s[0] >= '0' && s[0] <= '9') || (s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
    return primeiro && TodosDigitos(s.substr(1)) ? kValido : "0213";
}

Codigo ValidaCtpsOuCpf(std::string_view numero, std::string_view cpf, std::string_view vinculo,
                       std::string_view desligamento) {
    if (!SoDigitos(vinculo)) return kValido;
    if (VazioOuZeros(numero) && VazioOuZeros(cpf)) return "0340";
    if (Presente(numero) && VazioOuZeros(cpf) && Presente(desligamento)) return "3759";
    return kValido;
}

Codigo ValidaCpfObrigatorio(std::string_view cpf, std::string_view vinculo, std::string_view desligamento,
                            std::string_view alvara) {
    bool exige = VazioOuZeros(cpf) && Aparado(alvara) != "1" && VinculoExigeCpf(vinculo) && VazioOuZeros(desligamento);
    return exige ? "3722" : kValido;
}

TabelaOcupacoes::TabelaOcupacoes(const store::Referencias& refs)
    : tabela(refs.tabela("TB8CBO")), criticaInstrucao(tabela.posicao("InCriticaCbo")),
      criticaLeitura(tabela.posicao("InCriticaAna")) {}

Codigo ValidaOcupacaoInstrucao(std::string_view instrucao, std::string_view cbo, const store::Referencias& refs) {
    return ValidaOcupacaoInstrucao(instrucao, cbo, TabelaOcupacoes(refs));
}

Codigo ValidaOcupacaoInstrucao(std::string_view instrucao, std::string_view cbo, const TabelaOcupacoes& ocupacoes) {
    std::string_view i = Aparado(instrucao), c = Aparado(cbo);
    if (!TodosDigitos(i) || SoZeros(i) || !TodosDigitos(c) || SoZeros(c)) return kValido;
    const store::LinhaReferencia* ocupacao = ocupacoes.tabela.busca(c);
    if (!ocupacao) return kValido;
    auto marcada = [&](int coluna) { return coluna >= 0 && logico((*ocupacao)[static_cast<size_t>(coluna)]); };
    if (marcada(ocupacoes.criticaInstrucao) && i != "09" && i != "10" && i != "11") return "3501";
    if (marcada(ocupacoes.criticaLeitura) && i == "01") return "3635";
    return kValido;
}

Codigo ValidaSalarioTipoVinculo(std::string_view salario, std::string_view tipoSalario, std::string_view vinculo) {
    if (!SoDigitos(salario) || !SoDigitos(vinculo) || SoZeros(Aparado(vinculo))) return kValido;
    if (VinculoServidorPublico(vinculo)) return kValido;
    long long s = Numero(salario);
    if (s == 0) return "0232";
    if (Aparado(tipoSalario) == "1") {
        if (s < SalarioMinimo(2)) return "0230";
        if (s >= 150 * SalarioMinimo(2)) return "0231";
    }
    return kValido;
}

Codigo ValidaSalarioZero(std::string_view vinculo, std::string_view salario) {
    static const char* vinculos[] = {"10", "15", "20", "25", "40", "50", "55", "60", "65", "70", "75", "80", "90"};
    std::string_view v = Aparado(vinculo), s = Aparado(salario);
    bool listado = false;
    for (const char* c : vinculos) listado = listado || v == c;
    return listado && s.size() == 9 && SoZeros(s) ? "0232" : kValido;
}

Codigo ValidaVinculoPis(std::string_view vinculo, std::string_view pis) {
    std::string_view p = Aparado(pis);
    if (p.size() < 3 || !TodosDigitos(p.substr(0, 3))) return kValido;
    long long prefixo = Numero(p.substr(0, 3));
    bool reservado =
        (prefixo >= 109 && prefixo <= 119) || prefixo == 167 || prefixo == 168 || prefixo == 267 || prefixo == 268;
    std::string_view v = Aparado(vinculo);
    return reservado && v != "35" && v != "80" ? "0272" : kValido;
}

Codigo ValidaVinculoTipoEstabelecimento(std::string_view vinculo, std::string_view tipo) {
    std::string_view t = Aparado(tipo);
    if (VazioOuZeros(vinculo) || VazioOuZeros(t)) return kValido;
    if (t == "1") return VinculoDeCnpj(vinculo) ? kValido : "0271";
    if (t == "3") return VinculoDeCei(vinculo) ? kValido : "0271";
    return kValido;
}

Codigo ValidaAdmPublicaPorAtividade(std::string_view vinculo, std::string_view cnae) {
    return ComecaCom(Aparado(cnae), "84") && !VinculoAdministracaoPublica(vinculo) ? "3507" : kValido;
}

Codigo ValidaAdmPublicaPorNatureza(std::string_view vinculo, std::string_view natureza) {
    return ComecaCom(Aparado(natureza), "1") && !VinculoAdministracaoPublica(vinculo) ? "3519" : kValido;
}

} // namespace tevora::validacao
