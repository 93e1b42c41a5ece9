// What `tevora-cli estrutura`, `analisar` and `gravar` print, their exit codes and the bytes of
// the files `gravar` seals, on generated declarations with faults in known places, held against
// the summaries in fixtures/saidas-analisador/. The analyser's pipeline is tuned for speed; any
// change that alters one byte of its results fails here.
//
// After a deliberate change of the results (a new rule, a new message, another generator), run
// the suite once with TEVORA_REGRAVA_SAIDAS=1 to write the summaries again, and read their diff.

#include "store/Referencias.h"
#include "support/Conteudo.h"
#include "support/PastaDados.h"
#include "support/ProcessoCli.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tevora::teste {
namespace {

namespace fs = std::filesystem;

constexpr long kVinculos = 2000;

std::string sha256(const std::string& dados) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), d, &n, EVP_sha256(), nullptr);
    static const char* const hexa = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < n; ++i) {
        s += hexa[d[i] >> 4];
        s += hexa[d[i] & 15];
    }
    return s;
}

void troca(std::string& s, const std::string& de, const std::string& para) {
    for (size_t p = 0; !de.empty() && (p = s.find(de, p)) != std::string::npos; p += para.size())
        s.replace(p, de.size(), para);
}

// --- the faults, written in place over the generated bonds (1-based positions) ----------------------

using Linhas = std::vector<std::string>;

void poe(std::string& registro, size_t posicao, const std::string& valor) {
    registro.replace(posicao - 1, valor.size(), valor);
}

// Calls `estraga(record, k, previous bond)` for the k-th bond (from 1); the previous bond as
// already spoilt.
void porVinculo(Linhas& linhas, const std::function<void(std::string&, long, const std::string*)>& estraga) {
    long k = 0;
    const std::string* anterior = nullptr;
    for (auto& l : linhas) {
        if (l.size() < 23 || l[22] != '2') continue;
        estraga(l, ++k, anterior);
        anterior = &l;
    }
}

// A bad birth date, a zero salary, a wrong CPF digit, an unknown race code, the PIS of the bond
// before under another name, letters in a numeric field.
enum Falha { Nascimento, Salario, Cpf, Raca, PisRepetido, Letras };

void aplica(Falha f, std::string& l, const std::string* anterior) {
    switch (f) {
    case Nascimento: poe(l, 87, "32"); break;
    case Salario: poe(l, 136, "000000000"); break;
    case Cpf: poe(l, 113, l[112] != '0' ? "0" : "1"); break;
    case Raca: poe(l, 292, "7"); break;
    case PisRepetido:
        if (anterior) poe(l, 24, anterior->substr(23, 11));
        break;
    case Letras: poe(l, 146, "XY"); break;
    }
}

void semFalhas(Linhas&) {}

// Faults on most bonds: past the run's limit of errors.
void densas(Linhas& linhas) {
    porVinculo(linhas, [](std::string& l, long k, const std::string* anterior) {
        const std::pair<long, Falha> cada[] = {
            {7, Nascimento}, {11, Salario}, {13, Cpf}, {17, Raca}, {19, PisRepetido}};
        for (auto [n, f] : cada)
            if (k % n == 0) aplica(f, l, anterior);
    });
}

// One fault every 40 bonds, each kind in turn: below the limit, so that every bond is checked.
void esparsas(Linhas& linhas) {
    porVinculo(linhas, [](std::string& l, long k, const std::string* anterior) {
        if (k % 40 == 0) aplica(static_cast<Falha>((k / 40) % 6), l, anterior);
    });
}

// Bond records of an unknown type.
void estrutural(Linhas& linhas) {
    porVinculo(linhas, [](std::string& l, long k, const std::string*) {
        if (k % 500 == 3) poe(l, 23, "7");
    });
}

