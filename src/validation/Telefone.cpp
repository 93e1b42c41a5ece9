#include "validation/Telefone.h"

#include <map>
#include <set>

namespace tevora::validacao {

namespace {

std::set<int> intervalo(int de, int ate) {
    std::set<int> r;
    for (int i = de; i <= ate; ++i) r.insert(i);
    return r;
}

const std::map<int, std::set<int>>& dddsPorEstado() {
    static const std::map<int, std::set<int>> ddds = {{11, {69}},
                                                      {12, {68}},
                                                      {13, {92, 97}},
                                                      {14, {95}},
                                                      {15, {91, 93, 94}},
                                                      {16, {96}},
                                                      {17, {63}},
                                                      {21, {98, 99}},
                                                      {22, {86, 89}},
                                                      {23, {85, 88}},
                                                      {24, {84}},
                                                      {25, {83}},
                                                      {26, {81, 87}},
                                                      {27, {82}},
                                                      {28, {79}},
                                                      {29, {71, 73, 74, 75, 77}},
                                                      {31, {31, 32, 33, 34, 35, 37, 38}},
                                                      {32, {27, 28}},
                                                      {33, {21, 22, 24}},
                                                      {35, intervalo(11, 19)},
                                                      {41, intervalo(41, 46)},
                                                      {42, intervalo(47, 49)},
                                                      {43, {51, 53, 54, 55}},
                                                      {50, {67}},
                                                      {51, {65, 66}},
                                                      {52, {61, 62, 64}},
                                                      {53, {61}}};
    return ddds;
}

} // namespace

Codigo ValidaDdd(std::string_view ddd) {
    std::string t = Apara(ddd);
    if (t.empty() || SoZeros(t)) return "3674";
    return TodosDigitos(t) ? kValido : "3674";
}

Codigo ValidaTelefone(std::string_view telefone) {
    std::string t = Apara(telefone);
    if (t.empty()) return "3674";
    if (t.size() != 8) return "3101";
    if (SoZeros(t)) return "3674";
    return TodosDigitos(t) ? kValido : "3674";
}

Codigo ValidaDddTelefone(std::string_view ddd, std::string_view telefone) {
    bool temDdd = Presente(ddd), temTelefone = Presente(telefone);
    if (temDdd != temTelefone) return "3101";
    return temDdd ? kValido : "3102";
}

Codigo ValidaDddUf(std::string_view ddd, std::string_view coUf) {
    std::string d = Apara(ddd), uf = Apara(coUf);
    if (VazioOuZeros(d) || !TodosDigitos(d) || VazioOuZeros(uf) || !TodosDigitos(uf)) return kValido;
    auto it = dddsPorEstado().find(static_cast<int>(Numero(uf)));
    if (it == dddsPorEstado().end()) return kValido;
    return it->second.count(static_cast<int>(Numero(d))) ? kValido : "0402";
}

} // namespace tevora::validacao
