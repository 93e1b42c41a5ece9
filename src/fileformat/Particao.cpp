#include "fileformat/Particao.h"

#include "base/Constantes.h"
#include "fileformat/Analisador.h"
#include "fileformat/AnaliseEstrutura.h"

#include <cctype>
#include <fstream>

namespace tevora::fileformat {

std::optional<long> VinculosDoFechamento(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return std::nullopt;
    std::string linha, ultima;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (!linha.empty()) ultima = linha;
    }
    if (ultima.size() <= 35) return std::nullopt;
    std::string n = ultima.substr(29, 6);
    for (char c : n)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stol(n);
}

std::optional<std::string> RecusaPeloTamanho(const std::filesystem::path& arquivo, bool particao) {
    auto n = VinculosDoFechamento(arquivo);
    if (!n) return std::nullopt;
    if (particao && *n < kLimiteVinculos)
        return "Esta declaração não necessita ser particionada. Utilize a função Analisador para validar e "
               "transmitir a declaração.";
    if (!particao && *n > kLimiteVinculos)
        return "Esta declaração possui mais de 50.000 registros. Utilize a função \"Particionar Arquivo\" do menu "
               "Utilitários.";
    return std::nullopt;
}

bool ArquivoLegivel(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return false;
    char bloco[65536];
    while (in.read(bloco, sizeof bloco)) {
    }
    return in.eof();
}

ResultadoParticao ParticionaArquivo(const std::filesystem::path& arquivo, store::TdmTevora& dados,
                                    const std::filesystem::path& destino, Interacao& ui, const std::string& data) {
    using S = ResultadoParticao::Situacao;
    if (!std::ifstream(arquivo, std::ios::binary)) return {S::Ilegivel, {}, {}};
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    long t1 = 0, t2 = 0;
    auto res = analise.Analisa(arquivo, kTextoAnoBase, false, true, t1, t2, dados.banco().pasta(), ui);
    if (res == ResultadoAnalise::Interrompida) return {S::Interrompida, {}, {}};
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
    recording::Unidades unidades(destino, {});
    auto g = GravaArquivoAnalisado(dados.banco(), unidades, ui, p);
    if (g.codigo == recording::ResultadoGravacao::Cancelada) return {S::Interrompida, g.arquivos, {}};
    if (g.codigo != recording::ResultadoGravacao::Sucesso) return {S::FalhaGravacao, g.arquivos, g.motivo};
    return {S::Particionado, g.arquivos, {}};
}

} // namespace tevora::fileformat