struct Caso {
    const char* nome;
    void (*estraga)(Linhas&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {{"limpa", semFalhas}, {"densas", densas}, {"esparsas", esparsas}, {"estrutural", estrutural}};

// --- the runs ------------------------------------------------------------------------------------------

class SaidasDoAnalisador : public ::testing::TestWithParam<Caso> {
protected:
    PastaDados trabalho{true};
    fs::path arquivo = trabalho / (std::string(GetParam().nome) + ".dec");

    void SetUp() override {
        std::string texto;
        {
            PastaDados pasta;
            store::TdmTevora tdm(pasta.caminho());
            gerador::GeradorDeclaracao g(&tdm.referencias());
            std::ostringstream out;
            g.gera(kVinculos, out);
            texto = out.str();
        }
        Linhas linhas;
        for (size_t p = 0, fim; p <= texto.size(); p = fim + 2) {
            fim = std::min(texto.find("\r\n", p), texto.size());
            linhas.push_back(texto.substr(p, fim - p));
        }
        GetParam().estraga(linhas);
        std::ofstream out(arquivo, std::ios::binary);
        for (size_t i = 0; i < linhas.size(); ++i) out << (i ? "\r\n" : "") << linhas[i];
    }

    // One command on a fresh copy of the data folder, summed up in a few lines. The folders of the
    // run are named by placeholders: they change from run to run.
    std::string roda(const std::string& comando) const {
        PastaDados dados;
        fs::path destino = trabalho / ("Transmite-" + comando);
        fs::create_directories(destino);
        std::vector<std::string> args{comando, arquivo.string(), "--dados", dados.caminho().string()};
        if (comando == "gravar") args.insert(args.end(), {"--destino", destino.string(), "--data", "15012010"});
        ResultadoCli r = ProcessoCli::roda(args);
        std::string resumo = "== " + comando + "\n" + "código de saída " + std::to_string(r.codigo) + "\n";
        for (auto [nome, texto] : {std::pair{"saída", r.saida}, std::pair{"erros", r.erros}}) {
            troca(texto, destino.string(), "<DESTINO>");
            troca(texto, dados.caminho().string(), "<DADOS>");
            troca(texto, trabalho.caminho().string(), "<ENTRADA>");
            long linhas = std::count(texto.begin(), texto.end(), '\n');
            resumo += std::string(nome) + " " + std::to_string(linhas) + " linhas sha256 " + sha256(texto) + "\n";
            if (linhas <= 3) resumo += texto;
        }
        std::vector<fs::path> gravados;
        for (const auto& e : fs::recursive_directory_iterator(destino))
            if (e.is_regular_file()) gravados.push_back(e.path());
        std::sort(gravados.begin(), gravados.end());
        for (const auto& p : gravados) {
            std::string bytes = teste::ConteudoDe(p);
            resumo += "gravado " + fs::relative(p, destino).string() + " " + std::to_string(bytes.size()) +
                      " bytes sha256 " + sha256(bytes) + "\n";
        }
        return resumo;
    }
};

TEST_P(SaidasDoAnalisador, IguaisAsGuardadas) {
    std::string obtido =
        "entrada " + std::to_string(kVinculos) + " vínculos sha256 " + sha256(teste::ConteudoDe(arquivo)) + "\n";
    for (const char* comando : {"estrutura", "analisar", "gravar"}) obtido += roda(comando);

    fs::path guardado = fs::path(TEVORA_FIXTURES) / "saidas-analisador" / (std::string(GetParam().nome) + ".txt");
    if (const char* r = std::getenv("TEVORA_REGRAVA_SAIDAS"); r && std::string(r) == "1") {
        fs::create_directories(guardado.parent_path());
        std::ofstream(guardado, std::ios::binary) << obtido;
    }
    ASSERT_TRUE(fs::exists(guardado)) << guardado;
    // The first line is the input: when it differs, the generator changed, not the analyser.
    EXPECT_EQ(teste::ConteudoDe(guardado), obtido);
}

INSTANTIATE_TEST_SUITE_P(Declaracoes, SaidasDoAnalisador, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace tevora::teste
