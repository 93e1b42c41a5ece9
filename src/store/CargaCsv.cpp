#include "store/CargaCsv.h"

#include "store/Csv.h"
#include "store/Tabela.h"

#include <fstream>
#include <stdexcept>

namespace tevora::store {

long carregaCsv(Banco& banco, std::string_view tabela, const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível ler " + csv.string());
    LeitorCsv leitor(in);
    auto cabecalho = leitor.proximo();
    if (!cabecalho) return 0;
    Tabela t = banco.abre(tabela);
    std::vector<int> posicoes;
    for (auto& nome : *cabecalho) {
        if (!nome.empty() && nome.front() == '\xEF') nome.erase(0, 3); // byte order mark
        int p = t.definicao().posicao(nome);
        if (p < 0) throw std::runtime_error(csv.string() + ": coluna desconhecida \"" + nome + "\"");
        posicoes.push_back(p);
    }
    Transacao tr(banco);
    long n = 0;
    while (auto campos = leitor.proximo()) {
        if (campos->size() == 1 && (*campos)[0].empty()) continue;
        if (campos->size() != posicoes.size())
            throw std::runtime_error(csv.string() + ":" + std::to_string(leitor.linha()) + ": esperados " +
                                     std::to_string(posicoes.size()) + " campos, lidos " +
                                     std::to_string(campos->size()));
        Registro r = t.novo();
        for (size_t i = 0; i < posicoes.size(); ++i) r.defineValor(static_cast<size_t>(posicoes[i]), (*campos)[i]);
        try {
            t.insere(r);
        } catch (const ErroStore& e) {
            throw std::runtime_error(csv.string() + ":" + std::to_string(leitor.linha()) + ": " + e.what());
        }
        ++n;
    }
    tr.confirma();
    return n;
}

} // namespace tevora::store
