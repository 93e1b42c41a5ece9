// libFuzzer target for the structure analysis into the store's work tables, slow (each run builds
// a store: tens of runs a second) but the only one that sees the store: the same input read into
// memory and into a work directory must give the same result and, once in the store's form, the
// same rows of te8Resp, te8Emp, te8Vinc and te8Stru; the directory holds what the result says and
// nothing else (no work copy left behind).
//
//   cmake -S . -B build-fuzz -DTEVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-fuzz --target fuzz_analise_estrutura_banco
//   build-fuzz/fuzz_analise_estrutura_banco -max_total_time=600 CORPUS fuzz/corpus-estrutura

#include "ComumEstrutura.h"
#include "store/Banco.h"
#include "store/Tabela.h"

using namespace tevora;
using namespace tevora::fuzz;

namespace {

bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The rows of a work table in the order they were appended, each value as the store gives it back.
std::vector<std::vector<std::string>> doBanco(store::Banco& banco, const char* tabela) {
    std::vector<std::vector<std::string>> r;
    store::Tabela t = banco.abre(tabela);
    store::Cursor c = t.percorreNatural();
    while (c.proximo()) {
        std::vector<std::string> linha;
        for (size_t i = 0; i < c.registro().tamanho(); ++i) linha.push_back(c.registro().valor(i));
        r.push_back(std::move(linha));
    }
    return r;
}

std::vector<std::vector<std::string>> daMemoria(const std::vector<store::Registro>& linhas) {
    std::vector<std::vector<std::string>> r;
    for (const auto& l : linhas) {
        std::vector<std::string> linha;
        for (size_t i = 0; i < l.tamanho(); ++i) linha.push_back(ValorNoBanco(l.colunas()[i], l.valor(i)));
        r.push_back(std::move(linha));
    }
    return r;
}

std::vector<std::vector<std::string>> daMemoria(const std::vector<fileformat::LinhaEstrutura>& linhas) {
    const store::DefinicaoTabela& stru = *store::definicao("te8Stru");
    std::vector<std::vector<std::string>> r;
    for (const auto& l : linhas) {
        std::vector<std::string> linha{"2009",      l.coMsg,          l.sequencia, l.inscricaoPrefixo,
                                       l.tipoCampo, l.posicaoInicial, l.conteudo};
        for (size_t i = 0; i < linha.size(); ++i) linha[i] = ValorNoBanco(stru.colunas[i], linha[i]);
        r.push_back(std::move(linha));
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static Ambiente ambiente;
    ambiente.escreve(dados, tamanho);
    Opcoes opcoes = OpcoesDe(tamanho);
    auto prepara = [&](fileformat::TAnaliseEstrutura& analise, Usuario& usuario) {
        analise.LayoutAnterior = opcoes.layoutAnterior;
        usuario.cancelarEm = opcoes.cancelarEm;
        usuario.responderSim = opcoes.responderSim;
    };

    fileformat::TAnaliseEstrutura analise(ambiente.referencias);
    Usuario usuario;
    prepara(analise, usuario);
    fileformat::DestinoMemoria memoria;
    long tipo1 = -1, tipo2 = -1;
    auto r = analise.AnalisaPara(ambiente.arquivo, "2009", opcoes.importacao, tipo1, tipo2, memoria, usuario);
    ConfereLeitura(r, tipo1, tipo2, memoria, usuario, tamanho);

    fileformat::TAnaliseEstrutura noBanco(ambiente.referencias);
    Usuario usuarioBanco;
    prepara(noBanco, usuarioBanco);
    long tipo1Banco = -1, tipo2Banco = -1;
    auto rBanco = noBanco.Analisa(ambiente.arquivo, "2009", opcoes.importacao, false, tipo1Banco, tipo2Banco,
                                  ambiente.pasta, usuarioBanco);
    Confere(rBanco == r && tipo1Banco == tipo1 && tipo2Banco == tipo2 &&
            noBanco.CreaDoArquivo() == analise.CreaDoArquivo());

    const fs::path& p = ambiente.pasta;
    for (const auto& e : fs::directory_iterator(p))
        Confere(!fileformat::EhCopiaDeTrabalho(e.path().filename().string()));
    bool tabelas = existe(p / "te8Emp.db") && existe(p / "te8Vinc.db") && existe(p / "te8Resp.db");
    bool nenhumaTabela = !existe(p / "te8Emp.db") && !existe(p / "te8Vinc.db") && !existe(p / "te8Resp.db");
    bool estrutura = existe(p / "te8Stru.db");
    store::Banco banco(p);
    if (fileformat::ArquivoCarregado(r)) {
        Confere(tabelas && !estrutura);
        Confere(doBanco(banco, "te8Emp") == daMemoria(memoria.estabelecimentos));
        Confere(doBanco(banco, "te8Vinc") == daMemoria(memoria.vinculos));
        Confere(doBanco(banco, "te8Resp") == daMemoria(memoria.responsaveis));
    } else if (r == fileformat::ResultadoAnalise::ErroEstrutura) {
        Confere(nenhumaTabela && estrutura);
        Confere(doBanco(banco, "te8Stru") == daMemoria(memoria.erros));
    } else {
        Confere(nenhumaTabela && !estrutura);
    }
    return 0;
}
