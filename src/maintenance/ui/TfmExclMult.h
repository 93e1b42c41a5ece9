#pragma once
// The multiple employee deletion wizard: introduction, establishment, order, bonds, confirmation.

#include "base/ui/Assistente.h"
#include "maintenance/Linhas.h"

namespace tevora::manutencao::ui {

class TfmExclMult : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Introducao, Estabelecimento, OrdemPagina, Vinculos, Confirmacao };

    explicit TfmExclMult(tevora::ui::ContextoTela& contexto, QWidget* pai = nullptr);

    // Set by the establishment page, read by the later ones.
    ChaveEstabelecimento estab;
    std::string inscricaoExibida, razaoSocial;
    Ordem ordem = Ordem::PisPasep;
};

} // namespace tevora::manutencao::ui
