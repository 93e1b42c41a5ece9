#include "recording/Selo.h"

#include "base/ArquivoComum.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace tevora::recording {

std::optional<std::string> hashFileGenerate(const std::filesystem::path& arquivo) {
    if (MotivoIlegivel(arquivo)) return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    long tamanho = static_cast<long>(in.tellg());
    in.seekg(0);
    long inicioSelo = tamanho - kDistanciaSeloDoFim, fimSelo = inicioSelo + kTamanhoSelo;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    std::vector<char> bloco(1 << 16);
    long posicao = 0;
    while (in) {
        in.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        long lidos = static_cast<long>(in.gcount());
        if (lidos <= 0) break;
        for (long i = std::max(inicioSelo, posicao); i < std::min(fimSelo, posicao + lidos); ++i)
            bloco[static_cast<size_t>(i - posicao)] = ' ';
        EVP_DigestUpdate(ctx.get(), bloco.data(), static_cast<size_t>(lidos));
        posicao += lidos;
    }
    if (in.bad()) return std::nullopt;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &n) != 1) return std::nullopt;
    std::string r;
    char hex[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", md[i]);
        r += hex;
    }
    return r;
}

bool GravaHash(const std::filesystem::path& arquivo) {
    auto selo = hashFileGenerate(arquivo);
    if (!selo || selo->size() != kTamanhoSelo) return false;
    std::fstream f(arquivo, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) return false;
    f.seekp(-kDistanciaSeloDoFim, std::ios::end);
    if (!f) return false;
    f.write(selo->data(), kTamanhoSelo);
    f.close();
    return !f.fail();
}

bool ComparaHash(const std::filesystem::path& arquivo) {
    if (MotivoIlegivel(arquivo)) return false;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return false;
    in.seekg(-kDistanciaSeloDoFim, std::ios::end);
    if (!in) return false;
    std::string guardado(kTamanhoSelo, '\0');
    in.read(guardado.data(), kTamanhoSelo);
    if (in.gcount() != kTamanhoSelo) return false;
    auto calculado = hashFileGenerate(arquivo);
    return calculado && calculado->size() == kTamanhoSelo && *calculado == guardado;
}

} // namespace tevora::recording
