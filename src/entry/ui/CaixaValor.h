#pragma once
// An amount box of the entry screens: a plain text box of Brazilian-notation amounts. Entering it
// takes the thousands dots away and selects the text; leaving it shows the amount formatted again
// (a text that is no amount is left as keyed, for the exit check to refuse). The row keeps the
// amount as digits of cents, `largura` of them.

#include "entry/ValorDigitado.h"

#include <QLineEdit>
#include <string>

namespace tevora::ui {

class CaixaValor : public QObject {
    Q_OBJECT
public:
    // `caracteres`: the most the user may key into the box.
    CaixaValor(QLineEdit* edit, std::string coluna, int largura, int caracteres = 10);

    QLineEdit* edit() const { return edit_; }
    const std::string& coluna() const { return coluna_; }
    int largura() const { return largura_; }

    // The box's text converted (code "0000" and the cents, or the refusal).
    entrada::ValorConvertido converte() const { return entrada::ConverteValor(edit_->text().toStdString(), largura_); }
    // The cents when the text converts, else zeros (for rules that only read an accepted amount).
    std::string centavos() const;
    bool zero() const;
    void defineCentavos(const std::string& centavos);

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QLineEdit* edit_;
    std::string coluna_;
    int largura_;
    int caracteres_;
};

} // namespace tevora::ui
