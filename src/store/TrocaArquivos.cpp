/*
 * Carries out a journaled replacement of files in the data folder and finishes one that a killed
 * run left behind. TrocaArquivos writes the journal in the forward phase, runs avanca and on
 * success calls encerra. On a failure it rewrites the journal in the backward phase, runs recua
 * and encerra, and then throws the failure again. RetomaTroca reads any journal left behind,
 * replays the phase it records with a plain rename for every move, and closes it the same way.
 * avanca and recua look at the files before each rename, so replaying either after partial
 * progress does only the steps still missing.
 */
#include "store/TrocaArquivos.h"

#include "store/Queda.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace tevora::store {

namespace fs = std::filesystem;

namespace {

// First line of every journal; leDiario refuses a file whose first line differs.
constexpr const char* kCabecalho = "TEVORA TROCA 1";
// The journal is first written under this name. A leftover file here only means its rename into
// place never happened, so RetomaTroca deletes it.
constexpr const char* kTemporario = "TROCA.JNL.tmp";

// Avanca means the replacement is under way and is finished forward; Recua means it failed and is
// being undone.
enum class Fase { Avanca, Recua };

struct Diario {
    Fase fase = Fase::Avanca;
    PlanoTroca plano;
};

// The message takes errno, so callers must keep errno from the failing call until here, as
// gravaDiario does around close and unlink.
[[noreturn]] void falhaDoSistema(const std::string& oque, const fs::path& p) {
    throw std::runtime_error(oque + " " + p.string() + ": " + std::strerror(errno));
}

// A rename is durable only once its folder is synced.
void sincronizaPasta(const fs::path& p) {
    // If the folder cannot be opened, or its sync fails, nothing is reported: the renames have
    // happened, and only their durability is not forced.
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// symlink_status, not status, so a dangling symbolic link still counts as present; an error reads
// as absent.
bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Every rename first calls PassoDaTroca; `como`, when given, replaces only the rename itself.
void renomeia(const fs::path& de, const fs::path& para, const Renomeia& como = {}) {
    PassoDaTroca();
    if (como)
        como(de, para);
    else
        fs::rename(de, para);
}

// One tab-separated line per field, ending with fim; a plan with two guardados and one colocado
// gives eight lines (header, fase, origem, aparte, two guarda, one coloca, fim).
std::string texto(const Diario& d) {
    std::ostringstream s;
    s << kCabecalho << "\n"
      << "fase\t" << (d.fase == Fase::Avanca ? "avanca" : "recua") << "\n"
      << "origem\t" << d.plano.origem << "\n"
      << "aparte\t" << d.plano.aparte << "\n";
    for (const auto& n : d.plano.guardados) s << "guarda\t" << n << "\n";
    for (const auto& [de, para] : d.plano.colocados) s << "coloca\t" << de << "\t" << para << "\n";
    s << "fim\n";
    return s.str();
}

// Written beside, synced, then renamed into place: the journal is whole or absent.
void gravaDiario(const fs::path& pasta, const Diario& d) {
    fs::path temporario = pasta / kTemporario;
    std::string t = texto(d);
    // O_TRUNC discards a stale temporary, and O_NOFOLLOW refuses to write through a symbolic link
    // at that name.
    int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) falhaDoSistema("não foi possível criar", temporario);
    const char* p = t.data();
    std::size_t falta = t.size();
    while (falta > 0) {
        ssize_t n = ::write(fd, p, falta);
        // A zero return also counts as a failure, so the loop cannot spin. errno is saved because
        // close and unlink may change it before falhaDoSistema reads it.
        if (n <= 0) {
            int erro = errno;
            ::close(fd);
            ::unlink(temporario.c_str());
            errno = erro;
            falhaDoSistema("não foi possível gravar", temporario);
        }
        // A partial write moves the pointer on and shrinks the remainder until every byte is out.
        p += n;
        falta -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave a journal with its
    // final name but without its contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int erro = errno;
        ::unlink(temporario.c_str());
        errno = erro;
        falhaDoSistema("não foi possível gravar", temporario);
    }
    // This rename replaces any earlier journal in one step, which is how TrocaArquivos switches
    // the phase from forward to back.
    renomeia(temporario, pasta / kDiarioTroca);
    sincronizaPasta(pasta);
}

std::vector<std::string> campos(const std::string& linha) {
    std::vector<std::string> r;
    std::istringstream s(linha);
    // getline splits on tabs: a trailing tab adds no empty last field, and an empty line gives no
    // fields.
    for (std::string c; std::getline(s, c, '\t');) r.push_back(c);
    return r;
}

// A name the journal may hold: one file of the data folder or of a folder in it, never a way out.
bool nomeSeguro(const std::string& n) { return !n.empty() && n.find("..") == std::string::npos && n.front() != '/'; }

// Returns nothing when there is no journal. Throws when the journal lacks the header as its first
// line, lacks the fim line, or holds a name nomeSeguro rejects. Unknown lines are skipped, and any
// fase other than recua reads as forward.
std::optional<Diario> leDiario(const fs::path& pasta) {
    fs::path arquivo = pasta / kDiarioTroca;
    if (!existe(arquivo)) return std::nullopt;
    std::ifstream f(arquivo, std::ios::binary);
    if (!f) falhaDoSistema("não foi possível ler", arquivo);
    Diario d;
    std::string linha;
    bool cabecalho = false, fim = false, seguro = true;
    while (std::getline(f, linha)) {
        auto c = campos(linha);
        if (!cabecalho) {
            cabecalho = linha == kCabecalho;
            if (!cabecalho) break;
        } else if (c.size() == 1 && c[0] == "fim") {
            fim = true;
        } else if (c.size() == 2 && c[0] == "fase") {
            d.fase = c[1] == "recua" ? Fase::Recua : Fase::Avanca;
        } else if (c.size() == 2 && c[0] == "origem") {
            d.plano.origem = c[1];
        } else if (c.size() == 2 && c[0] == "aparte") {
            d.plano.aparte = c[1];
        } else if (c.size() == 2 && c[0] == "guarda") {
            d.plano.guardados.push_back(c[1]);
            seguro = seguro && nomeSeguro(c[1]);
        } else if (c.size() == 3 && c[0] == "coloca") {
            d.plano.colocados.emplace_back(c[1], c[2]);
            seguro = seguro && nomeSeguro(c[1]) && nomeSeguro(c[2]);
        }
    }
    // origem and aparte are checked only after every line has been read, so a journal that never
    // set either one is refused.
    seguro = seguro && nomeSeguro(d.plano.origem) && nomeSeguro(d.plano.aparte);
    if (!cabecalho || !fim || !seguro)
        throw std::runtime_error("o diário da restauração interrompida " + arquivo.string() + " está ilegível");
    return d;
}

// Whether the new file named `nome` in the data folder is already in (its source is gone).
bool jaColocado(const fs::path& pasta, const PlanoTroca& plano, const std::string& nome) {
    // Example: with plan "coloca x a" and "guarda a", once x has moved the file named a is the new
    // one, so a rerun must not set it aside.
    for (const auto& [de, para] : plano.colocados)
        if (para == nome && !existe(pasta / plano.origem / de)) return true;
    return false;
}

void avanca(const fs::path& pasta, const PlanoTroca& plano, const Renomeia& moveParaDados) {
    fs::path aparte = pasta / plano.aparte;
    // Tolerates an aside folder already made by an earlier, interrupted attempt.
    fs::create_directories(aparte);
    // Files already aside are skipped because they no longer exist under their old names.
    for (const auto& nome : plano.guardados)
        if (existe(pasta / nome) && !jaColocado(pasta, plano, nome)) renomeia(pasta / nome, aparte / nome);
    // The old files must be durably aside before any new file takes their names.
    sincronizaPasta(aparte);
    // A missing source is accepted only when its target exists, meaning an earlier pass moved it;
    // otherwise the new file is gone and the run stops.
    for (const auto& [de, para] : plano.colocados) {
        fs::path origem = pasta / plano.origem / de;
        if (existe(origem))
            renomeia(origem, pasta / para, moveParaDados);
        else if (!existe(pasta / para))
            throw std::runtime_error("o arquivo restaurado " + origem.string() + " desapareceu");
    }
    sincronizaPasta(pasta);
}

void recua(const fs::path& pasta, const PlanoTroca& plano) {
    fs::path origem = pasta / plano.origem, aparte = pasta / plano.aparte;
    // The moves are undone from last to first. A target is moved back only while its source slot
    // is empty, so a rerun skips what is already back.
    for (auto it = plano.colocados.rbegin(); it != plano.colocados.rend(); ++it)
        if (!existe(origem / it->first) && existe(pasta / it->second)) renomeia(pasta / it->second, origem / it->first);
    // The old files return only after the new ones have left their names.
    for (const auto& nome : plano.guardados)
        if (existe(aparte / nome)) renomeia(aparte / nome, pasta / nome);
    sincronizaPasta(pasta);
}

// The kept files go before the journal: a kill between leaves a journal whose every step is done.
void encerra(const fs::path& pasta, const PlanoTroca& plano) {
    fs::remove_all(pasta / plano.aparte);
    // PassoDaTroca also runs between the two deletions, as it does before every rename.
    PassoDaTroca();
    fs::remove(pasta / kDiarioTroca);
    sincronizaPasta(pasta);
}

} // namespace

