/*
 * Generates a declaration in the store's folder, runs it through the structure analysis and then
 * deletes the file. Only when the analysis reports it correct are te8Emp, te8Vinc and te8Resp
 * copied into BD8EMP, BD8VINC and BD8RESP in one transaction, and every table is closed.
 */
#include "support/gerador/LojaGerada.h"

#include "fileformat/AnaliseEstrutura.h"
#include "store/Banco.h"
#include "support/InteracaoCalada.h"
#include "support/gerador/GeradorDeclaracao.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace tevora::gerador {

bool CarregaLoja(store::TdmTevora& dados, long vinculos, std::uint64_t semente) {
    store::Banco& banco = dados.banco();
    const std::filesystem::path arquivo = banco.pasta() / "LOJA-GERADA.DEC";
    {
        GeradorDeclaracao g(&dados.referencias(), semente);
        std::ofstream out(arquivo, std::ios::binary);
        g.gera(vinculos, out);
    }
    fileformat::TAnaliseEstrutura analise(dados.referencias());
    long t1 = 0, t2 = 0;
    teste::InteracaoCalada calada;
    auto r = analise.Analisa(arquivo, "2009", false, true, t1, t2, banco.pasta(), calada);
    // The file is deleted whether or not the analysis accepted it.
    std::filesystem::remove(arquivo);
    if (r != fileformat::ResultadoAnalise::Correta) return false;
    {
        store::Transacao t(banco, {"BD8EMP", "BD8VINC", "BD8RESP", "te8Emp", "te8Vinc", "te8Resp"});
        for (auto [destino, origem] :
             {std::pair{"BD8EMP", "te8Emp"}, std::pair{"BD8VINC", "te8Vinc"}, std::pair{"BD8RESP", "te8Resp"}}) {
            std::string colunas;
            // The column list comes from the destination's definition and is used on both sides,
            // so the copy matches columns by name and not by position.
            for (const auto& c : banco.definicaoDe(destino).colunas) colunas += (colunas.empty() ? "" : ", ") + c.nome;
            banco.executa("INSERT INTO " + std::string(destino) + " (" + colunas + ") SELECT " + colunas + " FROM " +
                          origem);
        }
        // As the establishment screen leaves an establishment that is not centralized.
        banco.executa("UPDATE BD8EMP SET CoCNPJCentralizada = NULL");
        t.confirma();
    }
    banco.fechaTudo();
    return true;
}

} // namespace tevora::gerador
