#pragma once
// What every screen receives: the reference data and the store, the dialog seam, the
// program-wide values and the window it opens over.

#include "base/Interacao.h"
#include "base/ValoresPrograma.h"
#include "store/Referencias.h"

#include <QPointer>
#include <QWidget>

namespace tevora::ui {

struct ContextoTela {
    store::TdmTevora& dados;
    Interacao& ui;
    ValoresPrograma& valores;
    // The parent of the modal screens; the main window in the program, nothing in tests.
    QPointer<QWidget> janela = {};

    store::Banco& banco() const { return dados.banco(); }
    const store::Referencias& referencias() const { return dados.referencias(); }
};

} // namespace tevora::ui
