#pragma once
// The entries of the print wizard's two check lists, written and read back as the lists show
// them, and the employees of one establishment in the order the user chose.

#include "reports/ConsultaDeclaracao.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tevora::relatorios {

// Inscription (its mask for CNPJ and CEI, else as stored) padded to 18, four blanks, the prefix,
// four blanks, the company name.
std::string EntradaEstabelecimento(const std::string& inscricao, const std::string& tipo, const std::string& prefixo,
                                   const std::string& razao);
// Characters 1-18 without ".", "/", "-", trimmed and zero-filled to 14; characters 23-24.
EstabelecimentoMarcado LeEntradaEstabelecimento(const std::string& entrada);

struct EmpregadoLista {
    std::string pis, admissao, nome, uso;
};

// The entry of an employee in the layout of the order text; parts separated by two blanks.
std::string EntradaEmpregado(Ordem ordem, const EmpregadoLista& e);
// PIS/PASEP (11 digits), admission date DDMMAAAA and the name cut to 30 characters and trimmed.
EmpregadoMarcado LeEntradaEmpregado(Ordem ordem, const std::string& entrada);

inline constexpr size_t kLimiteListaEmpregados = 8001;

struct ListaEmpregados {
    std::vector<EmpregadoLista> empregados; // at most the limit
    std::int64_t total = 0;                 // bonds of the establishment in the base year
};

// The bonds of one establishment of the base year in the order's column, the first `limite`.
ListaEmpregados EmpregadosDoEstabelecimento(store::Banco& banco, const std::string& tabela, const std::string& anoBase,
                                            const EstabelecimentoMarcado& estabelecimento, Ordem ordem,
                                            size_t limite = kLimiteListaEmpregados);

} // namespace tevora::relatorios
