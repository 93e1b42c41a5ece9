/*
 * Puts the tables of a backup archive back into the data folder. RestauraBackup refuses a wrong
 * extension, a missing file or an archive lying in the work folder, then empties the work folder,
 * joins the volumes, checks the archive's title and entries, and extracts the store's entries
 * there under upper-case names. PreparaTabelas then checks and upgrades the extracted store, and
 * trocaArquivos swaps it in under exclusive locks. A cancel travels as Interrompida and every
 * early exit empties the work folder, except a store::FalhaAoDevolver. RetomaRestauracao finishes
 * a swap a killed run left pending, and the Banco overload closes the connection's tables first.
 */
#include "utilities/Restauracao.h"

#include "store/Banco.h"
#include "store/Definicoes.h"
#include "store/Erro.h"
#include "store/Pasta.h"
#include "store/Trava.h"
#include "store/TrocaArquivos.h"
#include "utilities/ArquivoBackup.h"
#include "utilities/CopiaSeguranca.h"
#include "utilities/Volumes.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

// Dialog texts shown through ui.mostra; the technical detail goes separately into the result's
// detalhe.
const char* kExtensao = "Extensao inválida de arquivo de backup.";
const char* kInexistente = "Arquivo inexistente.";
const char* kInvalido = "Esse não é um arquivo de backup KIVO válido";
const char* kErro = "Ocorreu um erro durante o processo de restauração.";
const char* kSucesso = "Restauração da cópia bem sucedida.";
const char* kAnteriores = "anteriores";
const char* kRetomadaConcluida = "A restauração interrompida da cópia de segurança foi concluída.";
const char* kRetomadaDesfeita =
    "A restauração interrompida da cópia de segurança foi desfeita: a base de dados anterior está de volta.";
const char* kRetomadaImpossivel = "A restauração interrompida da cópia de segurança não pôde ser concluída: ";

using Situacao = ResultadoRestauracao::Situacao;

// Each byte goes through toupper as unsigned char, so bytes above 127 are never passed as negative
// values; it is used for the extension test and for every name a file gets in the work and data
// folders.
std::string maiusculo(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Not derived from std::exception, so only its own handler in RestauraBackup catches it, and a
// cancel is never reported as a failure.
struct Interrompida {};

// Writes an entry into the work folder as a new file (never through a link of the same name).
void extraiPara(ArquivoBackup& a, const EntradaBackup& e, const fs::path& destino, Interacao& ui, std::uint64_t& feito,
                std::uint64_t total) {
    // O_EXCL fails when any file or link of that name exists, so two entries whose names differ
    // only in case (bd8emp.db and BD8EMP.DB) both map to BD8EMP.DB, and the second one throws
    // here.
    int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("não foi possível criar " + destino.string());
    bool cancelada = false;
    // The loop repeats write until the whole block is written, because write may take fewer bytes
    // than asked; a result of zero or less makes the callback give false.
    bool ok = a.extrai(e, [&](const char* p, std::size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd, p, n);
            if (w <= 0) return false;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    });
    // Progress counts each entry's declared size, even when it failed: with 30 of 120 bytes done
    // it shows 25.
    feito += e.tamanho;
    // The data reaches the disk before anything is moved into the data folder; a failed fsync
    // counts as a failed extraction.
    if (::fsync(fd) != 0) ok = false;
    ::close(fd);
    ui.progresso(total ? static_cast<long>(feito * 100 / total) : 100, 100);
    ui.processaEventos();
    // A write failure is thrown before the cancel, so when both happen the failure is what is
    // reported.
    if (ui.cancelamentoPedido()) cancelada = true;
    if (!ok) throw std::runtime_error(a.erro().empty() ? "falha ao gravar " + destino.string() : a.erro());
    if (cancelada) throw Interrompida{};
}

