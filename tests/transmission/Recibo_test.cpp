/*
 * Tests the receipt-line helpers: the CRC-32 with a fixed start value, the ten-digit rendering,
 * building a 100-character line from its fields and reading it back, the refusal of malformed
 * lines, and the values the report shows. Campos gives one valid set of fields. The round-trip,
 * malformed-line and display tests all start from it. The malformed cases change a good line one
 * position at a time. Where the fault must be caught by a field check and not by the trailing
 * check, they recompute that check.
 */
#include "transmission/Recibo.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace tevora::transmission;

namespace {

// The field widths add up to 9+14+10+5+6+8+4+32 = 88 characters. With the two blanks at positions
// 57-58 they fill positions 1-90, the part the last ten digits check.
LinhaRecibo Campos() {
    LinhaRecibo c;
    c.numero = "512345678";
    c.inscricao = "11222333000181";
    c.crcArquivo = "0123456789";
    c.estabelecimentos = "00012";
    c.vinculos = "012345";
    c.data = "15032010";
    c.hora = "0942";
    c.hash = "0123456789ABCDEF0123456789ABCDEF";
    return c;
}

} // namespace

TEST(Recibo, VerificacaoEOCrc32DoZlibComUmInicioFixo) {
    EXPECT_EQ(Crc32("123456789", 0), 0xCBF43926u); // the CRC-32 check value
    std::string texto = "recibo";
    // With one argument, Crc32 starts zlib's crc32 from kInicioVerificacao instead of 0. That is
    // why the next line expects a different result from the zero start.
    EXPECT_EQ(Crc32(texto), crc32(kInicioVerificacao, reinterpret_cast<const Bytef*>(texto.data()), 6));
    EXPECT_NE(Crc32(texto), Crc32(texto, 0));
    EXPECT_EQ(Crc32("recibo"), Crc32("cibo", Crc32("re"))); // continues block by block
    // DezDigitos pads with zeros to ten places. 0xFFFFFFFF, the largest 32-bit value, uses all
    // ten.
    EXPECT_EQ(DezDigitos(7), "0000000007");
    EXPECT_EQ(DezDigitos(0xFFFFFFFFu), "4294967295");
}

TEST(Recibo, LinhaMontadaELidaDeVolta) {
    std::string linha = MontaLinhaRecibo(Campos());
    ASSERT_EQ(linha.size(), 100u);
    // substr(56, 2) is positions 57-58 counted from 1, which stay blank.
    EXPECT_EQ(linha.substr(56, 2), "  ");
    // The last ten characters are DezDigitos of the CRC over the first 90. Changing any field
    // therefore changes them.
    EXPECT_EQ(linha.substr(90), DezDigitos(Crc32(linha.substr(0, 90))));
    // A bare line, CRLF, LF and trailing text are all accepted. The "  resto" case shows that
    // anything after the first 100 characters is ignored.
    for (std::string fim : {"", "\r\n", "\n", "  resto"}) {
        auto r = LeLinhaRecibo(linha + fim);
        ASSERT_TRUE(r) << fim;
        EXPECT_EQ(r->numero, "512345678");
        EXPECT_EQ(r->inscricao, "11222333000181");
        EXPECT_EQ(r->estabelecimentos, "00012");
        EXPECT_EQ(r->vinculos, "012345");
        EXPECT_EQ(r->hash, Campos().hash);
        EXPECT_EQ(r->crcRecibo, linha.substr(90));
    }
}

TEST(Recibo, LinhaMalformadaNaoERecibo) {
    std::string boa = MontaLinhaRecibo(Campos());
    // Positions are counted from 1, as in the case names. For example, troca(100, c) replaces the
    // last character, s[99].
    auto troca = [&](size_t posicao, char c) {
        std::string s = boa;
        s[posicao - 1] = c;
        return s;
    };
    // A change in positions 1-90 spoils the check; the other faults are refused before it.
    auto recalcula = [](std::string s) { return s.substr(0, 90) + DezDigitos(Crc32(s.substr(0, 90))); };
    // Cases after the first five are passed through recalcula, so their check is valid again.
    // LeLinhaRecibo must then refuse them for a field that breaks its own rule.
    struct Caso {
        const char* nome;
        std::string linha;
    } casos[] = {
        {"vazia", ""},
        {"curta", boa.substr(0, 99)},
        {"verificação diferente", troca(100, boa[99] == '0' ? '1' : '0')},
        {"posição 1-90 alterada", troca(30, boa[29] == '0' ? '1' : '0')},
        {"verificação com letra", troca(95, 'A')},
        {"número começando com 7", recalcula(troca(1, '7'))},
        {"número com letra", recalcula(troca(5, 'X'))},
        {"inscrição com branco", recalcula(troca(15, ' '))},
        {"contagem com letra", recalcula(troca(40, 'x'))},
        {"data com letra", recalcula(troca(46, '/'))},
        {"hora com letra", recalcula(troca(55, ':'))},
        {"bytes nulos", std::string(100, '\0')},
    };
    // Every case must give an empty result. The case name is printed with any failure.
    for (const auto& c : casos) EXPECT_FALSE(LeLinhaRecibo(c.linha)) << c.nome;
}

// For a number d followed by eight digits, the displayed CREA is d, then "90", then the nine
// digits. For example, 512345678 gives "590512345678", 12 digits in all.
TEST(Recibo, ValoresComoORelatorioMostra) {
    struct Caso {
        std::string numero, inscricao, crea, cnpj;
    } casos[] = {
        {"512345678", "11222333000181", "590512345678", "11.222.333/0001-81"},
        {"312345678", "11222333000181", "390312345678", "11.222.333/0001-81"},
        {"912345678", "00123456789012", "990912345678", "12345.67890-12"}, // not a CNPJ: the CEI mask
    };
    for (const auto& c : casos) {
        LinhaRecibo l = Campos();
        l.numero = c.numero;
        l.inscricao = c.inscricao;
        auto lida = LeLinhaRecibo(MontaLinhaRecibo(l));
        ASSERT_TRUE(lida) << c.numero;
        ValoresRecibo v = ValoresDoRecibo(*lida);
        EXPECT_EQ(v.crea, c.crea);
        EXPECT_EQ(v.cnpj, c.cnpj);
        // Counts lose their leading zeros and take a dot before the last three digits. So "00012"
        // becomes "12" and "012345" becomes "12.345".
        EXPECT_EQ(v.qtdEstab, "12");
        EXPECT_EQ(v.qtdVinc, "12.345");
        EXPECT_EQ(v.data, "15/03/2010 às ");
        EXPECT_EQ(v.hora, "09:42");
        // The 32-character hash is shown in eight groups of four, joined by dots.
        EXPECT_EQ(v.hash, "0123.4567.89AB.CDEF.0123.4567.89AB.CDEF");
        EXPECT_EQ(v.crcArqKivo, "0123456789");
        EXPECT_EQ(v.crcRecibo, lida->crcRecibo);
    }
}

TEST(Recibo, ContagensComPontoAntesDosTresUltimosDigitos) {
    struct Caso {
        const char* digitos;
        const char* mostrado;
    } casos[] = {{"000000", "0"},      {"000007", "7"},       {"000999", "999"}, {"001000", "1.000"},
                 {"012345", "12.345"}, {"123456", "123.456"}, {"00001", "1"},    {"01234", "1.234"}};
    // The same rule holds for 5- and 6-digit counts. All zeros gives "0", not an empty string.
    for (const auto& c : casos) EXPECT_EQ(QuantidadeComPonto(c.digitos), c.mostrado) << c.digitos;
}
