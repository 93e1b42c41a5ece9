/*
 * Splits a backup copy into volumes sized by the free space of the target folder, and joins them
 * back. GravaVolumes asks TamanhoVolume for each volume's size and writes the first volume under
 * the archive's own name, starting with kMarcaVolumes only when the copy does not fit. Later
 * volumes get NomeVolume names after a prompt for each one. JuntaVolumes copies what follows the
 * mark into the joined file, then appends volumes until the result opens as a zip. On cancel or
 * failure, the volumes written so far are deleted.
 */
#include "utilities/Volumes.h"

#include "store/Pasta.h"
#include "utilities/CopiaSeguranca.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <zip.h>

namespace tevora::utilitarios {

namespace fs = std::filesystem;

namespace {

const char* kNaoPreparada = "Unidade nao esta preparada.";
const char* kSemEspaco = "A unidade nao oferece o espaço mínimo exigido para o Backup. \n\n"
                         "Se utilizar disquetes, insira um novo\ncom espaco disponivel.\n\n"
                         "Pronto para continuar ou cancelar?";
// Volumes after the first are numbered 2 to 99.
constexpr int kMaximoVolumes = 99;

std::string pedeVolume(int n) { return "Insira o volume n° " + std::to_string(n); }

// True only for Ok; any other answer is taken as a cancel.
bool ok(Interacao& ui, TipoDialogo tipo, const std::string& texto) {
    return ui.mostra(tipo, texto, {Botao::Ok, Botao::Cancelar}) == Botao::Ok;
}

// Copies `quantos` bytes of `in` to `out`; throws when either side fails.
void copiaBytes(std::istream& in, std::ostream& out, std::uint64_t quantos, const fs::path& nome) {
    char bloco[1 << 16];
    while (quantos > 0) {
        auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(quantos, sizeof bloco));
        in.read(bloco, n);
        // A short read means the source ended before the size it gave.
        if (in.gcount() != n) throw std::runtime_error("leitura interrompida da cópia");
        out.write(bloco, n);
        if (!out) throw std::runtime_error("falha ao gravar " + nome.string());
        quantos -= static_cast<std::uint64_t>(n);
    }
}

// Writes one volume under a temporary name and renames it when complete, so that no volume is
// ever left half written under its own name.
void gravaVolume(std::istream& in, const fs::path& destino, std::string_view marca, std::uint64_t bytes) {
    // The temporary file is the volume's name with ".parcial" appended: "X.bkp.parcial".
    fs::path temporario = destino.string() + ".parcial";
    try {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("não foi possível criar " + destino.string());
        out.write(marca.data(), static_cast<std::streamsize>(marca.size()));
        copiaBytes(in, out, bytes, destino);
        out.close();
        if (!out) throw std::runtime_error("falha ao gravar " + destino.string());
        fs::rename(temporario, destino);
    } catch (...) {
        std::error_code ec;
        fs::remove(temporario, ec);
        throw;
    }
}

void removeTodos(const std::vector<fs::path>& arquivos) {
    std::error_code ec;
    for (const auto& p : arquivos) fs::remove(p, ec);
}

// A joined file counts as complete once libzip can open it; zip_discard closes it without writing
// anything.
bool arquivoCompleto(const fs::path& p) {
    int erro = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &erro);
    if (z) zip_discard(z);
    return z != nullptr;
}

} // namespace

std::optional<std::uint64_t> TamanhoVolume(const fs::path& pasta, Interacao& ui, const OpcoesVolumes& opcoes) {
    // A test may supply its own measure of free space in place of EspacoLivre.
    auto livre = opcoes.espacoLivre ? opcoes.espacoLivre : EspacoLivre;
    for (;;) {
        auto espaco = livre(pasta);
        if (!espaco) {
            if (!ok(ui, TipoDialogo::Informacao, kNaoPreparada)) return std::nullopt;
            continue;
        }
        // With 1,000,000 bytes free the volume is 980,000; above volumeMaximo it is volumeMaximo,
        // with no reserve taken off; with 50,000 free it is 30,000, below kVolumeMinimo, so the
        // user is warned and asked again.
        std::uint64_t v = *espaco <= opcoes.volumeMaximo ? (*espaco > kReservaVolume ? *espaco - kReservaVolume : 0)
                                                         : opcoes.volumeMaximo;
        if (v >= kVolumeMinimo) return v;
        if (!ok(ui, TipoDialogo::Aviso, kSemEspaco)) return std::nullopt;
    }
}

