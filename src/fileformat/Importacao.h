#pragma once
// Import of the establishments and bonds a structure analysis left in the work tables (te8Emp,
// te8Vinc) into the declaration store of the program's base year, with its report in te8Imp.
//
// A file of the base year brings everything it holds. A file of the previous year brings
// registration data only: its yearly figures arrive zeroed from the analysis, bonds dismissed
// in that year stay behind, and the rows are stored under the base year as the start of the new
// declaration. A whole run is one transaction: a failure or a cancel leaves the store as it was.

#include "base/Interacao.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevora::store {
class Banco;
}

namespace tevora::fileformat {

// Import codes of te8Imp (message catalogue keys).
inline constexpr const char* kImpJaDeclaradoSemEmpregados = "1501";
inline constexpr const char* kImpSubstituido = "1502";
inline constexpr const char* kImpDesligadosDeixados = "1504";
inline constexpr const char* kImpNovoPrefixo = "1505";
// No establishment chosen.
inline constexpr const char* kImpNenhumEscolhido = "1301";

// The first prefix tried when an inscription and prefix of the file meet another linked CEI.
inline constexpr const char* kPrimeiroPrefixoLivre = "G0";

// The prefix after `prefixo`: the second character runs 0–9, then A–Z; after Z it returns to 0
// and the first character advances the same way (after Z comes 0, so "ZZ" is followed by "00").
std::string SucessorPrefixo(std::string_view prefixo);

// True when the file's trailer counts more bonds than one import may bring (the file must be
// split first). A file whose trailer cannot be read passes: the structure analysis judges it.
bool ExcedeLimiteImportacao(const std::filesystem::path& arquivo);

// An establishment of te8Emp: inscription (14 characters) and prefix, as the analysis stored them.
struct EstabelecimentoArquivo {
    std::string inscricao, prefixo;
    bool operator==(const EstabelecimentoArquivo&) const = default;
};

// A line of the choice of establishments: a te8Emp row of the file's year.
struct LinhaEscolha {
    std::string inscricao, prefixo, razaoSocial, tipoInscricao, vinculos;
};

// The te8Emp rows of `anoArquivo`, in the work table's key order.
std::vector<LinhaEscolha> EstabelecimentosDoArquivo(store::Banco& banco, std::string_view anoArquivo);

// The line of the choice list: the inscription in its display form blank-filled to 18 characters,
// two blanks, the prefix, two blanks, the company name blank-filled to 30, two blanks, the count.
std::string TextoLinhaEscolha(const LinhaEscolha& linha);
// Only an establishment whose prefix has its two characters can be imported.
bool PrefixoImportavel(const LinhaEscolha& linha);
// The choice page's status line for a file of `anoArquivo`.
std::string TextoSituacaoEscolha(std::string_view anoArquivo, bool retificacao);

struct ModoImportacao {
    std::string anoArquivo; // the file's base year (the program's, or the previous one)
    std::string anoBase;    // the program's base year: the year every imported row takes
    bool anterior() const { return anoArquivo != anoBase; }
};

// One te8Imp row as the run left it.
struct LinhaImportacao {
    std::string inscricao, prefixo, coImp, seq;
    long desligados = 0, duplicados = 0, importados = 0;
};

struct ResultadoImportacao {
    enum class Situacao {
        Concluida,   // te8Imp holds one row per chosen establishment; the store holds what they brought
        SemEscolha,  // nothing chosen (code 1301): nothing done
        Interrompida // the user stopped it: store and te8Imp as they were
    } situacao = Situacao::Concluida;
    std::vector<LinhaImportacao> linhas;
};

// The import's work tables, which hold every employee's personal data of the file: the
// analysis's (te8Emp, te8Vinc, te8Resp, te8Stru) unless `soImportacao`, and te8Imp.
void ApagaTabelasImportacao(store::Banco& banco, bool soImportacao = false);

// The name of the responsible party the analysed file's header carries (te8Resp), when the store
// has none yet (no BD8RESP row, or one without inscription and name); nothing otherwise.
std::optional<std::string> ResponsavelDoArquivoAOferecer(store::Banco& banco);
// Takes the party's fields of the file's header into BD8RESP, keeping the user's own choices of
// the store's row (the notices not to show again).
void TomaResponsavelDoArquivo(store::Banco& banco);

// Imports the chosen establishments of the work tables into BD8EMP and BD8VINC and writes
// te8Imp anew. Progress and the cancel question go through `ui`. Store failures propagate as
// exceptions after the transaction was undone (te8Imp then exists and is empty).
ResultadoImportacao ImportaEstabelecimentos(store::Banco& banco, Interacao& ui, const ModoImportacao& modo,
                                            const std::vector<EstabelecimentoArquivo>& escolhidos);

} // namespace tevora::fileformat