// The current files of the three tables (journals included) kept aside and the checked ones
// moved in, as one replacement (see store/TrocaArquivos.h).
void trocaArquivos(const fs::path& pastaDados, const fs::path& work, const std::vector<fs::path>& novos,
                   const OpcoesRestauracao& opcoes) {
    // Nobody else may have the tables open while they are replaced.
    std::vector<store::Trava> travas;
    // Only table files that already exist are locked; the locks live in the vector until the
    // function returns, so they are held across the whole replacement.
    for (const auto& t : TabelasDaCopia())
        if (auto p = store::localizaSemCaixa(pastaDados, store::definicao(t)->arquivo))
            travas.emplace_back(*p, store::Trava::Modo::Exclusiva);

    // Both folders are named relative to the data folder: new files come from the work folder, and
    // current ones are set aside in its subfolder "anteriores".
    store::PlanoTroca plano;
    plano.origem = work.filename().string();
    plano.aparte = (work.filename() / kAnteriores).string();
    for (fs::directory_iterator it(pastaDados), fim; it != fim; ++it) {
        std::string nome = it->path().filename().string();
        auto ponto = nome.find('.');
        // Only the part before the first dot is judged, with ".x" in place of the rest:
        // "BD8EMP.DB-journal" becomes "BD8EMP.x" and is taken, while "README.txt" becomes
        // "README.x" and is skipped.
        if (ponto == std::string::npos || !NomeDaCopia(nome.substr(0, ponto) + ".x")) continue;
        // Files of the tables the store does not use stay; its own files and the engine's
        // journals go (a journal left beside the new table would be rolled back into it).
        if (NomeDaCopia(nome) && !ExtensaoDoStore(nome)) continue;
        plano.guardados.push_back(nome);
    }
    // Each new file moves in under the upper-case form of its name, whatever case the rebuild gave
    // it in the work folder.
    for (const auto& p : novos) plano.colocados.emplace_back(p.filename().string(), maiusculo(p.filename().string()));
    store::TrocaArquivos(pastaDados, plano, opcoes.moveParaDados);
}

// True when the archive was given the noupdate name, which restores without adding the description
// columns.
bool nomeSemAtualizacao(const fs::path& arquivo, const std::string& anoBase) {
    return store::mesmoNome(arquivo.filename().string(), NomeSemAtualizacao(anoBase));
}

} // namespace

