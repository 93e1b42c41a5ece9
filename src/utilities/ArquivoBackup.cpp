/*
 * Opens a backup archive read-only through libzip, from a file or from bytes in memory, with the
 * library's consistency check turned on. `confere` walks every entry once and builds the list of
 * accepted entries and their declared total before anything is written. `extrai` then streams one
 * accepted entry to the caller's callback in 64 KiB blocks, bounded by that entry's declared size.
 * The object owns the zip handle and discards it when destroyed. `erro_` holds the text of the
 * last failure, from opening or from extraction.
 */
#include "utilities/ArquivoBackup.h"

#include "utilities/CopiaSeguranca.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sys/stat.h>
#include <zip.h>

namespace tevora::utilitarios {

namespace {

// An archive listing more entries than this is refused before any entry is examined.
constexpr std::size_t kMaximoEntradas = 32;

// Used so that names differing only in case, such as "A.DB" and "a.db", count as the same entry.
std::string minusculo(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

// Turns a libzip error code into text; the `zip_error_t` must be initialised before use and
// finished after, to release what it holds.
std::string textoErro(int codigo) {
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    std::string t = zip_error_strerror(&e);
    zip_error_fini(&e);
    return t;
}

// A regular file: no folder, link, device or other kind the entry's attributes may claim.
bool arquivoComum(zip_t* z, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    // Attributes that cannot be read refuse the entry.
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0) return false;
    if (sistema == ZIP_OPSYS_UNIX) {
        // Unix archivers keep the file mode in the high 16 bits. A type of 0, where no type bits
        // were recorded, is accepted as a plain file.
        unsigned modo = atributos >> 16;
        unsigned tipo = modo & S_IFMT;
        return tipo == 0 || tipo == S_IFREG;
    }
    return (atributos & 0x10) == 0; // the DOS folder attribute
}

} // namespace

ArquivoBackup ArquivoBackup::abre(const std::filesystem::path& arquivo) {
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    // The library's "File already exists" is about the archive's own names here.
    if (!z && erro == ZIP_ER_EXISTS) return ArquivoBackup(z, "o arquivo tem duas entradas com o mesmo nome");
    // An empty error text means the open succeeded.
    return ArquivoBackup(z, z ? std::string() : textoErro(erro));
}

// The buffer source is created with freep 0, so libzip never frees the caller's bytes. When the
// open fails, the source was not taken over and is freed here. When it succeeds, the archive owns
// the source.
ArquivoBackup ArquivoBackup::abreMemoria(const void* dados, std::size_t tamanho) {
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* s = zip_source_buffer_create(dados, tamanho, 0, &e);
    zip_t* z = s ? zip_open_from_source(s, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
    std::string texto = z ? std::string() : zip_error_strerror(&e);
    if (!z && s) zip_source_free(s);
    zip_error_fini(&e);
    return ArquivoBackup(z, texto);
}

// `zip_discard` closes without writing anything back, which suits an archive opened read-only.
ArquivoBackup::~ArquivoBackup() {
    if (zip_) zip_discard(zip_);
}

ArquivoBackup::ArquivoBackup(ArquivoBackup&& o) noexcept
    : zip_(o.zip_), entradas_(std::move(o.entradas_)), total_(o.total_), erro_(std::move(o.erro_)) {
    // The moved-from object loses its handle, so its destructor does not discard the same archive
    // a second time.
    o.zip_ = nullptr;
}

std::string ArquivoBackup::titulo() const {
    if (!zip_) return {};
    int tamanho = 0;
    // The raw flag returns the comment bytes as stored, with no conversion. A missing or empty
    // comment gives an empty title.
    const char* c = zip_get_archive_comment(zip_, &tamanho, ZIP_FL_ENC_RAW);
    return c && tamanho > 0 ? std::string(c, static_cast<std::size_t>(tamanho)) : std::string();
}

ArquivoBackup::Falha ArquivoBackup::confere(std::uint64_t limite) {
    // Each call starts from an empty list and a zero total.
    entradas_.clear();
    total_ = 0;
    if (!zip_) return Falha::NaoEArquivo;
    zip_int64_t n = zip_get_num_entries(zip_, 0);
    // A negative count (a library error) or more than 32 entries refuses the archive.
    if (n < 0 || static_cast<std::uint64_t>(n) > kMaximoEntradas) return Falha::EntradaRecusada;
    std::set<std::string> vistos;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry must report both its name and its size.
        if (zip_stat_index(zip_, i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return Falha::EntradaRecusada;
        std::string nome = st.name;
        // A name with a NUL inside reads shorter than the entry's recorded length: refuse it.
        if (nome.empty() || !NomeDaCopia(nome) || !arquivoComum(zip_, i)) return Falha::EntradaRecusada;
        // Encryption and compression are checked only when libzip reports them as known. Apart
        // from no encryption, only stored and deflate entries pass.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return Falha::EntradaRecusada;
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
            return Falha::EntradaRecusada;
        // The lowercased name goes into `vistos`, which catches duplicates that differ only in
        // case and is reused below for the required tables.
        if (!vistos.insert(minusculo(nome)).second) return Falha::EntradaRecusada;
        // Example: with limite 100, a running total of 70 and an entry of 40, the sum of 110
        // refuses the archive. Testing the entry alone first keeps both addends at or below
        // `limite`.
        if (st.size > limite || total_ + st.size > limite) return Falha::ExpansaoExcessiva;
        total_ += st.size;
        entradas_.push_back({nome, st.size, i, ExtensaoDoStore(nome)});
    }
    // Every table needs a ".db" entry, compared in lowercase; other extensions are optional.
    for (const auto& t : TabelasDaCopia())
        if (vistos.count(minusculo(t) + ".db") == 0) return Falha::FaltaTabela;
    return Falha::Nenhuma;
}

// `e` is expected to come from `entradas()`, so its index and size are the ones `confere` read.
bool ArquivoBackup::extrai(const EntradaBackup& e, const std::function<bool(const char*, std::size_t)>& escreve) {
    zip_file_t* f = zip_fopen_index(zip_, e.indice, 0);
    if (!f) {
        erro_ = zip_strerror(zip_);
        return false;
    }
    // A 64 KiB block on the stack, the largest amount handed to `escreve` at once.
    char bloco[1 << 16];
    std::uint64_t lidos = 0;
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(f, bloco, sizeof bloco);
        if (n < 0) {
            erro_ = zip_file_strerror(f);
            ok = false;
            break;
        }
        if (n == 0) break;
        lidos += static_cast<std::uint64_t>(n);
        // The declared size bounds what is written, whatever the compressed stream holds.
        if (lidos > e.tamanho) {
            erro_ = "conteúdo maior que o declarado: " + e.nome;
            ok = false;
            break;
        }
        // A false return from the callback stops extraction without setting `erro_`, leaving the
        // reason to the caller.
        if (!escreve(bloco, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // The file is closed on every path before the final size check.
    zip_fclose(f);
    // A short entry is only detected once the stream has ended without a read error.
    if (ok && lidos != e.tamanho) {
        erro_ = "conteúdo menor que o declarado: " + e.nome;
        ok = false;
    }
    return ok;
}

} // namespace tevora::utilitarios