// The journal is written before any rename, so from then on a kill leaves work for RetomaTroca.
void TrocaArquivos(const fs::path& pasta, const PlanoTroca& plano, const Renomeia& moveParaDados) {
    Diario d{Fase::Avanca, plano};
    gravaDiario(pasta, d);
    try {
        avanca(pasta, plano, moveParaDados);
    } catch (const std::exception& e) {
        try {
            // The phase switch is written before the first undo step, so a kill during recua is
            // resumed backward, not forward.
            d.fase = Fase::Recua;
            try {
                gravaDiario(pasta, d);
            } catch (const std::exception&) {
                // Without room for the new journal the old one stands: the next run would carry the
                // replacement forward, which leaves a whole store too.
            }
            recua(pasta, plano);
            encerra(pasta, plano);
        } catch (const std::exception& desfazer) {
            // Both messages are kept. The journal is not removed on this path, so the next
            // RetomaTroca repeats the phase it records.
            throw FalhaAoDevolver(std::string(e.what()) + "; os arquivos anteriores estão em " +
                                  (pasta / plano.aparte).string() + " (" + desfazer.what() +
                                  ") e voltam ao lugar na próxima abertura da pasta de dados");
        }
        // After a complete undo the original failure propagates unchanged.
        throw;
    }
    encerra(pasta, plano);
}

Retomada RetomaTroca(const fs::path& pasta) {
    std::error_code ec;
    // Errors of this removal are ignored.
    fs::remove(pasta / kTemporario, ec);
    auto d = leDiario(pasta);
    if (!d) return Retomada::Nenhuma;
    // No injected rename on resumption: every new file moves in by a plain rename.
    if (d->fase == Fase::Avanca)
        avanca(pasta, d->plano, {});
    else
        recua(pasta, d->plano);
    encerra(pasta, d->plano);
    return d->fase == Fase::Avanca ? Retomada::Concluida : Retomada::Desfeita;
}

} // namespace tevora::store
