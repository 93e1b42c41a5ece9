#include "fileformat/Analisador.h"

#include "fileformat/AnaliseEstrutura.h"
#include "validation/Responsavel.h"
#include "validation/Vinculo.h"

#include <fstream>

namespace tevora::fileformat {

namespace fs = std::filesystem;
using S = ResultadoAnalisador::Situacao;

namespace {

ResultadoAnalisador analisaEstrutura(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                     recording::RegistrosCompostos* compostos) {
    ResultadoAnalisador r;
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec) || !std::ifstream(arquivo, std::ios::binary)) {
        r.situacao = S::Ilegivel;
        return r;
    }
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    if (compostos) analise.AoGuardarVinculo = [compostos](const store::Registro& v) { compostos->guarda(v); };
    long tipo1 = 0, tipo2 = 0;
    auto res = analise.Analisa(arquivo, kTextoAnoBase, false, true, tipo1, tipo2, dados.banco(), ui);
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
    return r;
}

ResultadoAnalisador analisa(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                            consistencia::ContadorErroAviso& contador, recording::RegistrosCompostos* compostos);

} // namespace

ResultadoAnalisador AnalisaEstruturaArquivo(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui) {
    return analisaEstrutura(arquivo, dados, ui, nullptr);
}

consistencia::ResultadoConsistencia ConsisteArquivoAnalisado(store::TdmTevora& dados, Interacao& ui,
                                                             consistencia::ContadorErroAviso& contador) {
    consistencia::ParametrosConsistencia p;
    p.copiasDeTrabalho = true;
    p.criticaResponsavel = true;
    p.modoAnalise = true;
    return consistencia::ConsisteDeclaracao(dados.banco(), dados.referencias(), ui, contador, p);
}

namespace {

ResultadoAnalisador analisa(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                            consistencia::ContadorErroAviso& contador, recording::RegistrosCompostos* compostos) {
    ResultadoAnalisador r = analisaEstrutura(arquivo, dados, ui, compostos);
    if (r.situacao != S::Consistida) return r;
    auto c = ConsisteArquivoAnalisado(dados, ui, contador);
    if (c == consistencia::ResultadoConsistencia::Interrompida) {
        r.situacao = S::Interrompida;
        return r;
    }
    r.consistencia = c;
    return r;
}

} // namespace

ResultadoAnalisador AnalisaArquivo(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                   consistencia::ContadorErroAviso& contador) {
    return analisa(arquivo, dados, ui, contador, nullptr);
}

recording::ResultadoGeracao GravaArquivoAnalisado(store::Banco& banco, const recording::Unidades& unidades,
                                                  Interacao& ui, const GravacaoAnalisado& g) {
    recording::ParametrosGeracao p;
    p.semSelecao = true;
    p.compostos = g.compostos;
    p.copiasDeTrabalho = true;
    p.retificacao = g.retificacao;
    p.crea = g.retificacao ? g.crea : std::string(12, '0');
    p.particao = g.particao;
    p.drive = g.drive;
    p.data = g.data;
    p.hora = g.hora;
    p.versao = g.versao;
    p.codigoSistemaOperacional = g.codigoSistemaOperacional;
    return recording::GeraArquivoDeclaracao(banco, unidades, ui, p);
}

void ApagaTabelasAnalise(store::Banco& banco) {
    banco.fechaTudo();
    for (const char* nome : {"te8Emp", "te8Vinc", "te8Resp", "te8ErrWa", "te8Stru"})
        if (banco.existeTabela(nome)) banco.apagaTabela(nome);
}

void ApagaTabelasGravacao(store::Banco& banco) {
    banco.fechaTudo();
    for (const char* nome : {"te8ProID", "te8ProES"})
        if (banco.existeTabela(nome)) banco.apagaTabela(nome);
}

ResultadoAnalisador AnalisaEGrava(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                  consistencia::ContadorErroAviso& contador, const OpcoesGravacaoAnalisador& opcoes) {
    // The bond records are composed as the file is loaded, so the recording need not read the rows
    // back: one pass over the work table fewer.
    recording::RegistrosCompostos compostos(dados.banco().pasta());
    ResultadoAnalisador r = analisa(arquivo, dados, ui, contador, &compostos);
    if (r.situacao != S::Consistida || consistencia::TemErros(r.consistencia)) return r;

    const std::string crea = !r.retificacao ? std::string(12, '0') : opcoes.crea ? *opcoes.crea : r.creaDoArquivo;
    if (r.retificacao) {
        r.codigoCrea = validacao::ValidaCrea(crea, true);
        if (r.codigoCrea != validacao::kValido) {
            r.situacao = S::CreaInvalido;
            return r;
        }
    }
    GravacaoAnalisado g;
    g.compostos = &compostos;
    g.retificacao = r.retificacao;
    g.crea = crea;
    g.data = opcoes.data;
    g.hora = opcoes.hora;
    recording::Unidades unidades(opcoes.destino, {});
    auto res = GravaArquivoAnalisado(dados.banco(), unidades, ui, g);
    r.arquivos = res.arquivos;
    r.motivo = res.motivo;
    r.situacao = res.codigo == recording::ResultadoGravacao::Sucesso ? S::Gravada : S::FalhaGravacao;
    return r;
}

} // namespace tevora::fileformat
