#include "validation/Vinculo.h"

#include "validation/Datas.h"
#include "validation/Geral.h"

#include <algorithm>
#include <initializer_list>

namespace tevora::validacao {

namespace {

// The codes as views: their lengths are known when built, not measured at every comparison.
bool em(std::string_view vinculo, std::initializer_list<std::string_view> conjunto) {
    std::string_view v = Aparado(vinculo);
    return std::any_of(conjunto.begin(), conjunto.end(), [&](std::string_view c) { return Iguais(v, c); });
}

} // namespace

bool VinculoServidorPublico(std::string_view v) { return em(v, {"30", "31", "35", "95", "96", "97"}); }
bool VinculoAdministracaoPublica(std::string_view v) { return em(v, {"30", "31", "35", "96", "97"}); }
bool VinculoDeCnpj(std::string_view v) {
    return em(v, {"10", "20", "30", "31", "35", "40", "50", "55", "60", "70", "80", "90", "95", "96", "97"});
}
bool VinculoDeCei(std::string_view v) { return em(v, {"15", "25", "55", "65", "75"}); }
bool VinculoExigeCpf(std::string_view v) {
    return em(v, {"10", "15", "30", "31", "35", "40", "50", "60", "65", "80", "90", "95", "96", "97"});
}

int AnoReferencia(int anoBase, std::string_view inEncerramento, std::string_view daEncerramento) {
    if (Aparado(inEncerramento) != "1" || !DataCompleta(daEncerramento)) return anoBase;
    return AnoDe(daEncerramento) != anoBase ? anoBase + 1 : anoBase;
}

long long SalarioMinimo(int mes) { return mes == 1 ? 41500 : 46500; }

} // namespace tevora::validacao
