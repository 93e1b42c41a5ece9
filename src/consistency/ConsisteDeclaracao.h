#pragma once
// The consistency run: the responsible party, the chosen establishments and every bond of them
// checked field by field and across rows, each fault written to te8ErrWa as an error (which
// blocks recording) or a warning (which does not).

#include "base/Interacao.h"
#include "store/Banco.h"
#include "store/LinhasGuardadas.h"
#include "store/Referencias.h"

#include <optional>
#include <string>
#include <vector>

namespace tevora::consistencia {

// The ordinal of te8ErrWa rows. It is held by the caller for the life of the program: runs go on
// numbering where the previous one stopped, so rows of two runs never share a number.
class ContadorErroAviso {
public:
    long proximo() { return proximo_++; }
    long atual() const { return proximo_; }

private:
    long proximo_ = 1;
};

// The establishments a caller ticked, by position among those that pass the base-year filter.
struct Selecao {
    std::vector<bool> marcados;
    // Only the establishments and bonds marked `InRetificacao` are examined.
    bool soMarcadosParaRetificacao = false;
    bool marcado(size_t posicao) const { return posicao < marcados.size() && marcados[posicao]; }
};

class ResumosCruzados;

struct ParametrosConsistencia {
    bool copiasDeTrabalho = false;      // te8Resp/te8Emp/te8Vinc instead of the store
    std::optional<Selecao> selecao;     // absent: every establishment
    std::optional<std::string> anoBase; // absent: no filter on `AnBase`
    bool criticaResponsavel = false;
    bool modoAnalise = false; // empty union and municipality fields are faults
    // The bond rows kept aside as the work table was loaded: read instead of the table when they
    // are all there.
    store::LinhasGuardadas* vinculosGuardados = nullptr;
    // What the rules over all bonds need of each bond, noted as the work table was loaded: used
    // (and used up) when every row of the table was noted.
    ResumosCruzados* resumosCruzados = nullptr;
};

// What a run found: no fault, warnings, errors, both, or nothing because the user stopped it.
enum class ResultadoConsistencia { SemFalhas = 0, Avisos = 1, Erros = 2, ErrosEAvisos = 3, Interrompida = 4 };

inline ResultadoConsistencia ResultadoDasFalhas(bool erros, bool avisos) {
    return static_cast<ResultadoConsistencia>((erros ? 2 : 0) + (avisos ? 1 : 0));
}
inline bool TemErros(ResultadoConsistencia r) {
    return r == ResultadoConsistencia::Erros || r == ResultadoConsistencia::ErrosEAvisos;
}
inline bool TemAvisos(ResultadoConsistencia r) {
    return r == ResultadoConsistencia::Avisos || r == ResultadoConsistencia::ErrosEAvisos;
}

inline constexpr int kLimiteErros = 250;
inline constexpr const char* kAvisoLimiteErros =
    "Quantidade de erros excede o valor máximo permitido. Será exibido aproximadamente as 100 primeiras "
    "ocorrências\n\rVisualize/Imprima os erros e após a correção, inicie novamente a análise da declaração.";

// `Interrompida` when the user stopped the run; otherwise whether error and warning rows were
// written. te8ErrWa (in the folder of `banco`) is removed at the start and exists
// afterwards only when a fault was found. The run lets go of the tables it attached when it ends.
ResultadoConsistencia ConsisteDeclaracao(store::Banco& banco, const store::Referencias& refs, Interacao& ui,
                                         ContadorErroAviso& contador, const ParametrosConsistencia& p);

} // namespace tevora::consistencia
