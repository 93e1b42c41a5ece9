#include "store/Erro.h"

namespace tevora::store {

std::string textoCodigo(int c) {
    switch (c) {
    case codigo::ChaveDuplicada: return "Key violation. Chave duplicada.";
    case codigo::TabelaOcupada: return "Table is busy. Tabela em uso por outro programa.";
    case codigo::ArquivoAusente: return "Arquivo de tabela não encontrado.";
    case codigo::IndiceAusente: return "Arquivo de índice não encontrado.";
    case codigo::IndiceDesatualizado: return "Índice desatualizado em relação à tabela.";
    case codigo::ErroSql: return "Erro no comando SQL.";
    case codigo::ErroArquivo: return "Erro de leitura ou gravação de arquivo.";
    case codigo::UsoIncorreto: return "Operação inválida sobre a tabela.";
    default: return "Erro do banco de dados.";
    }
}

std::string textoCategoria(int categoria) {
    switch (categoria) {
    case 0x21: return "Erro de entrada e saída";
    case 0x22: return "Arquivo ou tabela não encontrado";
    case 0x26: return "Violação de integridade";
    case 0x28: return "Conflito de bloqueio";
    case 0x2A: return "Contexto inválido";
    case 0x2F: return "Índice";
    case 0x33: return "SQL";
    default: return "Banco de dados";
    }
}

} // namespace tevora::store
