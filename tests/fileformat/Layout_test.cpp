/*
 * Checks the fixed-width record layouts for the current and previous year, the 1-based helpers
 * that read and place fields, and the Windows-1252 conversions. `emOrdem` turns a record type's
 * slot table into its described slots sorted by position. Along the way it asserts that no two
 * slots overlap and that none runs past the record, and the layout tests count slots and covered
 * characters through it. `campo` builds ad hoc slots and `cobertos` sums their widths. The
 * conversion tests cover single bytes, whole fields of several lengths and the round trip of every
 * byte value.
 */
#include "fileformat/Cp1252.h"
#include "fileformat/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace tevora::fileformat;

namespace {

using U = TArquivoKivoTipoUm;
using Z = TArquivoKivoTipoZero;

// The described slots of a record type in position order; fails on any overlap.
template <class T> std::vector<TArquivo> emOrdem(const T& tipo) {
    std::vector<TArquivo> r;
    for (int i = 0; i < T::Count; ++i)
        if (tipo[i].descrito()) r.push_back(tipo[i]);
    // Slot index order need not follow position order, so sorting comes first; after it, comparing
    // each slot with its neighbour is enough to find any overlap.
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.posicao < b.posicao; });
    // Positions are 1-based, so a slot at 341 of width 14 ends at 354 and the next may start at
    // 355, which is posicao + tamanho.
    for (size_t i = 1; i < r.size(); ++i)
        EXPECT_GE(r[i].posicao, r[i - 1].posicao + r[i - 1].tamanho) << r[i - 1].rotulo << " / " << r[i].rotulo;
    if (!r.empty()) {
        // The last character is posicao + tamanho - 1, so a 12-wide slot at 539 ends exactly on
        // character 550.
        EXPECT_LE(r.back().posicao + r.back().tamanho - 1, kTamanhoRegistro);
    }
    return r;
}

TArquivo campo(const char* rotulo, int posicao, int tamanho) {
    TArquivo t;
    t.rotulo = rotulo;
    t.posicao = posicao;
    t.tamanho = tamanho;
    return t;
}

int cobertos(const std::vector<TArquivo>& campos) {
    int n = 0;
    for (const auto& c : campos) n += c.tamanho;
    return n;
}

} // namespace

TEST(Layout, CamposDescritosSemSobreposicaoNasDuasVersoes) {
    LayoutKivo atual, anterior;
    CarregaLayoutAtual(atual);
    CarregaLayoutAnterior(anterior);
    EXPECT_EQ(atual.tamanhoRegistro, 550);
    EXPECT_EQ(anterior.tamanhoRegistro, 550);
    // Described slots and the characters they cover: everything but the fillers.
    EXPECT_EQ(emOrdem(atual.zero).size(), 29u);
    // Widths are summed, not spans; with overlaps already refused, the sum is the count of
    // described characters.
    EXPECT_EQ(cobertos(emOrdem(atual.zero)), 550 - 20 - 152);
    EXPECT_EQ(emOrdem(anterior.zero).size(), 28u);
    EXPECT_EQ(emOrdem(atual.um).size(), 51u);
    EXPECT_EQ(cobertos(emOrdem(atual.um)), 550 - 89);
    // 446 to 538 inclusive is 93 characters, the gap left before the slot at 539.
    EXPECT_EQ(cobertos(emOrdem(anterior.um)), 550 - 93); // 446–538 undescribed
    EXPECT_EQ(emOrdem(atual.dois).size(), 87u);
    EXPECT_EQ(cobertos(emOrdem(atual.dois)), 550); // the bond record has no filler
    EXPECT_EQ(emOrdem(atual.nove).size(), 9u);
    EXPECT_EQ(cobertos(emOrdem(atual.nove)), 550 - 459);
}

TEST(Layout, TextosFixosDoEscritor) {
    LayoutKivo l;
    CarregaLayoutAtual(l);
    EXPECT_EQ(l.zero[Z::TextoFixo].posicao, 357);
    EXPECT_EQ(l.zero[Z::TextoFixo].fixo, "0550");
    EXPECT_EQ(l.zero[Z::InReciboParaRespArquivo].fixo, "1");
    EXPECT_EQ(l.zero[Z::Tipo].fixo, "0");
    EXPECT_EQ(l.um[U::Tipo].fixo, "1");
    EXPECT_EQ(l.dois[TArquivoKivoTipoDois::Tipo].fixo, "2");
    EXPECT_EQ(l.nove[TArquivoKivoTipoNove::Tipo].fixo, "9");
    // The writer's own slots carry no column, so the readers take nothing from them.
    for (int slot : {Z::TextoFixo, Z::MarcaVersao, Z::MarcaOrigem}) EXPECT_EQ(l.zero[slot].coluna, "") << slot;
    EXPECT_EQ(l.um[U::PrefixoCgcVinculado].coluna, "");
}