ResultadoRestauracao RestauraBackup(const fs::path& pastaDados, const fs::path& arquivo, Interacao& ui,
                                    const OpcoesRestauracao& opcoes) {
    ResultadoRestauracao r;
    auto recusa = [&](const char* texto, std::string detalhe) {
        r.situacao = Situacao::Recusada;
        r.detalhe = std::move(detalhe);
        ui.mostra(TipoDialogo::Erro, texto);
        return r;
    };
    // The extension is compared in upper case, so "Kivo.Bkp" is accepted.
    if (maiusculo(arquivo.extension().string()) != ".BKP") return recusa(kExtensao, arquivo.string());
    std::error_code ec;
    // An error while checking counts as a missing file, and so does a folder named "x.bkp".
    if (!fs::is_regular_file(arquivo, ec)) return recusa(kInexistente, arquivo.string());
    // Checked before PreparaPastaTrabalho, which would delete the archive; this exit leaves the
    // result at its default, Falhou, not Recusada.
    if (DentroDaPastaTrabalho(pastaDados, arquivo)) {
        r.detalhe = "o arquivo está na pasta de trabalho, que a restauração esvazia";
        ui.mostra(TipoDialogo::Erro, kErro);
        return r;
    }

    try {
        fs::path work = PreparaPastaTrabalho(pastaDados);
        // A single-volume archive comes back as the file itself; an empty result means the user
        // declined a volume prompt, which is treated as a cancel.
        auto juntado = JuntaVolumes(arquivo, work / ".volumes.zip", ui);
        if (!juntado) throw Interrompida{};
        std::vector<fs::path> novos;
        {
            // The scope closes the archive before the joined file is removed and before the tables
            // are checked.
            ArquivoBackup a = ArquivoBackup::abre(*juntado);
            // An archive whose title names another base year is refused like a damaged one.
            if (!a.aberto() || a.titulo() != TituloBackup(opcoes.anoBase)) {
                RemovePastaTrabalho(pastaDados);
                return recusa(kInvalido, a.aberto() ? "título " + a.titulo() : a.erro());
            }
            std::uint64_t limite = opcoes.limiteExpansao;
            if (auto f = a.confere(limite); f != ArquivoBackup::Falha::Nenhuma) {
                RemovePastaTrabalho(pastaDados);
                return recusa(kInvalido, f == ArquivoBackup::Falha::ExpansaoExcessiva ? "conteúdo grande demais"
                                         : f == ArquivoBackup::Falha::FaltaTabela     ? "falta uma das tabelas"
                                                                                      : "entrada recusada");
            }
            // When the free space cannot be told, this check is skipped and extraction proceeds.
            auto livre = EspacoLivre(pastaDados);
            if (livre && a.totalDeclarado() > *livre) throw std::runtime_error("espaço insuficiente na pasta de dados");
            std::uint64_t feito = 0;
            ui.progresso(0, 100);
            for (const auto& e : a.entradas()) {
                if (!e.doStore) continue; // files the store does not use are not restored
                extraiPara(a, e, work / maiusculo(e.nome), ui, feito, a.totalDeclarado());
            }
        }
        // Only a joined copy is removed; the user's own archive stays.
        if (*juntado != arquivo) fs::remove(*juntado);
        if (auto erro = PreparaTabelas(work, !nomeSemAtualizacao(arquivo, opcoes.anoBase))) {
            RemovePastaTrabalho(pastaDados);
            return recusa(kInvalido, *erro);
        }
        // What was extracted and what the checks rebuilt.
        for (const auto& e : fs::directory_iterator(work))
            if (e.is_regular_file() && ExtensaoDoStore(e.path().filename().string())) novos.push_back(e.path());
        trocaArquivos(pastaDados, work, novos, opcoes);
    } catch (const Interrompida&) {
        RemovePastaTrabalho(pastaDados);
        r.situacao = Situacao::Cancelada;
        return r;
    } catch (const std::exception& e) {
        // The kept files are set aside inside the work folder, so after a failure to put them back
        // the folder is left as it is rather than deleted with them.
        if (!dynamic_cast<const store::FalhaAoDevolver*>(&e)) RemovePastaTrabalho(pastaDados);
        r.situacao = Situacao::Falhou;
        r.detalhe = e.what();
        ui.mostra(TipoDialogo::Erro, kErro);
        return r;
    }
    RemovePastaTrabalho(pastaDados);
    r.situacao = Situacao::Restaurada;
    ui.progresso(100, 100);
    ui.mostra(TipoDialogo::Informacao, kSucesso);
    return r;
}

// A failure of the pending swap is rethrown with the user-facing prefix; "Nenhuma" gives an empty
// string and leaves the work folder as it is.
std::string RetomaRestauracao(const fs::path& pastaDados) {
    store::Retomada r;
    try {
        r = store::RetomaTroca(pastaDados);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(kRetomadaImpossivel) + e.what());
    }
    if (r == store::Retomada::Nenhuma) return {};
    RemovePastaTrabalho(pastaDados);
    return r == store::Retomada::Concluida ? kRetomadaConcluida : kRetomadaDesfeita;
}

ResultadoRestauracao RestauraBackup(store::Banco& banco, const fs::path& arquivo, Interacao& ui,
                                    const OpcoesRestauracao& opcoes) {
    // Closing first means this connection holds none of the files that are locked and replaced.
    banco.fechaTudo();
    return RestauraBackup(banco.pasta(), arquivo, ui, opcoes);
}

} // namespace tevora::utilitarios
