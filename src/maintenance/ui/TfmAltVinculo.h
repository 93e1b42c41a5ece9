#pragma once
// The bond type change wizard: introduction, establishment, bond type.

#include "base/ui/Assistente.h"
#include "maintenance/Manutencao.h"

namespace tevora::manutencao::ui {

class TfmAltVinculo : public tevora::ui::TAssistente {
    Q_OBJECT
public:
    enum Pagina { Introducao, Estabelecimento, Vinculo };

    explicit TfmAltVinculo(tevora::ui::ContextoTela& contexto, QWidget* pai = nullptr);

    ChaveEstabelecimento estab;
    Codigo especie; // the kind of the inscription ("0050", "0051", "0052")
    std::string inscricaoExibida, razaoSocial;
};

} // namespace tevora::manutencao::ui