TEST(Layout, DiferencasDoAnoAnterior) {
    LayoutKivo a, b;
    CarregaLayoutAtual(a);
    CarregaLayoutAnterior(b);
    struct Caso {
        // Each pair is a 1-based position and a width, current year first. Each global value slot
        // is one character wider now, so every slot after it moves one further: CoCNPJSindical
        // sits at 364 against 363, and after four widened slots InAtividadeAnoBase sits at 433
        // against 429.
        int slot, pos2009, tam2009, pos2008, tam2008;
    } casos[] = {
        {U::CoCNPJAssociativa, 341, 14, 341, 14},    {U::VaGlobalAssociativa, 355, 9, 355, 8},
        {U::CoCNPJSindical, 364, 14, 363, 14},       {U::VaGlobalSindical, 378, 9, 377, 8},
        {U::CoCNPJAssistencial, 387, 14, 385, 14},   {U::VaGlobalAssistencial, 401, 9, 399, 8},
        {U::CoCNPJConfederativa, 410, 14, 407, 14},  {U::VaGlobalConfederativa, 424, 9, 421, 8},
        {U::InAtividadeAnoBase, 433, 1, 429, 1},     {U::InCentralizada, 434, 1, 430, 1},
        {U::CoCNPJCentralizada, 435, 14, 431, 14},   {U::InSindicalizada, 449, 1, 445, 1},
        {U::TxUsoEstabelecimento, 539, 12, 539, 12}, {U::CoCnae2, 264, 7, 264, 7},
    };
    for (const auto& c : casos) {
        // Adds the slot's label to any failure in this pass of the loop.
        SCOPED_TRACE(a.um[c.slot].rotulo);
        EXPECT_EQ(a.um[c.slot].posicao, c.pos2009);
        EXPECT_EQ(a.um[c.slot].tamanho, c.tam2009);
        EXPECT_EQ(b.um[c.slot].posicao, c.pos2008);
        EXPECT_EQ(b.um[c.slot].tamanho, c.tam2008);
        // The label is the same in both years, so a slot index names the same field wherever it
        // sits.
        EXPECT_EQ(a.um[c.slot].rotulo, b.um[c.slot].rotulo);
    }
    EXPECT_EQ(a.um[U::AnBase].rotulo, "2009");
    EXPECT_EQ(b.um[U::AnBase].rotulo, "2008");
    EXPECT_EQ(a.zero[Z::DaNascimentoRespArquivo].rotulo, "Data de Nascimento do Responsavel");
    // A slot missing from the previous layout keeps its defaults: not described and with an empty
    // label.
    EXPECT_FALSE(b.zero[Z::DaNascimentoRespArquivo].descrito());
    EXPECT_EQ(b.zero[Z::DaNascimentoRespArquivo].rotulo, "");
    EXPECT_EQ(a.um[U::CoCNPJSindical].rotulo,
              "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical");
    EXPECT_EQ(a.dois[TArquivoKivoTipoDois::VaGlobalFerias].rotulo, "Valores  férias indenizadas.");
}

TEST(Layout, ExtraiSemAparar) {
    std::string r(550, ' ');
    // Index 0 is position 1 and index 39 is position 40, which is where `nome` points.
    r.replace(0, 6, "000001");
    r.replace(39, 10, "  NOME    ");
    TArquivo nome = campo("Nome", 40, 10);
    // Spaces around the value are kept as they are.
    EXPECT_EQ(Extrai(r, nome), "  NOME    ");
    EXPECT_EQ(Extrai(r, campo("Sequencial", 1, 6)), "000001");
    EXPECT_EQ(Extrai(r, TArquivo{}), "");                // slot not described
    EXPECT_EQ(Extrai(r, campo("x", 1, 257)), "");        // longer than 256
    EXPECT_EQ(Extrai(r, campo("x", 65500, 100)), "");    // past 65,536
    // Position 545 with width 10 would end at 554; only 545 to 550 exist, so six spaces come back.
    EXPECT_EQ(Extrai(r, campo("x", 545, 10)), "      "); // cut where the record ends
    r[22] = '2';
    // The record type is read from index 22, position 23; a string too short to hold it gives
    // '\0'.
    EXPECT_EQ(TipoRegistro(r), '2');
    EXPECT_EQ(TipoRegistro("123"), '\0');
}

