#pragma once
// The notice shown when an establishment is declared without employees.

#include "base/ValoresPrograma.h"
#include "store/Banco.h"

#include <QCheckBox>
#include <QDialog>

namespace tevora::ui {

class TfmSemEmpregados : public QDialog {
    Q_OBJECT
public:
    TfmSemEmpregados(store::Banco& banco, const ValoresPrograma& valores, QWidget* pai = nullptr);
    // True unless the user asked not to see it again; sets the window's title.
    bool deveMostrar();

    // What the entry screens call: shows the notice modally when it should.
    static void MostraSeNecessario(store::Banco& banco, const ValoresPrograma& valores, QWidget* pai);

private:
    store::Banco& banco_;
    const ValoresPrograma& valores_;
    QCheckBox* cbNaoMostrar_;
};

} // namespace tevora::ui
