/*
 * Reads, writes and formats the receipt line. Crc32 chains zlib's CRC-32 from a start value.
 * MontaLinhaRecibo pads the fields to fixed byte widths and appends the check value of the first
 * 90 bytes, and LeLinhaRecibo cuts a line back into fields and accepts it only if the same check
 * agrees. PrimeiraLinha reads a receipt's first line up to a size cap, and ValoresDoRecibo turns
 * the fields into the texts of the report.
 */
#include "transmission/Recibo.h"

#include "base/ArquivoComum.h"
#include "recording/Unidades.h"
#include "validation/Digitos.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace tevora::transmission {

namespace fs = std::filesystem;

std::uint32_t Crc32(std::string_view dados, std::uint32_t inicio) {
    uLong crc = inicio;
    const auto* p = reinterpret_cast<const Bytef*>(dados.data());
    std::size_t resta = dados.size();
    while (resta > 0) { // zlib takes the length as uInt
        // Chunks of at most 2^30 bytes fit any uInt, and feeding the running crc back in gives the
        // same result as a single call.
        uInt n = static_cast<uInt>(std::min<std::size_t>(resta, 1u << 30));
        crc = crc32(crc, p, n);
        p += n;
        resta -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

std::string DezDigitos(std::uint32_t valor) {
    char s[16];
    // %010u pads to ten digits; a 32-bit value has at most ten, so nothing is cut.
    std::snprintf(s, sizeof s, "%010u", static_cast<unsigned>(valor));
    return s;
}

namespace {

std::string_view SemFimDeLinha(std::string_view linha) {
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.remove_suffix(1);
    return linha;
}

// 1-based positions, as the layout gives them.
std::string Campo(std::string_view linha, std::size_t inicio, std::size_t fim) {
    // Both ends are inclusive, so Campo(linha, 10, 23) takes 14 characters starting at index 9.
    // Callers must check the length first.
    return std::string(linha.substr(inicio - 1, fim - inicio + 1));
}

} // namespace

std::optional<LinhaRecibo> LeLinhaRecibo(std::string_view linhaDada) {
    std::string_view linha = SemFimDeLinha(linhaDada);
    // Once line ends are stripped, at least 100 characters are required, which keeps every substr
    // below in range; anything past 100 is ignored.
    if (linha.size() < kTamanhoLinhaRecibo) return std::nullopt;
    LinhaRecibo r;
    r.numero = Campo(linha, 1, 9);
    r.inscricao = Campo(linha, 10, 23);
    r.crcArquivo = Campo(linha, 24, 33);
    r.estabelecimentos = Campo(linha, 34, 38);
    r.vinculos = Campo(linha, 39, 44);
    r.data = Campo(linha, 45, 52);
    r.hora = Campo(linha, 53, 56);
    // Positions 57-58 are not read; MontaLinhaRecibo writes two spaces there, and the check value
    // still covers them.
    r.hash = Campo(linha, 59, 90);
    r.crcRecibo = Campo(linha, 91, 100);
    // numero has nine characters here, so index 0 exists.
    if (r.numero[0] != '5' && r.numero[0] != '3' && r.numero[0] != '9') return std::nullopt;
    for (const std::string* digitos :
         {&r.numero, &r.inscricao, &r.crcArquivo, &r.estabelecimentos, &r.vinculos, &r.data, &r.hora, &r.crcRecibo})
        if (!validacao::TodosDigitos(*digitos)) return std::nullopt;
    // The hash is the file's seal: 32 hexadecimal digits, nothing a terminal would act on.
    if (!std::all_of(r.hash.begin(), r.hash.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    // The check covers positions 1-90 exactly as given, so a change to any byte there, the gap
    // included, rejects the line.
    if (DezDigitos(Crc32(linha.substr(0, kTamanhoConferido))) != r.crcRecibo) return std::nullopt;
    return r;
}

namespace {

// The receipt counts bytes, not characters: each field exactly `n` bytes.
std::string Largura(const std::string& valor, std::size_t n) {
    // A longer value is cut and a shorter one padded with spaces on the right: a 12-character
    // inscricao gets two trailing spaces.
    std::string r = valor.substr(0, n);
    r.resize(n, ' ');
    return r;
}

} // namespace

std::string MontaLinhaRecibo(const LinhaRecibo& c) {
    // 9+14+10+5+6+8+4+2+32 makes 90 bytes, and the ten check digits bring the line to 100, as
    // kTamanhoLinhaRecibo.
    std::string noventa = Largura(c.numero, 9) + Largura(c.inscricao, 14) + Largura(c.crcArquivo, 10) +
                          Largura(c.estabelecimentos, 5) + Largura(c.vinculos, 6) + Largura(c.data, 8) +
                          Largura(c.hora, 4) + "  " + Largura(c.hash, 32);
    return noventa + DezDigitos(Crc32(noventa));
}

fs::path CaminhoRecibo(const fs::path& arquivoDec) {
    fs::path rec = arquivoDec;
    rec.replace_extension(".rec");
    return rec;
}

std::optional<std::string> PrimeiraLinha(const fs::path& arquivo) {
    // A file MotivoIlegivel objects to is not opened.
    if (MotivoIlegivel(arquivo)) return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    std::string linha;
    if (!in) return std::nullopt;
    // A receipt line is short: a file without a line end is not read past a few of them.
    char c;
    while (linha.size() < 4 * kTamanhoLinhaRecibo && in.get(c) && c != '\n') linha += c;
    // Reading stops at the first newline, at end of file or at 400 characters. Only a stream
    // error, not the end of the file, gives nothing.
    if (in.bad()) return std::nullopt;
    // A CR before the newline is removed here.
    return std::string(SemFimDeLinha(linha));
}

std::string QuantidadeComPonto(std::string_view digitos) {
    std::string s = validacao::TiraZerosEsquerda(digitos);
    if (s.empty()) s = "0";
    // The dot goes in only for 4 to 6 digits: "12345" gives "12.345", and "1234567" stays without
    // one.
    if (s.size() >= 4 && s.size() <= 6) s.insert(s.size() - 3, ".");
    return s;
}

std::string HashEmGrupos(std::string_view hash) {
    std::string r;
    // Groups of four from the start; a shorter last group stays short.
    for (std::size_t i = 0; i < hash.size(); i += 4) {
        if (i) r += '.';
        r += hash.substr(i, 4);
    }
    return r;
}

ValoresRecibo ValoresDoRecibo(const LinhaRecibo& l) {
    ValoresRecibo v;
    v.crea = recording::CreaDaLinha(l.numero);
    // The mask type is "1" when the inscription passes the CNPJ check digit, "3" otherwise.
    v.cnpj = validacao::FormataInscricao(l.inscricao, validacao::DigitoCnpj(l.inscricao) ? "1" : "3");
    v.qtdVinc = QuantidadeComPonto(l.vinculos);
    v.qtdEstab = QuantidadeComPonto(l.estabelecimentos);
    v.crcArqKivo = l.crcArquivo;
    v.data = validacao::FormataData(l.data) + " às ";
    // hhmm becomes hh:mm: "0930" gives "09:30".
    v.hora = l.hora.substr(0, 2) + ":" + l.hora.substr(2, 2);
    v.hash = HashEmGrupos(l.hash);
    v.crcRecibo = l.crcRecibo;
    return v;
}

} // namespace tevora::transmission
