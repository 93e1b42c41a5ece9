/*
 * Gives analysis tests a temporary data folder, reference rows made for tests, an analyser bound
 * to those rows and a scripted user, plus helpers that read back what a run left in the folder.
 * analisa writes the given bytes to ENTRADA.DEC and runs Analisa on that file for base year 2009.
 * Analisa fills tipo1 and tipo2, which the test reads afterwards. linhas, erros and existe each
 * open a fresh store::Banco on the folder, so a test calls analisa first and then inspects what
 * that run stored.
 */
#pragma once
// A work directory, hand-made reference rows, a scripted user and the means to read back what
// an analysis left in the work directory.

#include "fileformat/AnaliseEstrutura.h"
#include "store/Banco.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "support/Declaracao.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaDados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tevora::teste {

// A row of te8Stru: CoMsg, Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo.
struct LinhaErro {
    // Kept as text in te8Stru's column order, so a row read back from the store compares field by
    // field.
    std::string coMsg, sequencia, inscricaoPrefixo, tipoCampo, posicaoInicial, conteudo;
    bool operator==(const LinhaErro&) const = default;
};

// Lets gtest print a failing LinhaErro as a readable brace list instead of raw bytes.
inline void PrintTo(const LinhaErro& l, std::ostream* os) {
    *os << "{" << l.coMsg << ", " << l.sequencia << ", \"" << l.inscricaoPrefixo << "\", \"" << l.tipoCampo << "\", \""
        << l.posicaoInicial << "\", \"" << l.conteudo << "\"}";
}

class AnaliseFixture {
protected:
    PastaDados pasta{true};
    // Must stay declared before analise: members are built in declaration order, and analise is
    // constructed from referencias.
    store::Referencias referencias = referenciasDeTeste();
    fileformat::TAnaliseEstrutura analise{referencias};
    InteracaoRoteirizada ui;
    long tipo1 = -1, tipo2 = -1;

    std::filesystem::path entrada() const { return pasta / "ENTRADA.DEC"; }

    // Binary mode keeps CR, LF and Ctrl-Z bytes exactly as given. The temporary ofstream is closed
    // at the end of its statement, before Analisa opens the file.
    fileformat::ResultadoAnalise analisa(const std::string& bytes, bool importacao = false) {
        std::ofstream(entrada(), std::ios::binary) << bytes;
        return analise.Analisa(entrada(), "2009", importacao, false, tipo1, tipo2, pasta.caminho(), ui);
    }

    bool existe(const char* tabela) {
        store::Banco banco(pasta.caminho());
        return banco.existeTabela(tabela);
    }

    // The rows of a work table in the order they were appended, as column → value.
    std::vector<std::map<std::string, std::string>> linhas(const char* tabela) {
        std::vector<std::map<std::string, std::string>> r;
        store::Banco banco(pasta.caminho());
        store::Tabela t = banco.abre(tabela);
        store::Cursor c = t.percorreNatural();
        while (c.proximo()) {
            std::map<std::string, std::string> linha;
            const auto& reg = c.registro();
            for (size_t i = 0; i < reg.tamanho(); ++i) linha[reg.colunas()[i].nome] = reg.valor(i);
            r.push_back(std::move(linha));
        }
        return r;
    }

    std::vector<LinhaErro> erros() {
        std::vector<LinhaErro> r;
        // A run that found no structure error may leave no te8Stru at all; that reads as an empty
        // list.
        if (!existe("te8Stru")) return r;
        for (auto& l : linhas("te8Stru")) {
            // Every error row must carry the base year that analisa passes to Analisa.
            EXPECT_EQ(l["AnBase"], "2009");
            r.push_back({l["CoMsg"], l["Sequencia"], l["InscricaoPrefixo"], l["TipoCampo"], l["PosicaoInicial"],
                         l["Conteudo"]});
        }
        return r;
    }

    void esperaSemTabelasDeTrabalho() {
        EXPECT_FALSE(existe("te8Emp"));
        EXPECT_FALSE(existe("te8Vinc"));
        EXPECT_FALSE(existe("te8Resp"));
        EXPECT_FALSE(restaCopiaDeTrabalho());
    }

    // Returns true at the first entry in the folder whose name EhCopiaDeTrabalho accepts.
    bool restaCopiaDeTrabalho() const {
        for (const auto& e : std::filesystem::directory_iterator(pasta.caminho()))
            if (fileformat::EhCopiaDeTrabalho(e.path().filename().string())) return true;
        return false;
    }
};

// CNPJ A followed by prefix "00", the key form of an establishment.
inline const std::string kA00 = std::string(kCnpjA) + "00";
inline const std::string kB00 = std::string(kCnpjB) + "00";

} // namespace tevora::teste
