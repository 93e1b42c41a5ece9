#include "store/Banco.h"

#include "store/Consulta.h"
#include "store/Interno.h"
#include "store/Nomes.h"

#include <unistd.h>

namespace tevora::store {

using namespace interno;
using namespace nomes;

// Index files: rebuilding one from its table, and judging one against its table's stamp.

ResultadoIndice Banco::reconstroiIndice(std::string_view arquivoIndice, std::string_view nomeIndice,
                                        const std::vector<std::string>& campos, TipoIndice tipo) {
    using S = ResultadoIndice::Situacao;
    auto ponto = arquivoIndice.find('.');
    if (ponto == std::string_view::npos) return {S::SemPonto, ""};
    std::string arquivoTabela = std::string(arquivoIndice.substr(0, ponto + 1)) + "DB";
    std::string nomeTabela(arquivoIndice.substr(0, ponto));
    std::string ext = maiusculo(arquivoIndice.substr(ponto + 1));

    if (Anexo* a = procuraAnexo(nomeTabela)) {
        if (a->usos > 0 || a->abertos > 0 || emTransacao())
            return {S::TabelaOcupada, "Table is busy: " + a->arquivo.filename().string()};
        desanexa(*a);
        anexos_.erase(minusculo(nomeTabela));
    }

    auto caminhoTabela = localiza(arquivoTabela);
    if (!caminhoTabela) {
        auto velho = localiza(arquivoIndice);
        if (velho && !std::filesystem::remove(*velho)) return {S::FalhaAoApagar, ""};
        return {S::FalhaAoConstruir, "Tabela não encontrada: " + arquivoTabela};
    }
    Trava trava;
    try {
        trava = Trava(*caminhoTabela, Trava::Modo::Exclusiva);
    } catch (const ErroStore& e) {
        if (e.ocupada()) return {S::TabelaOcupada, e.what()};
        return {S::FalhaAoConstruir, e.what()};
    }
    // The new index is built under a name of this process and takes the old one's place only when
    // whole: a table another program is writing leaves the old index as it was.
    auto destino =
        pasta_ / (baseDe(caminhoTabela->filename().string()) + "." + std::string(arquivoIndice.substr(ponto + 1)));
    auto provisorio = pasta_ / (".criando-" + std::to_string(::getpid()) + "-" + destino.filename().string());
    auto falhou = [&](const ErroStore& e) -> ResultadoIndice {
        removeComDiario(provisorio);
        if (e.ocupada()) return {S::TabelaOcupada, e.what()};
        if (auto velho = localiza(arquivoIndice)) removeComDiario(*velho);
        return {S::FalhaAoConstruir, e.what()};
    };

    std::string esq = "reconstroi";
    try {
        anexaTemporario(*caminhoTabela, esq, "rw");
    } catch (const ErroStore& e) {
        return falhou(e);
    }
    auto id = Trava::anexado(*caminhoTabela);
    ResultadoIndice r{S::Reconstruido, ""};
    try {
        std::string nomeInterno;
        {
            Consulta q(*this,
                       "SELECT name FROM " + aspas(esq) +
                           ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       Consulta::SemAnexos{});
            if (!q.proxima()) throw ErroStore(codigo::ArquivoAusente, "Arquivo sem tabela: " + arquivoTabela);
            nomeInterno = q.texto(0);
        }
        auto def = leDefinicao(esq, nomeInterno, *caminhoTabela);
        for (const auto& c : campos)
            if (def->posicao(c) < 0) throw ErroStore(codigo::UsoIncorreto, "Campo de índice inexistente: " + c);
        Indice idx{ext, std::string(nomeIndice), campos, tipo};
        criaArquivoIndice(*def, idx, provisorio, true, esq);
    } catch (const ErroStore& e) {
        desanexaTemporario(esq);
        Trava::desanexado(id);
        return falhou(e);
    }
    desanexaTemporario(esq);
    Trava::desanexado(id);
    // A journal the old index left would be rolled back into the new one.
    if (auto velho = localiza(arquivoIndice)) removeComDiario(*velho);
    std::error_code ec;
    std::filesystem::rename(provisorio, destino, ec);
    if (ec) {
        removeComDiario(provisorio);
        r = {S::FalhaAoConstruir, "Não foi possível criar " + destino.filename().string() + ": " + ec.message()};
    }
    return r;
}

// A stamp that matches says nothing of the pages after it: a damaged page (a bad sector, bytes
// overwritten) is found only by reading them, and the entries counted against the table's rows.
bool Banco::paginasIntegras(const std::string& esquema, std::int64_t linhas) {
    Banco& banco = *this;
    {
        Consulta q(banco, "PRAGMA " + aspas(esquema) + ".quick_check", Consulta::SemAnexos{});
        if (!q.proxima() || q.texto(0) != "ok" || q.proxima()) return false;
    }
    std::string nome;
    {
        Consulta q(banco,
                   "SELECT name FROM " + aspas(esquema) +
                       ".sqlite_master WHERE type = 'table' AND name NOT IN ('indice', 'selo') AND name NOT LIKE "
                       "'sqlite_%'",
                   Consulta::SemAnexos{});
        if (!q.proxima()) return false;
        nome = q.texto(0);
        if (q.proxima()) return false;
    }
    Consulta c(banco, "SELECT count(*) FROM " + aspas(esquema) + "." + aspas(nome), Consulta::SemAnexos{});
    return c.proxima() && c.inteiro(0) == linhas;
}

bool Banco::indiceValido(std::string_view arquivoIndice) {
    auto indice = localiza(arquivoIndice);
    auto ponto = arquivoIndice.find('.');
    if (!indice || ponto == std::string_view::npos) return false;
    auto tabela = localiza(std::string(arquivoIndice.substr(0, ponto + 1)) + "DB");
    if (!tabela || emTransacao()) return false;
    // Only this index file is judged: the table's other indexes may be the missing ones. Both
    // are attached for writing so that a transaction a crash left behind is rolled back first.
    auto anexaLeitura = [&](const std::filesystem::path& p, const char* esquema) {
        try {
            anexaTemporario(p, esquema, "rw");
        } catch (const ErroStore&) {
            return Trava::IdArquivo{};
        }
        return Trava::anexado(p);
    };
    auto idT = anexaLeitura(*tabela, "confere_t");
    auto idI = anexaLeitura(*indice, "confere_i");
    bool valido = false;
    if (idT.valido && idI.valido) {
        try {
            std::string nome;
            {
                Consulta q(*this,
                           "SELECT name FROM confere_t.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite_%'",
                           Consulta::SemAnexos{});
                if (q.proxima()) nome = q.texto(0);
            }
            Consulta t(*this, "SELECT count(*), coalesce(max(rid), 0) FROM confere_t." + aspas(nome),
                       Consulta::SemAnexos{});
            Consulta s(*this, "SELECT linhas, maxrid FROM confere_i.selo", Consulta::SemAnexos{});
            valido = t.proxima() && s.proxima() && t.inteiro(0) == s.inteiro(0) && t.inteiro(1) == s.inteiro(1) &&
                     paginasIntegras("confere_i", t.inteiro(0));
        } catch (const ErroStore&) {
            valido = false;
        }
    }
    for (auto [esq, id] : {std::pair{"confere_t", idT}, std::pair{"confere_i", idI}}) {
        if (!id.valido) continue;
        desanexaTemporario(esq);
        Trava::desanexado(id);
    }
    return valido;
}

} // namespace tevora::store
