/*
 * Decides whether a declaration file falls within the 50,000-bond rule by reading its trailer,
 * checks that a file can be read to its end, and drives the partition. ParticionaArquivo first
 * runs the structure analysis into the work tables, applies the trailer rule only after that, and
 * then records the tables again as partition volumes. Each outcome is mapped to a
 * ResultadoParticao situation.
 */
#include "fileformat/Particao.h"

#include "base/ArquivoComum.h"
#include "base/Constantes.h"
#include "fileformat/Analisador.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/FimDeLinha.h"
#include "fileformat/Layout.h"

#include <cctype>
#include <fstream>

namespace tevora::fileformat {

std::optional<long> VinculosDoFechamento(const std::filesystem::path& arquivo) {
    if (MotivoIlegivel(arquivo)) return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return std::nullopt;
    constexpr auto n = static_cast<std::size_t>(kTamanhoRegistro);
    // Two bytes past one record are read so that the line end after the first record can be seen
    // and its width taken.
    std::string registro(n + 2, '\0');
    in.read(registro.data(), static_cast<std::streamsize>(registro.size()));
    FimDeLinha fim = FimDeLinhaDoArquivo(std::string_view(registro.data(), static_cast<std::size_t>(in.gcount())));
    // A short read of a small file sets eof and fail. Both are cleared before rewinding, or the
    // seek and every later read would fail.
    in.clear();
    in.seekg(0);
    // Record by record as the reader steps, the last one unterminated as the reader takes it.
    registro.resize(n + fim.largura);
    std::string fechamento;
    // A short read still counts when it got at least a full record, so a last record with no line
    // end is examined too. Anything shorter ends the loop.
    while (in.read(registro.data(), static_cast<std::streamsize>(registro.size())) ||
           static_cast<std::size_t>(in.gcount()) >= n)
        if (registro[22] == '9') fechamento.assign(registro, 0, n);
    if (fechamento.empty()) return std::nullopt;
    std::string quantos = fechamento.substr(29, 6);
    // All six characters must be digits, so stol cannot throw. Leading zeros are fine: "050000"
    // gives 50000.
    for (char c : quantos)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stol(quantos);
}

std::optional<std::string> RecusaPeloTamanho(const std::filesystem::path& arquivo, bool particao) {
    auto n = VinculosDoFechamento(arquivo);
    if (!n) return std::nullopt;
    // Worked: a trailer count of 49,999 refuses the partition and 50,001 refuses the analyser.
    // With no usable count, neither is refused.
    if (particao && *n < kLimiteVinculos)
        return "Esta declaração não necessita ser particionada. Utilize a função Analisador para validar e "
               "transmitir a declaração.";
    if (!particao && *n > kLimiteVinculos)
        return "Esta declaração possui mais de 50.000 registros. Utilize a função \"Particionar Arquivo\" do menu "
               "Utilitários.";
    return std::nullopt;
}

bool ArquivoLegivel(const std::filesystem::path& arquivo) {
    if (MotivoIlegivel(arquivo)) return false;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return false;
    char bloco[65536];
    // The file is read in 64 KiB chunks until a read comes up short.
    while (in.read(bloco, sizeof bloco)) {
    }
    // Only a stop at end of file counts as readable. An empty file reaches it on the first read
    // and passes.
    return in.eof();
}

ResultadoParticao ParticionaArquivo(const std::filesystem::path& arquivo, store::TdmTevora& dados,
                                    const std::filesystem::path& destino, Interacao& ui, const std::string& data) {
    using S = ResultadoParticao::Situacao;
    if (MotivoIlegivel(arquivo)) return {S::Ilegivel, {}, {}};
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    long t1 = 0, t2 = 0;
    // The analysis fills t1 and t2, which are not used here.
    auto res = analise.Analisa(arquivo, kTextoAnoBase, false, true, t1, t2, dados.banco().pasta(), ui);
    if (res == ResultadoAnalise::Interrompida) return {S::Interrompida, {}, {}};
    // A failed copy during the analysis is reported as an unreadable file.
    if (res == ResultadoAnalise::FalhaCopia) return {S::Ilegivel, {}, {}};
    // The trailer's count is only believed once the structure is known to be sound: a damaged
    // file is told its faults, never that it does not need splitting.
    if (res == ResultadoAnalise::ErroEstrutura) return {S::ErroEstrutura, {}, {}};
    if (auto recusa = RecusaPeloTamanho(arquivo, true)) {
        ui.mostra(TipoDialogo::Informacao, *recusa);
        return {S::NaoPrecisa, {}, {}};
    }

    GravacaoAnalisado p;
    p.retificacao = res == ResultadoAnalise::Retificacao;
    p.crea = analise.CreaDoArquivo();
    p.particao = true;
    p.data = data;
    // Volumes go only to the destination folder, and no removable drives are offered.
    recording::Unidades unidades(destino, {});
    auto g = GravaArquivoAnalisado(dados.banco(), unidades, ui, p);
    // A cancelled recording still reports the volumes that were already written.
    if (g.codigo == recording::ResultadoGravacao::Cancelada) return {S::Interrompida, g.arquivos, {}};
    if (g.codigo != recording::ResultadoGravacao::Sucesso) return {S::FalhaGravacao, g.arquivos, g.motivo};
    return {S::Particionado, g.arquivos, {}};
}

} // namespace tevora::fileformat
