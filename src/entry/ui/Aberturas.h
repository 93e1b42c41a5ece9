#pragma once
// How the entry screens open one another. The screen that is opened sets its hook from a static
// registration object in its own file; the screen that opens calls the hook when it is set and
// keeps the control disabled while it is not. So a browser can be built, tested and used before
// the screen it opens is part of the program, and no screen includes another's header.

#include "base/ui/ContextoTela.h"
#include "store/Registro.h"

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace tevora::ui {

// How the employee screen ended: a row stored or deleted, or the PIS/PASEP that the user chose to
// look up in the browser instead of including it again. Built from a bool by hooks that only tell
// whether the store changed.
struct SaidaEmpreg {
    bool alterado = false;
    std::string pisProcurado;
    SaidaEmpreg(bool a = false) : alterado(a) {}
};

struct Aberturas {
    // The establishment browser of the base year.
    std::function<void(ContextoTela&, QWidget* pai)> conEstab;
    // The establishment screen over a stored BD8EMP row (alteration mode).
    std::function<void(ContextoTela&, const store::Registro& estabelecimento, QWidget* pai)> dadosEstab;
    // The employee browser of one establishment (BD8EMP row); with `pisProcurado` it opens listing
    // that PIS/PASEP's bonds, the number in its search box.
    std::function<void(ContextoTela&, const store::Registro& estabelecimento, const std::string& pisProcurado,
                       QWidget* pai)>
        conEmpreg;
    // The employee screen: a stored BD8VINC row of the establishment, or a new bond when `vinculo`
    // is null.
    std::function<SaidaEmpreg(ContextoTela&, const store::Registro& estabelecimento, const store::Registro* vinculo,
                              QWidget* pai)>
        dadosEmpreg;
    // The deletion of an establishment with its bonds (BD8EMP row). True when it was deleted.
    std::function<bool(ContextoTela&, const store::Registro& estabelecimento, QWidget* pai)> excluiEstab;
    // The maintenance wizards: transfer of bonds, multiple deletion, bond type change.
    std::function<void(ContextoTela&, QWidget*pai)> copEstab, exclMult, altVinculo;

    // The browse screens of a declaration file over the work tables its structure analysis has
    // just filled, or the file choice screen in its error state when the analysis found faults.
    std::function<void(ContextoTela&, bool erroEstrutura, QWidget* pai)> consultaArquivo;
    // The analyser wizard with the file already chosen.
    std::function<void(ContextoTela&, const std::filesystem::path& arquivo, QWidget* pai)> analisaArquivo;

    static Aberturas& global() {
        static Aberturas a;
        return a;
    }
};

} // namespace tevora::ui
