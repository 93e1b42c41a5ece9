#pragma once
// A scripted user: expects given dialogs in order, answers them, and fails the test on any
// dialog it did not expect or on an expected one that never came. Usable from GoogleTest and
// Qt Test alike: each test program links the one `FalhaDeTeste` of its framework
// (support/FalhaGTest.cpp, ui/suporte/FalhaQtTest.cpp).

#include "base/Interacao.h"

#include <deque>
#include <string>
#include <vector>

namespace tevora::teste {

// Records a failure of the running test without ending it.
void FalhaDeTeste(const std::string& mensagem);

class InteracaoRoteirizada : public Interacao {
public:
    struct Passo {
        TipoDialogo tipo;
        std::string texto;
        Botao resposta;
        bool exato;
        int escolha = -2;   // a choice (`escolhe`) answered with this index; -2 for a message
        bool enter = false; // answered with the dialog's default button, as Enter would
    };

    ~InteracaoRoteirizada() override { verificaFim(); }

    // Expects exactly this text.
    InteracaoRoteirizada& espera(TipoDialogo tipo, std::string texto, Botao resposta = Botao::Ok) {
        roteiro_.push_back({tipo, std::move(texto), resposta, true});
        return *this;
    }
    // Expects a text that contains `trecho`.
    InteracaoRoteirizada& esperaContendo(TipoDialogo tipo, std::string trecho, Botao resposta = Botao::Ok) {
        roteiro_.push_back({tipo, std::move(trecho), resposta, false});
        return *this;
    }
    // Expects a text that contains `trecho` and answers it with Enter: the dialog's default button.
    InteracaoRoteirizada& esperaEnter(TipoDialogo tipo, std::string trecho) {
        roteiro_.push_back({tipo, std::move(trecho), Botao::Nenhum, false, -2, true});
        return *this;
    }
    // Expects a choice window titled `titulo` and picks option `indice` (-1: none).
    InteracaoRoteirizada& esperaEscolha(std::string titulo, int indice) {
        roteiro_.push_back({TipoDialogo::Confirmacao, std::move(titulo), Botao::Ok, true, indice});
        return *this;
    }
    // Asks for the run to be cancelled at the n-th call of cancelamentoPedido().
    void cancelaNaConsulta(int n) { cancelarEm_ = n; }

    Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) override {
        mostrados.push_back(texto);
        if (roteiro_.empty()) {
            FalhaDeTeste("diálogo inesperado: \"" + texto + "\"");
            return botoes.empty() ? Botao::Ok : botoes.front();
        }
        Passo p = roteiro_.front();
        roteiro_.pop_front();
        if (p.escolha != -2) FalhaDeTeste("esperada a escolha \"" + p.texto + "\", veio \"" + texto + "\"");
        if (p.tipo != tipo)
            FalhaDeTeste("tipo do diálogo \"" + texto + "\": " + std::to_string(static_cast<int>(tipo)) +
                         ", esperado " + std::to_string(static_cast<int>(p.tipo)));
        if (p.exato ? p.texto != texto : texto.find(p.texto) == std::string::npos)
            FalhaDeTeste("esperado \"" + p.texto + "\", veio \"" + texto + "\"");
        return p.enter ? BotaoPadrao(tipo, botoes) : p.resposta;
    }

    int escolhe(const std::string& titulo, const std::string& texto, const std::string& grupo,
                const std::vector<std::string>& opcoes) override {
        (void)grupo, (void)opcoes;
        mostrados.push_back(titulo + ": " + texto);
        if (roteiro_.empty() || roteiro_.front().escolha == -2) {
            FalhaDeTeste("escolha inesperada: \"" + titulo + "\"");
            if (!roteiro_.empty()) roteiro_.pop_front();
            return -1;
        }
        Passo p = roteiro_.front();
        roteiro_.pop_front();
        if (p.texto != titulo) FalhaDeTeste("esperada a escolha \"" + p.texto + "\", veio \"" + titulo + "\"");
        return p.escolha;
    }

    void progresso(long atual, long maximo) override {
        ultimoProgresso = atual;
        ultimoMaximo = maximo;
    }
    void etapa(const std::string& texto) override { etapas.push_back(texto); }
    // A notice that waits for nobody: kept in `notas`, outside the script of dialogs.
    void nota(TipoDialogo tipo, const std::string& texto) override {
        (void)tipo;
        notas.push_back(texto);
    }
    bool cancelamentoPedido() const override {
        ++consultas_;
        if (cancelarEm_ > 0 && consultas_ >= cancelarEm_ && !limpo_) return true;
        return false;
    }
    void limpaCancelamento() override {
        limpo_ = true;
        cancelarEm_ = 0;
    }

    void verificaFim() {
        for (const auto& p : roteiro_) FalhaDeTeste("diálogo esperado não apareceu: \"" + p.texto + "\"");
        roteiro_.clear();
    }

    std::vector<std::string> mostrados;
    std::vector<std::string> etapas; // what the run said it was doing, empty when it went back to work
    std::vector<std::string> notas;  // the notices given in a screen's notice line
    long ultimoProgresso = 0, ultimoMaximo = 0;

private:
    std::deque<Passo> roteiro_;
    mutable int consultas_ = 0;
    int cancelarEm_ = 0;
    bool limpo_ = false;
};

} // namespace tevora::teste
