#pragma once
// The main window's commands. Their captions, help contexts and enabling rules are the main
// window's own (one table in Comandos.cpp); the screens register what each command opens, in
// their own folders, with a few lines:
//
//     namespace { const RegistroComando registro{"miIndexar", Depois::ControlaBotoes, [](ContextoTela& c) {
//         TfmGeraIndice(c, c.janela).exec();
//     }}; }
//
// A command that no screen registers stays visible and disabled.

#include "base/ui/ContextoTela.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace tevora::ui {

// When a command may run: always, or only while the store holds a declaration (ControlaBotoes).
enum class Habilitacao { Sempre, ComDeclaracao };
// What the main window does after the screen of a command closes.
enum class Depois { Nada, ControlaBotoes };

struct DefinicaoComando {
    const char* acao; // the action's objectName (miNova, miIndexar, ...)
    QString legenda;
    int contextoAjuda;
    Habilitacao habilitacao;
};

// The main window's commands, in the order of its menus.
std::vector<DefinicaoComando> DefinicoesComandos(const ValoresPrograma& valores);

using AbreTela = std::function<void(ContextoTela&)>;

struct TelaComando {
    Depois depois = Depois::Nada;
    AbreTela abre;
};

// The screens registered for the commands, by action name. Filled before main() runs.
class RegistroComandos {
public:
    static RegistroComandos& global();
    void registra(const QString& acao, TelaComando tela);
    const TelaComando* tela(const QString& acao) const;
    // For tests: replaces a registration and gives back the previous one.
    TelaComando troca(const QString& acao, TelaComando tela);

private:
    std::map<QString, TelaComando> telas_;
};

// A registration as a static object in the screen's file.
struct RegistroComando {
    RegistroComando(const char* acao, Depois depois, AbreTela abre) {
        RegistroComandos::global().registra(acao, {depois, std::move(abre)});
    }
    RegistroComando(const char* acao, AbreTela abre) : RegistroComando(acao, Depois::Nada, std::move(abre)) {}
};

} // namespace tevora::ui
