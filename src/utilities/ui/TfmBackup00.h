#pragma once
// "Cópia de Segurança (Gravar)": the declaration tables saved into an archive.

#include "utilities/ui/JanelaCopia.h"

#include <filesystem>
#include <string>

namespace tevora::ui {

class TfmBackup00 : public JanelaCopia {
    Q_OBJECT
public:
    TfmBackup00(std::filesystem::path pastaDados, Interacao& ui, std::string anoBase, QWidget* pai = nullptr);

public slots:
    void inicia() override;

private:
    QString escolheArquivo();

    std::filesystem::path pastaDados_;
    std::string anoBase_;
};

} // namespace tevora::ui
