/*
 * Checks a declaration file and writes its receipt. EnviaArquivo reads the file's summary and
 * CRC-32, and refuses the file unless the header carries the seal mark and the seal matches. It
 * then runs the structure analysis inside a temporary folder of its own. If that passes, it
 * derives the receipt fields from the summary, the seal and the counts the analysis returns. It
 * writes the receipt line beside the file through a temporary name and a rename, and every refusal
 * returns an envio code and a message, with no receipt path.
 */
#include "transmission/Envio.h"

#include "base/Interacao.h"
#include "fileformat/AnaliseEstrutura.h"
#include "recording/Selo.h"
#include "recording/Unidades.h"
#include "store/Banco.h"
#include "store/Consulta.h"
#include "transmission/Recibo.h"
#include "transmission/ResumoArquivo.h"
#include "validation/Geral.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace tevora::transmission {

namespace fs = std::filesystem;

namespace {

// A folder of the system's temporary area, removed with everything in it.
class PastaTemporaria {
public:
    PastaTemporaria() {
        // mkdtemp replaces the XXXXXX in place. On failure caminho_ stays empty, which
        // EnviaArquivo checks before use.
        std::string modelo = (fs::temp_directory_path() / "tramix-XXXXXX").string();
        if (::mkdtemp(modelo.data())) caminho_ = modelo;
    }
    ~PastaTemporaria() {
        // Errors of the removal are ignored, so the destructor never throws.
        std::error_code ec;
        if (!caminho_.empty()) fs::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const fs::path& caminho() const { return caminho_; }

private:
    fs::path caminho_;
};

// A refusal carries neither a receipt path nor a line.
ResultadoEnvio Recusa(int codigo, std::string mensagem) { return {codigo, std::move(mensagem), {}, {}}; }

// The first fault the structure analysis described, as one line.
std::string PrimeiraFalha(const fs::path& pasta) {
    // Reads the tables the analysis wrote into the work folder; with no te8Stru table, or no row
    // in it, the text is empty.
    store::Banco banco(pasta);
    if (!banco.existeTabela("te8Stru")) return {};
    store::Consulta q = banco.consulta("SELECT CoMsg, Sequencia, TipoCampo, Conteudo FROM te8Stru ORDER BY rid");
    if (!q.proxima()) return {};
    return "registro " + q.texto(1) + ", código " + q.texto(0) + " (" + validacao::Apara(q.texto(2)) +
           "): " + validacao::Apara(q.texto(3));
}

// Receipt numbers of this transmitter start with "5"; the rest is drawn from the declaration
// and the moment of receipt.
std::string NumeroDoRecibo(const std::string& hash, const std::string& data, const std::string& hora) {
    // Crc32 modulo 100000000 has at most eight digits, so DezDigitos pads it with at least two
    // leading zeros, which substr(2) drops. Example: 12345678 becomes "0012345678" and then
    // "512345678", nine digits in all.
    std::string n = DezDigitos(Crc32(hash + data + hora) % 100000000u);
    return "5" + n.substr(2);
}

} // namespace

std::optional<std::uint32_t> Crc32Arquivo(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return std::nullopt;
    // Starts from kInicioVerificacao and folds in each 64 KiB block, so the result equals Crc32 of
    // the whole file in one piece.
    std::uint32_t crc = kInicioVerificacao;
    std::vector<char> bloco(1 << 16);
    while (in) {
        in.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        // The last read comes up short, but gcount still counts its bytes, so the final partial
        // block is included.
        if (in.gcount() > 0) crc = Crc32(std::string_view(bloco.data(), static_cast<size_t>(in.gcount())), crc);
    }
    // Tests bad, not fail: reaching the end sets fail, which is how the loop normally ends.
    if (in.bad()) return std::nullopt;
    return crc;
}

ResultadoEnvio EnviaArquivo(const fs::path& arquivo, const std::string& anoBase, const std::string& data,
                            const std::string& hora, Interacao& ui) {
    std::error_code ec;
    // A path that is not a regular file is refused like an unreadable one, without being opened.
    auto resumo = fs::is_regular_file(arquivo, ec) ? LeResumoArquivo(arquivo) : std::nullopt;
    auto crcArquivo = resumo ? Crc32Arquivo(arquivo) : std::nullopt;
    if (!resumo || !crcArquivo)
        return Recusa(envio::ArquivoIlegivel, "arquivo não encontrado ou ilegível: " + arquivo.string());
    // Position 397 of the header holds A only in files recorded with a seal; the seal itself is
    // checked next.
    if (Posicoes(resumo->cabecalho, 397, 397) != "A")
        return Recusa(envio::SemSelo, "arquivo não gravado pelo programa da declaração (sem selo): " +
                                          arquivo.string() + "; valide-o no analisador antes de transmitir");
    if (!recording::ComparaHash(arquivo))
        return Recusa(envio::SemSelo,
                      "o selo do arquivo não confere (arquivo alterado depois de gravado): " + arquivo.string());

    // The analysis writes its tables here. The folder and its contents are removed when trabalho
    // leaves scope, after PrimeiraFalha has read them.
    PastaTemporaria trabalho;
    if (trabalho.caminho().empty())
        return Recusa(envio::ArquivoIlegivel, "não foi possível criar a pasta de trabalho temporária");
    fileformat::TAnaliseEstrutura analise;
    // Both are filled by the analysis and become the estabelecimentos and vinculos fields of the
    // receipt.
    long tipo1 = 0, tipo2 = 0;
    fileformat::ResultadoAnalise r =
        analise.Analisa(arquivo, anoBase, false, false, tipo1, tipo2, trabalho.caminho(), ui);
    if (r == fileformat::ResultadoAnalise::FalhaCopia || r == fileformat::ResultadoAnalise::Interrompida)
        return Recusa(envio::ArquivoIlegivel, "não foi possível ler o arquivo: " + arquivo.string());
    if (r == fileformat::ResultadoAnalise::ErroEstrutura)
        return Recusa(envio::ErroEstrutura,
                      "erro de estrutura no arquivo " + arquivo.string() + ": " + PrimeiraFalha(trabalho.caminho()));

    // Positions 519-550 of the trailer hold the 32-character seal, which seeds the receipt number
    // and fills the hash field.
    std::string selo = Posicoes(resumo->fechamento, 519, 550);
    LinhaRecibo campos;
    campos.numero = NumeroDoRecibo(selo, data, hora);
    campos.inscricao = Posicoes(resumo->cabecalho, 7, 20);
    campos.crcArquivo = DezDigitos(*crcArquivo);
    // The modulo keeps each count within its field width (5 digits for estabelecimentos, 6 for
    // vinculos); 123456 becomes "23456".
    campos.estabelecimentos = validacao::ZerosEsquerda(std::to_string(tipo1 % 100000), 5);
    campos.vinculos = validacao::ZerosEsquerda(std::to_string(tipo2 % 1000000), 6);
    campos.data = data;
    campos.hora = hora;
    campos.hash = selo;

    ResultadoEnvio resultado{envio::Enviado, {}, CaminhoRecibo(arquivo), MontaLinhaRecibo(campos)};
    fs::path temporario = resultado.recibo;
    temporario += ".tmp";
    {
        // The line, ended by CRLF, goes to a .tmp beside the receipt and is renamed over it only
        // once fully written.
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out << resultado.linha << "\r\n";
        out.close();
        // A fail after close covers both a failed open and a failed write.
        if (out.fail()) {
            fs::remove(temporario, ec);
            return Recusa(envio::ReciboNaoGravado, "não foi possível gravar o recibo " + resultado.recibo.string());
        }
    }
    // If the rename fails, the temporary is removed and the file is refused as ReciboNaoGravado.
    fs::rename(temporario, resultado.recibo, ec);
    if (ec) {
        fs::remove(temporario, ec);
        return Recusa(envio::ReciboNaoGravado, "não foi possível gravar o recibo " + resultado.recibo.string());
    }
    resultado.mensagem = "declaração recebida; recibo " + recording::CreaDaLinha(campos.numero);
    return resultado;
}

} // namespace tevora::transmission
