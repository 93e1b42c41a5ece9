#pragma once
// The transfer wizard: introduction (with its rules window), source establishment, bonds,
// destination.

#include "base/ui/Assistente.h"
#include "maintenance/Manutencao.h"

#include <QDialog>

namespace tevora::manutencao::ui {

// "Regras de transferência": what happens to the destination establishment.
class TfmCopEstabRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmCopEstabRegras(QWidget* pai = nullptr);
};

class TfmCopEstab : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Introducao, Origem, Vinculos, DestinoPagina };

    explicit TfmCopEstab(tevora::ui::ContextoTela& contexto, QWidget* pai = nullptr);
    TfmCopEstabRegras* regras() const { return regras_; }

    ChaveEstabelecimento origem;

private:
    TfmCopEstabRegras* regras_;
};

} // namespace tevora::manutencao::ui
