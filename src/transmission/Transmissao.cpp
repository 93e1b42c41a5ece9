/*
 * Hands declaration files to the external transmitter one selected row at a time and tells the
 * user how each hand-over ended. Each row is checked for its state and file name. The one-line
 * hand-over file under the transmitter's root is then rewritten for that file, and the transmitter
 * is run through the caller's callback. Success is judged afterwards by whether a readable receipt
 * appeared next to the declaration. The hand-over file is shared by all rows, so each row
 * overwrites it before its run, in list order. Printing follows the same row-by-row pattern: only
 * transmitted rows with a valid receipt reach the caller's print callback.
 */
#include "transmission/Transmissao.h"

#include "base/Interacao.h"

#include <fstream>

namespace tevora::transmission {

namespace fs = std::filesystem;

fs::path LocalTransmissor::programa() const { return raiz / ("Tramix" + anoBase) / ("Tramix" + anoBase); }

fs::path LocalTransmissor::arquivoEntrega() const { return raiz / "Tramix.ini"; }

LocalTransmissor LocalDoPrograma(const fs::path& pastaPrograma, const std::string& anoBase) {
    // The root is one level above the program's folder: a program folder /a/b gives the root /a.
    return {pastaPrograma.parent_path(), anoBase};
}

// The check runs on the whole path string, so when the file name is shorter than 32 characters the
// compared span starts inside the folder part. Only the leading "Kivo" plus base year and the
// trailing ".dec" are compared; the characters between them are not checked.
bool NomeNoPadrao(const fs::path& arquivo, const std::string& anoBase) {
    std::string s = arquivo.string();
    // A shorter path cannot hold the pattern, and the comparison at offset 28 needs all 32
    // characters.
    if (s.size() < 32) return false;
    std::string ultimos = s.substr(s.size() - 32);
    std::string inicio = "Kivo" + anoBase;
    return ultimos.compare(0, inicio.size(), inicio) == 0 && ultimos.compare(28, 4, ".dec") == 0;
}

std::string LinhaEntrega(const fs::path& arquivo, bool certificacao) {
    // The digit follows the path with no separator, so "/d/k.dec" with certification becomes
    // "/d/k.dec1". LeArquivoEntrega splits it again by taking the last character.
    return arquivo.string() + (certificacao ? "1" : "2");
}

bool GravaArquivoEntrega(const fs::path& entrega, const fs::path& arquivo, bool certificacao) {
    // Truncating replaces any earlier hand-over. Binary mode writes the "\n" as a bare LF.
    std::ofstream out(entrega, std::ios::binary | std::ios::trunc);
    out << LinhaEntrega(arquivo, certificacao) << "\n";
    // The stream is closed before the check so that a failed flush also shows in fail(); a file
    // that could not be opened fails its writes as well.
    out.close();
    return !out.fail();
}

std::optional<Entrega> LeArquivoEntrega(const fs::path& entrega) {
    std::ifstream in(entrega, std::ios::binary);
    std::string linha;
    // Only the first line of the file is read.
    if (!in || !std::getline(in, linha)) return std::nullopt;
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    // At least one path character plus the digit is required, so a line holding only "1" is
    // rejected.
    if (linha.size() < 2 || (linha.back() != '1' && linha.back() != '2')) return std::nullopt;
    // For example, "/d/k.dec2" gives the file "/d/k.dec" with certificacao false.
    return Entrega{linha.substr(0, linha.size() - 1), linha.back() == '1'};
}

namespace {

std::string NaoEncontrado(const std::string& ano) {
    return "A transmissão da declaração via internet é feita com a utilização\n\rdo programa Tramix" + ano +
           ", não encontrado nesse computador.\nFaça a cópia do programa(download) e instale em seu computador."
           "\n\nAo enviar a declaração, o protocolo de entrega será automaticamente\ngravado no disco rígido ou "
           "disquete.";
}

} // namespace

// Per row, a transmitted, unanalysed or badly named file only gets its notice and is skipped. A
// failed hand-over write, a missing transmitter when certification is asked for, or a transmitter
// that did not start ends the whole loop. The result then says whether an earlier row ran.
bool Transmite(const std::vector<ArquivoListado>& selecionados, bool certificacao, const LocalTransmissor& local,
               Interacao& ui, const ExecutaTransmissor& executa) {
    bool executou = false;
    for (const auto& l : selecionados) {
        if (l.situacao == Situacao::Transmitida) {
            ui.mostra(TipoDialogo::Aviso, "Declaração já transmitida.", {Botao::Ok});
            continue;
        }
        if (l.situacao == Situacao::NaoAnalisada) {
            ui.mostra(TipoDialogo::Aviso,
                      "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar Arquivo\" para validar a "
                      "declaração",
                      {Botao::Ok});
            continue;
        }
        if (!NomeNoPadrao(l.caminho, local.anoBase)) {
            ui.mostra(TipoDialogo::Erro,
                      "A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o arquivo "
                      "novamente para transmissão.",
                      {Botao::Ok});
            continue;
        }
        // The hand-over is written before the program is looked for. It carries the absolute path,
        // so it does not depend on the current folder of whoever reads it.
        if (!GravaArquivoEntrega(local.arquivoEntrega(), fs::absolute(l.caminho), certificacao)) {
            ui.mostra(TipoDialogo::Erro, "Não foi possível gravar o arquivo " + local.arquivoEntrega().string(),
                      {Botao::Ok});
            return executou;
        }
        std::error_code ec;
        // With the error_code overload, a failed check counts as "not found" instead of throwing.
        bool existe = fs::is_regular_file(local.programa(), ec);
        if (certificacao && !existe) {
            ui.mostra(TipoDialogo::Erro,
                      "Sua versão do Tramix não tem suporte à certificação digital.\n\rFaça a cópia (download) da "
                      "versão mais recente, instale em seu computador e tente novamente.",
                      {Botao::Ok});
            return executou;
        }
        // Without certification, a missing transmitter skips only this row, so each remaining row
        // shows the download notice again.
        if (!existe) {
            ui.mostra(TipoDialogo::Aviso, NaoEncontrado(local.anoBase), {Botao::Ok});
            continue;
        }
        // The callback returns only after the transmitter's process has ended.
        const FimTransmissor fim = executa(local.programa());
        // The callback has already told the user why it did not start, so nothing is shown here.
        if (!fim.iniciou) return executou;
        // This is set after any run that started, even one that left no receipt, so the caller
        // lists the folder again.
        executou = true;
        const AvisoTransmissao aviso = AvisoDoFim(l.caminho, fim);
        ui.mostra(aviso.tipo, aviso.texto, {Botao::Ok});
    }
    return executou;
}

// Success is decided only by a readable receipt at CaminhoRecibo(arquivo), not by how the process
// ended. Without one, the transmitter's last line, if it is not empty, is added below the warning.
AvisoTransmissao AvisoDoFim(const fs::path& arquivo, const FimTransmissor& fim) {
    const fs::path rec = CaminhoRecibo(arquivo);
    if (auto recibo = LeRecibo(rec))
        return {TipoDialogo::Informacao, "Declaração transmitida com sucesso.\nRecibo de entrega nº " +
                                             ValoresDoRecibo(*recibo).crea + ", gravado em " + rec.string() + "."};
    std::string texto = "A declaração " + arquivo.filename().string() +
                        " não foi transmitida: o transmissor terminou sem gravar o recibo de entrega.";
    if (!fim.ultimaLinha.empty()) texto += "\n" + fim.ultimaLinha;
    return {TipoDialogo::Aviso, texto};
}

// Only the receipt file's first line is read, and LeLinhaRecibo decides whether it is valid.
std::optional<LinhaRecibo> LeRecibo(const fs::path& arquivoRec) {
    auto linha = PrimeiraLinha(arquivoRec);
    if (!linha) return std::nullopt;
    return LeLinhaRecibo(*linha);
}

// Each row is handled on its own: a row that is not transmitted, or whose receipt is missing or
// invalid, gets its message and the loop goes on with the next row.
void ImprimeRecibos(const std::vector<ArquivoListado>& selecionados, Interacao& ui, const ImprimeRecibo& imprime) {
    for (const auto& l : selecionados) {
        if (l.situacao != Situacao::Transmitida) {
            ui.mostra(TipoDialogo::Aviso, "Declaração não transmitida.", {Botao::Ok});
            continue;
        }
        auto recibo = LeRecibo(CaminhoRecibo(l.caminho));
        if (!recibo) {
            ui.mostra(TipoDialogo::Erro, kReciboInvalido, {Botao::Ok});
            continue;
        }
        imprime(ValoresDoRecibo(*recibo));
    }
}

} // namespace tevora::transmission
