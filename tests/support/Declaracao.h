#pragma once
// Small declaration files for the tests, composed record by record through the layout
// descriptors: numbered as they are added, with a trailer that counts what came before it.
// Tests then spoil the records or the line ends to show one fault at a time.

#include "fileformat/Layout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tevora::store {
class Referencias;
}

namespace tevora::teste {

inline constexpr const char* kCnpjA = "11222333000181";
inline constexpr const char* kCnpjB = "44555666000103";
inline constexpr const char* kCnpjC = "12345678000195";

class Declaracao {
public:
    // `anterior`: records of the 2008 layout, with 2008 as the establishments' year.
    explicit Declaracao(bool anterior = false);

    Declaracao& cabecalho(const std::string& inscricao = kCnpjA, const std::string& prefixo = "00");
    Declaracao& estabelecimento(const std::string& inscricao = kCnpjA, const std::string& prefixo = "00",
                                bool semEmpregados = true);
    // A bond of the last establishment.
    Declaracao& vinculo(const std::string& pis = "12011122233", const std::string& nacionalidade = "10");
    // The trailer of the last establishment, counting the records before it.
    Declaracao& fechamento();

    // The three records of one establishment without employees.
    static Declaracao limpa();

    std::string bytes(const std::string& fimDeLinha = "\r\n") const;
    void grava(const std::filesystem::path& arquivo, const std::string& fimDeLinha = "\r\n") const;

    const fileformat::LayoutKivo& layout() const { return layout_; }
    // Writes `valor` at 1-based `posicao` of record `indice` (0-based).
    void poe(size_t indice, int posicao, const std::string& valor);

    std::vector<std::string> registros;

private:
    std::string novo(char tipo);

    fileformat::LayoutKivo layout_;
    std::string ano_;
    std::string inscricao_, prefixo_;
    long tipo1_ = 0, tipo2_ = 0;
};

// A few rows of every reference table the analysis reads descriptions from.
store::Referencias referenciasDeTeste();

} // namespace tevora::teste
