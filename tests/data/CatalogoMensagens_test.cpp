// The message catalogue TB8MSG: a text and a kind for every code the rules, screens and file
// readers give, and for every label code the consistency run stores beside a fault.

#include "data/ReferenciasInstaladas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using tevora::store::Referencias;
using tevora::teste::referenciasInstaladas;

namespace {

// The codes the system gives, by where they come from.
const char* kMensagens[] = {
    // field validators
    "0001 0010 0020 0030 0040 0049 0050 0051 0052 0053 0054 0055 0056 0059 0060 0061 0062 0070 0071 0080 "
    "0081 "
    "0082 0083 0090 0091 0092 0093 0100 0101 0110 0111 0120 0128 0129 0130 0131 0132 0133 0134 0135 0140 "
    "0150 "
    "0153 0160 0161 0170 0171 0172 0173 0174 0175 0176 0179 0180 0181 0190 0191 0192 0193 0194 0200 0201 "
    "0210 "
    "0212 0213 0214 0215 0220 0221 0230 0231 0232 0240 0241 0250 0251 0260 0261 0270 0271 0272 0273 0280 "
    "0281 "
    "0290 0291 0292 0293 0294 0310 0311 0312 0313 0314 0315 0320 0321 0322 0323 0324 0325 0326 0330 0331 "
    "0332 "
    "0333 0334 0335 0340 0350 0360 0361 0362 0363 0364 0370 0371 0372 0390 0391 0392 0393 0394 0402 0410 "
    "0411 "
    "0412 0413 0420 0421 0423 0430 0431 0480 0481",
    // interrupted operations, drive choice
    "0500 0501 0502 0503 0504 0600",
    // entry screens and wizards
    "1000 1001 1002 1003 1004 1005 1006 1007 1009 1050 1052 1059 1060 1061",
    "1301 1302 1304 1305 1306 1307 1308 1309 1310 1311",
    // import
    "1501 1502 1504 1505",
    // consistency run, cross-record faults
    "1670 1671 1673 1674 1675 1676 1677 1700",
    // structure of a declaration file, rectification
    "1900 1901 1902 1903 1904 1905 1906 1907 1908 1909 1910 1911 1912 1913 1914 1915 1916 1917 1918 1919 "
    "1920 "
    "1921 1922 1923 1924 1925 1926",
    // the thousand 3
    "3100 3101 3102 3124 3125 3133 3501 3502 3503 3507 3508 3509 3512 3513 3514 3515 3516 3519 3521 3522 "
    "3524 "
    "3525 3526 3531 3532 3533 3600 3601 3602 3603 3604 3608 3625 3626 3627 3629 3630 3631 3632 3633 3635 "
    "3638 "
    "3640 3643 3644 3645 3646 3647 3648 3666 3668 3674 3675 3677 3679 3680 3681 3682 3683 3684 3687 3688 "
    "3689 "
    "3690 3692 3695 3698 3699 3701 3702 3704 3706 3707 3710 3711 3713 3716 3717 3718 3719 3720 3721 3722 "
    "3723 "
    "3724 3725 3727 3728 3734 3735 3739 3740 3741 3742 3743 3744 3745 3746 3747 3748 3749 3753 3756 3757 "
    "3758 "
    "3759 3761 3762 3763 3764 3768",
};

const char* kRotulos[] = {
    "1599 1600 1601 1602 1603 1604 1605 1606 1607 1608 1609 1610 1612 1613 1614 1615 1616 1617 1618 1619 "
    "1620 "
    "1621 1622 1623 1624 1625 1626 1627 1628 1629 1630 1631 1632 1633 1634 1635 1636 1637 1638 1639 1640 "
    "1641 "
    "1642 1643 1644 1645 1646 1647 1648 1649 1650 1651 1652 1653 1654 1655 1656 1658 1659 1660 1661 1662 "
    "1664 "
    "1665 1666 1667 1668 1669 1678",
    "3122 3123 3511 3520 3523 3610 3611 3612 3613 3614 3615 3616 3617 3618 3619 3620 3621 3623 3636 3637 "
    "3641 "
    "3642 3650 3651 3652 3653 3654 3655 3656 3657 3658 3659 3660 3661 3662 3663 3664 3665 3667 3669 3670 "
    "3671 "
    "3700 3703 3705 3726 3736 3737 3738 3754 3755 3760",
};

std::vector<std::string> separa(const char* const* listas, size_t n) {
    std::vector<std::string> r;
    for (size_t i = 0; i < n; ++i) {
        std::istringstream in(listas[i]);
        for (std::string c; in >> c;) r.push_back(c);
    }
    return r;
}

std::vector<std::string> mensagens() { return separa(kMensagens, std::size(kMensagens)); }
std::vector<std::string> rotulos() { return separa(kRotulos, std::size(kRotulos)); }

// Quoted four-digit texts in the source that are data, not message codes: legal natures the rules
// compare with, the bounds of a date, the fixed text of the file header.
const std::set<std::string> kNaoSaoMensagens = {"0000", "1015", "1031", "1040", "1074", "1104",
                                                "1139", "1163", "0101", "1231", "3112", "0550"};

bool pareceAno(const std::string& c) { return c.compare(0, 2, "20") == 0; }

// Every "dddd" of a source text that stands for a message code.
std::set<std::string> codigosCitados(const std::string& fonte) {
    static const std::regex aspas("\"([0-9]{4})\"");
    std::set<std::string> r;
    for (auto it = std::sregex_iterator(fonte.begin(), fonte.end(), aspas); it != std::sregex_iterator(); ++it) {
        std::string c = (*it)[1];
        if (!pareceAno(c) && !kNaoSaoMensagens.count(c)) r.insert(c);
    }
    return r;
}

} // namespace

