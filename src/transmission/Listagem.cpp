/*
 * Builds the rows of the transmission screen's file list. ListaPasta collects the regular files
 * whose names NomeListavel accepts, sorts them by path and asks ListaArquivo for each row,
 * dropping the files it rejects. ListaArquivo reads the file's summary and fills the row from
 * fixed positions of the header, the first establishment and the trailer. It chooses the status
 * from the seal mark and the presence of a receipt file.
 */
#include "transmission/Listagem.h"

#include "base/Interacao.h"
#include "fileformat/Cp1252.h"
#include "recording/Selo.h"
#include "recording/Unidades.h"
#include "transmission/Recibo.h"
#include "transmission/ResumoArquivo.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <algorithm>
#include <cctype>

namespace tevora::transmission {

namespace fs = std::filesystem;

const char* NomeSituacao(Situacao s) {
    switch (s) {
    case Situacao::Gravada: return "Gravada";
    case Situacao::Transmitida: return "Transmitida";
    case Situacao::Retificadora: return "Retificadora";
    case Situacao::NaoAnalisada: return "Não-Analisada";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

namespace {

std::string Minusculas(std::string s) {
    // tolower goes through unsigned char, so bytes above 127 are never passed as negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Contagem(const std::string& digitos) {
    // Trims the text, drops leading zeros and shows an all-zero count as "0": "000120" gives
    // "120".
    std::string s = validacao::TiraZerosEsquerda(validacao::Apara(digitos));
    return s.empty() ? "0" : s;
}

} // namespace

bool NomeListavel(const std::string& nome, const std::string& anoBase) {
    // Both sides are lowered, so case matters for neither the prefix nor ".dec". The length test
    // keeps the prefix and the suffix from overlapping.
    std::string n = Minusculas(nome), inicio = Minusculas("Kivo" + anoBase);
    return n.size() >= inicio.size() + 4 && n.compare(0, inicio.size(), inicio) == 0 &&
           n.compare(n.size() - 4, 4, ".dec") == 0;
}

bool ListaArquivo(const fs::path& arquivo, ArquivoListado& l, Interacao& ui) {
    auto resumo = LeResumoArquivo(arquivo);
    if (!resumo) return false;
    const std::string& cab = resumo->cabecalho;
    // An unsealed file skips the seal check and is still listed, as NaoAnalisada.
    bool selada = Posicoes(cab, 397, 397) == "A";
    if (selada && !recording::ComparaHash(arquivo)) {
        ui.mostra(TipoDialogo::Erro,
                  "O arquivo \"" + arquivo.filename().string() +
                      "\" possui erro de estrutura.\nDelete o arquivo e gere novamente.",
                  {Botao::Ok});
        return false;
    }
    const std::string& est = resumo->estabelecimento;
    l = ArquivoListado{};
    l.caminho = arquivo;
    l.inscricao = validacao::FormataInscricaoCnpjCei(Posicoes(est, 7, 20), Posicoes(est, 279, 279));
    l.prefixo = Posicoes(est, 21, 22);
    std::string nome = arquivo.filename().string();
    // Characters 26-27 of the file name (indices 25-26); a name shorter than 27 characters leaves
    // the field empty.
    l.sequencial = nome.size() >= 27 ? nome.substr(25, 2) : std::string();
    l.estabelecimentos = Contagem(Posicoes(resumo->fechamento, 24, 29));
    l.vinculos = Contagem(Posicoes(resumo->fechamento, 30, 35));
    l.retificadora = Posicoes(cab, 223, 223) == "1";
    l.razaoSocial = validacao::Apara(fileformat::cp1252ParaUtf8(Posicoes(est, 24, 75)));
    // P at header position 398 marks a partitioned file.
    l.legenda = Posicoes(cab, 398, 398) == "P" ? "p" : "";
    std::error_code ec;
    // An existing receipt file is enough for Transmitida; its number comes from
    // recording::NumeroRecibo.
    bool temRecibo = fs::exists(CaminhoRecibo(arquivo), ec);
    if (temRecibo) l.crea = validacao::Apara(recording::NumeroRecibo(arquivo));
    // Unsealed comes first, then receipt or no receipt. The Retificadora status is not chosen
    // here; the retificadora flag carries that.
    l.situacao = !selada ? Situacao::NaoAnalisada : temRecibo ? Situacao::Transmitida : Situacao::Gravada;
    return true;
}

std::vector<ArquivoListado> ListaPasta(const fs::path& pasta, const std::string& anoBase, Interacao& ui) {
    std::vector<fs::path> arquivos;
    std::error_code ec;
    // An error opening or advancing the iterator ends the scan with what was found so far; an
    // entry whose type cannot be read is skipped.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
        if (it->is_regular_file(ec) && NomeListavel(it->path().filename().string(), anoBase))
            arquivos.push_back(it->path());
    // Sorting the paths puts the rows in name order, whatever order the directory gives.
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<ArquivoListado> linhas;
    for (const auto& a : arquivos) {
        ArquivoListado l;
        if (ListaArquivo(a, l, ui)) linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace tevora::transmission
