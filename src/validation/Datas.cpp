#include "validation/Datas.h"

#include "validation/Geral.h"

namespace tevora::validacao {

namespace {

int parte(std::string_view data, size_t inicio, size_t n) {
    std::string_view t = Aparado(data);
    if (inicio < 1 || inicio > t.size()) return 0;
    t = t.substr(inicio - 1, n);
    if (t.size() != n) return 0;
    // A date's day, month or year is nearly always digits: read here; anything else as `Numero` reads it.
    int v = 0;
    for (char c : t) {
        if (!Digito(c)) return static_cast<int>(Numero(t));
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

int DiaDe(std::string_view data) { return parte(data, 1, 2); }
int MesDe(std::string_view data) { return parte(data, 3, 2); }
int AnoDe(std::string_view data) { return parte(data, 5, 4); }
int MesDia(std::string_view data) { return MesDe(data) * 100 + DiaDe(data); }
long long AAAAMMDD(std::string_view data) { return AnoDe(data) * 10000LL + MesDia(data); }
long long Aniversario(std::string_view data, int anos) { return (AnoDe(data) + anos) * 10000LL + MesDia(data); }

bool DataCompleta(std::string_view data) {
    std::string_view t = Aparado(data);
    return t.size() == 8 && TodosDigitos(t) && !SoZeros(t);
}

} // namespace tevora::validacao
