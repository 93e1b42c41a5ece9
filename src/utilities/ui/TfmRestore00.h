#pragma once
// "Restaurar Cópia de Segurança": an archive's tables put back in place of the store.

#include "store/Banco.h"
#include "utilities/ui/JanelaCopia.h"

#include <string>

namespace tevora::ui {

class TfmRestore00 : public JanelaCopia {
    Q_OBJECT
public:
    TfmRestore00(store::Banco& banco, Interacao& ui, std::string anoBase, QWidget* pai = nullptr);
    // True once a restore replaced the store.
    bool restaurou() const { return restaurou_; }

public slots:
    void inicia() override;

private:
    store::Banco& banco_;
    std::string anoBase_;
    bool restaurou_ = false;
};

} // namespace tevora::ui
