/*
 * Drives the analyser over a declaration file. The structure stage loads the file into the work
 * tables through TAnaliseEstrutura, and the consistency stage then checks those tables in analysis
 * mode. `AnalisaEGrava` records the file again only when that run found no error. While the file
 * loads, the analysis's `AoGuardarVinculo` hook can keep bond rows aside and note cross summaries,
 * and both are passed to the consistency run and the recording. Each stage returns as soon as the
 * situation is no longer `Consistida`, so a later stage sees only a fully loaded file. Two helpers
 * delete the tables the stages leave in the data folder.
 */
#include "fileformat/Analisador.h"

#include "base/ArquivoComum.h"
#include "consistency/RegrasCruzadas.h"
#include "fileformat/AnaliseEstrutura.h"
#include "validation/Responsavel.h"
#include "validation/Vinculo.h"

#include <fstream>
#include <optional>

namespace tevora::fileformat {

namespace fs = std::filesystem;
using S = ResultadoAnalisador::Situacao;

namespace {

ResultadoAnalisador analisaEstrutura(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                                     store::LinhasGuardadas* vinculos, consistencia::ResumosCruzados* resumos) {
    ResultadoAnalisador r;
    std::error_code ec;
    // An unreadable file is reported before any store work, so no work table or te8Stru is
    // touched.
    if (MotivoIlegivel(arquivo)) {
        r.situacao = S::Ilegivel;
        return r;
    }
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    // The hook is installed only when a caller wants bonds kept or summaries noted. Stage-only
    // callers pass two nulls and leave it empty.
    if (vinculos || resumos) {
        // A record takes at least its 550 bytes in the file.
        const auto tamanho = fs::file_size(arquivo, ec);
        // Dividing by the record size gives an upper bound on the record count; for example,
        // 5,500,000 bytes reserves room for 10,000 summaries. If the size cannot be read, nothing
        // is reserved.
        if (resumos && !ec) resumos->reserva(static_cast<size_t>(tamanho / fileformat::kTamanhoRegistro));
        analise.AoGuardarVinculo = [vinculos, resumos](const store::Registro& v) {
            if (vinculos) vinculos->guarda(v);
            if (resumos) resumos->anota(v);
        };
    }
    long tipo1 = 0, tipo2 = 0;
    // Import mode is off and analyser mode is on. The `banco` overload releases the data folder's
    // connection around the run. The record-type counts are not used here.
    auto res = analise.Analisa(arquivo, kTextoAnoBase, false, true, tipo1, tipo2, dados.banco(), ui);
    if (res == fileformat::ResultadoAnalise::Interrompida) {
        r.situacao = S::Interrompida;
        return r;
    }
    // A copy or read failure reaches the caller as `Ilegivel`, the same as a file that failed the
    // first check.
    if (res == fileformat::ResultadoAnalise::FalhaCopia) {
        r.situacao = S::Ilegivel;
        return r;
    }
    if (res == fileformat::ResultadoAnalise::ErroEstrutura) {
        r.situacao = S::ErroEstrutura;
        return r;
    }
    // `Retificacao` is a correct load, so the situation stays `Consistida` and only the flag
    // records the difference.
    r.retificacao = res == fileformat::ResultadoAnalise::Retificacao;
    r.creaDoArquivo = analise.CreaDoArquivo();
    return r;
}

consistencia::ResultadoConsistencia consiste(store::TdmTevora& dados, Interacao& ui,
                                             consistencia::ContadorErroAviso& contador,
                                             store::LinhasGuardadas* vinculos, consistencia::ResumosCruzados* resumos) {
    consistencia::ParametrosConsistencia p;
    p.copiasDeTrabalho = true;
    p.criticaResponsavel = true;
    p.modoAnalise = true;
    p.vinculosGuardados = vinculos;
    p.resumosCruzados = resumos;
    return consistencia::ConsisteDeclaracao(dados.banco(), dados.referencias(), ui, contador, p);
}

ResultadoAnalisador analisa(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                            consistencia::ContadorErroAviso& contador, store::LinhasGuardadas* vinculos);

// The bond rows the CLI's analysis keeps aside while the file is loaded, so that neither the run of
// checks nor the recording reads them back from the work table. They take about one and a half
// times the file on disk while the command runs, beside the work tables' twice: on a disk short of
// room nothing is kept and the walks read the work table.
std::optional<store::LinhasGuardadas> guardaVinculos(const fs::path& arquivo, const fs::path& pasta) {
    std::error_code ec;
    const auto tamanho = fs::file_size(arquivo, ec);
    if (ec) return std::nullopt;
    const auto livre = fs::space(pasta, ec).available;
    // Nothing is kept unless free space is at least eight times the file size; for example, a 100
    // MB file needs 800 MB available. A failed size or space query also keeps nothing, and the
    // walks then fall back to the work table.
    if (ec || livre / 8 < tamanho) return std::nullopt;
    return std::optional<store::LinhasGuardadas>(std::in_place, pasta);
}

} // namespace

ResultadoAnalisador AnalisaEstruturaArquivo(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui) {
    return analisaEstrutura(arquivo, dados, ui, nullptr, nullptr);
}

consistencia::ResultadoConsistencia ConsisteArquivoAnalisado(store::TdmTevora& dados, Interacao& ui,
                                                             consistencia::ContadorErroAviso& contador) {
    return consiste(dados, ui, contador, nullptr, nullptr);
}

namespace {

ResultadoAnalisador analisa(const fs::path& arquivo, store::TdmTevora& dados, Interacao& ui,
                            consistencia::ContadorErroAviso& contador, store::LinhasGuardadas* vinculos) {
    // The summaries live across both stages: the structure stage fills them through the hook and
    // the consistency run reads them.
    consistencia::ResumosCruzados resumos;
    ResultadoAnalisador r = analisaEstrutura(arquivo, dados, ui, vinculos, &resumos);
    // Consistency runs only on a loaded file; any structure-stage outcome is returned as it
    // stands.
    if (r.situacao != S::Consistida) return r;
    auto c = consiste(dados, ui, contador, vinculos, &resumos);
    // Only an interruption overrides the situation. Every other consistency result is stored, and
    // the situation stays `Consistida`.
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
    // The optional lives until this function returns, so the pointer handed to `analisa` stays
    // valid for the whole run.
    auto vinculos = guardaVinculos(arquivo, dados.banco().pasta());
    return analisa(arquivo, dados, ui, contador, vinculos ? &*vinculos : nullptr);
}

recording::ResultadoGeracao GravaArquivoAnalisado(store::Banco& banco, const recording::Unidades& unidades,
                                                  Interacao& ui, const GravacaoAnalisado& g) {
    recording::ParametrosGeracao p;
    p.semSelecao = true;
    p.vinculosGuardados = g.vinculosGuardados;
    p.copiasDeTrabalho = true;
    p.retificacao = g.retificacao;
    // A file that does not rectify always records twelve zeros as the receipt number, whatever
    // `g.crea` holds.
    p.crea = g.retificacao ? g.crea : std::string(12, '0');
    p.particao = g.particao;
    p.drive = g.drive;
    p.data = g.data;
    p.hora = g.hora;
    p.versao = g.versao;
    p.codigoSistemaOperacional = g.codigoSistemaOperacional;
    return recording::GeraArquivoDeclaracao(banco, unidades, ui, p);
}

// Closes every open table first, then deletes only the listed tables that exist, so calling it
// twice is harmless.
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
    // Kept alive to the end, because `g.vinculosGuardados` below points into it during the
    // recording.
    auto vinculos = guardaVinculos(arquivo, dados.banco().pasta());
    ResultadoAnalisador r = analisa(arquivo, dados, ui, contador, vinculos ? &*vinculos : nullptr);
    // Recording happens only after a complete run with no errors; warnings alone do not stop it.
    if (r.situacao != S::Consistida || consistencia::TemErros(r.consistencia)) return r;

