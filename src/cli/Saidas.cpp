/*
 * Turns the consistency result and the structure-analysis result into exit codes. Any value the
 * switches do not name falls back to 2, which `FalhaCopia` also gives.
 */
#include "cli/Saidas.h"

namespace tevora::cli {

int CodigoSaida(consistencia::ResultadoConsistencia r) {
    using R = consistencia::ResultadoConsistencia;
    switch (r) {
    case R::SemFalhas: return 0;
    case R::Avisos: return 1;
    case R::Erros: return 2;
    case R::ErrosEAvisos: return 3;
    case R::Interrompida: return 4;
    }
    return saida::Uso;
}

int CodigoSaida(fileformat::ResultadoAnalise r) {
    using R = fileformat::ResultadoAnalise;
    switch (r) {
    case R::Correta: return 0;
    case R::ErroEstrutura: return 1;
    case R::FalhaCopia: return saida::Uso;
    case R::Interrompida: return 4;
    case R::Retificacao: return 8;
    }
    return saida::Uso;
}

} // namespace tevora::cli