TEST(CatalogoMensagens, CadaMensagemTemTextoETipo) {
    const Referencias& r = referenciasInstaladas();
    for (const auto& c : mensagens()) {
        const auto* l = r.busca("TB8MSG", c);
        ASSERT_NE(l, nullptr) << "sem linha no catálogo: " << c;
        EXPECT_TRUE(std::set<std::string>({"CNF", "WAR", "INF", "ERR"}).count(l->valores[1])) << c;
        EXPECT_FALSE(l->valores[2].empty()) << c;
    }
}

TEST(CatalogoMensagens, CadaRotuloNomeiaUmCampo) {
    const Referencias& r = referenciasInstaladas();
    for (const auto& c : rotulos()) {
        const auto* l = r.busca("TB8MSG", c);
        ASSERT_NE(l, nullptr) << "sem linha no catálogo: " << c;
        EXPECT_EQ(l->valores[1], "INF") << c;
        // A field's name: short, no sentence.
        EXPECT_LE(l->valores[2].size(), 70u) << c;
        EXPECT_NE(l->valores[2].back(), '.') << c;
    }
}

TEST(CatalogoMensagens, PerguntasSaoConfirmacoes) {
    // The screens act on the answer of these (Yes or No); any other kind answers OK.
    const Referencias& r = referenciasInstaladas();
    for (const char* c : {"1001", "1005", "1050", "3532", "3699"})
        EXPECT_EQ(r.campo("TB8MSG", c, "TpMensagem"), "CNF") << c;
    for (const char* c : {"0150", "0260", "1911", "1924"}) EXPECT_EQ(r.campo("TB8MSG", c, "TpMensagem"), "ERR") << c;
    for (const char* c : {"0171", "3645", "3688", "3698"}) EXPECT_EQ(r.campo("TB8MSG", c, "TpMensagem"), "WAR") << c;
}

TEST(CatalogoMensagens, SoCodigosConhecidos) {
    // A row no code gives is a text nobody reads; keep the list above and the catalogue together.
    std::set<std::string> conhecidos;
    for (const auto& c : mensagens()) conhecidos.insert(c);
    for (const auto& c : rotulos()) conhecidos.insert(c);
    const Referencias& r = referenciasInstaladas();
    EXPECT_EQ(r.quantidade("TB8MSG"), conhecidos.size());
    for (const auto* l : r.linhas("TB8MSG")) EXPECT_TRUE(conhecidos.count(l->valores[0])) << l->valores[0];
}

TEST(CatalogoMensagens, ExtraiCodigosCitadosNaFonte) {
    std::string fonte = R"(
        if (nome.empty()) return "0160";   // a message
        if (ano > "2009") return "3516";    // a year is no message
        return natureza == "1031" ? "0000" : "0372";
        const char* x = "01234"; // five digits
    )";
    EXPECT_EQ(codigosCitados(fonte), (std::set<std::string>{"0160", "3516", "0372"}));
}

TEST(CatalogoMensagens, TodoCodigoDaFonteTemLinha) {
    namespace fs = std::filesystem;
    const Referencias& r = referenciasInstaladas();
    int arquivos = 0;
    for (const char* sub : {"src/validation", "src/consistency", "src/fileformat", "src/recording"}) {
        fs::path pasta = fs::path(TEVORA_SOURCE_DIR) / sub;
        if (!fs::exists(pasta)) continue;
        for (const auto& e : fs::recursive_directory_iterator(pasta)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++arquivos;
            std::ifstream in(e.path());
            std::stringstream texto;
            texto << in.rdbuf();
            for (const auto& c : codigosCitados(texto.str()))
                EXPECT_TRUE(r.existe("TB8MSG", c))
                    << e.path().lexically_relative(TEVORA_SOURCE_DIR).string() << " usa \"" << c
                    << "\" sem linha em data/TB8MSG.csv (se não é mensagem, acrescente-o a kNaoSaoMensagens)";
        }
    }
    RecordProperty("arquivos", arquivos);
}