    // The receipt number is twelve zeros when the file does not rectify. Otherwise it is the
    // caller's option if given, else the one read from the file's header.
    const std::string crea = !r.retificacao ? std::string(12, '0') : opcoes.crea ? *opcoes.crea : r.creaDoArquivo;
    // Only a rectifying receipt number is validated. A rejected code is returned in `codigoCrea`
    // and nothing is recorded.
    if (r.retificacao) {
        r.codigoCrea = validacao::ValidaCrea(crea, true);
        if (r.codigoCrea != validacao::kValido) {
            r.situacao = S::CreaInvalido;
            return r;
        }
    }
    GravacaoAnalisado g;
    g.vinculosGuardados = vinculos ? &*vinculos : nullptr;
    g.retificacao = r.retificacao;
    g.crea = crea;
    g.data = opcoes.data;
    g.hora = opcoes.hora;
    recording::Unidades unidades(opcoes.destino, {});
    auto res = GravaArquivoAnalisado(dados.banco(), unidades, ui, g);
    r.arquivos = res.arquivos;
    r.motivo = res.motivo;
    // Any generation code other than `Sucesso` counts as `FalhaGravacao`; the files and the reason
    // are copied over either way.
    r.situacao = res.codigo == recording::ResultadoGravacao::Sucesso ? S::Gravada : S::FalhaGravacao;
    return r;
}

} // namespace tevora::fileformat
