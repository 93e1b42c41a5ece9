#pragma once
// The exit checks of an entry screen, one mechanism for all of them. A field registers its
// check (a call into the core that returns a message code, "0000" when the value is good).
// When focus leaves the field for another control of the screen, the check runs, unless the
// control is exempt (Cancelar, Voltar, a radio group the screen names). A rejection shows the
// code through MostraMensagem and puts the focus where the check says. Both happen after the
// focus change has finished (a queued call), never inside it, and a guard keeps the focus
// bounce from running checks again. The Ok path runs the checks in their order, stops at the
// first rejection and brings its field's page to the front.

#include "base/Interacao.h"
#include "store/Referencias.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace tevora::ui {

struct ResultadoCritica {
    std::string codigo = "0000"; // the message shown; empty: refused without a message
    QWidget* foco = nullptr;     // where the focus goes on a refusal; the field when null

    bool aceito() const { return codigo == "0000"; }
    static ResultadoCritica ok() { return {}; }
    static ResultadoCritica recusa(std::string codigo, QWidget* foco = nullptr) { return {std::move(codigo), foco}; }
};

// When a check runs: as the field is left, on Ok, or both.
enum class Momento { Saida = 1, Ok = 2, SaidaEOk = 3 };

class CriticasSaida : public QObject {
    Q_OBJECT
public:
    using Verificacao = std::function<ResultadoCritica()>;

    CriticasSaida(QWidget* tela, Interacao& ui, const store::Referencias& refs);

    // `campo` may be a container (a radio group's box): leaving any widget inside it counts.
    void registra(QWidget* campo, Verificacao verificacao, Momento momento = Momento::SaidaEOk);
    // Focus going to these (or into them) runs no check.
    void isenta(QWidget* controle) { isentos_.push_back(controle); }
    // For one field only: the exempt controls replace the screen's.
    void isentaSomente(QWidget* campo, std::vector<QWidget*> controles);

    // The Ok path: every check of the Ok moment in order; false at the first rejection, shown.
    bool validaTudo();
    // Shows a refusal and moves the focus, now (the Ok path and the screens' own commands).
    void rejeita(QWidget* campo, const ResultadoCritica& r);
    // A warning a check gives without refusing: in the screen's notice line while the field is
    // being left (the keys typed on must reach the next field), a dialog on the Ok path.
    void avisa(const std::string& codigo);
    // Checks waiting in the queue are dropped (the screen is closing, or Ok runs them all).
    void descartaPendentes() { ++geracao_; }

private:
    struct Critica {
        QPointer<QWidget> campo;
        Verificacao verificacao;
        Momento momento;
        std::vector<QPointer<QWidget>> isentos;
        bool isentosProprios = false;
    };

    void focoMudou(QWidget* antigo, QWidget* novo);
    void verificaSaida(size_t indice, unsigned geracao, bool destinoAdiado);
    void observaAbas();
    Critica* criticaDe(QWidget* w);
    ResultadoCritica verifica(Critica& c);
    bool isento(const Critica& c, QWidget* destino) const;
    static void trazPaginaParaFrente(QWidget* w);
    static QWidget* abasDe(QWidget* w);

    QPointer<QWidget> tela_;
    Interacao& ui_;
    const store::Referencias& refs_;
    std::vector<Critica> criticas_;
    std::vector<QPointer<QWidget>> isentos_;
    unsigned geracao_ = 0;
    bool abaClicada_ = false; // a page tab was pressed and its change is under way
    bool ocupado_ = false;    // a message or a refocus of ours is under way
    bool naSaida_ = false;    // a check runs because its field was left
};

} // namespace tevora::ui
