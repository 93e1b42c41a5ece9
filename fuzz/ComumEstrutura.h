#pragma once
// What the two structure-analysis targets share: the input file and references of the process,
// a user who may stop the run, how an input chooses the run's options, and the properties every
// reading handed to a destination in memory must have.

#include "Verificacoes.h"
#include "base/Interacao.h"
#include "fileformat/AnaliseEstrutura.h"
#include "fileformat/DestinoEstrutura.h"
#include "store/Definicoes.h"
#include "store/Referencias.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace tevora::fuzz {

namespace fs = std::filesystem;

struct Ambiente {
    fs::path pasta, arquivo;
    store::Referencias referencias;

    Ambiente() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        pasta = base / ("fuzz-estrutura-" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        arquivo = pasta / "ENTRADA.DEC";
        referencias.adiciona("TB8CNAE", {"1091100", "Fabricação de produtos de panificação"});
        referencias.adiciona("TB8NACIO", {"10", "Brasileira"});
        referencias.adiciona("TB8CBO", {"411005", "Auxiliar de escritório", "0", "0"});
        referencias.adiciona("TB8MUNIC", {"3550308", "SAO PAULO", "", "1"});
        referencias.adiciona("TBUF", {"35", "SP", "SAO PAULO"});
    }
    ~Ambiente() {
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }

    void escreve(const std::uint8_t* dados, std::size_t tamanho) const {
        std::FILE* f = std::fopen(arquivo.c_str(), "wb");
        Confere(f != nullptr);
        Confere(std::fwrite(dados, 1, tamanho, f) == tamanho);
        Confere(std::fclose(f) == 0);
    }
};

// A user who may press Cancel at one record and then answer the question either way.
struct Usuario : Interacao {
    int cancelarEm = 0, consultas = 0;
    bool responderSim = false, perguntado = false;

    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao>) override {
        Confere(texto == "Deseja interromper?"); // nothing else may be shown
        perguntado = true;
        return responderSim ? Botao::Sim : Botao::Nao;
    }
    bool cancelamentoPedido() const override {
        return cancelarEm > 0 && const_cast<Usuario*>(this)->consultas++ == cancelarEm;
    }
};

// The run's options, taken from the input's length so that every input always runs the same way.
struct Opcoes {
    bool layoutAnterior, importacao;
    int cancelarEm;
    bool responderSim;
};

inline Opcoes OpcoesDe(std::size_t tamanho) {
    Opcoes o{tamanho % 2 == 1, tamanho % 3 == 0, 0, false};
    if (tamanho % 7 == 0) {
        o.cancelarEm = static_cast<int>(tamanho % 5) + 1;
        o.responderSim = tamanho % 3 != 0;
    }
    return o;
}

inline std::string ValorNoBanco(const store::Coluna& c, const std::string& v) {
    if (c.tipo == store::TipoColuna::Texto) return store::normalizaTexto(v, c.largura);
    if (v.empty()) return v;
    return v == "1" ? "1" : "0";
}

// The primary keys of `linhas` as the store compares them: none may be given twice, or loading
// them would fail half way with a key violation.
inline void ChavesUnicas(const std::vector<store::Registro>& linhas, const char* tabela) {
    const store::DefinicaoTabela& def = *store::definicao(tabela);
    const store::Indice* principal = def.indicePrimario();
    Confere(principal != nullptr);
    std::vector<size_t> posicoes;
    for (const auto& campo : principal->campos) posicoes.push_back(static_cast<size_t>(def.posicao(campo)));
    std::set<std::vector<std::string>> vistas;
    for (const auto& l : linhas) {
        std::vector<std::string> chave;
        for (size_t p : posicoes) chave.push_back(ValorNoBanco(def.colunas[p], l.valor(p)));
        Confere(vistas.insert(std::move(chave)).second);
    }
}

inline long Numero(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(s);
}

// Every property of one reading into memory of an input of `tamanho` bytes.
inline void ConfereLeitura(fileformat::ResultadoAnalise r, long tipo1, long tipo2,
                           const fileformat::DestinoMemoria& destino, const Usuario& usuario, std::size_t tamanho) {
    using R = fileformat::ResultadoAnalise;
    Confere(tipo1 >= 0 && tipo2 >= 0 && static_cast<std::size_t>(tipo1 + tipo2) * 550 <= tamanho);
    for (const auto* linhas : {&destino.estabelecimentos, &destino.vinculos, &destino.responsaveis})
        for (const auto& l : *linhas)
            for (size_t i = 0; i < l.tamanho(); ++i) Confere(Utf8Valido(l.valor(i)));

    switch (r) {
    case R::Correta:
    case R::Retificacao: {
        // Exactly the records the result counts, each once, in the order of the file.
        Confere(tipo1 > 0 && destino.erros.empty() && destino.responsaveis.size() == 1);
        Confere(static_cast<long>(destino.estabelecimentos.size()) == tipo1);
        Confere(static_cast<long>(destino.vinculos.size()) == tipo2);
        Confere(destino.responsaveis[0]["InRetificacao"] == (r == R::Retificacao ? "1" : "0"));
        long contados = 0;
        std::set<long> sequencias;
        for (const auto& e : destino.estabelecimentos) {
            contados += Numero(e["NuVinculosEstabelecimento"]);
            Confere(sequencias.insert(Numero(e["NuSequencialRegistro"])).second);
        }
        Confere(contados == tipo2);
        for (const auto& v : destino.vinculos) Confere(sequencias.insert(Numero(v["NuSequencialRegistro"])).second);
        Confere(*sequencias.begin() == 2 && *sequencias.rbegin() == tipo1 + tipo2 + 1);
        ChavesUnicas(destino.estabelecimentos, "te8Emp");
        ChavesUnicas(destino.vinculos, "te8Vinc");
        break;
    }
    case R::ErroEstrutura: {
        // One fault, in one to three rows, each value whole in its column of te8Stru.
        Confere(!destino.erros.empty() && destino.erros.size() <= 3);
        const store::DefinicaoTabela& stru = *store::definicao("te8Stru");
        for (const auto& l : destino.erros) {
            Confere(l.coMsg == destino.erros[0].coMsg);
            long codigo = Numero(l.coMsg);
            Confere(codigo >= 1900 && codigo <= 1924);
            Confere(l.sequencia.size() == 6 && Numero(l.sequencia) >= 0);
            auto cabe = [&](const char* coluna, const std::string& v) {
                Confere(Utf8Valido(v) && Caracteres(v) <= static_cast<size_t>(stru.coluna(coluna)->largura));
            };
            cabe("InscricaoPrefixo", l.inscricaoPrefixo);
            cabe("TipoCampo", l.tipoCampo);
            cabe("PosicaoInicial", l.posicaoInicial);
            cabe("Conteudo", l.conteudo);
        }
        break;
    }
    case R::Interrompida: Confere(destino.erros.empty() && usuario.perguntado && usuario.responderSim); break;
    default: Confere(false); // the file is always there to be read
    }
}

} // namespace tevora::fuzz
