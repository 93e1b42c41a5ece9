#include "fileformat/Analisador.h"

#include "base/Constantes.h"
#include "fileformat/AnaliseEstrutura.h"
#include "recording/Gravacao.h"
#include "validation/Responsavel.h"
#include "validation/Vinculo.h"

#include <fstream>

namespace tevora::fileformat {

namespace fs = std::filesystem;
using S = ResultadoAnalisador::Situacao;

ResultadoAnalisador AnalisaArquivo(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                   consistencia::ContadorErroAviso& contador) {
    ResultadoAnalisador r;
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec) || !std::ifstream(arquivo, std::ios::binary)) {
        r.situacao = S::Ilegivel;
        return r;
    }
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    long tipo1 = 0, tipo2 = 0;
    auto res = analise.Analisa(arquivo, kTextoAnoBase, false, true, tipo1, tipo2, dados.banco().pasta(), ui);
    if (res == fileformat::ResultadoAnalise::Interrompida) {
        r.situacao = S::Interrompida;
        return r;
    }
    if (res == fileformat::ResultadoAnalise::FalhaCopia) {
        r.situacao = S::Ilegivel;
        return r;
    }
    if (res == fileformat::ResultadoAnalise::ErroEstrutura) {
        r.situacao = S::ErroEstrutura;
        return r;
    }
    r.retificacao = res == fileformat::ResultadoAnalise::Retificacao;
    r.creaDoArquivo = analise.CreaDoArquivo();

    consistencia::ParametrosConsistencia p;
    p.copiasDeTrabalho = true;
    p.criticaResponsavel = true;
    p.modoAnalise = true;
    auto c = consistencia::ConsisteDeclaracao(dados.banco(), dados.referencias(), ui, contador, p);
    if (c == consistencia::ResultadoConsistencia::Interrompida) {
        r.situacao = S::Interrompida;
        return r;
    }
    r.consistencia = c;
    return r;
}

ResultadoAnalisador AnalisaEGrava(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                  consistencia::ContadorErroAviso& contador, const OpcoesGravacaoAnalisador& opcoes) {
    ResultadoAnalisador r = AnalisaArquivo(arquivo, dados, ui, contador);
    if (r.situacao != S::Consistida || consistencia::TemErros(r.consistencia)) return r;

    const std::string crea = !r.retificacao ? std::string(12, '0') : opcoes.crea ? *opcoes.crea : r.creaDoArquivo;
    if (r.retificacao) {
        r.codigoCrea = validacao::ValidaCrea(crea, true);
        if (r.codigoCrea != validacao::kValido) {
            r.situacao = S::CreaInvalido;
            return r;
        }
    }
    recording::ParametrosGeracao g;
    g.semSelecao = true;
    g.copiasDeTrabalho = true;
    g.retificacao = r.retificacao;
    g.crea = crea;
    g.data = opcoes.data;
    g.hora = opcoes.hora;
    recording::Unidades unidades(opcoes.destino, {});
    auto res = recording::GeraArquivoDeclaracao(dados.banco(), unidades, ui, g);
    r.arquivos = res.arquivos;
    r.motivo = res.motivo;
    r.situacao = res.codigo == recording::ResultadoGravacao::Sucesso ? S::Gravada : S::FalhaGravacao;
    return r;
}

} // namespace tevora::fileformat
