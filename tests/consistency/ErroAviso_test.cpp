// The queue of te8ErrWa rows: every row queued reaches the table whole, each field in its
// column, numbered in order, across the batches the queue is written in.

#include "consistency/ErroAviso.h"
#include "store/Banco.h"
#include "store/Consulta.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevora;

namespace {

// Field values that differ from row to row and in length (empty ones included).
consistencia::LinhaErroAviso linhaDe(long i) {
    const std::string n = std::to_string(i);
    consistencia::LinhaErroAviso l;
    l.inscricao = std::string(14 - n.size(), '1') + n;
    l.tipoinscricao = i % 3 == 0 ? "" : "1";
    l.prefixo = n.substr(n.size() - 1);
    l.tiporegistro = i % 2 ? "2" : "1";
    l.retorno = "R" + n.substr(0, 3);
    l.razaosocial = i % 5 == 0 ? std::string(52, 'Z') : "EMPRESA " + n;
    l.copispasep = i % 7 == 0 ? "" : std::string(11 - n.size(), '0') + n;
    l.noempregado = i % 4 == 0 ? "JOÃO DA CONCEIÇÃO " + n : "EMPREGADO " + n;
    l.DaAdmissao = "0101" + std::to_string(1990 + i % 20);
    l.usoempresa = "USO" + n;
    l.lbl = std::to_string(100 + i % 900);
    l.Conteudo = std::string(static_cast<size_t>(i % 53), 'C');
    l.CoCgcVinculado = i % 11 == 0 ? "" : std::string(14 - n.size(), '9') + n;
    return l;
}

std::vector<std::string> campos(const consistencia::LinhaErroAviso& l, bool erro, const std::string& sequencial) {
    return {erro ? "err" : "war", l.inscricao,  l.tipoinscricao, l.prefixo,    l.tiporegistro, l.retorno,
            l.razaosocial,        l.copispasep, l.noempregado,   l.DaAdmissao, l.usoempresa,   l.lbl,
            l.Conteudo,           sequencial,   l.CoCgcVinculado};
}

std::string seisDigitos(long n) {
    std::string s = std::to_string(n % 1000000);
    return std::string(6 - s.size(), '0') + s;
}

} // namespace

TEST(GravadorErroAvisoTest, FilaDeVariosLotesChegaInteiraNumeradaEmOrdem) {
    teste::PastaDados pasta;
    store::Banco banco(pasta.caminho());
    consistencia::ContadorErroAviso contador;
    // Numbers past 999,999 start over at 000000.
    while (contador.atual() < 999990) contador.proximo();
    const long primeiro = contador.atual();

    // More rows than one batch holds, so the queue is written and refilled on the way.
    constexpr long kLinhas = 20000 * 2 + 17;
    std::vector<std::vector<std::string>> esperadas;
    {
        consistencia::GravadorErroAviso gravador(banco, contador);
        gravador.inicia();
        for (long i = 0; i < kLinhas; ++i) {
            const bool erro = i % 9 == 4;
            consistencia::LinhaErroAviso l = linhaDe(i);
            gravador.acrescenta(erro, l);
            esperadas.push_back(campos(l, erro, seisDigitos(primeiro + i)));
        }
        gravador.termina();
        EXPECT_TRUE(gravador.erroEncontrado());
        EXPECT_TRUE(gravador.avisoEncontrado());
    }

    store::Consulta q = banco.consulta(
        "SELECT errwar, inscricao, tipoinscricao, prefixo, tiporegistro, retorno, razaosocial, copispasep, "
        "noempregado, DaAdmissao, usoempresa, lbl, Conteudo, Sequencial, CoCgcVinculado FROM te8ErrWa ORDER BY rid");
    size_t linha = 0;
    while (q.proxima()) {
        ASSERT_LT(linha, esperadas.size());
        for (int c = 0; c < 15; ++c) {
            const std::string& e = esperadas[linha][static_cast<size_t>(c)];
            // An empty text is stored as no value.
            ASSERT_EQ(q.nulo(c) ? std::string() : q.texto(c), e) << "linha " << linha << ", coluna " << c;
        }
        ++linha;
    }
    EXPECT_EQ(linha, esperadas.size());
    EXPECT_EQ(esperadas[10][13], "000000");
}
