// tevora-cli recibo ARQUIVO.rec [--pdf SAIDA]
//
// Checks a transmission receipt and prints its values as the receipt report shows them, one
// "name: value" line each; with --pdf also writes the report "Transmissao" itself. Exit code 0;
// 1 with "Arquivo .rec inválido" for a receipt that is short, not digits where digits go, or
// whose check value does not match; 2 for a usage error, a receipt that cannot be read (missing,
// not a regular file) or a PDF that cannot be written.

#include "base/Constantes.h"
#include "cli/Comandos.h"
#include "cli/PastaDeDados.h"
#include "cli/Programa.h"
#include "reports/ui/Saida.h"
#include "transmission/RelatorioRecibo.h"
#include "transmission/Transmissao.h"

#include <filesystem>
#include <iostream>

namespace tevora::cli {

int recibo(const Argumentos& argumentos) {
    const char* const uso = "recibo ARQUIVO.rec [--pdf SAIDA]";
    std::filesystem::path rec, pdf;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--pdf" && i + 1 < argumentos.size() && pdf.empty())
            pdf = argumentos[++i];
        else if (a.rfind("--", 0) == 0 || !rec.empty())
            return UsoErrado("recibo", "argumentos demais ou desconhecidos", uso);
        else
            rec = a;
    }
    if (rec.empty()) return UsoErrado("recibo", "falta o arquivo", uso);
    if (auto falha = ConfereEntrada("recibo", rec)) return *falha;
    auto linha = transmission::LeRecibo(rec);
    if (!linha) {
        std::cerr << transmission::kReciboInvalido << "\n";
        return 1;
    }
    transmission::ValoresRecibo v = transmission::ValoresDoRecibo(*linha);
    // Every value came from the file: none reaches the terminal raw, whatever the checks let through.
    std::cout << "CREA: " << Visivel(v.crea) << "\n"
              << "CNPJ: " << Visivel(v.cnpj) << "\n"
              << "QtdEstab: " << Visivel(v.qtdEstab) << "\n"
              << "QtdVinc: " << Visivel(v.qtdVinc) << "\n"
              << "CRCArqKivo: " << Visivel(v.crcArqKivo) << "\n"
              << "Data: " << Visivel(v.data) << "\n"
              << "Hora: " << Visivel(v.hora) << "\n"
              << "Hash: " << Visivel(v.hash) << "\n"
              << "CRCRecibo: " << Visivel(v.crcRecibo) << "\n";
    if (!pdf.empty()) {
        auto doc = transmission::RelatorioDoRecibo(v, std::string(kTextoAnoBase));
        if (!relatorios::ui::GravaPdf(doc, pdf)) {
            std::cerr << "tevora-cli recibo: não foi possível gravar " << pdf.string() << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace tevora::cli
