#pragma once
// Where the checks of a run find the establishment's and the bond's columns. A run reads about
// two hundred columns of every bond: their positions are looked up once, from the tables it
// walks, and each bond is then read by index.

#include "store/Referencias.h"
#include "store/Registro.h"
#include "validation/EmpregadoRegras.h"

#include <array>
#include <cstddef>

namespace tevora::consistencia {

struct ColunasEstabelecimento {
    size_t inscricao = 0, tipoInscricao = 0, prefixo = 0, razao = 0, anBase = 0;
    size_t inEncerramento = 0, daEncerramento = 0, cnae = 0, natureza = 0;
};

struct ColunasVinculo {
    size_t pis = 0, admissao = 0, uso = 0, nome = 0, cgcVinculado = 0, sequencial = 0, anBase = 0;
    size_t nascimento = 0, chegada = 0, nacionalidade = 0, instrucao = 0, inDeficiente = 0, coDeficiente = 0;
    size_t raca = 0, sexo = 0, ctps = 0, serieCtps = 0, cpf = 0;
    size_t vinculo = 0, tipoAdmissao = 0, salario = 0, tipoSalario = 0, horasSemanais = 0, cbo = 0, alvara = 0;
    size_t desligamento = 0, causa = 0, avisoPrevio = 0, sindicalizado = 0, municipioTrabalho = 0;
    size_t mes13Adiantamento = 0, valor13Adiantamento = 0, mes13Final = 0, valor13Final = 0;
    // January to December.
    std::array<size_t, 12> valorMes{}, horasMes{};
    // The first, second and third leave: their reasons, then start and end of each in turn.
    std::array<size_t, 3> motivosAfastamento{};
    std::array<size_t, 6> datasAfastamento{};
    size_t diasAfastamento = 0;
    // Termination amounts and the months some of them cover.
    size_t ferias = 0, multas = 0, bancoHoras = 0, dissidio = 0, gratificacoes = 0;
    size_t mesesBancoHoras = 0, mesesDissidio = 0, mesesGratificacoes = 0;
    // Union contributions: union, first and second associative, assistance, confederative.
    std::array<size_t, 5> cnpjSindical{}, valorSindical{};
};

// The reference tables the bond checks read, found by name once per run.
struct TabelasVinculo {
    explicit TabelasVinculo(const store::Referencias& refs);
    const store::TabelaReferencia &nacionalidades, &racas, &instrucoes, &tiposAdmissao, &tiposSalario, &vinculos;
    const store::TabelaReferencia &causasDesligamento, &municipios, &sindicatosTrabalhadores, &pisIndevidos;
    validacao::TabelaOcupacoes ocupacoes;
};

// Throw ErroStore(UsoIncorreto) when the row's table lacks one of the columns.
ColunasEstabelecimento ColunasDoEstabelecimento(const store::Registro& estabelecimento);
ColunasVinculo ColunasDoVinculo(const store::Registro& vinculo);

} // namespace tevora::consistencia
