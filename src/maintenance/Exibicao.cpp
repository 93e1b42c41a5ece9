/*
 * Turns a BD8EMP row into the texts the establishment deletion dialog shows, deciding CNPJ or CEI
 * from the inscription's classification and the stored type.
 */
#include "maintenance/Exibicao.h"

#include "validation/Formatos.h"
#include "validation/Geral.h"
#include "validation/Inscricoes.h"

namespace tevora::manutencao {

using namespace validacao;

ExibicaoEstabelecimento ExibeEstabelecimento(const store::Registro& r, int anoBase) {
    ExibicaoEstabelecimento e;
    const std::string& insc = r["CoCgcCeiEstabelecimento"];
    Codigo especie = ClassificaInscricao(insc);
    // CNPJ when the number is valid only as a CNPJ, or when it is valid both ways and the stored
    // type is "1". Every other case shows as a CEI.
    bool cnpj = especie == "0051" || (especie != "0052" && r["InInscrEstabelecimento"] == "1");
    e.inscricao = cnpj ? FormataInscricao(insc, "1") : FormataInscricao(insc, "3");
    e.tipo = cnpj ? "CNPJ" : "CEI";
    e.prefixo = r["NuPrefixoEstabelecimento"];
    const std::string& vinculado = r["CoCgcVinculado"];
    // A non-digit value is shown as stored. All zeros gives a blank. Any other value is padded to
    // 14 digits and formatted as a CEI.
    if (!SoDigitos(vinculado))
        e.ceiVinculado = vinculado;
    else if (Numero(vinculado) != 0)
        e.ceiVinculado = FormataInscricao(ZerosEsquerda(vinculado, 14), "3");
    e.total = TiraZerosEsquerda(r["NuVinculosEstabelecimento"]);
    if (e.total.empty() || Numero(e.total) == 0) e.total.clear();
    e.usoEmpresa = r["TxUsoEstabelecimento"];
    e.razaoSocial = r["NoRazaoEstabelecimento"];
    e.tipoDeclaracao = r["InKivoNegEstabelecimento"] == "1" ? "KIVO sem empregados" : "KIVO com empregados";
    // Only a row of the following year gets its own year. Every other row is labelled with
    // `anoBase`.
    if (r["AnBase"] == std::to_string(anoBase + 1))
        e.ano = "Declaração " + std::to_string(anoBase + 1);
    else
        e.ano = "Declaração Ano " + std::to_string(anoBase);
    return e;
}

} // namespace tevora::manutencao
