/*
 * Writes a backup in stages. It refuses a target inside the Work folder, prepares that folder and
 * takes a consistent copy of the store's files into it. It then compresses the copy into a
 * temporary zip there and hands that zip to `GravaVolumes` to be written to the target in one or
 * more volumes. Once the Work folder is prepared, it is removed on every exit. `Estado` links
 * libzip's progress and cancel callbacks to the `Interacao`. A cancel comes either from the wait
 * callback, which raises `CopiaInterrompida`, or from libzip's cancel callback during compression.
 */
#include "utilities/Backup.h"

#include "utilities/CopiaSeguranca.h"
#include "utilities/Volumes.h"

#include <stdexcept>
#include <zip.h>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

const char* kSucesso = "Gravação da cópia bem sucedida.";
const char* kAguardando = "Aguardando outro programa terminar de gravar a declaração...";

struct Estado {
    Interacao& ui;
    bool cancelada = false;
};

// Scales libzip's fraction to a percentage, so 0.37 is reported as 37 of 100. Events are processed
// so the screen stays responsive while `zip_close` works.
void progressoZip(zip_t*, double fracao, void* dados) {
    auto* e = static_cast<Estado*>(dados);
    e->ui.progresso(static_cast<long>(fracao * 100), 100);
    e->ui.processaEventos();
}

// Once set, the flag stays set. A nonzero return makes libzip abort the write in progress.
int cancelaZip(zip_t*, void* dados) {
    auto* e = static_cast<Estado*>(dados);
    e->ui.processaEventos();
    if (e->ui.cancelamentoPedido()) e->cancelada = true;
    return e->cancelada ? 1 : 0;
}

// Compresses the copied files into `zipTemporario`: names without folders, fastest compression,
// the title as the archive's comment. False when the user cancelled.
bool compacta(const std::vector<fs::path>& arquivos, const fs::path& zipTemporario, const std::string& titulo,
              Estado& estado) {
    int erro = 0;
    // `ZIP_TRUNCATE` empties any archive left at this path.
    zip_t* z = zip_open(zipTemporario.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        std::string t = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error(t);
    }
    // Discards the archive before throwing, so the handle is not left open.
    auto falha = [&]() {
        std::string t = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error(t);
    };
    for (const auto& p : arquivos) {
        // Adds the whole file (offset 0, length -1); its contents are read later, when `zip_close`
        // writes the archive.
        zip_source_t* s = zip_source_file(z, p.c_str(), 0, -1);
        if (!s) falha();
        // Only the file name is stored, so no folder appears in the archive.
        zip_int64_t i = zip_file_add(z, p.filename().c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(s);
            falha();
        }
        // Level 1 is deflate's fastest setting.
        if (zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1) != 0) falha();
    }
    // The comment length is passed as a 16-bit value, as libzip's call takes it.
    if (zip_set_archive_comment(z, titulo.c_str(), static_cast<zip_uint16_t>(titulo.size())) != 0) falha();
    // With a precision of 0.01, the progress callback fires about once per percent.
    zip_register_progress_callback_with_state(z, 0.01, progressoZip, nullptr, &estado);
    zip_register_cancel_callback_with_state(z, cancelaZip, nullptr, &estado);
    // The reading and compressing all happen inside `zip_close`. When it fails, the handle is
    // still valid and has to be discarded.
    if (zip_close(z) != 0) {
        if (estado.cancelada) {
            zip_discard(z);
            return false;
        }
        falha();
    }
    return !estado.cancelada;
}

} // namespace

ResultadoBackup GravaBackup(const fs::path& pastaDados, const fs::path& arquivo, Interacao& ui,
                            const OpcoesBackup& opcoes) {
    ResultadoBackup r;
    Estado estado{ui};
    auto falhou = [&](std::string detalhe) {
        r.situacao = ResultadoBackup::Situacao::Falhou;
        r.detalhe = std::move(detalhe);
        ui.mostra(TipoDialogo::Erro, "Ocorreu um erro durante o processo de backup: [" + r.detalhe + "].");
        return r;
    };
    // A target inside Work would be deleted by `RemovePastaTrabalho` at the end.
    if (DentroDaPastaTrabalho(pastaDados, arquivo))
        return falhou("a pasta de trabalho é esvaziada ao fim da cópia; escolha outra pasta");
    try {
        fs::path work = PreparaPastaTrabalho(pastaDados);
        bool avisado = false;
        // Shows the waiting message only on the first wait and keeps events flowing. A false
        // return, after the user asks to cancel, makes the copy throw `CopiaInterrompida`.
        EsperaDaCopia espera{opcoes.esperaOcupado, [&] {
                                 if (!avisado) ui.etapa(kAguardando);
                                 avisado = true;
                                 ui.processaEventos();
                                 return !ui.cancelamentoPedido();
                             }};
        auto copiados = CopiaConsistente(pastaDados, work, espera);
        if (avisado) ui.etapa({});
        if (copiados.empty()) throw std::runtime_error("nenhum arquivo da declaração na pasta de dados");
        // The temporary zip lives in Work, so removing that folder also removes it.
        fs::path temporario = work / ".copia.zip";
        if (!compacta(copiados, temporario, TituloBackup(opcoes.anoBase), estado)) {
            RemovePastaTrabalho(pastaDados);
            r.situacao = ResultadoBackup::Situacao::Cancelada;
            return r;
        }
        OpcoesVolumes ov;
        ov.volumeMaximo = opcoes.volumeMaximo;
        // `espacoLivre` replaces the default in `OpcoesVolumes` only when the caller supplies one.
        if (opcoes.espacoLivre) ov.espacoLivre = opcoes.espacoLivre;
        auto entrega = GravaVolumes(temporario, arquivo, ui, ov);
        // Work is removed before the result is inspected, so both outcomes leave it gone.
        RemovePastaTrabalho(pastaDados);
        // An empty result from `GravaVolumes` is reported as a cancellation.
        if (!entrega) {
            r.situacao = ResultadoBackup::Situacao::Cancelada;
            return r;
        }
        r.volumes = std::move(*entrega);
    } catch (const CopiaInterrompida&) {
        ui.etapa({});
        RemovePastaTrabalho(pastaDados);
        r.situacao = ResultadoBackup::Situacao::Cancelada;
        return r;
    } catch (const std::exception& e) {
        ui.etapa({});
        RemovePastaTrabalho(pastaDados);
        return falhou(e.what());
    }
    r.situacao = ResultadoBackup::Situacao::Gravada;
    ui.progresso(100, 100);
    ui.mostra(TipoDialogo::Informacao, kSucesso);
    return r;
}

} // namespace tevora::utilitarios
