#pragma once
// The one way the core talks to the user: texts of a kind with their buttons, progress, and
// the user's request to stop. The screens implement it with message boxes and progress bars,
// the command line on the terminal, and the tests with a script of expected dialogs.

#include <string>
#include <vector>

namespace tevora {

enum class TipoDialogo { Confirmacao, Aviso, Informacao, Erro };

// The button a dialog was closed with; `Nenhum` when no dialog was shown.
enum class Botao { Nenhum = 0, Ok = 1, Cancelar = 2, Abortar = 3, Repetir = 4, Ignorar = 5, Sim = 6, Nao = 7 };

class Interacao {
public:
    virtual ~Interacao() = default;

    // Shows `texto` in a dialog of the kind with the given buttons (Yes/No for a confirmation
    // and OK otherwise when none are given) and returns the button pressed. The first button is
    // the default one, which Enter presses: a question whose "Sim" deletes or overwrites data
    // lists "Não" first (kExclusao).
    virtual Botao mostra(TipoDialogo tipo, const std::string& texto, std::vector<Botao> botoes = {}) = 0;

    // A notice that asks nothing and must not take the keyboard (one given as a field is left,
    // while the user types on): a screen shows it in its notice line. Where there is none it is
    // an ordinary dialog.
    virtual void nota(TipoDialogo tipo, const std::string& texto) { mostra(tipo, texto, {Botao::Ok}); }

    // Progress of a long run; `maximo` 0 hides it.
    virtual void progresso(long atual, long maximo) { (void)atual, (void)maximo; }
    // What a long run is doing at the moment, shown beside its progress (the progress window's
    // line, a line of the terminal); empty when it goes back to its work.
    virtual void etapa(const std::string& texto) { (void)texto; }
    // Lets pending interface events run (the run's cancel button among them).
    virtual void processaEventos() {}
    // True once the user asked a running task to stop.
    virtual bool cancelamentoPedido() const { return false; }
    virtual void limpaCancelamento() {}

    // Asks the user to pick one of `opcoes` (radio buttons in a group named `grupo`, under
    // `texto`, in a window titled `titulo`, none picked at start) and returns its index, or -1
    // when the user confirms without picking one.
    virtual int escolhe(const std::string& titulo, const std::string& texto, const std::string& grupo,
                        const std::vector<std::string>& opcoes) {
        (void)titulo, (void)texto, (void)grupo, (void)opcoes;
        return -1;
    }
};

// The buttons of a question whose "Sim" deletes or overwrites data: Enter answers "Não".
inline const std::vector<Botao> kExclusao{Botao::Nao, Botao::Sim};

// The button Enter presses in a dialog of the kind with `botoes` (as `mostra` takes them).
Botao BotaoPadrao(TipoDialogo tipo, const std::vector<Botao>& botoes);

// "Deseja interromper?", asked when the user cancels a long run or a drive prompt; true for Yes.
bool Interromper(Interacao& ui);

} // namespace tevora
