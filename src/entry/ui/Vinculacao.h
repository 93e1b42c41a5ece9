#pragma once
// The binding of an entry screen's widgets to the columns of the row being edited: each field
// knows its column and its masks (one while it has focus, one for display), loads itself from
// the row and writes its bare value back.

#include "entry/ui/Mascaras.h"
#include "store/Registro.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

namespace tevora::ui {

class CampoTexto : public QObject {
    Q_OBJECT
public:
    CampoTexto(QLineEdit* edit, std::string coluna, const QString& mascaraFoco, const QString& mascaraExibicao);

    QLineEdit* edit() const { return edit_; }
    const std::string& coluna() const { return coluna_; }
    // The bare characters keyed (no literals, no blanks of the mask).
    std::string valor() const;
    void defineValor(const std::string& valor);
    // Upper case as the user types (names, free texts).
    CampoTexto& maiusculas();
    // Masks in the screens' notation; empty for none. The display mask is put on at once
    // unless the field has focus.
    void defineMascaraFoco(const QString& notacao);
    void defineMascaraExibicao(const QString& notacao);

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void aplica(bool foco);

    QLineEdit* edit_;
    std::string coluna_;
    Mascara foco_, exibicao_;
    bool comFoco_ = false;
};

// A radio group whose buttons stand for column values ("1" CNPJ, "3" CEI); no button checked
// stands for the empty value.
class GrupoOpcoes {
public:
    GrupoOpcoes(QButtonGroup* grupo, std::string coluna, std::vector<std::pair<QAbstractButton*, std::string>> opcoes);
    QButtonGroup* grupo() const { return grupo_; }
    const std::string& coluna() const { return coluna_; }
    std::string valor() const;
    void defineValor(const std::string& valor);
    QAbstractButton* botao(const std::string& valor) const;

private:
    QButtonGroup* grupo_;
    std::string coluna_;
    std::vector<std::pair<QAbstractButton*, std::string>> opcoes_;
};

class Vinculacao {
public:
    CampoTexto& texto(QLineEdit* edit, std::string coluna, const QString& mascaraFoco = {},
                      const QString& mascaraExibicao = {});
    GrupoOpcoes& opcoes(QButtonGroup* grupo, std::string coluna,
                        std::vector<std::pair<QAbstractButton*, std::string>> opcoes);

    // Row -> widgets, and widgets -> row.
    void carrega(const store::Registro& r);
    void descarrega(store::Registro& r) const;

private:
    std::vector<std::unique_ptr<CampoTexto>> textos_;
    std::vector<std::unique_ptr<GrupoOpcoes>> grupos_;
};

} // namespace tevora::ui
