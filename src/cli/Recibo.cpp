// tevora-cli recibo ARQUIVO.rec
//
// Checks a transmission receipt and prints its values as the receipt report shows them, one
// "name: value" line each. Exit code 0; 1 with "Arquivo .rec inválido" for a receipt that is
// missing, short, not digits where digits go, or whose check value does not match; 2 for a
// usage error.

#include "cli/Comandos.h"
#include "cli/Programa.h"
#include "transmission/Transmissao.h"

#include <iostream>

namespace tevora::cli {

int recibo(const Argumentos& argumentos) {
    if (argumentos.size() != 1 || argumentos[0].rfind("--", 0) == 0)
        return UsoErrado("recibo", argumentos.empty() ? "falta o arquivo" : "argumentos demais ou desconhecidos",
                         "recibo ARQUIVO.rec");
    auto linha = transmission::LeRecibo(argumentos[0]);
    if (!linha) {
        std::cerr << transmission::kReciboInvalido << "\n";
        return 1;
    }
    transmission::ValoresRecibo v = transmission::ValoresDoRecibo(*linha);
    std::cout << "CREA: " << v.crea << "\n"
              << "CNPJ: " << v.cnpj << "\n"
              << "QtdEstab: " << v.qtdEstab << "\n"
              << "QtdVinc: " << v.qtdVinc << "\n"
              << "CRCArqKivo: " << v.crcArqKivo << "\n"
              << "Data: " << v.data << "\n"
              << "Hora: " << v.hora << "\n"
              << "Hash: " << v.hash << "\n"
              << "CRCRecibo: " << v.crcRecibo << "\n";
    return 0;
}

} // namespace tevora::cli
