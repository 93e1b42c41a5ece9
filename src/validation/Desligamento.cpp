#include "validation/Desligamento.h"

#include "validation/Datas.h"

namespace tevora::validacao {

namespace {

// A DDMM date given: four digits, not zeros.
bool diaDoAno(std::string_view data) {
    std::string_view t = Aparado(data);
    return t.size() == 4 && TodosDigitos(t) && !SoZeros(t);
}

} // namespace

Codigo ValidaCausaEncerramento(std::string_view inEncerramento, std::string_view anBase, std::string_view causa,
                               int anoBase) {
    bool doAno = Numero(anBase) == anoBase && SoDigitos(anBase);
    return doAno && Aparado(inEncerramento) == "1" && VazioOuZeros(causa) ? "0281" : kValido;
}

Codigo ValidaDataCausaDesligamento(std::string_view data, std::string_view causa) {
    std::string_view d = Aparado(data), c = Aparado(causa);
    if (!TodosDigitos(d) || !TodosDigitos(c)) return kValido;
    if (c == "71" || c == "78" || c == "80") return SoZeros(d) ? kValido : "3512";
    if (!SoZeros(c)) return SoZeros(d) ? "0291" : kValido;
    return SoZeros(d) ? kValido : "0293";
}

Codigo ValidaDesligamentoAposEncerramentoPosterior(int anoReferencia, std::string_view data, int anoBase) {
    return anoReferencia != anoBase && SoZeros(Aparado(data)) ? "0294" : kValido;
}

Codigo ValidaDesligamentoAntesAdmissao(std::string_view desligamento, std::string_view admissao, int anoReferencia) {
    if (!diaDoAno(desligamento) || !DataCompleta(admissao) || AnoDe(admissao) != anoReferencia) return kValido;
    return MesDia(desligamento) < MesDia(admissao) ? "0290" : kValido;
}

Codigo ValidaDesligamentoAposEncerramento(std::string_view desligamento, std::string_view daEncerramento,
                                          int anoReferencia) {
    std::string_view e = Aparado(daEncerramento);
    if (!diaDoAno(desligamento) || !DataValida(e) || AnoDe(e) != anoReferencia) return kValido;
    return MesDia(desligamento) > MesDia(e) ? "3603" : kValido;
}

Codigo ValidaAvisoPrevioCausa(std::string_view valor, std::string_view causa) {
    std::string_view c = Aparado(causa);
    return c != "11" && c != "21" && Presente(valor) ? "0335" : kValido;
}

Codigo ValidaAfastamentoMotivo(std::string_view data, std::string_view motivo, bool inicio) {
    if (Presente(motivo) && VazioOuZeros(data)) return inicio ? "3638" : "3643";
    if (VazioOuZeros(motivo) && Presente(data)) return "3646";
    return kValido;
}

Codigo ValidaAfastamentoAntesAdmissao(std::string_view data, std::string_view admissao, int anoReferencia) {
    if (!diaDoAno(data) || !DataCompleta(admissao) || AnoDe(admissao) != anoReferencia) return kValido;
    return MesDia(data) < MesDia(admissao) ? "3632" : kValido;
}

Codigo ValidaAfastamentoAposDesligamento(std::string_view data, std::string_view desligamento) {
    if (!diaDoAno(data) || !diaDoAno(desligamento)) return kValido;
    return MesDia(data) > MesDia(desligamento) ? "3631" : kValido;
}

Codigo ValidaAfastamentoFimAntesInicio(std::string_view inicio, std::string_view fim) {
    if (!diaDoAno(inicio) || !diaDoAno(fim)) return kValido;
    return MesDia(fim) < MesDia(inicio) ? "3633" : kValido;
}

Codigo ValidaMotivosEmOrdem(std::string_view primeiro, std::string_view segundo, std::string_view terceiro) {
    if (Presente(terceiro) && (!Presente(primeiro) || !Presente(segundo))) return "3749";
    if (Presente(segundo) && !Presente(primeiro)) return "3748";
    return kValido;
}

Codigo ValidaMotivoSemDias(std::string_view primeiro, std::string_view segundo, std::string_view terceiro,
                           std::string_view dias) {
    bool algum = Presente(primeiro) || Presente(segundo) || Presente(terceiro);
    return algum && VazioOuZeros(dias) ? "3644" : kValido;
}

} // namespace tevora::validacao