TEST(Layout, ColocaAlinhaAEsquerdaECorta) {
    std::string r(550, 'x');
    Coloca(r, campo("UF", 10, 4), "SP");
    // Position 10 is index 9, so the 4-wide slot covers indexes 9 to 12. The value goes to the
    // left, the rest is filled with spaces, and the x on either side stays.
    EXPECT_EQ(r.substr(8, 6), "xSP  x");
    Coloca(r, campo("UF", 10, 4), "ABCDEFG");
    // A longer value is cut to the width, and the record never grows.
    EXPECT_EQ(r.substr(8, 6), "xABCDx");
    EXPECT_EQ(r.size(), 550u);
}

TEST(Cp1252, IdaEVolta) {
    EXPECT_EQ(cp1252ParaUtf8("JOAO"), "JOAO");
    EXPECT_EQ(cp1252ParaUtf8("JO\xC3O CONCEI\xC7\xC3O"), "JOÃO CONCEIÇÃO");
    // 0x80 and 0x9C are Windows-1252 bytes outside Latin-1, so they must map through the table and
    // not byte for byte.
    EXPECT_EQ(cp1252ParaUtf8("\x80\x9C"), "€œ");
    EXPECT_EQ(utf8ParaCp1252("JOÃO CONCEIÇÃO €"), "JO\xC3O CONCEI\xC7\xC3O \x80");
    // Without a Windows-1252 form: the unaccented letter, else "?".
    EXPECT_EQ(utf8ParaCp1252("ĀŁő中"), "ALo?");
    EXPECT_EQ(utf8ParaCp1252("A\xC3"), "A?"); // cut sequence
    // Every byte value must come back unchanged, including those Windows-1252 leaves without a
    // character, which travel as the matching control code point (0x81 becomes U+0081 below).
    for (int b = 0; b < 256; ++b) {
        std::string s(1, static_cast<char>(b));
        EXPECT_EQ(utf8ParaCp1252(cp1252ParaUtf8(s)), s) << b;
    }
    EXPECT_TRUE(letraCp1252(0xC7)); // Ç
    EXPECT_TRUE(letraCp1252('z'));
    // × sits among the accented capitals but is not a letter.
    EXPECT_FALSE(letraCp1252(0xD7)); // ×
    EXPECT_FALSE(letraCp1252('5'));
    EXPECT_FALSE(letraCp1252(0x0D));
}

TEST(Cp1252, ByteAltoEmQualquerPosicaoDoCampo) {
    // Runs of ASCII are tested eight bytes at a time: a byte above 127 anywhere in a field shorter
    // or longer than eight, alone or next to another, converts as it does alone.
    struct Alto {
        char byte;
        std::string utf8;
    };
    const std::vector<Alto> altos = {{'\x80', "€"}, {'\x81', "\xC2\x81"}, {'\xC7', "Ç"}, {'\xFF', "ÿ"}};
    // It starts filled and longer than any result, so the two-argument form must replace the old
    // contents and leave no tail.
    std::string destino = "o campo lido antes, mais longo que este";
    // Lengths just below, at and above multiples of eight put the high byte inside a full block,
    // in the tail and on block edges.
    for (size_t tamanho : {1, 7, 8, 9, 16, 17, 25}) {
        for (size_t pos = 0; pos < tamanho; ++pos) {
            for (const Alto& a : altos) {
                std::string ascii;
                for (size_t i = 0; i < tamanho; ++i) ascii += static_cast<char>('A' + i % 26);
                std::string bytes = ascii, esperado = ascii.substr(0, pos) + a.utf8 + ascii.substr(pos + 1);
                bytes[pos] = a.byte;
                // The condition keeps at least one ASCII byte between the two high bytes; for
                // tamanho 9 and pos 6, index 8 is set as well.
                if (pos + 2 < tamanho) { // a second one further on
                    bytes[tamanho - 1] = '\xC7';
                    // The last character of esperado is a one-byte ASCII letter, so dropping it
                    // and appending Ç mirrors the byte change.
                    esperado = esperado.substr(0, esperado.size() - 1) + "Ç";
                }
                cp1252ParaUtf8(bytes, destino);
                EXPECT_EQ(destino, esperado) << tamanho << ' ' << pos;
                // Converting back must rebuild the exact bytes.
                EXPECT_EQ(utf8ParaCp1252(destino), bytes) << tamanho << ' ' << pos;
            }
        }
        // An all-ASCII field must come out unchanged and also overwrite the longer text left by
        // the last case.
        std::string ascii(tamanho, 'Z');
        cp1252ParaUtf8(ascii, destino);
        EXPECT_EQ(destino, ascii);
    }
}