std::optional<std::vector<fs::path>> GravaVolumes(const fs::path& origem, const fs::path& arquivo, Interacao& ui,
                                                  const OpcoesVolumes& opcoes) {
    // A bare file name means the current folder.
    const fs::path pasta = arquivo.parent_path().empty() ? fs::path(".") : arquivo.parent_path();
    const std::uint64_t total = fs::file_size(origem);
    std::ifstream in(origem, std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível ler a cópia");
    std::vector<fs::path> escritos;
    try {
        std::uint64_t feito = 0;
        for (int n = 1;; ++n) {
            if (n > kMaximoVolumes) throw std::runtime_error("volumes demais");
            // Declining a later volume deletes the volumes already written and reports a cancel.
            if (n > 1 && !ok(ui, TipoDialogo::Informacao, pedeVolume(n))) {
                removeTodos(escritos);
                return std::nullopt;
            }
            auto volume = TamanhoVolume(pasta, ui, opcoes);
            if (!volume) {
                removeTodos(escritos);
                return std::nullopt;
            }
            // A copy that fits is written as a plain archive, without the mark.
            if (n == 1 && total <= *volume) {
                gravaVolume(in, arquivo, {}, total);
                escritos.push_back(arquivo);
                return escritos;
            }
            std::string_view marca = n == 1 ? kMarcaVolumes : std::string_view{};
            // The mark counts against the first volume: for a 200,000-byte copy on 100,000-byte
            // volumes, the first holds 99,996 bytes, the second 100,000 and the third 4.
            std::uint64_t bytes = std::min<std::uint64_t>(*volume - marca.size(), total - feito);
            fs::path destino = n == 1 ? arquivo : NomeVolume(arquivo, n);
            gravaVolume(in, destino, marca, bytes);
            escritos.push_back(destino);
            feito += bytes;
            if (feito == total) return escritos;
        }
    } catch (...) {
        removeTodos(escritos);
        throw;
    }
}

std::optional<fs::path> JuntaVolumes(const fs::path& primeiro, const fs::path& juntado, Interacao& ui) {
    {
        std::ifstream in(primeiro, std::ios::binary);
        char marca[4] = {};
        in.read(marca, 4);
        // A file without the mark, or shorter than four bytes, is taken as a single-volume archive
        // and returned unchanged.
        if (in.gcount() != 4 || std::string_view(marca, 4) != kMarcaVolumes) return primeiro;
    }
    {
        std::ifstream in(primeiro, std::ios::binary);
        std::ofstream out(juntado, std::ios::binary | std::ios::trunc);
        // The four mark bytes are skipped so the joined file begins with the archive's own data.
        in.seekg(4);
        out << in.rdbuf();
        if (!out) throw std::runtime_error("falha ao juntar os volumes");
    }
    const fs::path pasta = primeiro.parent_path().empty() ? fs::path(".") : primeiro.parent_path();
    for (int n = 2; n <= kMaximoVolumes; ++n) {
        // Checked before each prompt, so no further volume is asked for once the joined data
        // already opens as an archive.
        if (arquivoCompleto(juntado)) return juntado;
        if (!ok(ui, TipoDialogo::Informacao, pedeVolume(n))) return std::nullopt;
        auto nome = NomeVolume(primeiro, n).filename().string();
        std::optional<fs::path> parte;
        // The volume is looked up under its NomeVolume name in the first volume's folder, and the
        // user is asked again while it is absent.
        while (!(parte = store::localizaSemCaixa(pasta, nome)))
            if (!ok(ui, TipoDialogo::Informacao, kNaoPreparada)) return std::nullopt;
        std::ifstream in(*parte, std::ios::binary);
        std::ofstream out(juntado, std::ios::binary | std::ios::app);
        out << in.rdbuf();
        if (!out) throw std::runtime_error("falha ao juntar os volumes");
    }
    // After volume 99, the joined file is returned whether it opens or not.
    return juntado; // whatever it holds is judged by the archive checks
}

} // namespace tevora::utilitarios
