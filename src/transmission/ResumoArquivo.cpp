#include "transmission/ResumoArquivo.h"

#include "fileformat/Layout.h"

#include <fstream>
#include <string_view>

namespace tevora::transmission {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRegistroComFim = fileformat::kTamanhoRegistro + 2;
constexpr char kFimDeArquivo = 26; // Ctrl-Z, which may follow the trailer

bool FimDeLinha(char c) { return c == '\r' || c == '\n'; }

// The line that starts at `i`, and the position after its line end (CR LF, LF CR, CR or LF).
std::string_view Linha(std::string_view texto, std::size_t& i) {
    std::size_t inicio = i;
    while (i < texto.size() && !FimDeLinha(texto[i])) ++i;
    std::string_view linha = texto.substr(inicio, i - inicio);
    if (i < texto.size()) {
        char primeiro = texto[i++];
        if (i < texto.size() && FimDeLinha(texto[i]) && texto[i] != primeiro) ++i;
    }
    return linha;
}

} // namespace

std::string Posicoes(const std::string& registro, int inicio, int fim) {
    std::string r(static_cast<std::size_t>(fim - inicio + 1), ' ');
    for (int p = inicio; p <= fim && static_cast<std::size_t>(p) <= registro.size(); ++p)
        r[static_cast<std::size_t>(p - inicio)] = registro[static_cast<std::size_t>(p - 1)];
    return r;
}

std::optional<ResumoArquivo> LeResumoArquivo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff tamanho = in.tellg();
    if (tamanho <= 0) return std::nullopt;

    // The first two records, however their lines end.
    std::string inicio(static_cast<std::size_t>(std::min<std::streamoff>(tamanho, 2 * kRegistroComFim + 4)), '\0');
    in.seekg(0);
    in.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
    if (!in) return std::nullopt;
    ResumoArquivo r;
    std::size_t i = 0;
    r.cabecalho = std::string(Linha(inicio, i));
    r.estabelecimento = std::string(Linha(inicio, i));

    // The last record: from the tail, past an end-of-file remainder and the final line end.
    std::string fim(static_cast<std::size_t>(std::min<std::streamoff>(tamanho, 3 * kRegistroComFim + 4)), '\0');
    in.seekg(tamanho - static_cast<std::streamoff>(fim.size()));
    in.read(fim.data(), static_cast<std::streamsize>(fim.size()));
    if (!in) return std::nullopt;
    std::string_view cauda(fim);
    std::size_t desde = cauda.size() > kRegistroComFim ? cauda.size() - kRegistroComFim : 0;
    if (auto z = cauda.find(kFimDeArquivo, desde); z != std::string_view::npos) cauda = cauda.substr(0, z);
    while (!cauda.empty() && FimDeLinha(cauda.back())) cauda.remove_suffix(1);
    std::size_t antes = cauda.find_last_of("\r\n");
    r.fechamento = std::string(antes == std::string_view::npos ? cauda : cauda.substr(antes + 1));
    return r;
}

} // namespace tevora::transmission
