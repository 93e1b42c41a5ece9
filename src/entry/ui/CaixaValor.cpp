#include "entry/ui/CaixaValor.h"

#include "validation/Geral.h"

#include <QEvent>
#include <QTimer>

namespace tevora::ui {

CaixaValor::CaixaValor(QLineEdit* edit, std::string coluna, int largura, int caracteres)
    : QObject(edit), edit_(edit), coluna_(std::move(coluna)), largura_(largura), caracteres_(caracteres) {
    edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_->installEventFilter(this);
    defineCentavos({});
}

std::string CaixaValor::centavos() const {
    auto c = converte();
    return c.codigo == validacao::kValido ? c.centavos : validacao::Zeros(largura_);
}

bool CaixaValor::zero() const { return validacao::SoZeros(centavos()); }

void CaixaValor::defineCentavos(const std::string& centavos) {
    edit_->setText(QString::fromStdString(entrada::ExibeValor(centavos)));
}

bool CaixaValor::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edit_ && evento->type() == QEvent::FocusIn) {
        const QString emEdicao = QString::fromStdString(entrada::ValorEmEdicao(edit_->text().toStdString()));
        // The limit is on what is keyed; the formatted amount, with its dots, may be longer.
        edit_->setMaxLength(caracteres_);
        edit_->setText(emEdicao);
        // After the focus event, or the click that brought the focus would undo the selection.
        QTimer::singleShot(0, edit_, [e = edit_] {
            if (e->hasFocus()) e->selectAll();
        });
    } else if (alvo == edit_ && evento->type() == QEvent::FocusOut) {
        edit_->setMaxLength(32767);
        auto c = converte();
        if (c.codigo == validacao::kValido) defineCentavos(c.centavos);
    }
    return QObject::eventFilter(alvo, evento);
}

} // namespace tevora::ui
